#pragma once
// The three rummy lobby scenes, built in code and registered by name:
//
//   "Join_Table"        the Point Rummy lobby (APIManager, lobbyname "Rummy")
//   "Join_Table(Pool)"  the Pool Rummy lobby  (APIManager, lobbyname "Pool")
//   "Join_Table(Deal)"  the Deals Rummy lobby (DealRoundManager)
//
// The Point and Pool scenes hold "NumberUI" (seat-count buttons "Players2", "Players6" and
// "PlayButton", which lists the tables), "TableList" (hidden until rows exist) with the rows
// under "Content", the row template "TableRow" under the inactive "Templates", and
// "BackButton". A Point row's children are "PointValue", "BootValue", "Players", "Online" and
// the button "Join"; a Pool row's are "Number", "Pool", "BootValue", "Online", "Join". The
// Deals scene holds the boot-value buttons "Boot100", "Boot500", "Boot1000", the seat-count
// buttons "Players2", "Players6", "PlayButton" and "BackButton".
//
//   register_lobby_scenes(engine);
//   engine.load_scene("Join_Table");

#include "engine/engine.h"

namespace Quorvanta {

void register_lobby_scenes(engine::Engine& engine);

// The lobbies' choices, as the scenes' buttons pass them.
inline constexpr const char* kLobbySeatCounts[] = {"2", "6"};
inline constexpr const char* kDealBootValues[] = {"100", "500", "1000"};

}  // namespace Quorvanta
