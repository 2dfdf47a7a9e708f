#pragma once
// Slider: a value held between a minimum and a maximum (a loading bar, a turn clock), with
// change listeners. Every value set is clamped; moving a bound clamps the value again. A NaN
// (a progress divided by zero) leaves the value as it was.

#include <cmath>

#include "engine/object.h"
#include "engine/signal.h"
#include "engine/ui_selectable.h"

namespace engine {

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  float min_value() const { return min_; }
  float max_value() const { return max_; }
  float value() const { return value_; }
  // Listeners run only when the clamped value differs from the old one.
  void set_min_value(float v);
  void set_max_value(float v);
  void set_value(float v);
  void set_value_without_notify(float v) {
    if (!std::isnan(v)) value_ = clamp(v);
  }
  Signal<float>& on_value_changed() { return on_value_changed_; }

 private:
  // Below the minimum reads as the minimum, then above the maximum as the maximum, so that
  // crossed bounds still give one defined value.
  float clamp(float v) const { return v < min_ ? min_ : (v > max_ ? max_ : v); }

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  Signal<float> on_value_changed_;
};

}  // namespace engine
