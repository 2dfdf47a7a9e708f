/*
 * Turns the engine's object tree into one frame of SDL drawing. draw() stores the frame's
 * letterbox, pointer and focus state, collects the visible objects as items, sorts them and passes
 * each to the sprite, touch-area or UI routine, which paint through shared helpers for pictures,
 * rounded shapes and text. While an item is painted, current_ gathers facts about it and then
 * moves into drawn_; text records refer to it by its index there. Textures for pictures, art and
 * text are cached, stamped with the draw counter, and dropped at the end of a draw once they have
 * gone unused.
 */
#include "window/scene_renderer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/picture.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_events.h"
#include "engine/ui_focus.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_list.h"
#include "engine/ui_slider.h"
#include "engine/ui_toggle.h"
#include "window/card_art.h"

namespace window {

namespace {

// Accepts null, so the result of a component lookup can be passed straight in.
bool shows(const engine::Component* c) {
  return c && c->is_active_and_enabled() && !c->is_destroying();
}

// Like get_component, but a component that is disabled or being destroyed counts as absent.
template <class T>
const T* shown(const engine::GameObject& obj) {
  const T* c = obj.get_component<T>();
  return shows(c) ? c : nullptr;
}

// Clamps before scaling, so values outside 0 to 1 cannot wrap around in the byte: 0.5 gives 128,
// and 1.7 gives 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(engine::clamp01(v) * 255)); }
SDL_Color sdl(engine::Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
// Scales each channel by a factor capped at 1, so the result is never brighter than `a`: 200 times
// 0.5 gives 100. Fractions are cut off, not rounded.
SDL_Color times(SDL_Color a, engine::Color b) {
  return {static_cast<Uint8>(a.r * engine::clamp01(b.r)),
          static_cast<Uint8>(a.g * engine::clamp01(b.g)),
          static_cast<Uint8>(a.b * engine::clamp01(b.b)),
          static_cast<Uint8>(a.a * engine::clamp01(b.a))};
}

SDL_FRect frect(const WindowRect& r) { return {r.x, r.y, r.width, r.height}; }

// "GroupButton" -> "Group", "DeclareBackButton" -> "Declare Back".
std::string caption_of(const std::string& name) {
  std::string base = name;
  // Everything from the clone mark to the end goes first, so that a "Button" just before it
  // becomes the ending that the next step removes.
  const std::size_t clone = base.find("(Clone)");
  if (clone != std::string::npos) base.erase(clone);
  // The length test keeps a name that is only "Button", which would otherwise give an empty
  // caption.
  if (base.size() > 6 && base.ends_with("Button")) base.resize(base.size() - 6);
  std::string out;
  for (std::size_t i = 0; i < base.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(base[i]);
    if (c == '_') {
      out += ' ';
      continue;
    }
    // A space goes only between a lower-case letter and a capital, so a run of capitals stays
    // together: "UIBack" remains "UIBack".
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(base[i - 1])))
      out += ' ';
    out += static_cast<char>(c);
  }
  return out;
}

// How much of a picture hides what is under it: its mean alpha, and whether nine in ten of its
// pixels are (nearly) solid.
struct Cover {
  float mean = 0;
  bool solid = false;
};
// Looks at every second pixel of every second row, a quarter of the picture. With four samples,
// three at alpha 255 and one at 0, the mean is 0.75 and solid is false, because 3 * 10 is less
// than 4 * 9. A null surface, an empty one or one without 4-byte pixels counts as covering
// nothing.
Cover cover_of(const SDL_Surface* s) {
  if (!s || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return {};
  // Without an alpha channel each pixel is solid, so there is nothing to sample.
  if (!s->format->Amask) return {1, true};
  long solid = 0, all = 0, sum = 0;
  for (int y = 0; y < s->h; y += 2) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; x += 2) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      solid += a >= 230 ? 1 : 0;
      sum += a;
      ++all;
    }
  }
  return {static_cast<float>(sum) / (255.0f * static_cast<float>(all)), solid * 10 >= all * 9};
}

// Disabled and empty texts do not count, so a button whose label is blank still gets a caption
// made from its name.
bool has_text_inside(const engine::GameObject& obj) {
  std::vector<engine::Text*> texts;
  obj.get_components_in_children(texts);
  return std::any_of(texts.begin(), texts.end(),
                     [](const engine::Text* t) { return shows(t) && !t->text().empty(); });
}

}  // namespace

