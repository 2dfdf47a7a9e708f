#pragma once
// What the scene's music manager offers to the screens that carry a sound toggle: the toggle
// that is on mutes (the session's sound flag false, the music stopped), off plays again. The
// music manager derives from this, so the tables and account screens find it by type without
// knowing the manager itself.
//
//   if (auto* music = engine.find_component<common::MusicSwitch>()) music->togglemusic(toggle);

#include "engine/object.h"
#include "engine/ui_toggle.h"

namespace common {

class MusicSwitch : public engine::Component {
 public:
  virtual void togglemusic(const engine::Toggle& toggle) = 0;
};

}  // namespace common
