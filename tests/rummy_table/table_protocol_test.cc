// The table protocol's rules without a socket: the records each emit carries, what each reply
// means, the hand JSON text, and when the leave request may go out.

#include "rummy_table/table_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rummy_table {
namespace {

// The expected JSON strings below spell out both values, so change them together. The log test
// also searches for the token text by hand: if only this constant changed, that search would find
// nothing and pass without checking anything.
const Identity kPlayer{"77", "user-token-secret"};

// Each record is compared as whole text, so a moved key, an added space or a dropped field fails.
// Leaving sends the same four keys as taking a seat, with the last two as null rather than left
// out, while get-card uses a record that lacks them.
TEST(TableEmits, RecordsKeepTheirKeysInOrderAndUnsetFieldsGoAsNull) {
  struct Case {
    const char* what;
    std::string written;
    const char* expected;
  };
  // The hand travels as text inside the record, not as a nested array, so its quotes come out
  // escaped in the declare case. The drop case also shows the card name changing from rp10 to RP10
  // on the way out.
  const Case cases[] = {
      {"get-table", net::json_write(seat_request(kPlayer, {"2", "100"})),
       R"({"user_id":"77","token":"user-token-secret","no_of_players":"2","boot_value":"100"})"},
      {"leave-table", net::json_write(leave_request(kPlayer)),
       R"({"user_id":"77","token":"user-token-secret","no_of_players":null,"boot_value":null})"},
      {"get-card", net::json_write(basic_request(kPlayer)),
       R"({"user_id":"77","token":"user-token-secret"})"},
      {"my-card", net::json_write(dealt_cards_request(kPlayer, "5012")),
       R"({"user_id":"77","token":"user-token-secret","gameid":"5012"})"},
      {"drop-card", net::json_write(drop_request(kPlayer, "rp10", "[]")),
       R"({"card":"RP10","user_id":"77","token":"user-token-secret","json":"[]"})"},
      {"declare", net::json_write(hand_request(kPlayer, R"([{"card_group":"0","cards":["BL2"]}])")),
       R"({"user_id":"77","token":"user-token-secret",)"
       R"("json":"[{\"card_group\":\"0\",\"cards\":[\"BL2\"]}]"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.written, c.expected);
  }
}

TEST(TableEmits, TheLogLineLeavesTheTokenOut) {
  const std::string line =
      emit_log_line("get-table", emit_object(seat_request(kPlayer, {"6", "50"})));
  EXPECT_EQ(line.find("user-token-secret"), std::string::npos) << line;
  EXPECT_NE(line.find("get-table"), std::string::npos);
  // The quoted user id must still be there, which shows that the record is logged without its
  // token rather than left out altogether.
  EXPECT_NE(line.find("\"77\""), std::string::npos);
}

// The second argument is the permission. On Point the answer follows it, while Pool and Deals may
// leave even when it is false.
TEST(TableEmits, OnlyPointWaitsForTheLeavePermission) {
  EXPECT_FALSE(may_send_leave(kPointTable, false));
  EXPECT_TRUE(may_send_leave(kPointTable, true));
  for (const TableVariant* v : {&kPoolTable, &kDealsTable}) {
    SCOPED_TRACE(v->name);
    EXPECT_TRUE(may_send_leave(*v, false));
  }
}

TEST(HandJson, GroupsAreCompactObjectsInOrder) {
  // An empty hand is still a valid JSON array, not an empty string.
  EXPECT_EQ(hand_json({}), "[]");
  EXPECT_EQ(hand_json({{"5", {"RP2", "RP3", "RP4"}}, {"6", {"BL7", "RS7", "BP7"}}, {"0", {"JKR1"}}}),
            R"([{"card_group":"5","cards":["RP2","RP3","RP4"]},)"
            R"({"card_group":"6","cards":["BL7","RS7","BP7"]},)"
            R"({"card_group":"0","cards":["JKR1"]}])");
}

// The first argument is the sequence test, the second the set test. The set result counts only
// when the first is false, so a group passing both is coded 5. The codes are text because
// card_group is written as a JSON string.
TEST(HandJson, TheSequenceTestWinsOverTheSetTest) {
  EXPECT_EQ(group_code(true, true), "5");
  EXPECT_EQ(group_code(true, false), "5");
  EXPECT_EQ(group_code(false, true), "6");
  EXPECT_EQ(group_code(false, false), "0");
}

// Only a numeric 200 accepts. Other readable replies are refusals that keep the server's message
// untouched, trailing space included, while text that cannot be read gives no message.
TEST(TableReplies, DropReply) {
  struct Case {
    const char* text;
    DropOutcome outcome;
    const char* message;
  };
  const Case cases[] = {
      {R"({"code":200,"message":"Success"})", DropOutcome::kAccepted, ""},
      {R"({"code":406,"message":"Not your chaal "})", DropOutcome::kRefused, "Not your chaal "},
      {R"({"code":0})", DropOutcome::kRefused, ""},  // no code is not an acceptance
      {R"({"message":"x"})", DropOutcome::kRefused, "x"},
      {R"({"code":"200"})", DropOutcome::kUnreadable, ""},  // the plain reader wants a number
      {"not json", DropOutcome::kUnreadable, ""},
      {"[1,2]", DropOutcome::kUnreadable, ""},
      {"", DropOutcome::kUnreadable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DropReply r = read_drop_reply(c.text);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.message);
    // A refusal is a readable answer, so the error text is filled only for the unreadable outcome.
    EXPECT_EQ(r.error.empty(), c.outcome != DropOutcome::kUnreadable);
  }
}

// Both readers get the same text but look under different keys of the first entry: the deck reader
// takes "cards", the pile reader "card". That is why no row expects a value from both.
TEST(TableReplies, DrawnCardIsTheFirstEntryWhenThereIsOne) {
  struct Case {
    const char* text;
    std::optional<std::string> deck, pile;
  };
  const Case cases[] = {
      {R"({"code":200,"card":[{"cards":"RPK"},{"cards":"BL2"}]})", "RPK", std::nullopt},
      {R"({"code":200,"card":[{"id":"9","card":"bl_10"}]})", std::nullopt, "bl_10"},
      {R"({"code":200,"card":[]})", std::nullopt, std::nullopt},
      {R"({"code":200})", std::nullopt, std::nullopt},
      {R"({"code":200,"card":[{}]})", std::nullopt, std::nullopt},
      {R"({"code":200,"card":[null]})", std::nullopt, std::nullopt},
      {R"({"card":"RPK"})", std::nullopt, std::nullopt},
      {"garbage", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_EQ(read_deck_card(c.text, &why), c.deck);
    // A missing deck card must come with a reason, even in the row where the pile reader does find
    // one.
    if (!c.deck) {
      EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(read_pile_card(c.text, nullptr), c.pile);
  }
}

TEST(TableReplies, DealtCardsAreLowerCasedInOrder) {
  const DealtCards d =
      read_dealt_cards(R"({"code":200,"cards":[{"card":"RP10"},{"card":"JKR1"},{"card":"bl_a"}]})");
  ASSERT_TRUE(d.record);
  EXPECT_EQ(d.names, (std::vector<std::string>{"rp10", "jkr1", "bl_a"}));
  // A string where the list belongs fails the whole read, so there is no record and no partial
  // list of names.
  const DealtCards bad = read_dealt_cards(R"({"cards":"RP10"})");
  EXPECT_FALSE(bad.record);
  EXPECT_TRUE(bad.names.empty());
}

TEST(TableReplies, SeatReplyRefusedOnlyBy406) {
  EXPECT_TRUE(read_seat_reply(R"({"code":406,"message":"Insufficent"})").refused());
  const SeatReply ok = read_seat_reply(R"({"code":200,"table_data":[{"table_id":"12"}]})");
  ASSERT_TRUE(ok.reply);
  EXPECT_FALSE(ok.refused());
  ASSERT_EQ(ok.reply->table_data.size(), 1u);
  EXPECT_EQ(ok.reply->table_data[0].table_id, "12");
  // A code sent as text makes the reply unreadable, and an unreadable reply does not count as a
  // refusal.
  EXPECT_FALSE(read_seat_reply(R"({"code":"406"})").reply);
  EXPECT_FALSE(read_seat_reply(R"({"code":"406"})").refused());
}

// The number becomes decimal text. A missing id reads as "0", whereas an id already sent as text
// fails the read and gives no value.
TEST(TableReplies, StartedGameIdInDecimal) {
  EXPECT_EQ(read_started_game(R"({"game_id":5012,"code":200})"), "5012");
  EXPECT_EQ(read_started_game(R"({"code":200})"), "0");
  EXPECT_EQ(read_started_game(R"({"game_id":"5012"})"), std::nullopt);
}

// The exact word call_status keeps the id passed in, even an empty one. Different text is itself
// taken as the new game id, as the capital C shows.
TEST(TableReplies, TriggerKeepsOrReplacesTheGameId) {
  const Trigger keep = read_trigger("call_status", "88");
  EXPECT_EQ(keep.game_id, "88");
  EXPECT_FALSE(keep.new_game_id);
  EXPECT_EQ(read_trigger("call_status", "").game_id, "");
  const Trigger other = read_trigger("Call_status", "88");  // compared exactly
  EXPECT_EQ(other.game_id, "Call_status");
  EXPECT_TRUE(other.new_game_id);
}

TEST(TableReplies, RummyTimerBanner) {
  struct Case {
    const char* text;
    std::optional<int> seconds;
    std::optional<std::string> banner;
  };
  // The start banner belongs to 1 and to values above 10, with 10 and 11 marking the edge; 0,
  // negatives and 2 to 10 show their own number. The whole text must be an integer that fits an
  // int, so a leading space, a trailing letter, a fraction or 99999999999 gives neither seconds
  // nor banner.
  const Case cases[] = {
      {"1", 1, "Lets Start!!!"},   {"11", 11, "Lets Start!!!"}, {"30", 30, "Lets Start!!!"},
      {"0", 0, "0"},               {"2", 2, "2"},               {"10", 10, "10"},
      {"-3", -3, "-3"},            {"", std::nullopt, std::nullopt},
      {"5s", std::nullopt, std::nullopt}, {" 5", std::nullopt, std::nullopt},
      {"2.5", std::nullopt, std::nullopt}, {"99999999999", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TimerTick point = read_rummy_timer(c.text, true);
    EXPECT_EQ(point.label, std::string("socket timer: ") + c.text);
    EXPECT_EQ(point.seconds, c.seconds);
    EXPECT_EQ(point.banner, c.banner);
    // With the flag false there is no banner, even for texts that parse.
    EXPECT_EQ(read_rummy_timer(c.text, false).banner, std::nullopt);
  }
}

}  // namespace
}  // namespace rummy_table
