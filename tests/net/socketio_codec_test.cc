#include "net/socketio_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>

namespace net {
namespace {

using nlohmann::json;

struct Row {
  std::string text;
  SioType type;
  std::string nsp;
  std::optional<std::uint64_t> ack_id;
  int attachments;
  json data;
};

TEST(SocketIoCodec, WireFormsDecodeAndEncodeBack) {
  const Row rows[] = {
      {"0/table,", SioType::kConnect, "/table", {}, 0, nullptr},
      {"0", SioType::kConnect, "/", {}, 0, nullptr},
      {"0/table,{\"token\":\"x\"}", SioType::kConnect, "/table", {}, 0, {{"token", "x"}}},
      {"0/table,{\"sid\":\"04h5XkeABoZOK4mpAAAC\"}", SioType::kConnect, "/table", {}, 0,
       {{"sid", "04h5XkeABoZOK4mpAAAC"}}},
      {"4/table,{\"data\":{\"why\":\"test\"},\"message\":\"not allowed\"}", SioType::kConnectError,
       "/table", {}, 0, {{"message", "not allowed"}, {"data", {{"why", "test"}}}}},
      {"4/nope,\"Invalid namespace\"", SioType::kConnectError, "/nope", {}, 0,
       "Invalid namespace"},
      {"2/table,[\"get-table\",{\"token\":\"t\",\"user_id\":\"7\"}]", SioType::kEvent, "/table",
       {}, 0, json::array({"get-table", {{"user_id", "7"}, {"token", "t"}}})},
      {"2/table,[\"trigger\"]", SioType::kEvent, "/table", {}, 0, json::array({"trigger"})},
      {"2[\"hello\",1]", SioType::kEvent, "/", {}, 0, json::array({"hello", 1})},
      {"2[7]", SioType::kEvent, "/", {}, 0, json::array({7})},
      {"2/table,12[\"ask\",{}]", SioType::kEvent, "/table", 12, 0,
       json::array({"ask", json::object()})},
      {"3/table,12[{\"ok\":1}]", SioType::kAck, "/table", 12, 0, json::array({{{"ok", 1}}})},
      {"1/table,", SioType::kDisconnect, "/table", {}, 0, nullptr},
      {"51-/table,[\"x\",{\"_placeholder\":true,\"num\":0}]", SioType::kBinaryEvent, "/table", {},
       1, json::array({"x", {{"_placeholder", true}, {"num", 0}}})},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    const auto p = decode_socket_packet(r.text);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, r.type);
    EXPECT_EQ(p->nsp, r.nsp);
    EXPECT_EQ(p->ack_id, r.ack_id);
    EXPECT_EQ(p->attachments, r.attachments);
    EXPECT_EQ(p->data, r.data);
    EXPECT_EQ(encode_socket_packet(*p), r.text);
  }
}

TEST(SocketIoCodec, RefusesWhatTheServerWouldRefuse) {
  for (const std::string text : {
           "", "7", "x", "0/table,[1]",           // CONNECT with a non-object
           "1/table,{}",                          // DISCONNECT with a payload
           "2/table,{}", "2/table,[]", "2/table,[{}]", "2/table,[null]",
           "2/table,[\"connect\"]",               // reserved name
           "2/table,[\"disconnect\",1]",
           "3/table,{}",                          // ACK that is not an array
           "4/table,[1]", "4/table,",             // CONNECT_ERROR without object or string
           "2/table,[\"x\"", "2/table,null",      // bad JSON; null reads as no payload
           "5/table,[\"x\"]", "50-[\"x\"]",       // attachment count missing or zero
           "511-[\"x\"]", "5a-[\"x\"]",           // more than ten, or not a number
           "2/table,99999999999999999999999[\"x\"]",  // ack id beyond 64 bits
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(decode_socket_packet(text));
  }
  // JSON beyond the bounds of a network text says which bound.
  std::string long_list = "2/table,[\"ev\",[0";
  for (int i = 0; i < 10000; ++i) long_list += ",0";
  long_list += "]]";
  struct Bounded {
    std::string text;
    const char* why;
  };
  const Bounded bounded[] = {
      {"2/table,[\"ev\"," + std::string(75000, '[') + std::string(75000, ']') + "]",
       "JSON nested deeper than 128"},
      {"2/table,[\"ev\",{\"a\":" + std::string(129, '[') + std::string(129, ']') + "}]",
       "JSON nested deeper than 128"},
      {long_list, "a JSON list longer than 10000"},
  };
  for (const Bounded& b : bounded) {
    SCOPED_TRACE(b.text.substr(0, 30));
    std::string why;
    EXPECT_FALSE(decode_socket_packet(b.text, &why));
    EXPECT_EQ(why, b.why);
  }
}

TEST(SocketIoCodec, LoneSurrogateEscapesReadAsTheReplacementCharacter) {
  struct Case {
    std::string json;
    std::optional<std::string> mended;  // empty: nothing to mend
  };
  const Case cases[] = {
      {R"(["n","Ab\ud83d"])", R"(["n","Ab\ufffd"])"},           // a high half at the end
      {R"(["n","\udc00x"])", R"(["n","\ufffdx"])"},             // a low half alone
      {R"(["n","\ud800\ud800\ude00"])", R"(["n","\ufffd\ud800\ude00"])"},  // lone, then a pair
      {R"(["n","\ude00\ud800"])", R"(["n","\ufffd\ufffd"])"},   // the halves the wrong way round
      {R"(["n",{"\uD83D":"\uDE00"}])", R"(["n",{"\ufffd":"\ufffd"}])"},  // keys, upper case hex
      {R"(["n","\ud83d\ude00 ok"])", std::nullopt},            // a pair is one character
      {R"(["n","\\ud800"])", std::nullopt},                    // an escaped backslash, then text
      {R"(["n","\"\ud800"])", R"(["n","\"\ufffd"])"},          // after an escaped quote
      {R"(["n","\u00e9\n"])", std::nullopt},
      {R"(["n","\ud8"])", std::nullopt},                       // not an escape: stays unreadable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(replace_lone_surrogates(c.json), c.mended);
  }

  // In a packet: the event arrives with U+FFFD, the pair as its character.
  const auto p = decode_socket_packet(R"(2/table,["b",{"name":"Ab\ud83d","pair":"\ud83d\ude00"}])");
  ASSERT_TRUE(p);
  EXPECT_EQ(handler_text(p->data), "{\"name\":\"Ab\uFFFD\",\"pair\":\"\U0001F600\"}");
  const auto s = decode_socket_packet(R"(2/table,["c","\udc00x\ud800"])");
  ASSERT_TRUE(s);
  EXPECT_EQ(handler_text(s->data), "\uFFFDx\uFFFD");
  // Whatever else is wrong with a text stays wrong.
  EXPECT_FALSE(decode_socket_packet(R"(2/table,["c","\ud800")"));
  EXPECT_FALSE(decode_socket_packet(R"(2/table,["c","\ud8zz"])"));
}

TEST(SocketIoCodec, NamespaceWithoutCommaRunsToTheEnd) {
  const auto p = decode_socket_packet("1/table");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->nsp, "/table");
}

