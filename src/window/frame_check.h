#pragma once
// The frame check: what a player could not read or use in one drawn frame, judged from the
// renderer's own layout of that frame (the boxes, font sizes and draw order it drew with) and
// the pixels it drew.
//
//   Offscreen screen(1280, 720);
//   const engine::Texture shot = screen.draw(engine);
//   for (const Finding& f : check_frame(*screen.scene_renderer(), shot, "Rummy_13"))
//     ADD_FAILURE() << to_string(f);
//
// Kinds of findings, for every visible text, image and button:
// - kSmallText: text smaller than 24 design px;
// - kTextDoesNotFit: text cut at an edge of its box, or wrapped past it;
// - kTextsOverlap: two visible texts lie over each other;
// - kOffScreen: an element partly off the design screen;
// - kOutsidePanel: a child of a panel lying (partly) outside the panel;
// - kLowContrast: text against the pixels drawn under it below 4.5 : 1 (3 : 1 from 40 px);
// - kButtonCovered: a pressable button covered by something drawn later;
// - kNotLaidOut: a visible element with the default size and place of a new object.
// A few shapes are exempt, each for a reason named in the one exception table in frame_check.cc.

#include <string>
#include <vector>

#include "engine/picture.h"
#include "window/scene_renderer.h"

namespace window {

enum class FindingKind {
  kSmallText,
  kTextDoesNotFit,
  kTextsOverlap,
  kOffScreen,
  kOutsidePanel,
  kLowContrast,
  kButtonCovered,
  kNotLaidOut,
};

// "small text", "text does not fit", ...
const char* finding_name(FindingKind kind);

struct Finding {
  std::string scene;
  std::string path;  // the object's path from its scene root, "Canvas/ResultPanel/Title"
  FindingKind kind;
  std::string figures;  // what was measured against what, "18.0 design px < 24"
  std::string other;    // the other object's path, for an overlap or a cover
};

// "Rummy_13: Canvas/ResultPanel/Title: small text: 18.0 design px < 24".
std::string to_string(const Finding& finding);

// Checks the last frame the renderer drew; `pixels` is what it drew (Offscreen::pixels()).
std::vector<Finding> check_frame(const SceneRenderer& renderer, const engine::Texture& pixels,
                                 const std::string& scene);

}  // namespace window
