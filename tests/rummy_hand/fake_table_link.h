#pragma once
// A table connection stand-in that answers the hand manager the way the real connection does:
// it records every emit (with the hand the "drop-card" carries), and its reply calls start the
// hand manager's steps on its own component, as the connection runs the arrival of a drawn card
// and the glide back of a refused one.
//
//   TableTest fixture: a dealt 13-card hand at a table with this stand-in, the player's seat
//   glows under "ProfilePic" and an open pile whose top card a test can set.
//
//   start_turn();
//   gm().deck_press();                 // "get-card"
//   table().reply_get_card("RPK");     // the card arrives next frame and glides in
//   run_for(0.5);

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "common/popup_message.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/ui_graphics.h"
#include "hand_fixture.h"
#include "rummy_hand/card.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/table_link.h"

namespace rummy_hand::testing {

class FakeTableLink final : public engine::ComponentOf<FakeTableLink, rummy_hand::TableLink> {
 public:
  // --- emits, recorded as "get-card", "drop-card RPQ", "declare", "wrong-delclare" ---
  void API_CALL_get_card() override { calls.push_back("get-card"); }
  void API_CALL_get_drop_card() override { calls.push_back("get-drop-card"); }
  void API_CALL_drop_card(std::string card) override {
    calls.push_back("drop-card " + card);
    hands_sent.push_back(hand_now());
  }
  void API_CALL_declare() override {
    declared = true;
    calls.push_back("declare");
  }
  void API_CALL_Wrongdeclare() override {
    declared = true;
    calls.push_back("wrong-delclare");
  }

  std::vector<std::string>& card_names() override { return cardNames; }
  std::string asked_card() const override { return askedCard; }
  std::optional<std::string> table_joker() const override { return joker; }
  std::optional<bool> table_declare() const override { return declare; }

  // --- replies, as the connection handles them ---
  // "get-card" / "get-drop-card" naming a card.
  void reply_get_card(const std::string& card) { draw_reply(card, "placeholderCard"); }
  void reply_get_drop_card(const std::string& card) { draw_reply(card, "Discard_Area"); }
  // "drop-card" with a code: 200 completes the discard or the finish, anything else glides
  // the card back and shows the server's message.
  void reply_drop_card(int code, const std::string& message = "") {
    hand->dropcardresponse = true;
    if (code == 200) {
      if (hand->isdeclared)
        hand->DiscardAfterONResponse(hand->finishdeskcard, "FinishDesk");
      else
        hand->DiscardAfterONResponse(hand->discardCard, "Discard_Area");
      return;
    }
    start_step(hand->MoveCardBack(hand->discardCard, hand->draggedCardOriginalPosition, 0.5));
    if (&hand->variant() == &kPointRummy)
      common::show_popup(engine(), message);
    else
      hand->showtoastmessage(message);
  }

  // The hand as the hand JSON would list it: the non-empty groups' card names, upper case,
  // "|" between groups.
  std::string hand_now() const {
    std::string out;
    for (int k = 0; k < 6; ++k) {
      const CardList& g = *hand->group(k);
      if (g.empty()) continue;
      if (!out.empty()) out += " | ";
      for (std::size_t i = 0; i < g.size(); ++i) {
        std::string name = identity_of(g[i].get());
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out += (i ? " " : "") + name;
      }
    }
    return out;
  }

  engine::Ref<HandManager> hand;
  std::vector<std::string> calls;
  std::vector<std::string> hands_sent;  // one per "drop-card"
  bool declared = false;
  // What the connection holds.
  std::vector<std::string> cardNames;
  std::string askedCard;
  std::optional<std::string> joker;
  std::optional<bool> declare;

 private:
  void draw_reply(const std::string& card, const char* from) {
    askedCard = card;
    start_step(hand->InatntiateSingleCard(from));
  }
};

// Groups after the deal of kTableHand: rp2 rp3 rp4 | bl5 bl6 bl7 | rs9 rs10 rsj | bp2 ... bp5,
// four pure sequences (the wild card "rsa" makes aces jokers; the hand holds none).
inline const std::vector<std::string> kTableHand = {
    "rp2", "rp3", "rp4", "bl5", "bl6", "bl7", "rs9", "rs10", "rsj", "bp2", "bp3", "bp4", "bp5"};

class TableTest : public HandFixtureByVariant {
 protected:
  void SetUp() override {
    HandFixtureByVariant::SetUp();
    engine::GameObject& connection = engine.create_object("Connection");
    table_ = connection.add_component<FakeTableLink>();
    table_->hand = gm();
    gm().table_link() = table_;

    // The player's seat with its turn timer's glows, all showing.
    engine::GameObject& seat = engine.create_object("ProfilePic");
    glows_ = seat.create_child("Seat").add_component<TurnGlows>();
    for (engine::Ref<engine::GameObject>* glow :
         {&glows_->placeholderglow, &glows_->discardglow, &glows_->finishdeskglow})
      *glow = &seat.child(0)->create_child("Glow");

    // The open pile: its first child is the pile itself, the second the top card.
    engine::GameObject& pile = *engine.find("Discard_Area");
    pile.create_child("PileBack");
  }