// One thing to draw, collected before sorting. The object is a plain pointer, so an item must not
// outlive the draw() call that made it. draw() fills items by position, so the order of the fields
// matters.
struct SceneRenderer::Item {
  const engine::GameObject* object;
  DrawnItem::Kind kind;
  int layer;
  int order;
  engine::ScreenRect rect;  // design pixels
  std::optional<engine::ScreenRect> clip;
  float text_scale = 1;
  bool flip_x = false, flip_y = false;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
SceneRenderer::~SceneRenderer() = default;

// Searches from the back, so an object that was drawn both as a sprite and as UI yields the entry
// painted last, on top. The pointer leads into drawn_, which the next draw() clears.
const DrawnItem* SceneRenderer::drawn_item(const engine::GameObject& object) const {
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
    if (it->object.get() == &object) return &*it;
  return nullptr;
}

void SceneRenderer::draw(engine::Engine& engine, int output_width, int output_height) {
  ++draws_;
  // Set once for the frame: a new renderer starts without blending, which drew the first
  // frame's translucent shapes opaque.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Everything below that turns design pixels into window pixels uses this letterbox, so it is set
  // before the first item is placed.
  letterbox_ = Letterbox::fit(output_width, output_height);
  drawn_.clear();
  texts_.clear();
  now_ = engine.time();
  const engine::Camera* camera = engine::find_main_camera(engine);
  hovered_ = engine::widget_at(engine, engine.input().mouse_position());
  pressed_ = engine.shared<engine::UiEvents>().pressed();
  focused_ = engine.shared<engine::UiFocus>().selected();

  // What there is to draw, in tree order.
  std::vector<Item> items;
  // The lambda receives itself as `self` because it cannot call itself by name. An inactive or
  // dying object returns before the loop over its children, which drops its whole subtree.
  auto visit = [&](auto& self, const engine::GameObject& obj) -> void {
    if (!obj.active_in_hierarchy() || obj.is_destroying()) return;
    // An object without a parent adds no item of its own, but its children are still visited.
    if (obj.parent()) {
      const auto* sprite = shown<engine::SpriteRenderer>(obj);
      if (sprite && sprite->sprite() && camera) {
        if (auto b = sprite->world_bounds()) {
          // The two world corners can land in either order in design space, so the rectangle is
          // built from the smaller coordinate and the absolute difference.
          const engine::Vec2 lo = engine::world_to_design(*camera, b->min);
          const engine::Vec2 hi = engine::world_to_design(*camera, b->max);
          // The rectangle has lost the sign of the scale, so mirroring is kept apart: a negative x
          // or y scale turns into a flip when the picture is copied.
          const engine::Vec3 s = obj.lossy_scale();
          items.push_back({&obj,
                           DrawnItem::Kind::kSprite,
                           0,
                           sprite->sorting_order(),
                           {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                            std::fabs(hi.y - lo.y)},
                           std::nullopt,
                           1,
                           s.x < 0,
                           s.y < 0});
        }
      } else if (const auto* area = shown<engine::BoxCollider2D>(obj);
                 area && camera && !obj.get_component<engine::SpriteRenderer>()) {
        // Reached only when the object has no sprite renderer at all; one that is merely disabled
        // also rules the outline out. The order of INT_MIN / 2 puts these areas behind sprites of
        // ordinary sorting orders.
        const engine::Bounds b = area->world_bounds();
        const engine::Vec2 lo = engine::world_to_design(*camera, b.min);
        const engine::Vec2 hi = engine::world_to_design(*camera, b.max);
        items.push_back({&obj,
                         DrawnItem::Kind::kTouchArea,
                         0,
                         INT_MIN / 2,
                         {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                          std::fabs(hi.y - lo.y)},
                         std::nullopt});
      }
      // Tested separately from the sprite branch, so one object can add both a sprite and a UI
      // item.
      const bool ui = shown<engine::Image>(obj) || shown<engine::RawImage>(obj) ||
                      shown<engine::Text>(obj) || shown<engine::Button>(obj) ||
                      shown<engine::Toggle>(obj) || shown<engine::Slider>(obj) ||
                      shown<engine::InputField>(obj);
      if (ui) {
        if (auto box = engine::ui_box(obj, camera)) {
          // Layer 0 mixes with the sprites by sorting order; layer 1 comes after all of layer 0,
          // whatever its order says.
          items.push_back({&obj, DrawnItem::Kind::kUi, box->drawn_among_sprites() ? 0 : 1,
                           box->sorting_order, box->rect, box->clip, box->text_scale});
        }
      }
    }
    for (std::size_t i = 0; i < obj.child_count(); ++i) self(self, *obj.child(i));
  };
  visit(visit, engine.persistent_root());
  visit(visit, engine.scene_root());
  // The sort must be stable: items with equal layer and order keep tree order, so children cover
  // their parents and the scene covers the persistent objects, which were visited first.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });

  // The clip is lifted so the black clear reaches the letterbox bars too; set_clip(nullptr) then
  // confines all later drawing to the design area.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  set_clip(nullptr);
  draw_background(camera != nullptr, output_width, output_height);
  for (const Item& item : items) {
    if (item.clip) {
      const WindowRect clip = letterbox_.to_window(*item.clip);
      set_clip(&clip);
    } else {
      set_clip(nullptr);
    }
    // Both the plate flag and current_ are reset for each item, as the drawing routines only ever
    // add to them through painted() and drew_plate_.
    drew_plate_ = false;
    const engine::GameObject& obj = *item.object;
    current_ = {};
    current_.object = const_cast<engine::GameObject*>(item.object);
    current_.kind = item.kind;
    current_.rect = letterbox_.to_window(item.rect);
    if (item.clip) current_.clip = letterbox_.to_window(*item.clip);
    if (item.kind == DrawnItem::Kind::kUi) {
      const auto* selectable = obj.get_component<engine::Selectable>();
      current_.pressable = selectable && selectable->can_interact();
      const engine::Vec2 size = obj.size(), at = obj.anchored_position();
      const engine::Vec3 p = obj.local_position();
      const engine::Vec2 fresh = engine::GameObject::kNewSize;
      // True for an object still at the size and position it was created with, meaning nothing has
      // laid it out.
      current_.unplaced = size.x == fresh.x && size.y == fresh.y && at.x == 0 && at.y == 0 &&
                          p.x == 0 && p.y == 0 && p.z == 0;
    }
    switch (item.kind) {
      case DrawnItem::Kind::kSprite:
        draw_sprite(item);
        break;
      case DrawnItem::Kind::kTouchArea:
        draw_touch_area(item);
        break;
      case DrawnItem::Kind::kUi:
        draw_ui(engine, item);
        break;
    }
    current_.plate = drew_plate_;
    // Pushed only after drawing: text records made meanwhile used drawn_.size() as their item
    // index, which is the slot filled here. Each item must therefore be pushed exactly once, even
    // if it painted nothing.
    drawn_.push_back(std::move(current_));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Comes last because purging frees cached textures, and the drawing routines hold plain pointers
  // to them.
  purge();
}

// Sets SDL's clip to the overlap of the design area and `clip`, or to the whole design area for
// null, and keeps the rounded result in clip_ for the text records.
void SceneRenderer::set_clip(const WindowRect* clip) {
  // Nothing is drawn into the bars; a scroll list also keeps its rows inside itself.
  const WindowRect area = letterbox_.design_area();
  float x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
  if (clip) {
    x0 = std::max(x0, clip->x);
    y0 = std::max(y0, clip->y);
    x1 = std::min(x1, clip->x + clip->width);
    y1 = std::min(y1, clip->y + clip->height);
  }
  // Whole pixels whose centres lie inside: a bar's edge pixel stays black.
  const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  // Both edges are rounded and then subtracted, rather than rounding the width. An area from 10.4
  // to 20.6 becomes 10 to 21, 11 pixels, where its width of 10.2 would round to 10. The max keeps
  // the size from going negative when the clip lies outside the area.
  const SDL_Rect r{left, top, std::max(0, static_cast<int>(std::lround(x1)) - left),
                   std::max(0, static_cast<int>(std::lround(y1)) - top)};
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
           static_cast<float>(r.h)};
}

// May run several times for one item, as with an input field over an image. The strongest alpha is
// kept, and one opaque layer makes the whole item opaque.
void SceneRenderer::painted(float alpha, bool opaque) {
  current_.painted = true;
  current_.alpha = std::max(current_.alpha, alpha);
  current_.opaque = current_.opaque || opaque;
}

void SceneRenderer::draw_background(bool table, int output_width, int output_height) {
  const WindowRect area = letterbox_.design_area();
  const int w = std::max(1, static_cast<int>(std::lround(area.width)));
  const int h = std::max(1, static_cast<int>(std::lround(area.height)));
  // The picture is computed pixel by pixel, so it is kept until the size or the kind of background
  // changes. A failed texture is not kept as good: the null test below makes the next frame try
  // again.
  const std::string key = std::to_string(w) + "x" + std::to_string(h) + (table ? "t" : "p");
  if (key != background_key_ || !background_.texture) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Uint8* p = px + y * s->pitch + x * 4;
        float r, g, b;
        if (table) {
          // Green baize, lighter in the middle, with the rail of the table near the edge.
          const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
          const float d = std::sqrt(dx * dx * 0.9f + dy * dy);
          const float t = std::clamp(d / 1.25f, 0.0f, 1.0f);
          // t goes from 0 in the middle to 1 far out, taking the green from (30, 128, 70) to (8,
          // 54, 30). Halfway down the left edge d is about 0.95 and t about 0.76.
          r = 30 - 22 * t;
          g = 128 - 74 * t;
          b = 70 - 40 * t;
          const float rail = std::sqrt(dx * dx + dy * dy * 1.15f);
          // A thin lighter strip, then brown beyond it. Halfway down the left edge rail is 1,
          // still baize; at the middle of the top edge it is about 1.07, already brown; in a
          // corner it is about 1.47.
          if (rail > 1.02f && rail < 1.06f) {
            r += 18;
            g += 26;
            b += 14;
          } else if (rail >= 1.06f) {
            r = 52 - 10 * t;
            g = 30 - 8 * t;
            b = 20 - 6 * t;
          }
        } else {
          // Without a camera there is no table: a plain dark blue that gets darker towards the
          // bottom.
          const float t = static_cast<float>(y) / h;
          r = 26 - 14 * t;
          g = 34 - 18 * t;
          b = 56 - 28 * t;
        }
        p[0] = static_cast<Uint8>(r);
        p[1] = static_cast<Uint8>(g);
        p[2] = static_cast<Uint8>(b);
        p[3] = 255;
      }
    }
    background_.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    background_.width = w;
    background_.height = h;
    background_key_ = key;
    // Each pixel is opaque, so the copy can skip blending.
    if (background_.texture) SDL_SetTextureBlendMode(background_.texture.get(), SDL_BLENDMODE_NONE);
  }
  (void)output_width;
  (void)output_height;
  if (!background_.texture) return;
  const SDL_FRect dst = frect(area);
  SDL_RenderCopyF(renderer_, background_.texture.get(), nullptr, &dst);
}

