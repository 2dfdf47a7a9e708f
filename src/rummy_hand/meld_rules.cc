// The meld rules: the sequence test, the set test, the points of an invalid group, the meld
// check that re-judges the whole hand after every change, and the declare rule.
//
// Jokers are cards whose object name is "joker" (cards of the wild rank and the printed
// jokers); each test tags the jokers of its group first, so a group is always judged with
// them named. The pure-run test alone reads the cards' own names, which keeps a wild-rank card
// lying in its natural place of a one-suit run pure.

#include <algorithm>
#include <array>
#include <string>

#include "engine/ui_graphics.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/label_panel.h"

namespace rummy_hand {

namespace {

constexpr std::string_view kPureSequence = "Pure Sequence (0)";
constexpr std::string_view kImpureSequence = "Impure Sequence (0)";
constexpr std::string_view kPureSet = "Pure Set (0)";
constexpr std::string_view kImpureSet = "Impure Set (0)";
constexpr std::string_view kInvalidZero = "Invalid (0)";
constexpr std::string_view kInvalid = "Invalid";

// The pure-run test always counts an ace high from a largest rank of 7.
constexpr int kPureRunAceHighFrom = 7;

bool is_joker(const engine::GameObject* card) { return object_name(card) == kJokerName; }

// Ace rule of both run tests: the lowest entry, when it is an ace, becomes 14 if the highest
// reaches the threshold. `ranks` is sorted and stays sorted.
void apply_ace_rule(std::vector<int>& ranks, int ace_high_from) {
  if (ranks.empty() || ranks.front() != 1 || ranks.back() < ace_high_from) return;
  ranks.front() = 14;
  std::sort(ranks.begin(), ranks.end());
}

}  // namespace

LabelTarget::LabelTarget(engine::GameObject* canvas) : object(canvas) {
  engine::GameObject* child = canvas ? canvas->child(0) : nullptr;
  text = child ? child->get_component<engine::Text>() : nullptr;
}

void LabelTarget::write(std::string_view label) const {
  if (text) text->set_text(std::string(label));
}

void HandManager::set_panel_valid(const LabelTarget& canvas, bool valid) const {
  if (!canvas.object) return;
  if (LabelPanel* panel = variant_->label_panel_of(*canvas.object)) panel->active = valid;
}

void HandManager::tag_group_jokers(const CardList& cards) {
  if (wildcard) wildcardrank = GetCardRank(wildcard.get());
  HandleWildCards(cards);
  HandleJokerCards(cards);
}

bool HandManager::IsSequence(const CardList& cards, const LabelTarget& canvas) {
  if (cards.size() < 3) {
    canvas.write(kInvalidZero);
    return false;
  }
  tag_group_jokers(cards);
  const std::string first_suit = GetFirstSuit(cards);
  if (first_suit.empty() || !checksequencesuit(cards)) {
    canvas.write(kInvalidZero);
    return false;
  }
  const int jokers = CountJokers(cards);
  if (CheckSequenceWithoutJokers(cards, canvas)) return true;
  if (jokers == 0) return false;  // the pure-run test left "Invalid"
  return CheckSequenceWithJokers(cards, first_suit, jokers, canvas);
}

bool HandManager::checksequencesuit(const CardList& cards) const {
  std::string suit;
  bool any = false;
  std::array<bool, 14> seen{};
  for (const CardRef& ref : cards) {
    const engine::GameObject* card = ref.get();
    if (is_joker(card)) continue;
    const std::string card_suit = GetCardSuit(card);
    if (!any) {
      suit = card_suit;
      any = true;
    } else if (card_suit != suit) {
      return false;
    }
    const int rank = GetCardRank(card);  // 0 to 13
    if (seen[static_cast<std::size_t>(rank)]) return false;
    seen[static_cast<std::size_t>(rank)] = true;
  }
  return any;
}

bool HandManager::CheckSequenceWithoutJokers(const CardList& cards, const LabelTarget& canvas) {
  ranks_.clear();
  for (const CardRef& ref : cards) ranks_.push_back(GetCardRankname(identity_of(ref.get())));
  std::sort(ranks_.begin(), ranks_.end());
  return IsSequenceValid(ranks_, cards, canvas);
}

bool HandManager::IsSequenceValid(std::vector<int>& ranks, const CardList& cards,
                                  const LabelTarget& canvas) const {
  apply_ace_rule(ranks, kPureRunAceHighFrom);
  for (std::size_t i = 1; i < ranks.size(); ++i) {
    if (ranks[i] != ranks[i - 1] + 1) {
      canvas.write(kInvalid);
      return false;
    }
  }
  const std::string suit =
      cards.empty() ? std::string() : GetCardSuitforPureSequence(cards[0].get());
  for (const CardRef& ref : cards) {
    if (GetCardSuitforPureSequence(ref.get()) != suit) {
      canvas.write(kInvalid);
      return false;
    }
  }
  canvas.write(kPureSequence);
  return true;
}

bool HandManager::CheckSequenceWithJokers(const CardList& cards, const std::string& /*firstSuit*/,
                                          int jokerCount, const LabelTarget& canvas) {
  std::vector<int>& ranks = ranks_;
  ranks.clear();
  for (const CardRef& ref : cards)
    if (!is_joker(ref.get())) ranks.push_back(GetCardRank(ref.get()));
  std::sort(ranks.begin(), ranks.end());
  apply_ace_rule(ranks, variant_->joker_run_ace_high_from);
  int gaps = 0;
  for (std::size_t i = 1; i < ranks.size(); ++i) {
    gaps += ranks[i] - ranks[i - 1] - 1;
    if (gaps > jokerCount) {
      canvas.write(kInvalidZero);
      return false;
    }
  }
  canvas.write(kImpureSequence);
  return true;
}

bool HandManager::AreAllCardsSameRank(const CardList& cards, const LabelTarget& canvas) {
  tag_group_jokers(cards);
  // At most one card per suit code, and a joker counts as the code "jo".
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string code = GetCardRankFirstPart(cards[i].get());
    for (std::size_t j = 0; j < i; ++j) {
      if (GetCardRankFirstPart(cards[j].get()) == code) {
        canvas.write(kInvalid);
        return setcheck = false;
      }
    }
  }
  if (cards.size() < 3) {
    canvas.write(kInvalid);
    return setcheck = false;
  }
  // The label goes up before the ranks are compared; the meld check replaces a failed one.
  const bool with_joker = CountJokers(cards) > 0;
  canvas.write(with_joker ? kImpureSet : kPureSet);
  int reference = -1;
  for (const CardRef& ref : cards) {
    const engine::GameObject* card = ref.get();
    if (is_joker(card)) continue;
    const int rank = GetCardRank(card);
    if (reference < 0)
      reference = rank;
    else if (rank != reference)
      return setcheck = false;
  }
  return setcheck = true;
}

