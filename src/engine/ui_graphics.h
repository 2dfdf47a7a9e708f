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

// A text label. With `rich` set the text may carry markup tags (<color=...>, <b>...), which the
// front end interprets; the text is kept as given either way.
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

 private:
  std::string text_;
  bool rich_ = false;
  Color color_{0, 0, 0, 1};
  float font_size_ = 14;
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

// The root of a UI tree; canvases are drawn in rising sorting order, over the 2D world.
class Canvas : public ComponentOf<Canvas> {
 public:
  int sorting_order() const { return sorting_order_; }
  void set_sorting_order(int order) { sorting_order_ = order; }

 private:
  int sorting_order_ = 0;
};

}  // namespace engine