// Art is painted at the exact pixel size asked for, so the size is part of the key and a resized
// window makes new entries. A failed painting is cached as well, with a null texture: the caller
// gets null each time and the work is not repeated every frame.
SceneRenderer::Cached* SceneRenderer::art(const std::string& name, int width, int height) {
  const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
  auto it = art_.find(key);
  if (it == art_.end()) {
    Cached c;
    if (SurfacePtr s = paint_art(name, width, height, fonts_)) {
      c.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
      c.width = width;
      c.height = height;
      const Cover cover = cover_of(s.get());
      c.opaque = cover.solid;
      c.coverage = cover.mean;
      if (c.texture) SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_BLEND);
    }
    it = art_.emplace(key, std::move(c)).first;
  }
  // The stamp is renewed on each use, which is what keeps an entry alive through purge().
  it->second.used = draws_;
  return it->second.texture ? &it->second : nullptr;
}

SceneRenderer::Cached* SceneRenderer::texture_of(
    const std::shared_ptr<const engine::Texture>& pixels) {
  // Remembered weakly: a picture freed and another made at the same address reads as new.
  auto it = pictures_.find(pixels.get());
  // lock() gives null once the old picture is gone, so an entry left behind at a reused address
  // fails the comparison and is replaced. Only the pointer is compared, so changed contents behind
  // the same pointer would go unnoticed.
  if (it == pictures_.end() || it->second.first.lock() != pixels) {
    Cached c;
    // The surface borrows the picture's memory instead of copying it. That is enough here, since
    // the texture and the coverage are both made before the surface goes away.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels->pixels.data()), pixels->width, pixels->height, 32,
        pixels->width * 4, SDL_PIXELFORMAT_RGBA32));
    if (s) c.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    const Cover cover = cover_of(s.get());
    c.opaque = cover.solid;
    c.coverage = cover.mean;
    c.width = pixels->width;
    c.height = pixels->height;
    if (c.texture) SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_BLEND);
    if (it != pictures_.end()) pictures_.erase(it);
    it = pictures_.emplace(pixels.get(), std::pair{std::weak_ptr(pixels), std::move(c)}).first;
  }
  it->second.second.used = draws_;
  return it->second.second.texture ? &it->second.second : nullptr;
}

