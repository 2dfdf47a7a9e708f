#pragma once
// SceneRenderer: draws the engine's scene tree with an SDL renderer (a window's, or a software
// renderer on an off-screen surface). It only reads the scene: each call draws what is there now.
//
//   SceneRenderer renderer(sdl_renderer);
//   renderer.draw(engine, output_width, output_height);
//   SDL_RenderPresent(sdl_renderer);
//
// Order: the table (or a plain backdrop where the scene has no camera), then the 2D world: the
// sprites of active objects through the main camera and the world canvases, by sorting order
// (tree order within one), and touch areas that have no picture as faint outlines beneath them;
// then the screen canvases and the UI objects outside any canvas over it all (ui_layout.h says
// where each lies). Inactive objects and disabled components draw nothing. Everything is drawn
// on the 1920 x 1080 design screen, letterboxed into the output.
//
// Pictures: a sprite or image with pixels is drawn as it is, tinted by its colour; one without
// pixels is painted from its name (card_art.h), or shows a neutral plate when the name is not
// one the client paints; a raw image without a texture (a picture still loading) shows a
// neutral placeholder. A button without an image of its own gets a plate, and one without any
// text in it shows its object name ("GroupButton" as "Group"). A toggle without an image is a
// check box; one with an image (the sound switch's speaker) shows it, crossed out while on.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ref.h"
#include "window/letterbox.h"
#include "window/text.h"

namespace engine {
struct Texture;
}

namespace window {

// The renderer's own layout of a frame, recorded as it draws (frame_check.h reads it).
struct DrawnItem {
  enum class Kind { kSprite, kTouchArea, kUi };
  engine::Ref<engine::GameObject> object;
  Kind kind = Kind::kSprite;
  WindowRect rect;  // where it was drawn, in output pixels
  bool plate = false;  // it holds a picture the client could not show (a neutral plate)
  std::optional<WindowRect> clip;  // a scroll list's rectangle it was clipped to
  bool painted = false;  // it filled its box with a picture, a plate or a face
  bool opaque = false;   // ... and what it filled hides what lies under it
  float alpha = 0;       // the strongest mean alpha it painted with (0 to 1)
  bool pressable = false;  // an interactable button, toggle, field or slider, enabled
  bool unplaced = false;   // a UI object still at a new object's size and place
};

// One text as drawn: a label, a button's caption or a field's text.
struct DrawnText {
  enum class Source { kLabel, kCaption, kField };
  std::size_t item = 0;  // its DrawnItem in drawn(): the object and the draw order
  Source source = Source::kLabel;
  WindowRect box;        // the box it was laid into
  float asked_px = 0;    // the design font size asked for
  float design_px = 0;   // the design font size drawn at, after fitting
  bool drawn = false;    // false: too small to draw at all
  WindowRect extent;     // the whole text picture where it was put
  WindowRect ink;        // the part of it glyphs cover (empty when nothing was drawn)
  WindowRect clip;       // the clip in force
  SDL_Color color{0, 0, 0, 255};
  int lines = 0;
  // Which pixels of the text picture a glyph touches, row by row, extent-sized.
  std::shared_ptr<const std::vector<std::uint8_t>> glyphs;
  bool glyph_at(int x, int y) const {  // picture coordinates
    const int w = static_cast<int>(extent.width), h = static_cast<int>(extent.height);
    return glyphs && x >= 0 && y >= 0 && x < w && y < h &&
           (*glyphs)[static_cast<std::size_t>(y) * w + x] != 0;
  }
};

class SceneRenderer {
 public:
  // `renderer` is not owned and must outlive this.
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void draw(engine::Engine& engine, int output_width, int output_height);

  // The transform of the last draw.
  const Letterbox& letterbox() const { return letterbox_; }
  // What the last draw put where, in drawing order.
  const std::vector<DrawnItem>& drawn() const { return drawn_; }
  // The last (topmost) drawn item of this object, or null.
  const DrawnItem* drawn_item(const engine::GameObject& object) const;
  // Every text of the last draw, in drawing order.
  const std::vector<DrawnText>& drawn_texts() const { return texts_; }

 private:
  struct Cached {
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t used = 0;  // draw count when last used
    bool opaque = false;     // nearly all of it is solid
    float coverage = 0;      // its mean alpha (0 to 1)
    // Texts only: where glyphs are, their bounds and the number of lines.
    std::shared_ptr<const std::vector<std::uint8_t>> glyphs;
    SDL_Rect ink{0, 0, 0, 0};
    int lines = 0;
  };
  struct Item;

  void draw_background(bool table, int output_width, int output_height);
  void draw_sprite(const Item& item);
  void draw_touch_area(const Item& item);
  void draw_ui(engine::Engine& engine, const Item& item);
  // The place of a picture that has not arrived (or never will).
  void draw_missing_picture(const WindowRect& r);
  // A bar across a switch's face that is on: what it controls is off.
  void draw_cross(const WindowRect& r, SDL_Color c);
  // `fit`: one line, made smaller until it fits the rectangle's width (captions); otherwise the
  // text wraps at the rectangle's width.
  void draw_text(const std::string& text, bool rich, SDL_Color color, float design_px,
                 int alignment, const WindowRect& rect, DrawnText::Source source,
                 bool bold = false, bool fit = false);
  // What the item being drawn painted.
  void painted(float alpha, bool opaque);
  void draw_picture(const std::string& name, const std::shared_ptr<const engine::Texture>& pixels,
                    const SDL_Rect* source, const WindowRect& rect, SDL_Color tint,
                    bool flip_x = false, bool flip_y = false);
  void fill_rounded(const WindowRect& r, float radius, SDL_Color color);
  // The same, `top` down to the middle and from there shading to `bottom` at the bottom edge.
  void fill_rounded(const WindowRect& r, float radius, SDL_Color top, SDL_Color bottom);
  void draw_button_face(const WindowRect& r, SDL_Color tint);
  void set_clip(const WindowRect* clip);
  Cached* art(const std::string& name, int width, int height);
  Cached* texture_of(const std::shared_ptr<const engine::Texture>& pixels);
  Cached* text(const std::string& text, int pixels, bool bold, SDL_Color color, int wrap,
               int align);
  void purge();

  SDL_Renderer* renderer_;
  Fonts fonts_;
  Letterbox letterbox_;
  std::vector<DrawnItem> drawn_;
  std::uint64_t draws_ = 0;
  bool drew_plate_ = false;  // the item being drawn fell back to a neutral plate
  DrawnItem current_;        // what the item being drawn painted
  std::vector<DrawnText> texts_;
  WindowRect clip_;  // in force
  std::map<std::string, Cached> art_, text_;
  std::map<const engine::Texture*, std::pair<std::weak_ptr<const engine::Texture>, Cached>>
      pictures_;
  Cached background_;
  std::string background_key_;
  engine::GameObject* hovered_ = nullptr;
  engine::GameObject* pressed_ = nullptr;
  engine::GameObject* focused_ = nullptr;
  double now_ = 0;
};

}  // namespace window
