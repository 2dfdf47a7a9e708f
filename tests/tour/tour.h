#pragma once
// The tour: every screen and state a player meets, drawn at 1280 x 720 with the software
// renderer, checked by the frame check and written into the build folder's screenshots/tour/.
// When the program ends, all pictures of the run go onto one labelled contact sheet there.
//
//   tour::shot(app.engine(), "point_turn_14_cards");
//
// A finding of the frame check fails the test that took the picture.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "window/frame_check.h"

namespace tour {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

// Draws the engine's screen now, checks it, writes `<name>.png` and keeps a thumbnail for the
// contact sheet. `scene` names the screen in findings (default: the name). Returns the findings,
// each also reported as a test failure.
std::vector<window::Finding> shot(engine::Engine& engine, const std::string& name,
                                  const std::string& scene = "");

// The texts the last shot drew: every visible text element with a box on the screen, in
// drawing order. A state's own words (a countdown, a message) show that it was drawn at all.
const std::vector<std::string>& drawn_texts();

// The folder the pictures go to (created on first use).
std::string folder();

}  // namespace tour