  FakeTableLink& table() { return *table_; }
  TurnGlows& glows() { return *glows_; }
  const std::vector<std::string>& calls() { return table_->calls; }

  // Deals `names` with the wild card `joker` and waits for play.
  void start_game(const std::vector<std::string>& names = kTableHand,
                  const std::string& joker = "rsa") {
    table_->cardNames = names;
    table_->joker = joker;
    objects().manager_object->set_active(true);
    ASSERT_TRUE(run_until([this] { return gm().canplay; }, 10.0));
    run_frames(1);
  }
  // The status poll gives the player the turn.
  void start_turn() {
    gm().ischaal = true;
    gm().getcard = true;
  }
  // A drawn 14th card from the deck, glided in.
  void draw(const std::string& name) {
    start_turn();
    gm().deck_press();
    table_->reply_get_card(name);
    run_for(0.6);
  }
  // Puts the hand's cards into these groups (by card name) and lays the hand out again.
  void regroup(const std::vector<std::vector<std::string>>& groups) {
    CardList pool = gm().spawnedCards;
    for (int k = 0; k < 6; ++k) gm().group(k)->clear();
    gm().spawnedCards.clear();
    for (std::size_t k = 0; k < groups.size(); ++k) {
      for (const std::string& name : groups[k]) {
        auto it = std::find_if(pool.begin(), pool.end(),
                               [&](const CardRef& c) { return identity_of(c.get()) == name; });
        ASSERT_NE(it, pool.end()) << name << " is not in the hand";
        gm().group(static_cast<int>(k))->push_back(*it);
        gm().spawnedCards.push_back(*it);
        pool.erase(it);
      }
    }
    ASSERT_TRUE(pool.empty()) << "every card must be given a group";
    gm().relayout();
    run_frames(1);
  }
  // Takes every card off the open pile.
  void clear_pile() {
    engine::GameObject& pile = *engine.find("Discard_Area");
    while (pile.child_count() > 1) {
      engine::GameObject* top = pile.child(1);
      top->set_parent(nullptr);
      top->destroy();
    }
  }
  // Puts a card with this object name on the open pile.
  void put_on_pile(const std::string& object_name) {
    clear_pile();
    engine.find("Discard_Area")->create_child(object_name);
  }

  // The hand card with this card name, or nullptr.
  engine::GameObject* in_hand(const std::string& name) {
    for (const CardRef& c : gm().spawnedCards)
      if (identity_of(c.get()) == name) return c.get();
    return nullptr;
  }
  engine::GameObject& hand_card(const std::string& name) {
    engine::GameObject* c = in_hand(name);
    EXPECT_NE(c, nullptr) << name << " is not in the hand";
    return c ? *c : *gm().spawnedCards.front();
  }
  std::size_t index_of(const std::string& name) {
    for (std::size_t i = 0; i < gm().spawnedCards.size(); ++i)
      if (identity_of(gm().spawnedCards[i].get()) == name) return i;
    ADD_FAILURE() << name << " is not in the hand";
    return 0;
  }
  // The groups as card names, empty groups included.
  std::vector<std::vector<std::string>> groups() {
    std::vector<std::vector<std::string>> out;
    for (int k = 0; k < 6; ++k) out.push_back(identities(*gm().group(k)));
    return out;
  }
  // A hand card is pressed where only it shows (the left part of a covered card).
  engine::Vec3 touch(const std::string& name) { return touch_point(index_of(name)); }
  engine::Vec3 position_of(const char* object_name) { return engine.find(object_name)->position(); }
  // Lays a hand card on the finish desk by dragging it there.
  void lay_on_desk(const std::string& name) {
    drag(touch(name), position_of("FinishDesk"));
    ASSERT_TRUE(gm().finished) << "the card did not reach the finish desk";
  }

  // The hand is laid out: the groups in order, card i on slot i.
  void expect_laid_out() {
    CardList all;
    for (int k = 0; k < 6; ++k) all.insert(all.end(), gm().group(k)->begin(), gm().group(k)->end());
    EXPECT_EQ(identities(all), identities(gm().spawnedCards)) << "the hand is the groups in order";
    for (std::size_t i = 0; i < gm().spawnedCards.size() && i < gm().cardPositions.size(); ++i)
      EXPECT_EQ(gm().spawnedCards[i]->position(), gm().cardPositions[i]->position()) << i;
  }

  std::string warning_shown() {
    return gm().warning->game_object().active_self() ? gm().warning->text() : "<hidden>";
  }
  std::vector<std::string> popups() {
    return engine.shared<common::PopupMessages>().visible(engine.time());
  }
  static bool shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->active_self();
  }
  bool collider_on(const char* object_name) {
    auto* c = engine.find(object_name)->get_component<engine::BoxCollider2D>();
    return c && c->enabled();
  }

 private:
  engine::Ref<FakeTableLink> table_;
  engine::Ref<TurnGlows> glows_;
};

}  // namespace rummy_hand::testing
