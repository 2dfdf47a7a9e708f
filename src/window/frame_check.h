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
// Kinds of findings, for every visible text, image and button (sizes in design px):
// - kSmallText: text drawn below 24 px (after a caption was made smaller to fit);
// - kTextDoesNotFit: a caption the renderer had to shrink below 90 % of its size, or a text
//   whose glyphs reach more than 2 px past the box it was laid into (wrapped past its bottom,
//   cut at a side);
// - kTextsOverlap: the glyph bounds of two texts meet by 2 x 2 window px or more, unless the
//   later one lies on an opaque plate drawn over the earlier one there;
// - kOffScreen: an element or a text's glyphs partly (more than 2 px) off the design screen;
//   wholly off is not seen and not judged;
// - kOutsidePanel: more than 2 px of an element or a text's glyphs outside its panel: the
//   nearest ancestor (for a text also its own object) drawn as a box (an image, a plate, a
//   button's or a field's face) smaller than the screen;
// - kLowContrast: the text's colour against the drawn pixels around and between its glyphs
//   (one pixel clear of any glyph, nothing drawn later over the text): nine in ten of them must
//   reach 4.5 : 1, 3 : 1 from 40 px (WCAG 2 relative luminance);
// - kButtonCovered: an interactable, enabled button, toggle, field or slider of which a
//   quarter or more lies under one opaque element drawn later (not its own child or parent);
// - kNotLaidOut: a UI element still 100 x 100 at anchored position 0 and position 0.
// What is judged: texts (labels, captions, field texts) and elements that paint something
// (images, plates, sprites) or can be pressed, seen on the screen (alpha 0.05 or more, inside
// their scroll list's rectangle). Not judged: what a veil is drawn over (a later element of
// alpha 0.3 or more covering 90 % of the screen: a modal's dimming, a full-screen page), and
// what a later opaque element hides for 90 % of its area. Sprites (cards, chips, the deck) are
// judged for the screen's edges and as what covers a button drawn before them; their overlap
// is not a finding: only texts are checked for overlap, and a card's corner index is part of
// its face.
// A few shapes are exempt, each for a reason named in the one exception table in frame_check.cc
// (frame_check_exceptions() lists it).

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

// The object's path from its scene root as findings give it: "Canvas/ResultPanel/Title", with
// "[i]" after a name its siblings share ("Row[2]").
std::string object_path(const engine::GameObject& object);

// The exception table: what is exempt from which kind of finding, and why.
struct FrameCheckException {
  FindingKind kind;
  std::string what;
  std::string reason;
};
std::vector<FrameCheckException> frame_check_exceptions();

}  // namespace window
