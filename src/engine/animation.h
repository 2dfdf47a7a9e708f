#pragma once
// An animation that an object carries, reduced to what the client does with it: switch it on
// and off (the component's enabled flag). What an animated object shows while it is on (a
// shine on the wild card, a pulse on the table's waiting banner) belongs to the pictures and
// the front end, which read `clip` and the flag.
//
//   card.add_component<engine::Animation>("wildcard_shine");
//   if (auto* anim = card.get_component<engine::Animation>()) anim->set_enabled(false);
//
// A clone copies the component with its flag.

#include <string>
#include <utility>

#include "engine/object.h"

namespace engine {

class Animation final : public ComponentOf<Animation> {
 public:
  Animation() = default;
  explicit Animation(std::string clip_name) : clip(std::move(clip_name)) {}

  // The name of what plays while the animation is on; empty: the front end's default.
  std::string clip;
};

}  // namespace engine
