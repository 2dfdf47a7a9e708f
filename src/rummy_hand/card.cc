/*
 * Both hooks lead to one guarded step, so whichever runs first fixes the name and later calls
 * change nothing.
 */
#include "rummy_hand/card.h"

namespace rummy_hand {

void Card::on_cloned(const engine::CloneMap&) { take_identity(); }

void Card::on_enable() { take_identity(); }

void Card::take_identity() {
  if (identity_taken_) return;
  identity_taken_ = true;
  std::string text = game_object().name();
  static constexpr std::string_view kClone = "(Clone)";
  // Every marker goes: "rp7(Clone)(Clone)" gives "rp7".
  for (auto at = text.find(kClone); at != std::string::npos; at = text.find(kClone))
    text.erase(at, kClone.size());
  name = std::move(text);
}

}  // namespace rummy_hand
