/*
 * Loads the DejaVu font files into memory, opens sizes from those bytes on demand, and turns
 * strings into surfaces. render_text() asks Fonts::get() for a font and draws with it at once,
 * since a later get() may close it. strip_markup() stands apart: it reduces rich text to plain
 * text plus one colour and a bold flag for the whole string.
 */
#include "window/text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/color.h"
#include "engine/log.h"

namespace window {

namespace {

std::string find_font(const char* file) {
  // Debian's fonts-dejavu-core, and the usual places elsewhere.
  for (const char* folder : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                             "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"}) {
    // The error code keeps a missing or unreadable folder from throwing; the search just goes on
    // to the next.
    std::error_code ec;
    const std::string path = std::string(folder) + file;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

// Gives no bytes for an empty path or a file that cannot be opened, which the constructor takes as
// a missing font.
std::vector<unsigned char> read_file(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Fonts::Fonts() {
  regular_ = read_file(find_font("DejaVuSans.ttf"));
  bold_ = read_file(find_font("DejaVuSans-Bold.ttf"));
  if (bold_.empty()) bold_ = regular_;
  // The regular font decides: without it no text is drawn, even if the bold one was found.
  if (regular_.empty()) {
    engine::log::warning("window: no DejaVu Sans font found; texts are not drawn");
    return;
  }
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) engine::log::warning(std::string("window: font library: ") + TTF_GetError());
}

Fonts::~Fonts() {
  // Fonts have to be closed before TTF_Quit(). Entries whose opening failed hold null.
  for (auto& [key, open] : open_)
    if (open.font) TTF_CloseFont(open.font);
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* Fonts::get(int pixels, bool bold) {
  if (!ttf_ready_) return nullptr;
  // Clamped before the lookup, so sizes 2 and 4 share one entry.
  pixels = std::clamp(pixels, 4, 400);
  ++gets_;
  const std::pair key{pixels, bold};
  if (auto it = open_.find(key); it != open_.end()) {
    it->second.used = gets_;
    return it->second.font;
  }
  // Makes room before opening, so the count never passes kMostOpen. `gets_` acts as the clock: the
  // smallest `used` is the size unused for longest.
  if (open_.size() >= kMostOpen) {
    auto oldest = std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
      return a.second.used < b.second.used;
    });
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    open_.erase(oldest);
  }
  const std::vector<unsigned char>& bytes = bold ? bold_ : regular_;
  // The font reads its bytes through a stream of its own and closes it with itself.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream to the font library, which closes it even if opening fails. The bytes
  // are not copied, so `regular_` and `bold_` must stay unchanged while fonts are open.
  TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, pixels) : nullptr;
  if (!font) engine::log::warning(std::string("window: font: ") + TTF_GetError());
  // A failure is stored as null too, so the same size is neither retried nor warned about again
  // until its entry is evicted.
  open_[key] = {font, gets_};
  return font;
}

SurfacePtr render_text(Fonts& fonts, const std::string& utf8, int pixels, bool bold,
                       SDL_Color color, int wrap_width, int align) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = fonts.get(pixels, bold);
  if (!font) return nullptr;
  int w = 0, h = 0;
  const bool multi_line = utf8.find('\n') != std::string::npos;
  // Only a text without newlines is measured: one 300 pixels wide wraps at 200 but stays on one
  // line at 400.
  const bool wrapped =
      wrap_width > 0 &&
      (multi_line || (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 && w > wrap_width));
  // With a newline but no wrap width, 0 is passed on, which breaks at the newlines only.
  if (wrapped || multi_line) {
    // The font is shared by every text of its size: its alignment is set for this one only.
    TTF_SetFontWrappedAlign(font, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
    SurfacePtr out(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), color,
                                                  wrapped ? static_cast<Uint32>(wrap_width) : 0));
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
    return out;
  }
  return SurfacePtr(TTF_RenderUTF8_Blended(font, utf8.c_str(), color));
}

// "<color=#FF0000>Hi</color>" gives the text "Hi" in red. An unknown tag or a "<" without ">"
// stays as text, so "a < b" is unchanged.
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
          // Only a colour that is the first known tag, with no text before it, counts; in
          // "<b><color=#FF0000>Hi" it is dropped. The size check makes sure something follows
          // "color=".
          if (name == "color" && first_tag && out.text.empty() && tag.size() > 6) {
            std::string value = tag.substr(6);
            std::erase(value, '"');
            if (auto c = engine::parse_html_color(value)) {
              out.has_color = true;
              out.color = {static_cast<Uint8>(c->r * 255), static_cast<Uint8>(c->g * 255),
                           static_cast<Uint8>(c->b * 255), static_cast<Uint8>(c->a * 255)};
            }
          }
          // Bold applies to the whole text, and only if the tag precedes all of it; a later <b> is
          // just removed.
          if (name == "b" && out.text.empty()) out.bold = true;
          first_tag = false;
          i = close + 1;
          continue;
        }
      }
    }
    // Copies one character only, so a known tag further on, as in "<x<b>", is still found.
    out.text += rich[i++];
  }
  return out;
}

}  // namespace window
