#include "window/frame_check.h"

namespace window {

const char* finding_name(FindingKind kind) {
  switch (kind) {
    case FindingKind::kSmallText:
      return "small text";
    case FindingKind::kTextDoesNotFit:
      return "text does not fit";
    case FindingKind::kTextsOverlap:
      return "texts overlap";
    case FindingKind::kOffScreen:
      return "off screen";
    case FindingKind::kOutsidePanel:
      return "outside its panel";
    case FindingKind::kLowContrast:
      return "low contrast";
    case FindingKind::kButtonCovered:
      return "button covered";
    case FindingKind::kNotLaidOut:
      return "not laid out";
  }
  return "?";
}

std::string to_string(const Finding& f) {
  std::string s = f.scene + ": " + f.path + ": " + finding_name(f.kind) + ": " + f.figures;
  if (!f.other.empty()) s += " (with " + f.other + ")";
  return s;
}

std::vector<Finding> check_frame(const SceneRenderer&, const engine::Texture&, const std::string&) {
  return {};
}

}  // namespace window
