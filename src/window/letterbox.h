#pragma once
// The one transform between the 1920 x 1080 design screen (y up, what the scene and the input
// queue use) and a window's pixels (y down): the design screen scaled as large as it fits,
// centred, with bars on the two other sides. Drawing goes through design_to_window, the pointer
// comes back through window_to_design, so a click lands where the thing was drawn.
//
//   Letterbox box = Letterbox::fit(1000, 1000);   // scale 0.52, bars above and below
//   engine::Vec2 at = box.window_to_design({500, 500});   // {960, 540}

#include <algorithm>

#include "engine/math.h"
#include "engine/ui_layout.h"

namespace window {

struct WindowRect {
  float x = 0, y = 0, width = 0, height = 0;  // window pixels, y down
};

struct Letterbox {
  float scale = 1;
  float offset_x = 0, offset_y = 0;  // the design screen's upper-left corner in the window

  static Letterbox fit(int window_width, int window_height) {
    const float w = static_cast<float>(std::max(1, window_width));
    const float h = static_cast<float>(std::max(1, window_height));
    Letterbox box;
    box.scale = std::min(w / engine::kDesignWidth, h / engine::kDesignHeight);
    box.offset_x = (w - engine::kDesignWidth * box.scale) / 2;
    box.offset_y = (h - engine::kDesignHeight * box.scale) / 2;
    return box;
  }

  engine::Vec2 design_to_window(engine::Vec2 p) const {
    return {offset_x + p.x * scale, offset_y + (engine::kDesignHeight - p.y) * scale};
  }
  engine::Vec2 window_to_design(engine::Vec2 p) const {
    const float s = scale > 0 ? scale : 1;
    return {(p.x - offset_x) / s, engine::kDesignHeight - (p.y - offset_y) / s};
  }
  WindowRect to_window(const engine::ScreenRect& r) const {
    return {offset_x + r.x * scale, offset_y + (engine::kDesignHeight - r.y - r.height) * scale,
            r.width * scale, r.height * scale};
  }
  // The design screen itself in window pixels (everything else is bars).
  WindowRect design_area() const {
    return {offset_x, offset_y, engine::kDesignWidth * scale, engine::kDesignHeight * scale};
  }
};

}  // namespace window