TEST(SocketIoCodec, HandlerTextRule) {
  const std::pair<json, std::string> cases[] = {
      {json::array({"trigger"}), ""},
      {json::array({"rummy_timer", "25"}), "25"},
      {json::array({"x", "{\"a\":1}"}), "{\"a\":1}"},  // a string holding JSON stays parseable
      {json::array({"x", 25}), "25"},
      {json::array({"x", 2.5}), "2.5"},
      {json::array({"x", {{"b", 2}, {"a", "é"}}}), "{\"a\":\"é\",\"b\":2}"},
      {json::array({"x", nullptr}), "null"},
      {json::array({"x", true}), "true"},
      {json::array({"x", json::array({1, 2})}), "[1,2]"},
      {json::array({"x", "first", "offset"}), "first"},  // later arguments are ignored
  };
  for (const auto& [event, text] : cases) {
    SCOPED_TRACE(event.dump());
    EXPECT_EQ(handler_text(event), text);
  }
  EXPECT_EQ(event_name(json::array({42, "x"})), "42");
  EXPECT_EQ(event_name(json::array({"get-card"})), "get-card");
}

// What the in-place reader accepts must decode in full to the same event and argument.
void expect_same_as_full_decode(std::string_view text, const PlainEvent& e) {
  const auto p = decode_socket_packet(text);
  ASSERT_TRUE(p) << text;
  EXPECT_EQ(p->type, SioType::kEvent);
  EXPECT_EQ(p->nsp, e.nsp);
  EXPECT_FALSE(p->ack_id);
  EXPECT_EQ(event_name(p->data), e.name);
  if (p->data.size() < 2 || p->data[1].is_string()) {
    EXPECT_EQ(handler_text(p->data), e.text);
  } else {
    EXPECT_EQ(json::parse(e.text), p->data[1]) << text;
  }
}

