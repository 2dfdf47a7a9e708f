// The connection and the real hand manager together, on a scripted socket: the deal from
// "my-card", draws arriving as the 14th card, the three kinds of "drop-card" reply in each
// variant, and the hand JSON the hand emits carry.

#include <gtest/gtest.h>

#include <tuple>

#include "table_fixture.h"

namespace rummy_table::testing {
namespace {

using rummy_hand::RummyVariant;

class TableHand : public TableFixture, public ::testing::WithParamInterface<RummyVariant> {
 protected:
  void SetUp() override {
    open_table(GetParam());
    seat();
  }
};

TEST_P(TableHand, MyCardDealsTheHandEvenWhenUnreadable) {
  EXPECT_FALSE(table().rummymanager->active_self());
  server().deliver_event("my-card", "{\"cards\":");
  run_frames(1);
  EXPECT_TRUE(table().cardNames.empty());
  EXPECT_TRUE(table().rummymanager->active_self()) << "switched on whatever the reply";

  server().deliver_event("my-card", R"({"code":200,"cards":[{"card":"RP10"},{"card":"JKR1"}]})");
  server().deliver_event("my-card", R"({"code":200,"cards":[{"card":"BL_A"}]})");
  run_frames(1);
  EXPECT_EQ(table().cardNames, (std::vector<std::string>{"rp10", "jkr1", "bl_a"}));
  EXPECT_EQ(table().mycarddata.size(), 2u);
}

TEST_P(TableHand, DrawsFromDeckAndPileArriveAsTheFourteenthCard) {
  deal();
  draw("RPK");
  EXPECT_EQ(last("get-card"), (nlohmann::json{{"user_id", "77"}, {"token", kUserToken}}));
  EXPECT_EQ(table().askedCard, "RPK");
  ASSERT_EQ(gm().spawnedCards.size(), 14u);
  EXPECT_EQ(rummy_hand::identity_of(gm().spawnedCards.back().get()), "rpk");
  EXPECT_EQ(gm().spawnedCards.back()->position(), gm().cardPositions[13]->position());

  // The next turn: the drawn card goes, and the top card of the pile comes.
  gm().DiscardCard(gm().spawnedCards.back());
  server().deliver_event("drop-card", R"({"code":200,"message":"ok"})");
  run_for(2.6);  // the deck and the pile are blocked for a while after a discard
  ASSERT_EQ(gm().spawnedCards.size(), 13u);
  engine.find("Discard_Area")->create_child("bl9(Clone)");
  gm().ischaal = true;
  gm().getcard = true;
  gm().pile_press();
  EXPECT_EQ(last("get-drop-card"), (nlohmann::json{{"user_id", "77"}, {"token", kUserToken}}));
  server().deliver_event("get-drop-card", R"({"code":200,"card":[{"id":"3","card":"BL9"}]})");
  run_for(0.7);
  EXPECT_EQ(table().askedCard, "BL9");
  ASSERT_EQ(gm().spawnedCards.size(), 14u);
  EXPECT_EQ(rummy_hand::identity_of(gm().spawnedCards.back().get()), "bl9");
}

TEST_P(TableHand, ADrawReplyWithoutACardChangesNothing) {
  deal();
  table().askedCard = "before";
  for (const char* reply : {R"({"code":200,"card":[]})", R"({"code":200})", "nonsense"}) {
    SCOPED_TRACE(reply);
    server().deliver_event("get-card", reply);
    server().deliver_event("get-drop-card", reply);
    run_for(0.7);
    EXPECT_EQ(table().askedCard, "before");
    EXPECT_EQ(gm().spawnedCards.size(), 13u);
  }
}

TEST_P(TableHand, ALinkThatDropsWhileADiscardAwaitsItsReplyGivesTheCardBack) {
  deal();
  draw("RPK");
  gm().DiscardCard(gm().spawnedCards.front());
  ASSERT_EQ(count_of("drop-card"), 1u);
  server().deliver_disconnect();
  run_for(0.6);
  EXPECT_NE(in_hand("rp2"), nullptr);
  EXPECT_TRUE(in_hand("rp2")->active_self());
  // A reply that still turns up has no card left to act on.
  server().deliver_event("drop-card", R"({"code":200})");
  run_for(0.5);
  EXPECT_EQ(gm().spawnedCards.size(), 14u);
  EXPECT_NE(in_hand("rp2"), nullptr);
}

// A reply lost with the link leaves the hand apart from the server's: after the reconnection
// the hand asks for the server's list and is made equal to it, keeping its groups.
TEST_P(TableHand, AReconnectionMatchesTheHandToTheServersList) {
  deal();
  table().gamestarted = true;  // as the status poll left it when it asked for the deal
  EXPECT_EQ(count_of("my-card"), 0u);
  struct Case {
    const char* name;
    std::vector<std::string> server;  // the server's list after the reconnection
    std::size_t cards;
    const char* gone;   // no longer in the hand (or nullptr)
    const char* added;  // new in the hand (or nullptr)
  } cases[] = {
      // The discard of RPK was made; its reply went with the link and the card came back.
      {"discard made", kDealtHand, 13, "rpk", nullptr},
      // The draw of BP6 was given; its reply went with the link.
      {"draw given", [] {
         auto h = kDealtHand;
         h.push_back("BP6");
         return h;
       }(), 14, nullptr, "bp6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.gone) {
      draw("RPK");
      gm().DiscardCard(gm().spawnedCards.back());
      server().deliver_disconnect();
      run_for(0.6);
      ASSERT_EQ(gm().spawnedCards.size(), 14u) << "the card came back";
    } else {
      server().deliver_disconnect();
      run_for(0.6);
    }
    const std::size_t asked = count_of("my-card");
    server().deliver_connect("sid-again");
    run_frames(1);
    ASSERT_EQ(count_of("my-card"), asked + 1);
    EXPECT_EQ(last("my-card"),
              (nlohmann::json{{"user_id", "77"}, {"token", kUserToken}, {"gameid", "5012"}}));
    EXPECT_EQ(emitted().at(emitted().size() - 2), "get-table") << "the seat first";
    const auto before = gm().spawnedCards;
    nlohmann::json cards = nlohmann::json::array();
    for (const std::string& n : c.server) cards.push_back({{"id", "1"}, {"card", n}});
    server().deliver_event("my-card", nlohmann::json{{"code", 200}, {"cards", cards}}.dump());
    run_for(0.6);
    ASSERT_EQ(gm().spawnedCards.size(), c.cards);
    if (c.gone) {
      EXPECT_EQ(in_hand(c.gone), nullptr);
    }
    if (c.added) {
      ASSERT_NE(in_hand(c.added), nullptr);
      EXPECT_EQ(gm().spawnedCards.back().get(), in_hand(c.added)) << "a group of its own, last";
    }
    // Every other card is the same object in the same place of the hand.
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(gm().spawnedCards[i], before[i]) << i;
    EXPECT_TRUE(table().cardNames.size() == kDealtHand.size()) << "no second deal";
    for (const auto& card : gm().spawnedCards) EXPECT_TRUE(card->active_self());
    if (c.added) {
      // Back to 13 for the next case.
      gm().DiscardCard(gm().spawnedCards.back());
      server().deliver_event("drop-card", R"({"code":200})");
      run_for(2.6);
    }
  }
  // A list that cannot be used (a refusal) leaves the hand alone; so does a list equal to it.
  server().deliver_disconnect();
  server().deliver_connect("sid-third");
  run_frames(1);
  server().deliver_event("my-card", R"({"code":406,"message":"No such game","cards":[]})");
  run_for(0.6);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableHand, ::testing::ValuesIn(kAllTables), variant_test_name);

// ------------------------------------------------------------------ drop replies

struct DropCase {
  const char* name;
  const char* reply;
  bool accepted;
  const char* popup;  // nullptr: none
};
const DropCase kDropCases[] = {
    {"Accepted", R"({"code":200,"message":"Success"})", true, nullptr},
    {"Refused", R"({"code":406,"message":"Not your chaal"})", false, "Not your chaal"},
    {"Unreadable", R"({"code":"200"})", false, nullptr},
};

class DropReplies : public TableFixture,
                    public ::testing::WithParamInterface<std::tuple<RummyVariant, DropCase>> {
 protected:
  void SetUp() override {
    open_table(std::get<0>(GetParam()));
    seat();
    deal();
    draw("RPK");
  }
};

TEST_P(DropReplies, DiscardReplyCompletesOrGlidesTheCardBack) {
  const DropCase& c = std::get<1>(GetParam());
  engine::Ref<engine::GameObject> card = in_hand("bl6");
  const engine::Vec3 from = card->position();
  gm().draggedCardOriginalPosition = from;
  gm().DiscardCard(card);
  const nlohmann::json& sent = last("drop-card");
  EXPECT_EQ(sent["card"], "BL6");
  EXPECT_EQ(sent["user_id"], "77");
  EXPECT_EQ(sent["token"], kUserToken);
  ASSERT_TRUE(sent["json"].is_string());
  EXPECT_NE(sent["json"].get<std::string>().find(R"(["BL5","BL6","BL7"])"), std::string::npos)
      << "the card is still in its group when it is sent";
  EXPECT_FALSE(card->active_self());

  server().deliver_event("drop-card", c.reply);
  run_for(0.6);
  EXPECT_TRUE(gm().dropcardresponse);
  if (c.accepted) {
    EXPECT_EQ(in_hand("bl6"), nullptr);
    EXPECT_EQ(gm().spawnedCards.size(), 13u);
  } else {
    ASSERT_NE(in_hand("bl6"), nullptr) << "the card glides back in every variant";
    EXPECT_TRUE(card->active_self());
    EXPECT_EQ(gm().spawnedCards.size(), 14u);
    // Back in the hand, it is sent with the next hand again, and only once.
    gm().DiscardCard(card);
    const std::string json = last("drop-card")["json"];
    EXPECT_EQ(json.find("BL6"), json.rfind("BL6"));
  }
  EXPECT_EQ(popups(), c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
}

TEST_P(DropReplies, FinishCardReply) {
  const DropCase& c = std::get<1>(GetParam());
  // A valid hand: the drawn card goes on the desk, and the four sequences are left.
  engine::Ref<engine::GameObject> card = in_hand("rpk");
  gm().finishdeskcard = card;
  gm().finishdeskcardogpos = card->position();
  gm().finished = true;
  gm().Finishyes();
  ASSERT_EQ(last("drop-card")["card"], "RPK");
  server().deliver_event("drop-card", c.reply);
  run_for(0.6);
  if (c.accepted) {
    EXPECT_EQ(in_hand("rpk"), nullptr);
    EXPECT_EQ(count_of("declare"), 1u);
    EXPECT_TRUE(table().declared);
  } else {
    EXPECT_NE(in_hand("rpk"), nullptr) << "a refused finish card comes back";
    EXPECT_FALSE(gm().isdeclared);
    EXPECT_FALSE(gm().finishdeskcard);
    EXPECT_EQ(count_of("declare"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllTables, DropReplies, ::testing::Combine(::testing::ValuesIn(kAllTables),
                                               ::testing::ValuesIn(kDropCases)),
    [](const ::testing::TestParamInfo<std::tuple<RummyVariant, DropCase>>& p) {
      return variant_test_name({std::get<0>(p.param), p.index}) +
             std::get<1>(p.param).name;
    });

// ------------------------------------------------------------------ the hand JSON

class HandJsonOfTheHand : public TableFixture {
 protected:
  void SetUp() override {
    open_table(RummyVariant::kPoint);
    seat();
  }
  // Puts the dealt cards into these groups (by card name) and lays the hand out again.
  void regroup(const std::vector<std::vector<std::string>>& groups) {
    std::vector<rummy_hand::CardRef> pool(gm().spawnedCards.begin(), gm().spawnedCards.end());
    for (int k = 0; k < 6; ++k) gm().group(k)->clear();
    gm().spawnedCards.clear();
    for (std::size_t k = 0; k < groups.size(); ++k) {
      for (const std::string& name : groups[k]) {
        engine::GameObject* card = nullptr;
        for (const auto& ref : pool)
          if (rummy_hand::identity_of(ref.get()) == name) card = ref.get();
        ASSERT_NE(card, nullptr) << name;
        gm().group(static_cast<int>(k))->emplace_back(card);
        gm().spawnedCards.emplace_back(card);
      }
    }
    run_frames(1);
  }
};

TEST_F(HandJsonOfTheHand, WithoutCardsItIsAnEmptyList) {
  EXPECT_EQ(table().cardswithme(), "[]");
  EXPECT_EQ(table().groupcount, 0);
  table().API_CALL_pack_game();
  EXPECT_EQ(last("pack-game")["json"], "[]");
}

TEST_F(HandJsonOfTheHand, NonEmptyGroupsInOrderWithTheirCodesAndJokersUnderTheirOwnNames) {
  deal({"RP2", "RP3", "RP4", "BL7", "RS7", "BP7", "RPA", "BL9", "BL10", "BLJ", "RS2", "BP9",
        "BPK"});
  // Group 2 and group 6 empty; the ace is a joker with the wild card "rsa".
  regroup({{"rp2", "rp3", "rp4"}, {}, {"bl7", "rs7", "bp7"}, {"rpa", "bl9", "bl10", "blj"},
           {"rs2", "bp9", "bpk"}});
  ASSERT_EQ(in_hand("rpa")->name(), "joker") << "the ace is tagged as a joker";
  const std::string json = table().cardswithme();
  EXPECT_EQ(json,
            R"([{"card_group":"5","cards":["RP2","RP3","RP4"]},)"
            R"({"card_group":"6","cards":["BL7","RS7","BP7"]},)"
            R"({"card_group":"5","cards":["RPA","BL9","BL10","BLJ"]},)"
            R"({"card_group":"0","cards":["RS2","BP9","BPK"]}])");
  EXPECT_EQ(table().groupcount, 4);
  ASSERT_EQ(table().finalCardsList.size(), 4u);
  EXPECT_EQ(table().list3.size(), 3u);
  EXPECT_TRUE(table().list2.empty());
  EXPECT_TRUE(gm().check1);
  EXPECT_TRUE(gm().check3);
  EXPECT_TRUE(gm().check4);
  EXPECT_FALSE(gm().check5);

  // The hand emits carry it as a string.
  table().API_CALL_declare();
  EXPECT_EQ(last("declare")["json"], json);
  EXPECT_TRUE(table().declared);
  table().API_CALL_declareBack();
  EXPECT_EQ(last("declare-back")["json"], json);
}

}  // namespace
}  // namespace rummy_table::testing
