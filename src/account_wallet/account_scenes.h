#pragma once
// The account screens' part of the home scene, added once before the first scene loads:
//
//   account_wallet::add_account_scene_parts(engine);
//
// Every build of the home scene then holds the lobby's profile object (header labels, profile
// view and the banner carousel on the main menu's banner objects; a press on the banners moves
// on at once) on the home page, and the profile panel, hidden under the login canvas, which
// the main menu opens as its profile panel.

#include "engine/engine.h"

namespace account_wallet {

void add_account_scene_parts(engine::Engine& engine);

}  // namespace account_wallet
