#pragma once
// The end-of-round objects of a table scene, wired into its connection: the result panel
// ("ResultPanel": 3 the countdown text, 4 the rows, 5/0 the joker picture, 7 the view while the
// table goes on, 8 the view once it is over), the result row template (name, result, score,
// win, "0", and 19 card slots each with its wild mark), one card picture per card name, and at
// the Pool and Deals tables the points table ("PointsPanel", header row at child 3) with its
// row template and the "PointsButton" that opens it.
//
//   build_round_objects(root, connection, hand_manager, variant);

#include "engine/object.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_table/table_connection.h"

namespace rummy_table {

void build_round_objects(engine::GameObject& root, TableConnection& connection,
                         const rummy_hand::HandManager& gm, rummy_hand::RummyVariant variant);

}  // namespace rummy_table