SceneRenderer::Cached* SceneRenderer::text(const std::string& t, int pixels, bool bold,
                                           SDL_Color color, int wrap, int align) {
  // The key holds everything that affects the rendered image. The text comes last, after the
  // separators, so characters inside it cannot be mistaken for another field.
  const std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(align) +
                          std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                          std::to_string(color.b) + "," + std::to_string(color.a) + "|" +
                          std::to_string(wrap) + "|" + t;
  auto it = text_.find(key);
  if (it == text_.end()) {
    Cached c;
    if (SurfacePtr s = render_text(fonts_, t, pixels, bold, color, wrap, align)) {
      c.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
      c.width = s->w;
      c.height = s->h;
      // Where the glyphs are, for the frame check: their bounds and what lies between them.
      auto glyphs = std::make_shared<std::vector<std::uint8_t>>(
          static_cast<std::size_t>(s->w) * s->h, std::uint8_t{0});
      // The bounds start inside out; x1 stays at -1 when no pixel counts as ink, and c.ink is then
      // left at its default.
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      if (s->format->BytesPerPixel == 4 && SDL_LockSurface(s.get()) == 0) {
        for (int y = 0; y < s->h; ++y) {
          const auto* row = reinterpret_cast<const Uint32*>(
              static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
          for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // Pixels this faint, the outer fringe of smoothed glyphs, count as neither ink nor
            // part of the mask.
            if (a < 24) continue;
            (*glyphs)[static_cast<std::size_t>(y) * s->w + x] = 1;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          }
        }
        SDL_UnlockSurface(s.get());
      }
      // The last column and row are included, hence the + 1: ink from x 3 to x 7 is 5 wide.
      if (x1 >= 0) c.ink = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
      c.glyphs = std::move(glyphs);
      const TTF_Font* font = fonts_.get(pixels, bold);
      const int skip = font ? TTF_FontLineSkip(font) : 0;
      // Lines are counted from the height: 61 pixels with a line skip of 30 give 2.03, so 2. The
      // result is at least 1.
      c.lines = skip > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(s->h) /
                                                                    static_cast<float>(skip))))
                         : 1;
      if (c.texture) SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_BLEND);
    }
    it = text_.emplace(key, std::move(c)).first;
  }
  it->second.used = draws_;
  return it->second.texture ? &it->second : nullptr;
}

// Checks on every 120th draw and drops what has been idle for more than 240 draws. An entry last
// used at draw 100 survives the check at 240, with an age of 140, and goes at 360, with an age of
// 260.
void SceneRenderer::purge() {
  // Texts change (timers, balances) and sizes change with the window: what was not drawn for
  // a few seconds goes.
  if (draws_ % 120 != 0) return;
  auto old = [this](const Cached& c) { return draws_ - c.used > 240; };
  std::erase_if(art_, [&](const auto& e) { return old(e.second); });
  std::erase_if(text_, [&](const auto& e) { return old(e.second); });
  std::erase_if(pictures_, [&](const auto& e) { return old(e.second.second); });
}

void SceneRenderer::fill_rounded(const WindowRect& r, float radius, SDL_Color c) {
  fill_rounded(r, radius, c, c);
}

