#include "window/text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/color.h"
#include "engine/log.h"

namespace window {

namespace {

std::string find_font(const char* file) {
  // Debian's fonts-dejavu-core, and the usual places elsewhere.
  for (const char* folder : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                             "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"}) {
    std::error_code ec;
    const std::string path = std::string(folder) + file;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

}  // namespace

Fonts::Fonts() {
  regular_path_ = find_font("DejaVuSans.ttf");
  bold_path_ = find_font("DejaVuSans-Bold.ttf");
  if (bold_path_.empty()) bold_path_ = regular_path_;
  if (regular_path_.empty()) {
    engine::log::warning("window: no DejaVu Sans font found; texts are not drawn");
    return;
  }
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) engine::log::warning(std::string("window: font library: ") + TTF_GetError());
}

Fonts::~Fonts() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* Fonts::get(int pixels, bool bold) {
  if (!ttf_ready_) return nullptr;
  pixels = std::clamp(pixels, 4, 400);
  auto& slot = open_[{pixels, bold}];
  if (!slot) {
    slot = TTF_OpenFont((bold ? bold_path_ : regular_path_).c_str(), pixels);
    if (!slot) engine::log::warning(std::string("window: font: ") + TTF_GetError());
  }
  return slot;
}

SurfacePtr render_text(Fonts& fonts, const std::string& utf8, int pixels, bool bold,
                       SDL_Color color, int wrap_width) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = fonts.get(pixels, bold);
  if (!font) return nullptr;
  int w = 0, h = 0;
  const bool multi_line = utf8.find('\n') != std::string::npos;
  if (wrap_width > 0 && (multi_line || (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 &&
                                        w > wrap_width)))
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), color,
                                                      static_cast<Uint32>(wrap_width)));
  if (multi_line)
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), color, 0));
  return SurfacePtr(TTF_RenderUTF8_Blended(font, utf8.c_str(), color));
}

PlainText strip_markup(std::string_view rich) {
  PlainText out;
  std::size_t i = 0;
  bool first_tag = true;
  while (i < rich.size()) {
    if (rich[i] == '<') {
      const std::size_t close = rich.find('>', i);
      if (close != std::string_view::npos) {
        std::string tag(rich.substr(i + 1, close - i - 1));
        std::transform(tag.begin(), tag.end(), tag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string name = tag.substr(0, tag.find_first_of("= "));
        const bool known = name == "color" || name == "/color" || name == "b" || name == "/b" ||
                           name == "i" || name == "/i" || name == "size" || name == "/size";
        if (known) {
          if (name == "color" && first_tag && out.text.empty() && tag.size() > 6) {
            std::string value = tag.substr(6);
            std::erase(value, '"');
            if (auto c = engine::parse_html_color(value)) {
              out.has_color = true;
              out.color = {static_cast<Uint8>(c->r * 255), static_cast<Uint8>(c->g * 255),
                           static_cast<Uint8>(c->b * 255), static_cast<Uint8>(c->a * 255)};
            }
          }
          if (name == "b" && out.text.empty()) out.bold = true;
          first_tag = false;
          i = close + 1;
          continue;
        }
      }
    }
    out.text += rich[i++];
  }
  return out;
}

}  // namespace window
