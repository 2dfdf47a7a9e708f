#include "engine/ui_layout.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui_graphics.h"
#include "engine/ui_scroll_list.h"

namespace engine {

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float design_pixels_per_unit(const Camera& camera) {
  const float view_h = 2 * camera.orthographic_size();
  return view_h != 0 ? static_cast<float>(kDesignHeight) / view_h : 0;
}

Vec2 world_to_design(const Camera& camera, Vec3 world) {
  const Vec3 s = camera.world_to_screen(world);
  const float sx = camera.pixel_width() > 0
                       ? static_cast<float>(kDesignWidth) / static_cast<float>(camera.pixel_width())
                       : 1;
  const float sy = camera.pixel_height() > 0 ? static_cast<float>(kDesignHeight) /
                                                   static_cast<float>(camera.pixel_height())
                                             : 1;
  return {s.x * sx, s.y * sy};
}

namespace {

struct Placed {
  Vec2 origin;
  Vec2 scale{1, 1};
  float text_scale = 1;
  std::optional<ScreenRect> clip;
};

ScreenRect rect_of(const GameObject& obj, const Placed& p) {
  const float w = obj.size().x * p.scale.x, h = obj.size().y * p.scale.y;
  ScreenRect r{p.origin.x - obj.pivot().x * w, p.origin.y - obj.pivot().y * h, w, h};
  // A negative scale mirrors the rectangle about its pivot; keep the size positive.
  if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
  if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
  return r;
}

// The scroll list among `chain[0 .. upto)` (the objects above a content) whose content is
// `content`, or null.
const ScrollList* list_with_content(const std::vector<const GameObject*>& chain, std::size_t upto,
                                    const GameObject& content) {
  for (std::size_t i = 0; i < upto; ++i)
    if (const auto* list = chain[i]->get_component<ScrollList>(); list && &list->content() == &content)
      return list;
  return nullptr;
}

}  // namespace

std::optional<UiBox> ui_box(const GameObject& object) {
  return ui_box(object, find_main_camera(object.engine()));
}

std::optional<UiBox> ui_box(const GameObject& object, const Camera* camera) {
  // The chain from the topmost object of the scene down to `object`.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o && o->parent(); o = o->parent()) chain.push_back(o);
  std::reverse(chain.begin(), chain.end());
  if (chain.empty()) return std::nullopt;

  UiBox box;
  std::size_t base = chain.size();  // the outermost canvas
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (const auto* canvas = chain[i]->get_component<Canvas>()) {
      if (base == chain.size()) base = i;
      box.canvas = canvas;
    }
  }

  Placed p;
  ScreenRect parent_rect;
  std::size_t first = 0;  // the first object placed from its parent's rectangle
  const Canvas* base_canvas = base < chain.size() ? chain[base]->get_component<Canvas>() : nullptr;
  if (base_canvas && !base_canvas->world_space()) {
    // The canvas itself covers the screen.
    parent_rect = {0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
    first = base + 1;
  } else if (base_canvas || camera) {
    // Placed in the world: a world canvas, or an object outside any canvas.
    if (!camera) return std::nullopt;
    const GameObject& anchor = base_canvas ? *chain[base] : object;
    const Vec3 lossy = anchor.lossy_scale();
    const float ppu = base_canvas ? design_pixels_per_unit(*camera) : 1;
    p.origin = world_to_design(*camera, anchor.position());
    p.scale = {lossy.x * ppu, lossy.y * ppu};
    p.text_scale = lossy.x;
    box.world_space = true;
    if (!base_canvas) {
      box.rect = rect_of(object, p);
      box.text_scale = p.text_scale;
      return box;
    }
    parent_rect = rect_of(anchor, p);
    first = base + 1;
  } else {
    // No canvas and no camera: the scene is laid out as on a screen canvas.
    parent_rect = {0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
    first = 0;
  }

  for (std::size_t i = first; i < chain.size(); ++i) {
    const GameObject& obj = *chain[i];
    const GameObject* parent = obj.parent();
    Placed child;
    child.scale = {p.scale.x * obj.local_scale().x, p.scale.y * obj.local_scale().y};
    child.text_scale = p.text_scale * obj.local_scale().x;
    child.clip = p.clip;
    child.origin = parent_rect.center() + Vec2{obj.anchored_position().x * p.scale.x,
                                               obj.anchored_position().y * p.scale.y};
    if (const ScrollList* list = parent && i > 0 ? list_with_content(chain, i, *parent) : nullptr) {
      // A row: stacked under the rows before it from the content's top, moved up by the offset.
      float above = 0;
      for (std::size_t k = 0; k < parent->child_count(); ++k) {
        const GameObject* row = parent->child(k);
        if (row == &obj) break;
        if (row->active_self() && !row->is_destroying())
          above += row->size().y * child.scale.y;
      }
      const float h = obj.size().y * child.scale.y;
      const float top = parent_rect.y + parent_rect.height + list->scroll_offset() - above;
      child.origin.y = top - (1 - obj.pivot().y) * h;
      if (auto list_box = ui_box(list->game_object(), camera)) {
        child.clip = child.clip ? child.clip->intersect(list_box->rect) : list_box->rect;
      }
    }
    parent_rect = rect_of(obj, child);
    p = child;
  }

  box.rect = parent_rect;
  box.clip = p.clip;
  box.text_scale = p.text_scale;
  box.sorting_order = box.canvas ? box.canvas->sorting_order() : 0;
  if (base_canvas && base_canvas->world_space()) box.world_space = true;
  return box;
}

}  // namespace engine
