#include "window/card_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace window {

namespace {

// --- a small painter on an RGBA32 surface: shapes given by an inside test, 4 x 4 samples per
// pixel for smooth edges, composited over what is there.

struct Painter {
  SDL_Surface* s;

  void blend(int x, int y, SDL_Color c, float coverage) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || coverage <= 0) return;
    auto* px = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    const float a = coverage * (c.a / 255.0f);
    const float da = px[3] / 255.0f;
    const float out_a = a + da * (1 - a);
    if (out_a <= 0) return;
    const std::uint8_t src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
      px[i] = static_cast<std::uint8_t>((src[i] * a + px[i] * da * (1 - a)) / out_a + 0.5f);
    px[3] = static_cast<std::uint8_t>(out_a * 255 + 0.5f);
  }

  // Fills where inside(x, y) holds, x and y in pixels (y down), within the box.
  template <class Inside>
  void fill(float x0, float y0, float x1, float y1, SDL_Color c, Inside inside) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(s->w - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(s->h - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
      for (int x = ix0; x <= ix1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
        blend(x, y, c, hits / 16.0f);
      }
    }
  }

  void rounded_rect(float x, float y, float w, float h, float r, SDL_Color c) {
    fill(x, y, x + w, y + h, c, [=](float px, float py) {
      if (px < x || px > x + w || py < y || py > y + h) return false;
      const float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
      return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    });
  }

  void circle(float cx, float cy, float r, SDL_Color c) {
    fill(cx - r, cy - r, cx + r, cy + r, c,
         [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; });
  }

  // A suit symbol filling a square of `size` pixels centred on (cx, cy).
  void pip(Suit suit, float cx, float cy, float size, SDL_Color c) {
    const float u = size / 2;  // local units: the square is [-1, 1], y up
    auto local = [=](float px, float py) { return std::pair{(px - cx) / u, (cy - py) / u}; };
    auto heart = [](float x, float y) {
      // The classic heart curve, scaled into the square.
      x *= 1.15f;
      y = y * 1.15f + 0.1f;
      const float q = x * x + y * y - 1;
      return q * q * q - x * x * y * y * y <= 0;
    };
    auto stem = [](float x, float y) { return y <= -0.2f && y >= -1 && std::fabs(x) <= (-0.2f - y) * 0.45f + 0.05f; };
    auto inside = [=](float px, float py) {
      auto [x, y] = local(px, py);
      switch (suit) {
        case Suit::kHearts:
          return heart(x, y);
        case Suit::kDiamonds:
          return std::fabs(x) / 0.78f + std::fabs(y) <= 1;
        case Suit::kSpades:
          return heart(x * 1.05f, -(y - 0.2f) * 1.05f) || stem(x, y);
        case Suit::kClubs: {
          auto disc = [&](float ox, float oy) {
            return (x - ox) * (x - ox) + (y - oy) * (y - oy) <= 0.2f;
          };
          return disc(0, 0.5f) || disc(-0.5f, -0.1f) || disc(0.5f, -0.1f) ||
                 (std::fabs(x) <= 0.16f && y <= 0.4f && y >= -0.2f) || stem(x, y);
        }
      }
      return false;
    };
    fill(cx - u, cy - u, cx + u, cy + u, c, inside);
  }

  void star(float cx, float cy, float r, SDL_Color c) {
    float xs[10], ys[10];
    for (int i = 0; i < 10; ++i) {
      const float a = static_cast<float>(M_PI) / 2 + i * static_cast<float>(M_PI) / 5;
      const float rr = i % 2 == 0 ? r : r * 0.42f;
      xs[i] = cx + rr * std::cos(a);
      ys[i] = cy - rr * std::sin(a);
    }
    fill(cx - r, cy - r, cx + r, cy + r, c, [&](float px, float py) {
      bool in = false;
      for (int i = 0, j = 9; i < 10; j = i++)
        if ((ys[i] > py) != (ys[j] > py) &&
            px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
          in = !in;
      return in;
    });
  }

  void text(Fonts& fonts, const std::string& t, int px, bool bold, SDL_Color c, float x, float y,
            bool centred = false) {
    SurfacePtr label = render_text(fonts, t, px, bold, c);
    if (!label) return;
    SDL_Rect at{static_cast<int>(centred ? x - label->w / 2.0f : x),
                static_cast<int>(centred ? y - label->h / 2.0f : y), label->w, label->h};
    SDL_SetSurfaceBlendMode(label.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(label.get(), nullptr, s, &at);
  }
};

SurfacePtr blank(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (s) SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  return s;
}

std::string lower(std::string_view t) {
  std::string out(t);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void paint_face(Painter& p, const CardFace& card, float w, float h, Fonts& fonts) {
  const SDL_Color ink = card.red ? kRedSuit : kBlackSuit;
  const float r = w * 0.08f;
  p.rounded_rect(0, 0, w, h, r, {120, 120, 120, 255});
  p.rounded_rect(1.2f, 1.2f, w - 2.4f, h - 2.4f, r - 1, {252, 251, 246, 255});
  if (card.printed_joker) {
    // The word down the left side, above the lower-left corner where a joker's badge sits
    // (from 0.62 of the height down), and the star on the right.
    const float step = h * 0.104f;
    const int px = std::max(4, static_cast<int>(h * 0.13f));  // capitals a little under a step
    const char* letters[] = {"J", "O", "K", "E", "R"};
    for (int i = 0; i < 5; ++i)
      p.text(fonts, letters[i], px, true, ink, w * 0.17f, h * 0.08f + step * (i + 0.5f), true);
    p.star(w * 0.62f, h * 0.6f, w * 0.3f, ink);
    return;
  }
  // The index in the upper-left corner: it stays in view where the next card covers the rest.
  const int rank_px = std::max(4, static_cast<int>(h * 0.22f));
  p.text(fonts, card.rank_text, rank_px, true, ink, w * 0.25f, h * 0.15f, true);
  p.pip(card.suit, w * 0.25f, h * 0.38f, w * 0.26f, ink);
  const bool court = card.rank_text == "J" || card.rank_text == "Q" || card.rank_text == "K";
  if (court) {
    // A frame for the court cards, with their letter large.
    p.rounded_rect(w * 0.44f, h * 0.1f, w * 0.48f, h * 0.8f, w * 0.05f, ink);
    p.rounded_rect(w * 0.47f, h * 0.12f, w * 0.42f, h * 0.76f, w * 0.04f, {252, 251, 246, 255});
    p.text(fonts, card.rank_text, static_cast<int>(h * 0.3f), true, ink, w * 0.68f, h * 0.38f, true);
    p.pip(card.suit, w * 0.68f, h * 0.68f, w * 0.3f, ink);
  } else {
    p.pip(card.suit, w * 0.66f, h * 0.62f, w * 0.46f, ink);
  }
}

void paint_back(Painter& p, float w, float h) {
  const float r = w * 0.08f;
  p.rounded_rect(0, 0, w, h, r, {245, 245, 245, 255});
  p.rounded_rect(w * 0.06f, w * 0.06f, w * 0.88f, h - w * 0.12f, r * 0.7f, {150, 22, 36, 255});
  // A diamond lattice inside the border.
  const int period = std::max(4, static_cast<int>(w / 7));
  const int x0 = static_cast<int>(w * 0.12f), x1 = static_cast<int>(w * 0.88f);
  const int y0 = static_cast<int>(w * 0.12f), y1 = static_cast<int>(h - w * 0.12f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((x + y) % period == 0 || (x - y + 10000 * period) % period == 0)
        p.blend(x, y, {235, 120, 120, 255}, 0.8f);
}

void paint_badge(Painter& p, float w, float h, Fonts& fonts) {
  const float r = std::min(w, h) / 2;
  p.circle(w / 2, h / 2, r, {90, 60, 0, 255});
  p.circle(w / 2, h / 2, r * 0.86f, {250, 196, 40, 255});
  p.text(fonts, "J", static_cast<int>(r * 1.3f), true, {90, 40, 0, 255}, w / 2, h / 2, true);
}

void paint_new_group(Painter& p, float w, float h) {
  const float r = w * 0.08f;
  p.rounded_rect(0, 0, w, h, r, {255, 255, 255, 170});
  p.rounded_rect(3, 3, w - 6, h - 6, r, {30, 90, 50, 255});
  p.rounded_rect(4, 4, w - 8, h - 8, r, {255, 255, 255, 40});
  const float t = std::max(2.0f, w * 0.06f);
  p.rounded_rect(w / 2 - t / 2, h / 2 - w * 0.25f, t, w * 0.5f, t / 3, {255, 255, 255, 200});
  p.rounded_rect(w * 0.25f, h / 2 - t / 2, w * 0.5f, t, t / 3, {255, 255, 255, 200});
}

void paint_panel(Painter& p, float w, float h, bool green) {
  // Dark enough for the light label text on them to read.
  const SDL_Color edge = green ? SDL_Color{140, 220, 160, 255} : SDL_Color{240, 150, 150, 255};
  const SDL_Color body = green ? SDL_Color{18, 112, 48, 255} : SDL_Color{172, 28, 32, 255};
  const float r = std::min(h * 0.3f, w / 2);
  p.rounded_rect(0, 0, w, h, r, edge);
  p.rounded_rect(2, 2, w - 4, h - 4, std::max(0.0f, r - 2), body);
}

// The frame of an occupied seat: a gold ring around where the player's picture goes.
void paint_seat_ring(Painter& p, float w, float h) {
  const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  const float inner = r * 0.86f;
  p.fill(0, 0, w, h, {200, 160, 40, 255}, [=](float px, float py) {
    const float d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    return d <= r * r && d >= inner * inner;
  });
}

// A seat's picture before the player's own has come: the neutral tones of a picture that has
// not come, as a round head and shoulders inside the seat's ring.
void paint_seat_placeholder(Painter& p, float w, float h) {
  const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.86f;
  const SDL_Color figure{136, 142, 152, 255};
  p.circle(cx, cy, r, {96, 102, 112, 255});
  p.circle(cx, cy - r * 0.22f, r * 0.34f, figure);
  p.fill(cx - r, cy, cx + r, cy + r, figure, [=](float px, float py) {
    // The shoulders: the top of a wide ellipse, kept inside the disc.
    const float dx = (px - cx) / (r * 0.7f), dy = (py - (cy + r * 0.72f)) / (r * 0.55f);
    const float d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    return dx * dx + dy * dy <= 1 && d <= r * r;
  });
}

// The sound switch's face: a speaker with two sound waves.
void paint_speaker(Painter& p, float w, float h) {
  const float side = std::min(w, h);
  const float cx = w / 2, cy = h / 2, u = side / 2;
  const SDL_Color ink{245, 245, 240, 255};
  p.circle(cx, cy, u, {18, 60, 120, 255});
  p.circle(cx, cy, u * 0.92f, {40, 120, 215, 255});
  // The body and the cone, left of the middle.
  p.rounded_rect(cx - u * 0.52f, cy - u * 0.17f, u * 0.2f, u * 0.34f, u * 0.03f, ink);
  p.fill(cx - u * 0.36f, cy - u * 0.42f, cx - u * 0.02f, cy + u * 0.42f, ink,
         [=](float px, float py) {
           const float t = (px - (cx - u * 0.36f)) / (u * 0.34f);  // 0 at the body, 1 at the mouth
           return t >= 0 && t <= 1 && std::fabs(py - cy) <= u * (0.17f + 0.25f * t);
         });
  // The waves: two arcs to the right.
  for (const float radius : {u * 0.3f, u * 0.52f}) {
    const float t = u * 0.08f;
    p.fill(cx, cy - radius - t, cx + radius + t, cy + radius + t, ink, [=](float px, float py) {
      const float dx = px - (cx - u * 0.06f), dy = py - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      return dx > 0 && std::fabs(dy) < dx * 1.1f && std::fabs(d - radius) <= t / 2;
    });
  }
}

// The clock ring of the seat that holds the turn: a bright ring with a soft glow outside it,
// clear of the seat's own ring inside it.
void paint_turn_ring(Painter& p, float w, float h) {
  const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  auto band = [&](float outer, float inner, SDL_Color c) {
    p.fill(0, 0, w, h, c, [=](float px, float py) {
      const float d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
      return d <= outer * outer && d >= inner * inner;
    });
  };
  band(r, r * 0.8f, {255, 214, 64, 90});
  band(r * 0.94f, r * 0.82f, {255, 226, 92, 255});
}

// The glow round a place to draw from or drop on during the player's turn: a bright band along
// the edge, fading outwards, and nothing inside, so what lies in the place shows through.
void paint_card_glow(Painter& p, float w, float h) {
  const float side = std::min(w, h);
  const float band = side * 0.12f;
  auto in_rounded = [](float px, float py, float x, float y, float rw, float rh, float r) {
    if (px < x || px > x + rw || py < y || py > y + rh) return false;
    const float cx = std::clamp(px, x + r, x + rw - r), cy = std::clamp(py, y + r, y + rh - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
  };
  for (int k = 0; k < 3; ++k) {
    const float outer = band * static_cast<float>(k) / 3;
    const float r = side * 0.12f;
    p.fill(0, 0, w, h, {255, 226, 92, static_cast<Uint8>(70 + 60 * k)}, [=](float px, float py) {
      return in_rounded(px, py, outer, outer, w - 2 * outer, h - 2 * outer, r) &&
             !in_rounded(px, py, band, band, w - 2 * band, h - 2 * band, r * 0.6f);
    });
  }
}

// The closed deck: a few card backs stacked, each a little up and to the left of the one under
// it.
void paint_deck_stack(Painter& p, float w, float h) {
  constexpr int kBacks = 4;
  const float step = std::min(w, h) * 0.02f;
  const float cw = w - step * (kBacks - 1), ch = h - step * (kBacks - 1);
  for (int k = 0; k < kBacks; ++k) {
    const float off = step * static_cast<float>(kBacks - 1 - k);
    SurfacePtr back = blank(static_cast<int>(cw), static_cast<int>(ch));
    if (!back) return;
    Painter b{back.get()};
    paint_back(b, cw, ch);
    SDL_Rect at{static_cast<int>(off), static_cast<int>(off), back->w, back->h};
    SDL_SetSurfaceBlendMode(back.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(back.get(), nullptr, p.s, &at);
  }
}

// The client's own logo: two fanned aces on a felt disc, the game's name under them.
void paint_logo(Painter& p, float w, float h, Fonts& fonts) {
  const float side = std::min(w, h);
  const float cx = w / 2, cy = h / 2;
  p.circle(cx, cy * 0.92f, side * 0.44f, {200, 160, 40, 255});
  p.circle(cx, cy * 0.92f, side * 0.41f, {22, 110, 60, 255});
  const float cw = side * 0.3f, ch = side * 0.42f;
  const SDL_Color paper{252, 251, 246, 255}, edge{120, 120, 120, 255};
  for (int k = 0; k < 2; ++k) {
    const float x = cx - cw * (k == 0 ? 0.95f : 0.05f), y = cy * 0.92f - ch * (k == 0 ? 0.62f : 0.48f);
    p.rounded_rect(x, y, cw, ch, cw * 0.1f, edge);
    p.rounded_rect(x + 1.5f, y + 1.5f, cw - 3, ch - 3, cw * 0.09f, paper);
    const bool red = k == 1;
    p.pip(red ? Suit::kHearts : Suit::kSpades, x + cw / 2, y + ch / 2, cw * 0.55f,
          red ? kRedSuit : kBlackSuit);
  }
  p.text(fonts, "RUMMY", std::max(4, static_cast<int>(side * 0.12f)), true, {250, 214, 90, 255},
         cx, cy * 0.92f + side * 0.3f, true);
}

}  // namespace

std::optional<CardFace> parse_card_name(std::string_view raw) {
  std::string name = lower(raw);
  std::erase(name, '_');
  CardFace face;
  if (name == "jkr1" || name == "jkr2") {
    face.printed_joker = true;
    face.joker_number = name[3] - '0';
    face.red = face.joker_number == 1;
    return face;
  }
  if (name.size() < 3) return std::nullopt;
  const std::string suit = name.substr(0, 2), rank = name.substr(2);
  if (suit == "rp")
    face.suit = Suit::kHearts;
  else if (suit == "bl")
    face.suit = Suit::kSpades;
  else if (suit == "rs")
    face.suit = Suit::kDiamonds;
  else if (suit == "bp")
    face.suit = Suit::kClubs;
  else
    return std::nullopt;
  face.red = suit[0] == 'r';
  static const char* const kRanks[] = {"a", "2", "3", "4", "5", "6", "7",
                                       "8", "9", "10", "j", "q", "k"};
  for (const char* r : kRanks) {
    if (rank == r) {
      face.rank_text = rank;
      std::transform(face.rank_text.begin(), face.rank_text.end(), face.rank_text.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      return face;
    }
  }
  return std::nullopt;
}

SurfacePtr paint_art(std::string_view name, int width, int height, Fonts& fonts) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
  const std::string key = lower(name);
  const std::optional<CardFace> card = parse_card_name(key);
  const bool known = card || key == "backcard" || key == "joker_badge" || key == "new_group" ||
                     key == "panel_green" || key == "panel_red" || key == "app_logo" ||
                     key == "circle" || key == "mask" || key == "sound" || key == "turn_ring" ||
                     key == "card_glow" || key == "deck_stack";
  if (!known) return nullptr;
  SurfacePtr s = blank(width, height);
  if (!s) return nullptr;
  Painter p{s.get()};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (card)
    paint_face(p, *card, w, h, fonts);
  else if (key == "backcard")
    paint_back(p, w, h);
  else if (key == "joker_badge")
    paint_badge(p, w, h, fonts);
  else if (key == "new_group")
    paint_new_group(p, w, h);
  else if (key == "app_logo")
    paint_logo(p, w, h, fonts);
  else if (key == "circle")
    paint_seat_ring(p, w, h);
  else if (key == "mask")
    paint_seat_placeholder(p, w, h);
  else if (key == "sound")
    paint_speaker(p, w, h);
  else if (key == "turn_ring")
    paint_turn_ring(p, w, h);
  else if (key == "card_glow")
    paint_card_glow(p, w, h);
  else if (key == "deck_stack")
    paint_deck_stack(p, w, h);
  else
    paint_panel(p, w, h, key == "panel_green");
  return s;
}

}  // namespace window
