#pragma once
// Fonts and text pictures for the window. The fonts are DejaVu Sans (regular and bold) from the
// system's font folder; without them texts are not drawn and one warning is logged. Each font
// file is read once into memory and every size is opened from there, so drawing holds no file
// open; the sizes open at a time are bounded (the least recently used goes), since every window
// size asks for sizes of its own.
//
//   Fonts fonts;
//   SurfacePtr label = render_text(fonts, "Pure Sequence", 24, true, {255, 255, 255, 255});

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace window {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font at a pixel size (clamped to 4 ... 400); null without font files. The pointer holds
  // until the next get(): use it at once.
  TTF_Font* get(int pixels, bool bold);

  // How many sizes are open now; never more than kMostOpen.
  std::size_t open_count() const { return open_.size(); }
  static constexpr std::size_t kMostOpen = 48;

 private:
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t used = 0;
  };
  std::vector<unsigned char> regular_, bold_;  // the font files' bytes
  bool ttf_ready_ = false;
  std::uint64_t gets_ = 0;
  std::map<std::pair<int, bool>, Open> open_;
};

// A text picture (ARGB, blended), wrapped at `wrap_width` pixels when that is positive and the
// text is wider. Null for an empty text or without fonts.
// Wrapped lines lie left, centred or right (`align` 0, 1, 2) within the picture.
SurfacePtr render_text(Fonts& fonts, const std::string& utf8, int pixels, bool bold,
                       SDL_Color color, int wrap_width = 0, int align = 0);

// The text without markup tags (<color=...>, </color>, <b>, <i>, <size=...>), and the colour of a
// leading <color=#RRGGBB> tag when there is one.
struct PlainText {
  std::string text;
  bool has_color = false;
  SDL_Color color{0, 0, 0, 255};
  bool bold = false;
};
PlainText strip_markup(std::string_view rich);

}  // namespace window