void HandManager::showinvalidnum(const LabelTarget& canvas, const CardList& list) const {
  int points = 0;
  for (const CardRef& ref : list) points += points_of_rank(GetCardRank(ref.get()));
  canvas.write("Invalid (" + std::to_string(points) + ")");
  set_panel_valid(canvas, false);
}

void HandManager::CheckAfterEveryMove() {
  numofmatchcards = numoflist = numofmatch = 0;
  numberofpuresequence = numberofimpuresequence = 0;
  for (int k = 0; k < 6; ++k)
    if (!group(k)->empty()) ++numoflist;

  std::array<LabelTarget, 6> panels;
  for (int k = 0; k < 6; ++k) panels[static_cast<std::size_t>(k)] = label_panel_object(k);
  auto panel = [&](int k) -> const LabelTarget& { return panels[static_cast<std::size_t>(k)]; };

  for (int k = 0; k < 6; ++k) check(k) = IsSequence(*group(k), panel(k));
  for (int k = 0; k < 6; ++k)
    if (!check(k)) check(k) = AreAllCardsSameRank(*group(k), panel(k));
  for (int k = 0; k < 6; ++k) set_panel_valid(panel(k), check(k));
  for (int k = 0; k < 6; ++k) {
    if (check(k)) {
      ++numofmatch;
      numofmatchcards += static_cast<int>(group(k)->size());
    } else {
      showinvalidnum(panel(k), *group(k));
    }
  }

  // The sequence counts come from the labels as they now read.
  for (std::size_t i = 0; i < textcavas.size(); ++i) {
    const engine::Text* label =
        i < panels.size() ? panels[i].text : LabelTarget(textcavas[i].get()).text;
    if (!label) continue;
    if (label->text() == kPureSequence) {
      ++numberofpuresequence;
      puresequenceint = static_cast<int>(i);
    } else if (label->text() == kImpureSequence) {
      ++numberofimpuresequence;
      sequencelist = static_cast<int>(i);
    }
  }
  puresequence = numberofpuresequence > 0;
  sequence = numberofimpuresequence > 0;

  if (sequencetick) sequencetick->set_active(sequence);
  if (puresequecetick) puresequecetick->set_active(puresequence);
  if (scoretick) scoretick->set_active(numoflist == numofmatch);
}

bool HandManager::isvaliddeclare() const {
  if (numberofpuresequence == 0) return false;
  if (numberofpuresequence == 1 && numberofimpuresequence == 0) return false;
  return true;
}

}  // namespace rummy_hand
