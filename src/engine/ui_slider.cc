/*
 * Sends both bound changes through set_value, so a value pushed by a moved bound reaches the
 * listeners too.
 */
#include "engine/ui_slider.h"

namespace engine {

void Slider::set_min_value(float v) {
  min_ = v;
  set_value(value_);
}

void Slider::set_max_value(float v) {
  max_ = v;
  set_value(value_);
}

void Slider::set_value(float v) {
  if (std::isnan(v)) return;
  float c = clamp(v);
  if (c == value_) return;
  value_ = c;
  on_value_changed_.emit(c);
}

}  // namespace engine
