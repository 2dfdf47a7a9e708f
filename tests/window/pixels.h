#pragma once
// Reading a drawn screen in tests: pixels by colour inside rectangles, and window events made by
// hand the way SDL would deliver them.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/picture.h"
#include "window/letterbox.h"

namespace window_testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb pixel(const engine::Texture& t, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * t.width + x) * 4;
  return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2]};
}

inline bool near(Rgb p, SDL_Color c, int tolerance) {
  return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
         std::abs(p.b - c.b) <= tolerance;
}

// A rectangle shrunk by `by` pixels on every side.
inline window::WindowRect inset(window::WindowRect r, float by) {
  return {r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by), std::max(0.0f, r.height - 2 * by)};
}

// Calls fn(x, y, pixel) for every pixel whose centre lies in the rectangle.
template <class Fn>
void for_each_pixel(const engine::Texture& t, const window::WindowRect& r, Fn fn) {
  const int x0 = std::max(0, static_cast<int>(std::ceil(r.x - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(r.y - 0.5f)));
  const int x1 = std::min(t.width, static_cast<int>(std::ceil(r.x + r.width - 0.5f)));
  const int y1 = std::min(t.height, static_cast<int>(std::ceil(r.y + r.height - 0.5f)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) fn(x, y, pixel(t, x, y));
}

template <class Pred>
int count(const engine::Texture& t, const window::WindowRect& r, Pred pred) {
  int n = 0;
  for_each_pixel(t, r, [&](int, int, Rgb p) { n += pred(p) ? 1 : 0; });
  return n;
}

inline window::WindowRect whole(const engine::Texture& t) {
  return {0, 0, static_cast<float>(t.width), static_cast<float>(t.height)};
}

// The number of pixels that differ between two drawings of the same size inside a rectangle.
inline int differing(const engine::Texture& a, const engine::Texture& b,
                     const window::WindowRect& r) {
  int n = 0;
  for_each_pixel(a, r, [&](int x, int y, Rgb p) {
    const Rgb q = pixel(b, x, y);
    n += (p.r != q.r || p.g != q.g || p.b != q.b) ? 1 : 0;
  });
  return n;
}

// The smallest rectangle holding every pixel that differs between two drawings of the same
// size; none when they are alike.
inline std::optional<window::WindowRect> changed_box(const engine::Texture& a,
                                                     const engine::Texture& b) {
  int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for_each_pixel(a, whole(a), [&](int x, int y, Rgb p) {
    const Rgb q = pixel(b, x, y);
    if (p.r == q.r && p.g == q.g && p.b == q.b) return;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  });
  if (x1 < 0) return std::nullopt;
  return window::WindowRect{static_cast<float>(x0), static_cast<float>(y0),
                            static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
}

inline bool overlap(const window::WindowRect& a, const window::WindowRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// --- window events, as SDL delivers them (window pixels, y down) ---
inline SDL_Event mouse_button(bool down, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Sint32>(std::lround(x));
  e.button.y = static_cast<Sint32>(std::lround(y));
  return e;
}
inline SDL_Event mouse_motion(float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(std::lround(x));
  e.motion.y = static_cast<Sint32>(std::lround(y));
  return e;
}
inline SDL_Event wheel(int notches_away, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches_away;
  e.wheel.preciseY = static_cast<float>(notches_away);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}
inline SDL_Event key(bool down, SDL_Keycode code) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = code;
  return e;
}
inline SDL_Event text_input(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  utf8.copy(e.text.text, sizeof e.text.text - 1);
  return e;
}
inline SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

}  // namespace window_testing
