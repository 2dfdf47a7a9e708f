// Card names: a two-letter suit code followed by a rank text ("rp7", "bl10", "rsq", "bpa"),
// an "_" between them ignored; the printed jokers "jkr1", "jkr2"; a tagged joker's object name
// "joker". Reading a name never fails: whatever is not in the tables reads rank 0 and suit
// order 4.

#include "rummy_hand/card_names.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "rummy_hand/card.h"
#include "rummy_hand/hand_manager.h"

namespace rummy_hand {

namespace {

// object_name and identity_of return references, so the text for an absent card must outlive the
// call.
const std::string kNoName;

// The name with every "_" removed; a view of `name` itself when it has none.
std::string_view less_underscores(std::string_view name, std::string& buffer) {
  // The result points into either `name` or `buffer`, so both must stay alive and unchanged while
  // it is read. "bl_10" is copied and comes back as "bl10".
  if (name.find('_') == std::string_view::npos) return name;
  buffer.assign(name);
  std::erase(buffer, '_');
  return buffer;
}

std::string_view first_part(std::string_view text) { return text.substr(0, 2); }
std::string_view second_part(std::string_view text) {
  // substr throws when the start lies past the end, so a name shorter than two characters has to
  // be caught here; its rank text is empty.
  return text.size() > 2 ? text.substr(2) : std::string_view();
}

}  // namespace

int rank_of_text(std::string_view rank) {
  if (rank.size() == 1) {
    const char c = rank[0];
    if (c >= '2' && c <= '9') return c - '0';
    if (c == 'a') return 1;
    if (c == 'j') return 11;
    if (c == 'q') return 12;
    if (c == 'k') return 13;
    return 0;
  }
  // Ten is the one rank with two characters. "1" reads 0 above, since the ace is written "a", and
  // so does the "ker" left over from "joker".
  return rank == "10" ? 10 : 0;
}

int suit_order_of_code(std::string_view code) {
  if (code == "rp") return 0;
  if (code == "bl") return 1;
  if (code == "rs") return 2;
  if (code == "bp") return 3;
  return 4;
}

int rank_of_name(std::string_view name) {
  std::string buffer;
  return rank_of_text(second_part(less_underscores(name, buffer)));
}

int points_of_rank(int rank) {
  // The ace ranks 1 but counts 10, like the ten and the picture cards; rank 0, which jokers read
  // as, costs nothing.
  if (rank == 1) return 10;
  if (rank >= 2 && rank <= 9) return rank;
  if (rank >= 10 && rank <= 13) return 10;
  return 0;
}

const std::string& object_name(const engine::GameObject* card) {
  return card ? card->name() : kNoName;
}

const std::string& identity_of(const engine::GameObject* card) {
  // An absent card and an object without a Card component both end in the empty name.
  const Card* c = card ? card->get_component<Card>() : nullptr;
  return c ? c->name : kNoName;
}

// ---------------------------------------------------------------- HandManager

std::pair<std::string, std::string> HandManager::SplitString(std::string_view text) {
  return {std::string(first_part(text)), std::string(second_part(text))};
}

int HandManager::GetSuitOrder(const engine::GameObject* card) {
  std::string buffer;
  return suit_order_of_code(first_part(less_underscores(object_name(card), buffer)));
}

// Reads the current object name, so a card already tagged "joker" gives 0 here and no longer its
// own rank.
int HandManager::GetCardRank(const engine::GameObject* card) {
  return rank_of_name(object_name(card));
}

int HandManager::GetCardRankname(std::string_view name) { return rank_of_name(name); }

int HandManager::GetCardRankforresult(std::string_view name) {
  std::string buffer;
  // Lowering the case first lets "RPK" read 13, where GetCardRankname gives 0 because the rank
  // table holds small letters only.
  return rank_of_text(lower_case(second_part(less_underscores(name, buffer))));
}

std::string HandManager::GetCardRankFirstPart(const engine::GameObject* card) {
  std::string buffer;
  return std::string(first_part(less_underscores(object_name(card), buffer)));
}

std::string HandManager::GetCardSuit(const engine::GameObject* card) {
  // Underscores stay in, unlike in GetCardRankFirstPart. A tagged or untagged name gives its first
  // two characters, so "joker" gives "jo", which GetFirstSuit tests for.
  return std::string(first_part(object_name(card)));
}

std::string HandManager::GetCardSuitforPureSequence(const engine::GameObject* card) {
  // The identity survives tagging: a "bl7" renamed to "joker" still gives "bl" here, while
  // GetCardSuit gives "jo".
  return std::string(first_part(identity_of(card)));
}

std::string HandManager::GetFirstSuit(const CardList& cards) {
  if (cards.empty()) return {};
  std::string suit = GetCardSuit(cards[0].get());
  // A joker in front has no suit of its own, so the second card is asked instead; a lone joker
  // leaves "jo".
  if (suit == "jo" && cards.size() >= 2) suit = GetCardSuit(cards[1].get());
  return suit;
}

int HandManager::CountJokers(const CardList& cards) {
  return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const CardRef& c) {
    return object_name(c.get()) == kJokerName;
  }));
}

void HandManager::HandleJokerCards(const CardList& cards) {
  for (const CardRef& ref : cards) {
    engine::GameObject* card = ref.get();
    // Only the object name changes; the Card component keeps "jkr1" or "jkr2".
    if (card && (card->name() == "jkr1" || card->name() == "jkr2")) card->set_name(kJokerName);
  }
}

void HandManager::HandleWildCards(const CardList& cards) {
  for (const CardRef& ref : cards) {
    engine::GameObject* card = ref.get();
    // Suit plays no part: with wildcardrank 7, both "rp7" and "bl7" become jokers. The rank must
    // be read before the rename, which wipes it from the object name.
    if (card && card->name() != kJokerName && GetCardRank(card) == wildcardrank)
      card->set_name(kJokerName);
  }
}

void HandManager::handlewildcardjokerimage() {
  // The rank has to be set before HandleWildCards compares against it. Without a wild card object
  // the previous rank stays in force.
  if (wildcard) wildcardrank = GetCardRank(wildcard.get());
  HandleWildCards(spawnedCards);
  HandleJokerCards(spawnedCards);
  engine::GameObject* badge = wildjokerimage.get();
  // Tagging is already done by now, so a missing badge template costs only the picture.
  if (!badge) return;
  for (const CardRef& ref : spawnedCards) {
    engine::GameObject* card = ref.get();
    // Any child counts as a badge already in place, which keeps repeated calls from stacking
    // badges on one card.
    if (!card || card->name() != kJokerName || card->child_count() != 0) continue;
    put_badge(*card, *badge);
  }
}

bool HandManager::handlewildcardforresult(std::string_view name) const {
  // Tests a bare name without renaming any object; "RS7" matches when wildcardrank is 7.
  return GetCardRankforresult(name) == wildcardrank;
}

void put_badge(engine::GameObject& card, const engine::GameObject& badge_template) {
  engine::GameObject& badge = card.engine().instantiate(badge_template, &card);
  badge.set_local_position(kBadgeLocalPosition);
  const auto* card_renderer = card.get_component<engine::SpriteRenderer>();
  // A card drawn at order 5 gets its badge at 55; a card without a renderer counts as 0, giving
  // 50.
  if (auto* renderer = badge.get_component<engine::SpriteRenderer>())
    renderer->set_sorting_order((card_renderer ? card_renderer->sorting_order() : 0) + 50);
}

std::string lower_case(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, hence the step through unsigned
  // char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace rummy_hand
