#pragma once
// A table connection stand-in for hand tests: it records every emit the hand manager makes and
// serves the values a test puts into it.

#include <optional>
#include <string>
#include <vector>

#include "rummy_hand/table_link.h"

namespace rummy_hand::testing {

class RecordingTableLink final
    : public engine::ComponentOf<RecordingTableLink, rummy_hand::TableLink> {
 public:
  void API_CALL_get_card() override { calls.push_back("get-card"); }
  void API_CALL_get_drop_card() override { calls.push_back("get-drop-card"); }
  void API_CALL_drop_card(std::string card) override { calls.push_back("drop-card " + card); }
  void API_CALL_declare() override { calls.push_back("declare"); }
  void API_CALL_Wrongdeclare() override { calls.push_back("wrong-delclare"); }

  std::vector<std::string>& card_names() override { return cardNames; }
  std::string asked_card() const override { return askedCard; }
  std::optional<std::string> table_joker() const override { return joker; }
  std::optional<bool> table_declare() const override { return declare; }

  // Emits in order: the event name, for "drop-card" followed by a blank and the card.
  std::vector<std::string> calls;
  // What the connection would hold.
  std::vector<std::string> cardNames;
  std::string askedCard;
  std::optional<std::string> joker;  // none: no table state yet
  std::optional<bool> declare;
};

}  // namespace rummy_hand::testing
