#pragma once
// The end-of-round objects of a table scene, wired into its connection, on the table's screen
// canvas over the felt: the result panel ("ResultPanel", which dims the table: 0 the plate,
// 1 the column header, 2 Leave, 3 the countdown text, 4 the rows, 5/0 the joker picture, 6 its
// caption, 7 the heading while the table goes on, 8 the heading once it is over), the result
// row template (name, result, score, win, "0", and 19 card slots each with its wild mark), one
// card picture per card name, and at the Pool and Deals tables the points table
// ("PointsPanel": 0 the plate with its title and Close, 1 the rows, 3 the header row) with its
// row template and the "PointsButton" that opens it.
//
//   build_round_objects(root, controls, canvas, connection, hand_manager, variant);
//   lay_result_cards(*row->child(5));   // after its slots are filled

#include "engine/object.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_table/table_connection.h"

namespace rummy_table {

// `root` is the scene's root (the templates go there), `controls` the full-screen holder of the
// table's top-row buttons and `canvas` the screen canvas the panels lie on.
void build_round_objects(engine::GameObject& root, engine::GameObject& controls,
                         engine::GameObject& canvas, TableConnection& connection,
                         const rummy_hand::HandManager& gm, rummy_hand::RummyVariant variant);

// Lays the shown card slots of a result row side by side as a fanned hand: each card covers
// the right part of the one before, and a gap slot (shown, no picture) opens a space between
// two groups.
void lay_result_cards(engine::GameObject& slots);

}  // namespace rummy_table