TEST(SocketIoCodec, PlainEventsAreReadInPlace) {
  struct Case {
    std::string text;
    const char* nsp;
    const char* name;
    const char* handler_text;
  };
  const Case read[] = {
      {R"(2/table,["trigger"])", "/table", "trigger", ""},
      {R"(2/table,["my-card",{"cards":["S1","D12"],"n":-3,"f":0.25}])", "/table", "my-card",
       R"({"cards":["S1","D12"],"n":-3,"f":0.25})"},
      {R"(2["x",25,"later",{"a":"b\"c"}])", "/", "x", "25"},  // later arguments only checked
      {R"(2/table,["rummy_timer","25"])", "/table", "rummy_timer", "25"},
      {R"(2/table,["x",{"a":"q\"\\\/\b\f\n\r\tz\u00e9"}])", "/table", "x",
       R"({"a":"q\"\\\/\b\f\n\r\tz\u00e9"})"},
      {R"(2/table,["x",[[],{},null,true,false,0,-0,1.5]])", "/table", "x",
       R"([[],{},null,true,false,0,-0,1.5])"},
      {R"(2/table,["",{}])", "/table", "", "{}"},
      {"2/table,[\"x\"," + std::string(127, '[') + std::string(127, ']') + "]", "/table", "x",
       nullptr},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const auto e = read_plain_event(c.text);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nsp, c.nsp);
    EXPECT_EQ(e->name, c.name);
    if (c.handler_text) {
      EXPECT_EQ(e->text, c.handler_text);
    }
    expect_same_as_full_decode(c.text, *e);
  }

  // Left to the full decoder, which accepts some of them and refuses the others.
  std::string long_list = R"(2/table,["ev",[0)";
  for (int i = 0; i < 10000; ++i) long_list += ",0";
  long_list += "]]";
  const std::string left[] = {
           R"(2/table,12["ask",{}])", R"(51-/table,["x",{"_placeholder":true,"num":0}])",
           R"(2/table,["x", 1])", R"(2/table,["x",1] )",           // whitespace
           "2/table,[\"x\",\"\xc3\xa9\"]", "2/table,[\"\xc3\xa9\"]",  // not ASCII
           R"(2/table,["x","a\nb"])", R"(2/table,["a\nb"])",      // escapes to undo
           R"(2/table,["x",1e400])", R"(2/table,["x",1E2])",      // exponents
           R"(2/table,["x",1234567890123456789])",                // 19 digits
           R"(2/table,[7])", R"(2/table,["connect"])",            // number and reserved names
           R"(2/table,["x",{"a":"\ud800"}])",                     // a lone surrogate
           "2/table,[\"x\"," + std::string(128, '[') + std::string(128, ']') + "]", long_list,
           R"(2/table,["x",01])", R"(2/table,["x",1.])", R"(2/table,["x",-])",
           R"(2/table,["x",tru])", R"(2/table,["x",{"a"}])", R"(2/table,["x",{"a":1,}])",
           R"(2/table,["x",[1,]])", R"(2/table,["x"]])", R"(2/table,["x")", "2/table",
           R"(2/table["x"])", R"(3/table,["x"])", "2/table,[\"x\",\"a\x01\"]",
  };
  for (const std::string& text : left) {
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_FALSE(read_plain_event(text));
  }
}

