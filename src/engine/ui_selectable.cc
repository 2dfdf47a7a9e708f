/*
 * Passes selection to the engine's shared UiFocus, so the widget stores no selected flag of its
 * own.
 */
#include "engine/ui_selectable.h"

#include "engine/engine.h"
#include "engine/ui_focus.h"

namespace engine {

void Selectable::select() { engine().shared<UiFocus>().select(&game_object()); }

bool Selectable::is_selected() const {
  return engine().shared<UiFocus>().is_selected(game_object());
}

}  // namespace engine
