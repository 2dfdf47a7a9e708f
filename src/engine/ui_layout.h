#pragma once
// Where UI objects lie on the design screen: 1920 x 1080 pixels, (0, 0) at the lower-left corner
// and y up, the same pixels as the camera's screen points. The front end draws by it and the UI
// pointer routing hits by it, so a widget is pressed where it is seen.
//
//   if (auto box = ui_box(*button_object)) clicked = box->rect.contains(pointer);
//
// Every object has an origin (the point its pivot lies on) and a scale; its rectangle is
//   x = origin.x - pivot.x * size.x * scale.x,  width = size.x * scale.x   (and the same in y).
// - Under a screen canvas: the canvas covers the design screen. A child's origin is its parent's
//   rectangle centre plus anchored_position * the parent's scale (pixels); scales multiply down
//   the tree (local scale).
// - Under a world canvas: the canvas's origin is the screen point of its object's position, and
//   its scale turns world units into pixels (camera pixels per unit times the lossy scale); its
//   descendants follow as above, so their anchored positions and sizes are in world units too.
// - Outside any canvas (a button standing in the 2D world): the origin is the screen point of
//   the object's position and sizes are in design pixels times the lossy scale.
// - The rows of a scroll list's content stack from the top of the content down (see
//   ScrollList), moved up by the list's scroll offset and clipped by the list's rectangle.
// Font sizes are design pixels times the product of local scales, on every kind of canvas.

#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Camera;
class Canvas;
class Engine;

inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1080;

// A rectangle in design pixels, y up.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The overlap of two rectangles (empty, width or height 0, when they do not meet).
  ScreenRect intersect(const ScreenRect& o) const;
};

struct UiBox {
  ScreenRect rect;
  std::optional<ScreenRect> clip;  // a scroll list's rectangle the object lies in
  float text_scale = 1;            // what font sizes are multiplied by
  const Canvas* canvas = nullptr;  // the nearest canvas; null outside any
  bool world_space = false;        // under a world canvas, or outside any canvas
  int sorting_order = 0;           // the nearest canvas's

  // World canvases are drawn among the sprites by their sorting order; screen canvases and
  // objects outside any canvas over the whole world, in rising sorting order (the latter at 0).
  // Within one order, tree order: the later object is drawn over the earlier.
  bool drawn_among_sprites() const { return canvas && world_space; }
};

// The box of an object, found with the scene's main camera. None when a world-placed object has
// no camera to be seen through.
std::optional<UiBox> ui_box(const GameObject& object);
// The same with a given camera (null: none).
std::optional<UiBox> ui_box(const GameObject& object, const Camera* camera);

// A world point as a design-screen point through the camera (its pixels scaled to the design
// screen when the camera's screen is of another size).
Vec2 world_to_design(const Camera& camera, Vec3 world);
// Design pixels per world unit through the camera.
float design_pixels_per_unit(const Camera& camera);

}  // namespace engine
