#pragma once
// The three table scenes, "Rummy_13", "Pool_Rummy" and "DealRummy": the player's hand (built
// by rummy_hand) and the table half: the "Manager" object whose child 0 carries the
// variant's connection, the seats under "ProfilePic" (seat 0 is the player's, each with its
// turn timer), the table labels, the sound toggle, the information panel and the controls,
// all wired into the connection's fields.
//
//   register_table_scenes(engine);
//   engine.load_scene("Pool_Rummy");

#include <string>

#include "engine/engine.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_table/table_connection.h"

namespace rummy_table {

// The socket settings of each table scene.
inline constexpr char kPointNamespace[] = "/rummy";
inline constexpr char kPoolNamespace[] = "/rummy_pool";
inline constexpr char kDealsNamespace[] = "/rummy_deal";
inline constexpr char kStatusEvent[] = "status";
inline constexpr char kCounterEvent[] = "counter";
inline constexpr int kSeatCount = 6;

struct TableObjects {
  rummy_hand::HandObjects hand;
  engine::Ref<TableConnection> connection;
};

// Builds one table scene's objects under `root`.
TableObjects build_table_objects(engine::GameObject& root, rummy_hand::RummyVariant variant);

// Registers the three table scenes under their names.
void register_table_scenes(engine::Engine& engine);

}  // namespace rummy_table