// Random edits of real events: whatever the in-place reader accepts, the full decoder reads the
// same way.
TEST(SocketIoCodec, PlainEventReaderNeverDiffersFromTheFullDecoder) {
  const std::string seeds[] = {
      R"(2/table,["my-card",{"cards":["S1","D12"],"n":-3,"f":0.25,"ok":true,"x":null}])",
      R"(2["x",[1,[2,{"a":"b\"c\\d\u0041"}]],"z"])",
      R"(2/table,["rummy_timer","25"])",
  };
  const std::string alphabet = R"([]{},:"\/-.0123456789eEtfnrulsaxbu )";
  std::mt19937 random(7);
  int read = 0;
  for (int i = 0; i < 30000; ++i) {
    std::string text = seeds[i % std::size(seeds)];
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < edits; ++k) {
      const auto at = random() % (text.size() + 1);
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          if (at < text.size()) text[at] = c;
          break;
        case 1:
          text.insert(at, 1, c);
          break;
        default:
          if (at < text.size()) text.erase(at, 1);
      }
    }
    if (const auto e = read_plain_event(text)) {
      ++read;
      SCOPED_TRACE(text);
      expect_same_as_full_decode(text, *e);
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(read, 1000);  // the edits must leave enough events standing to mean anything
}

TEST(SocketIoCodec, EncodingEscapesTheSeparatorAndRefusesBadUtf8) {
  SioPacket p;
  p.nsp = "/table";
  p.data = json::array({"x", {{"a", std::string("\x1e")}}});
  EXPECT_EQ(encode_socket_packet(p), "2/table,[\"x\",{\"a\":\"\\u001e\"}]");
  p.data = json::array({"x", std::string("\xff")});
  EXPECT_THROW(encode_socket_packet(p), json::type_error);
}

// The emit path writes [event, arg] straight from its parts; the text must be the one the
// general encoder gives for the same array, on any namespace and for any argument.
TEST(SocketIoCodec, EventPacketIsTheGeneralEncodingOfItsArray) {
  const struct {
    std::string nsp;
    std::string event;
    json arg;
  } cases[] = {
      {"/table", "echo", {{"user_id", "7"}, {"token", "t0k3n"}, {"n", 3}}},
      {"/", "hello", 1},
      {"/table", "say \"hi\"", "a\x1e" "b"},
      {"/table", "x", nullptr},
      {"/table", "x", json::array({1.5, json::object(), "é"})},
      {"/table", "x", {{"b", json::array({-1, 0, json::array()})}, {"a", true}, {"c", false}}},
      {"/table", "x", {{"min", INT64_MIN}, {"max", UINT64_MAX}, {"q", "say \"hi\" \\ /"}}},
      {"/table", "x", {{"tab", "a\tb"}, {"del", "\x7f"}, {"é", 1}, {"deep", {{"f", 0.1}}}}},
      {"/table", "é", {{"a", 1}}},
      {"/table", "", json::object()},
      {"/table", "x", json::binary({1, 2})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    SioPacket p;
    p.nsp = c.nsp;
    p.data = json::array({c.event, c.arg});
    EXPECT_EQ(encode_event_packet(c.nsp, c.event, c.arg), encode_socket_packet(p));
  }
  EXPECT_THROW(encode_event_packet("/table", "x", std::string("\xff")), json::type_error);
  EXPECT_THROW(encode_event_packet("/table", "\xff", 1), json::type_error);
}

TEST(SocketIoCodec, ReservedNames) {
  for (const char* name : {"connect", "connect_error", "disconnect", "disconnecting",
                           "newListener", "removeListener"}) {
    EXPECT_TRUE(is_reserved_event(name)) << name;
  }
  EXPECT_FALSE(is_reserved_event("get-table"));
  EXPECT_FALSE(is_reserved_event("Connect"));
}

}  // namespace
}  // namespace net
