/*
 * Draws an engine's screen off-screen, reports what the frame check finds as test failures, writes
 * the picture as a PNG and keeps a shrunken copy of it. The copies gather in a static map that
 * lives as long as the program, and a global test environment lays them out on one sheet after the
 * last test. The words of the latest picture sit in a second static list, which is emptied at the
 * start of the next shot.
 */
#include "tour/tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/png_codec.h"
#include "engine/ui_graphics.h"
#include "window/offscreen.h"
#include "window/text.h"

namespace tour {

namespace {

// 320 x 180 is a quarter of the 1280 x 720 screen on both axes, so thumbnails keep its shape.
constexpr int kThumbWidth = 320, kThumbHeight = 180, kLabelHeight = 26, kColumns = 6;

struct Thumb {
  std::string name;
  engine::Texture pixels;
  std::size_t findings = 0;
};

// By name, so a state taken twice keeps its last picture and the sheet reads in order.
std::map<std::string, Thumb>& thumbs() {
  static std::map<std::string, Thumb> all;
  return all;
}

// Reads four bytes per pixel and ignores the source's alpha: the result is opaque throughout.
engine::Texture shrink(const engine::Texture& in, int w, int h) {
  engine::Texture out = engine::Texture::filled(w, h, 0, 0, 0, 255);
  // A box filter: every thumbnail pixel averages the source pixels it covers.
  for (int y = 0; y < h; ++y) {
    // From 720 rows to 180, row 1 covers source rows 4 to 7. The max keeps at least one row when
    // the source is smaller than the target, so the division by n below never meets zero.
    const int y0 = y * in.height / h, y1 = std::max(y0 + 1, (y + 1) * in.height / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * in.width / w, x1 = std::max(x0 + 1, (x + 1) * in.width / w);
      unsigned sum[3] = {0, 0, 0}, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = &in.pixels[(static_cast<std::size_t>(sy) * in.width + sx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(sum[c] / n);
    }
  }
  return out;
}

// Clips at the right and bottom edges only, so at_x and at_y must not be negative. The alpha of
// dst stays as it was.
void blit(engine::Texture& dst, const engine::Texture& src, int at_x, int at_y) {
  for (int y = 0; y < src.height && at_y + y < dst.height; ++y)
    for (int x = 0; x < src.width && at_x + x < dst.width; ++x) {
      const std::uint8_t* p = &src.pixels[(static_cast<std::size_t>(y) * src.width + x) * 4];
      std::uint8_t* q =
          &dst.pixels[(static_cast<std::size_t>(at_y + y) * dst.width + at_x + x) * 4];
      const unsigned a = p[3];
      // Source alpha weighs the two colours: 255 over 34 at alpha 128 gives (255 * 128 + 34 * 127)
      // / 255 = 144.
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<std::uint8_t>((p[c] * a + q[c] * (255 - a)) / 255);
    }
}

engine::Texture label_picture(window::Fonts& fonts, const std::string& text, SDL_Color color) {
  engine::Texture out;
  window::SurfacePtr s = window::render_text(fonts, text, 15, false, color, kThumbWidth - 8);
  if (!s) return out;
  // RGBA32 means the byte order R, G, B, A on every platform, which is how blit reads its pixels.
  window::SurfacePtr rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return out;
  out.width = rgba->w;
  // Cut to the label's strip, or a tall label would run into the cell below.
  out.height = std::min(rgba->h, kLabelHeight);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  // Copied row by row because a surface's pitch can be larger than its width times four.
  for (int y = 0; y < out.height; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, out.width * 4,
                out.pixels.data() + static_cast<std::size_t>(y) * out.width * 4);
  return out;
}

// A failed ASSERT leaves only this function; shot still stores its thumbnail afterwards.
void write_png(const engine::Texture& t, const std::filesystem::path& file) {
  const auto png = engine::encode_png(t);
  ASSERT_TRUE(png.value) << "cannot encode " << file;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.value->data()),
            static_cast<std::streamsize>(png.value->size()));
  ASSERT_TRUE(out.good()) << "cannot write " << file;
}

// Every picture of the run on one sheet, each with its name under it (red when it had findings).
class ContactSheet : public ::testing::Environment {
 public:
  void TearDown() override {
    const auto& all = thumbs();
    if (all.empty()) return;
    // Rounded up, so 7 pictures take (7 + 5) / 6 = 2 rows.
    const int rows = static_cast<int>((all.size() + kColumns - 1) / kColumns);
    const int cell_w = kThumbWidth + 8, cell_h = kThumbHeight + kLabelHeight + 8;
    engine::Texture sheet =
        engine::Texture::filled(kColumns * cell_w, rows * cell_h, 34, 36, 42, 255);
    window::Fonts fonts;
    int i = 0;
    for (const auto& [name, thumb] : all) {
      const int x = (i % kColumns) * cell_w + 4, y = (i / kColumns) * cell_h + 4;
      blit(sheet, thumb.pixels, x, y);
      const SDL_Color color =
          thumb.findings ? SDL_Color{255, 120, 110, 255} : SDL_Color{235, 235, 235, 255};
      blit(sheet, label_picture(fonts, name, color), x + 2, y + kThumbHeight + 3);
      ++i;
    }
    write_png(sheet, std::filesystem::path(folder()) / "contact_sheet.png");
  }
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, hence no delete here.
const auto* const kSheet = ::testing::AddGlobalTestEnvironment(new ContactSheet);

std::vector<std::string>& last_texts() {
  static std::vector<std::string> texts;
  return texts;
}

// A box that is partly on the screen counts; one that only touches an edge from outside does not.
std::vector<std::string> texts_of(const window::SceneRenderer& renderer) {
  std::vector<std::string> out;
  for (const window::DrawnItem& item : renderer.drawn()) {
    if (item.kind != window::DrawnItem::Kind::kUi || !item.object) continue;
    const auto* text = item.object->get_component<engine::Text>();
    if (!text || !text->enabled() || text->text().empty()) continue;
    const window::WindowRect& r = item.rect;
    if (r.width <= 0 || r.height <= 0 || r.x >= kWidth || r.y >= kHeight || r.x + r.width <= 0 ||
        r.y + r.height <= 0)
      continue;
    out.push_back(text->text());
  }
  return out;
}

}  // namespace

// The reference is to the shared list, so a caller that wants to compare two shots must copy the
// first.
const std::vector<std::string>& drawn_texts() { return last_texts(); }

std::string folder() {
  const std::filesystem::path dir = std::filesystem::path(RUMMY_SCREENSHOT_DIR) / "tour";
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<window::Finding> shot(engine::Engine& engine, const std::string& name,
                                  const std::string& scene) {
  // Emptied before anything can fail, so a shot that cannot draw does not leave the words of an
  // earlier one.
  last_texts().clear();
  window::Offscreen screen(kWidth, kHeight);
  if (!screen.ok()) {
    ADD_FAILURE() << "cannot draw off-screen: " << screen.error();
    return {};
  }
  const engine::Texture pixels = screen.draw(engine);
  std::vector<window::Finding> findings =
      window::check_frame(*screen.scene_renderer(), pixels, scene.empty() ? name : scene);
  // ADD_FAILURE does not stop the function, so a picture with findings is still written and gets
  // its red label.
  for (const window::Finding& f : findings) ADD_FAILURE() << "[" << name << "] " << to_string(f);
  last_texts() = texts_of(*screen.scene_renderer());
  write_png(pixels, std::filesystem::path(folder()) / (name + ".png"));
  thumbs()[name] = Thumb{name, shrink(pixels, kThumbWidth, kThumbHeight), findings.size()};
  return findings;
}

}  // namespace tour