// Draws a rounded rectangle as a fan of triangles around its centre, with a colour for each vertex
// that SDL blends across the triangle. Equal colours with hardly any radius take the cheaper plain
// rectangle.
void SceneRenderer::fill_rounded(const WindowRect& r, float radius, SDL_Color top,
                                 SDL_Color bottom) {
  // The radius is limited to half the shorter side, where neighbouring corner arcs just meet; a
  // larger one would make them cross.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  if (radius < 1 && top.r == bottom.r && top.g == bottom.g && top.b == bottom.b &&
      top.a == bottom.a) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, top.r, top.g, top.b, top.a);
    const SDL_FRect f = frect(r);
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  // The colour at a height: flat above the middle, then straight to the bottom colour, which
  // the triangles from the centre carry.
  auto at = [&](float y) {
    // At a quarter of the height the formula gives -0.5, clamped to 0, so the top colour; at three
    // quarters it gives 0.5, an even mix; at the bottom, 1.
    const float t = r.height > 0 ? std::clamp((y - r.y) / r.height * 2 - 1, 0.0f, 1.0f) : 0;
    auto mix = [t](Uint8 a, Uint8 b) {
      return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    return SDL_Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
                     mix(top.a, bottom.a)};
  };
  // A fan around the centre through the four rounded corners.
  constexpr int kSteps = 5;
  std::vector<SDL_Vertex> v;
  const SDL_FPoint centre{r.x + r.width / 2, r.y + r.height / 2};
  // Upper right, upper left, lower left, lower right. This order must match the angles below,
  // where corner k covers the quarter turn starting at k * 90 degrees.
  const SDL_FPoint corners[4] = {{r.x + r.width - radius, r.y + radius},
                                 {r.x + radius, r.y + radius},
                                 {r.x + radius, r.y + r.height - radius},
                                 {r.x + r.width - radius, r.y + r.height - radius}};
  std::vector<SDL_FPoint> rim;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= kSteps; ++i) {
      const float a = static_cast<float>(M_PI) / 2 * (k + static_cast<float>(i) / kSteps);
      // The sine is subtracted because y grows downwards on screen. Both ends of each arc are
      // included, so the rim has 4 * 6 = 24 points, and the straight sides come from joining one
      // arc's end to the next arc's start.
      rim.push_back({corners[k].x + radius * std::cos(a), corners[k].y - radius * std::sin(a)});
    }
  }
  const SDL_Color middle = at(centre.y);
  for (std::size_t i = 0; i < rim.size(); ++i) {
    const SDL_FPoint& a = rim[i];
    // The modulo closes the ring, joining the last rim point to the first.
    const SDL_FPoint& b = rim[(i + 1) % rim.size()];
    v.push_back({centre, middle, {0, 0}});
    v.push_back({a, at(a.y), {0, 0}});
    v.push_back({b, at(b.y), {0, 0}});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SceneRenderer::draw_button_face(const WindowRect& r, SDL_Color tint) {
  // A face in the button's own colour that reads as something to press: rounded, a thin darker
  // edge, and a slight shade in the lower half. The colour itself stays what the scene gave.
  auto shade = [&](float k) {
    return SDL_Color{static_cast<Uint8>(tint.r * k), static_cast<Uint8>(tint.g * k),
                     static_cast<Uint8>(tint.b * k), tint.a};
  };
  const float side = std::min(r.width, r.height);
  const float radius = side * 0.2f;
  // The edge grows with the button but stays between 1 and 3 pixels: a shorter side of 20 gives
  // 0.6, raised to 1; 60 gives 1.8; 200 gives 6, cut to 3.
  const float edge = std::clamp(side * 0.03f, 1.0f, 3.0f);
  fill_rounded(r, radius, shade(0.55f));
  // The dark shape was filled first and in full; this one covers all but its edge. Taking the edge
  // off the radius keeps the two outlines parallel round the corners.
  fill_rounded({r.x + edge, r.y + edge, r.width - 2 * edge, r.height - 2 * edge}, radius - edge,
               tint, shade(0.86f));
}

// Draws real pixels when there are any, otherwise art painted for the name, and a plain plate when
// neither gives a texture.
void SceneRenderer::draw_picture(const std::string& name,
                                 const std::shared_ptr<const engine::Texture>& pixels,
                                 const SDL_Rect* source, const WindowRect& rect, SDL_Color tint,
                                 bool flip_x, bool flip_y) {
  // An invisible picture returns before painted(), so it is not recorded as covering anything. The
  // size limit also means that the art size below rounds to at least 1 by 1.
  if (rect.width < 0.5f || rect.height < 0.5f || tint.a == 0) return;
  Cached* c = nullptr;
  if (pixels && pixels->valid()) {
    c = texture_of(pixels);
  } else {
    // Painted art fills its whole texture, so a source rectangle meant for the original pixels
    // must not be applied to it.
    source = nullptr;
    c = art(name, static_cast<int>(std::lround(rect.width)),
            static_cast<int>(std::lround(rect.height)));
  }
  const SDL_FRect dst = frect(rect);
  if (!c) {
    // A picture the client cannot show: a neutral plate in its tint.
    drew_plate_ = true;
    painted(tint.a / 255.0f, tint.a >= 230);
    fill_rounded(rect, std::min(rect.width, rect.height) * 0.08f,
                 {static_cast<Uint8>(tint.r * 0.62f), static_cast<Uint8>(tint.g * 0.62f),
                  static_cast<Uint8>(tint.b * 0.62f), tint.a});
    return;
  }
  // The tint's alpha is scaled by how much the picture itself covers: half-transparent art with a
  // coverage of 0.6 counts as about 0.3. It counts as opaque only if picture and tint are both
  // nearly solid.
  painted(tint.a / 255.0f * c->coverage, c->opaque && tint.a >= 230);
  // Set before every copy because the cached texture is shared, and still carries the tint of
  // whatever used it last.
  SDL_SetTextureColorMod(c->texture.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(c->texture.get(), tint.a);
  const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  if (flip)
    SDL_RenderCopyExF(renderer_, c->texture.get(), source, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopyF(renderer_, c->texture.get(), source, &dst);
}

namespace {

// The part of a texture a sprite shows, in SDL's rows (top first).
std::optional<SDL_Rect> source_of(const engine::Sprite& sprite) {
  if (!sprite.texture || !sprite.texture->valid()) return std::nullopt;
  const engine::Rect& r = sprite.rect;
  // Sprite rectangles count y from the bottom: one at y 0, 64 high, in a texture of height 256
  // starts at row 192 for SDL.
  return SDL_Rect{static_cast<int>(r.x), static_cast<int>(sprite.texture->height - r.y - r.height),
                  static_cast<int>(r.width), static_cast<int>(r.height)};
}

}  // namespace

void SceneRenderer::draw_sprite(const Item& item) {
  // Neither pointer is tested: draw() makes a sprite item only for an object with an enabled
  // renderer and a sprite set.
  const auto* renderer = item.object->get_component<engine::SpriteRenderer>();
  const engine::Sprite& sprite = *renderer->sprite();
  const std::optional<SDL_Rect> source = source_of(sprite);
  draw_picture(sprite.name, source ? sprite.texture : nullptr, source ? &*source : nullptr,
               letterbox_.to_window(item.rect), sdl(renderer->color()), item.flip_x, item.flip_y);
}

void SceneRenderer::draw_touch_area(const Item& item) {
  // A place to tap or drop on that has no picture: a faint card-shaped outline.
  const WindowRect r = letterbox_.to_window(item.rect);
  const float radius = std::min(r.width, r.height) * 0.08f;
  painted(150 / 255.0f, false);
  fill_rounded(r, radius, {255, 255, 255, 46});
  // The outline is what the darker inner fill leaves uncovered, 3 design pixels wide but never
  // under one window pixel.
  const float t = std::max(1.0f, letterbox_.scale * 3);
  fill_rounded({r.x + t, r.y + t, r.width - 2 * t, r.height - 2 * t}, radius, {16, 70, 38, 150});
}

// Lays one text into `rect` and leaves a record of it in texts_. With `fit` the text stays on one
// line and shrinks to the width; otherwise it wraps at the width.
void SceneRenderer::draw_text(const std::string& raw, bool rich, SDL_Color color, float design_px,
                              int alignment, const WindowRect& rect, DrawnText::Source source,
                              bool bold, bool fit) {
  PlainText plain;
  if (rich) {
    plain = strip_markup(raw);
    // Markup replaces the colour but keeps the caller's alpha, so a faded label stays faded.
    if (plain.has_color) color = {plain.color.r, plain.color.g, plain.color.b, color.a};
    bold = bold || plain.bold;
  } else {
    plain.text = raw;
  }
  if (plain.text.empty() || color.a == 0) return;
  int px = static_cast<int>(std::lround(design_px * letterbox_.scale));
  // The record is made before the steps that can still fail, so a text that is too small or cannot
  // be rendered is listed without being marked as drawn. Empty or fully transparent text leaves no
  // record.
  DrawnText& record = texts_.emplace_back();
  record.item = drawn_.size();
  record.source = source;
  record.box = rect;
  record.asked_px = record.design_px = design_px;
  record.clip = clip_;
  record.color = color;
  if (fit) {
    int tw = 0, th = 0;
    TTF_Font* font = fonts_.get(px, bold);
    const float room = rect.width * 0.9f;
    if (font && TTF_SizeUTF8(font, plain.text.c_str(), &tw, &th) == 0 && tw > room && tw > 0) {
      // Text 120 pixels wide at size 40 in a box 100 wide has room for 90, so the size becomes 40
      // * 90 / 120 = 30. Rounding down avoids picking a larger size than the ratio allows.
      px = static_cast<int>(px * room / static_cast<float>(tw));
      record.design_px = static_cast<float>(px) / letterbox_.scale;
    }
  }
  if (px < 3) return;
  const int wrap = !fit && rect.width >= 8 ? static_cast<int>(rect.width) : 0;
  Cached* c = text(plain.text, px, bold, color, wrap, alignment % 3);
  if (!c) return;
  // The alignment packs column and row into one number: 5 gives column 2 and row 1, so
  // right-aligned and vertically centred.
  const int column = alignment % 3, row = alignment / 3;  // TextAnchor order
  const float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - c->width) / 2
                                : rect.x + rect.width - c->width;
  const float y = row == 0   ? rect.y
                  : row == 1 ? rect.y + (rect.height - c->height) / 2
                             : rect.y + rect.height - c->height;
  // Whole-pixel positions keep the glyphs sharp, as the texture is copied at its own size.
  const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(c->width),
                      static_cast<float>(c->height)};
  SDL_RenderCopyF(renderer_, c->texture.get(), nullptr, &dst);
  record.drawn = true;
  record.extent = {dst.x, dst.y, dst.w, dst.h};
  // Ink is measured inside the texture, so it is shifted by where the texture landed.
  record.ink = {dst.x + static_cast<float>(c->ink.x), dst.y + static_cast<float>(c->ink.y),
                static_cast<float>(c->ink.w), static_cast<float>(c->ink.h)};
  record.lines = c->lines;
  record.glyphs = c->glyphs;
}

void SceneRenderer::draw_missing_picture(const WindowRect& r) {
  // A neutral frame where the picture will be.
  painted(1, true);
  fill_rounded(r, std::min(r.width, r.height) * 0.1f, {96, 102, 112, 255});
  // On a 100-pixel square the inner panel is inset by 18 on each side and is 64 wide.
  const float inset = std::min(r.width, r.height) * 0.18f;
  fill_rounded({r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset}, inset * 0.3f,
               {136, 142, 152, 255});
}

void SceneRenderer::draw_cross(const WindowRect& r, SDL_Color c) {
  // One bar from the upper left to the lower right, across the middle of the square.
  const float side = std::min(r.width, r.height);
  const float half = side * 0.36f, t = std::max(1.5f, side * 0.05f);
  const SDL_FPoint m{r.x + r.width / 2, r.y + r.height / 2};
  // The offset (k, -k) is at right angles to the diagonal and t long, so the bar is 2t thick. With
  // a side of 100, t is 5, k about 3.5 and the bar 10 pixels wide.
  const float k = t / std::sqrt(2.0f);
  const SDL_FPoint a{m.x - half, m.y - half}, b{m.x + half, m.y + half};
  const SDL_Vertex v[6] = {{{a.x + k, a.y - k}, c, {0, 0}}, {{b.x + k, b.y - k}, c, {0, 0}},
                           {{b.x - k, b.y + k}, c, {0, 0}}, {{a.x + k, a.y - k}, c, {0, 0}},
                           {{b.x - k, b.y + k}, c, {0, 0}}, {{a.x - k, a.y + k}, c, {0, 0}}};
  SDL_RenderGeometry(renderer_, nullptr, v, 6, nullptr, 0);
}

// Draws each visible UI component of the object, from the back to the front: image, raw image,
// button, toggle, slider, input field and finally its own text. The branches are mostly
// independent, so an object with several components gets several layers.
void SceneRenderer::draw_ui(engine::Engine& engine, const Item& item) {
  const engine::GameObject& obj = *item.object;
  const WindowRect r = letterbox_.to_window(item.rect);
  const float s = letterbox_.scale;
  const auto* selectable = obj.get_component<engine::Selectable>();
  engine::Color state{1, 1, 1, 1};
  // A disabled control looks grey even under the pointer. The pressed look needs the pointer still
  // over the control, so dragging off it brings back the normal look while the press is held.
  if (shows(selectable)) {
    if (!selectable->interactable())
      state = {0.62f, 0.62f, 0.62f, 0.8f};
    else if (pressed_ == &obj && hovered_ == &obj)
      state = {0.74f, 0.74f, 0.74f, 1};
    else if (hovered_ == &obj)
      state = {0.9f, 0.92f, 1.0f, 1};
  }

  const auto* image = shown<engine::Image>(obj);
  if (image) {
    const SDL_Color tint = sdl({image->color().r * state.r, image->color().g * state.g,
                                image->color().b * state.b, image->color().a * state.a});
    if (image->sprite()) {
      // Without usable texture data, draw_picture() gets no pixels and falls back to art looked up
      // by the sprite's name.
      const std::optional<SDL_Rect> source = source_of(*image->sprite());
      draw_picture(image->sprite()->name, source ? image->sprite()->texture : nullptr,
                   source ? &*source : nullptr, r, tint);
    } else if (!selectable && image->color() == engine::Color{}) {
      // An untinted image with nothing to show is a place for a picture that has not come.
      draw_missing_picture(r);
    } else if (selectable) {
      painted(tint.a / 255.0f, tint.a >= 230);
      draw_button_face(r, tint);
    } else {
      painted(tint.a / 255.0f, tint.a >= 230);
      fill_rounded(r, 0, tint);
    }
  }
  if (const auto* raw = shown<engine::RawImage>(obj)) {
    const SDL_Color tint = sdl(raw->color());
    if (raw->texture() && raw->texture()->valid())
      draw_picture({}, raw->texture(), nullptr, r, tint);
    else
      draw_missing_picture(r);
  }
  const auto* button = shown<engine::Button>(obj);
  // Only for a button without a visible image, as that image would already have served as its
  // face.
  if (button && !image) {
    painted(state.a, state.a >= 0.9f);
    // A blue that white and black captions both read on (4.5 : 1 or more).
    fill_rounded(r, std::min(r.width, r.height) * 0.22f, times({18, 60, 120, 255}, state));
    fill_rounded({r.x + 2 * s, r.y + 2 * s, r.width - 4 * s, r.height - 4 * s},
                 std::min(r.width, r.height) * 0.2f, times({36, 117, 214, 255}, state));
  }
  if (button && !has_text_inside(obj)) {
    // Never below the smallest size a player reads (24); a narrow button still shrinks it.
    const float px = std::clamp(item.rect.height * 0.34f, 24.0f, 40.0f);
    draw_text(caption_of(obj.name()), false, {255, 255, 255, 255}, px,
              static_cast<int>(engine::TextAnchor::kMiddleCenter), r, DrawnText::Source::kCaption,
              true, /*fit=*/true);
  }
  const auto* toggle = shown<engine::Toggle>(obj);
  if (toggle && image && image->sprite()) {
    // A switch with a face of its own (the sound switch's speaker): on, the face is crossed
    // out, since the client's switches of this kind silence something when on.
    if (toggle->is_on()) draw_cross(r, times({200, 24, 40, 255}, state));
  } else if (toggle) {
    const float side = std::min(r.height, r.width) * 0.8f;
    // The height's margin is used for x as well, so the box sits at the left end of a wide toggle,
    // with equal space on its left, top and bottom.
    const WindowRect box{r.x + (r.height - side) / 2, r.y + (r.height - side) / 2, side, side};
    fill_rounded(box, side * 0.18f, times({60, 60, 70, 255}, state));
    fill_rounded({box.x + 2 * s, box.y + 2 * s, box.width - 4 * s, box.height - 4 * s},
                 side * 0.15f, times({245, 245, 245, 255}, state));
    if (toggle->is_on()) {
      const float inset = side * 0.24f;
      fill_rounded({box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset},
                   side * 0.08f, times({40, 160, 80, 255}, state));
    }
  }
  if (const auto* slider = shown<engine::Slider>(obj)) {
    const float span = slider->max_value() - slider->min_value();
    // A range of 0 to 10 at 2.5 fills a quarter. An empty or reversed range counts as 0, which
    // avoids dividing by zero.
    const float t = span > 0 ? engine::clamp01((slider->value() - slider->min_value()) / span) : 0;
    painted(200 / 255.0f, false);
    fill_rounded(r, r.height * 0.5f, {30, 30, 36, 200});
    if (t > 0)
      fill_rounded({r.x, r.y, r.width * t, r.height}, r.height * 0.5f, {240, 190, 40, 255});
  }
  if (const auto* field = shown<engine::InputField>(obj)) {
    const bool focused = focused_ == &obj;
    if (!image) {
      painted(1, true);
      fill_rounded(r, r.height * 0.15f,
                   focused ? SDL_Color{40, 120, 215, 255} : SDL_Color{150, 150, 160, 255});
      fill_rounded({r.x + 2 * s, r.y + 2 * s, r.width - 4 * s, r.height - 4 * s}, r.height * 0.13f,
                   {252, 252, 252, 255});
    }
    const float pad = item.rect.height * 0.25f;
    // The padding is a quarter of the field's height on each side, worked out in design pixels and
    // scaled to the window.
    const WindowRect inner{r.x + pad * s, r.y, r.width - 2 * pad * s, r.height};
    const WindowRect clip = inner;
    set_clip(&clip);
    const float px = item.rect.height * 0.5f;
    const std::string shown_text = field->shown_text();
    // The box is made enormously wide so that typed text stays on one line instead of wrapping;
    // the clip set above cuts off what does not fit.
    draw_text(shown_text, false, {20, 20, 24, 255}, px,
              static_cast<int>(engine::TextAnchor::kMiddleLeft),
              {inner.x, inner.y, 1e6f, inner.height}, DrawnText::Source::kField);
    // draw_text() adds no record for an empty field, so the last record may belong to something
    // else; item and source are checked before its oversized box is replaced by the visible one.
    if (!texts_.empty() && texts_.back().item == drawn_.size() &&
        texts_.back().source == DrawnText::Source::kField)
      texts_.back().box = inner;
    // The caret changes every half unit of engine time: shown from 3.0 to 3.5, hidden from 3.5 to
    // 4.0.
    if (focused && static_cast<long>(now_ * 2) % 2 == 0) {
      int tw = 0, th = 0;
      // The size is rounded just as draw_text() rounds it, so the measured width matches the drawn
      // text. For an empty field tw stays 0 and the caret stands at the left.
      if (TTF_Font* font = fonts_.get(static_cast<int>(std::lround(px * s)), false);
          font && !shown_text.empty())
        TTF_SizeUTF8(font, shown_text.c_str(), &tw, &th);
      SDL_SetRenderDrawColor(renderer_, 20, 20, 24, 255);
      const SDL_FRect caret{inner.x + static_cast<float>(tw) + 1, r.y + r.height * 0.2f,
                            std::max(1.0f, 2 * s), r.height * 0.6f};
      SDL_RenderFillRectF(renderer_, &caret);
    }
    // Puts the item's own clip back, as the object's label below must not be cut to the field's
    // inner area. `restore` holds the rectangle that `outer` points to, so it has to live until
    // set_clip() returns.
    const WindowRect* outer = nullptr;
    std::optional<WindowRect> restore;
    if (item.clip) restore = letterbox_.to_window(*item.clip);
    if (restore) outer = &*restore;
    set_clip(outer);
  }
  if (const auto* label = shown<engine::Text>(obj)) {
    draw_text(label->text(), label->rich(), sdl(label->color()),
              label->font_size() * item.text_scale, static_cast<int>(label->alignment()), r,
              DrawnText::Source::kLabel);
  }
  (void)engine;
}

}  // namespace window
