#pragma once
// The UI widgets that only show something: labels, images, raw images and the canvas that
// orders them. The front end draws them; the system sets their values. An image that is
// switched off (set_enabled(false)) is not drawn while its object stays active.

#include <memory>
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/picture.h"

namespace engine {

// Where a text sits inside its rectangle.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

// A text label. With `rich` set the text may carry markup tags (<color=...>, <b>...), which the
// front end interprets; the text is kept as given either way. The font size is in pixels of the
// 1920 x 1080 design screen, on every kind of canvas.
class Text : public ComponentOf<Text> {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  bool rich() const { return rich_; }
  void set_rich(bool on) { rich_ = on; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float font_size() const { return font_size_; }
  void set_font_size(float size) { font_size_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a) { alignment_ = a; }

 private:
  std::string text_;
  bool rich_ = false;
  Color color_{0, 0, 0, 1};
  float font_size_ = 14;
  TextAnchor alignment_ = TextAnchor::kMiddleCenter;
};

class Image : public ComponentOf<Image> {
 public:
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  std::optional<Sprite> sprite_;
  Color color_;
};

// Shows a whole texture (a downloaded or picked picture) without a sprite.
class RawImage : public ComponentOf<RawImage> {
 public:
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  std::shared_ptr<const Texture> texture_;
  Color color_;
};

// The root of a UI tree. A screen canvas covers the design screen and is drawn over the 2D world,
// canvases in rising sorting order. A world canvas stands in the 2D world (a label under a group
// of cards): it is placed by its object's position, measured in world units and drawn among the
// sprites by its sorting order. See ui_layout.h for how rectangles are placed.
class Canvas : public ComponentOf<Canvas> {
 public:
  int sorting_order() const { return sorting_order_; }
  void set_sorting_order(int order) { sorting_order_ = order; }
  bool world_space() const { return world_space_; }
  void set_world_space(bool on) { world_space_ = on; }
  // Off for a canvas of passing notices (the pop-up messages): presses go through it to what
  // lies under it.
  bool takes_presses() const { return takes_presses_; }
  void set_takes_presses(bool on) { takes_presses_ = on; }

 private:
  int sorting_order_ = 0;
  bool world_space_ = false;
  bool takes_presses_ = true;
};

}  // namespace engine
