/*
 * Tests the Engine.IO codec level by level: single long-polling packets, WebSocket text frames,
 * whole payloads, the base64 that carries binary data, and the JSON handshake. Malformed input
 * must give an empty result, not a partly filled one. The table-driven tests trace their current
 * input, so a failure names its case.
 */
#include "net/engineio_codec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace net {
namespace {

TEST(EngineIoCodec, DecodesPollingPackets) {
  struct Case {
    std::string text;
    std::optional<EioPacket> expected;
  };
  // A leading digit is the packet type; a leading b marks a binary message in base64, so "bAQID"
  // gives the bytes 1, 2, 3. A lone "b" is valid and means empty data.
  const Case cases[] = {
      {"4hello", EioPacket{EioType::kMessage, "hello", false}},
      {"2", EioPacket{EioType::kPing, "", false}},
      {"3probe", EioPacket{EioType::kPong, "probe", false}},
      {"6", EioPacket{EioType::kNoop, "", false}},
      {"bAQID", EioPacket{EioType::kMessage, std::string("\x01\x02\x03"), true}},
      {"b", EioPacket{EioType::kMessage, "", true}},
      {"", std::nullopt},        // no type at all
      {"7", std::nullopt},       // beyond the known types
      {"x4", std::nullopt},
      {"bA", std::nullopt},      // base64 of a wrong length
      {"bA=Q=", std::nullopt},   // data after padding
      {"b!!!!", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decode_packet(c.text), c.expected);
  }
}

TEST(EngineIoCodec, WebSocketTextFramesTreatBAsAnError) {
  // On WebSocket, binary data has frames of its own; a text "b..." is simply malformed.
  EXPECT_FALSE(decode_text_frame("bAQID"));
  // Only the first digit is the Engine.IO type; the 2 after it belongs to the message and stays in
  // the data.
  EXPECT_EQ(decode_text_frame("42[\"x\"]"), (EioPacket{EioType::kMessage, "2[\"x\"]", false}));
}

TEST(EngineIoCodec, PayloadRoundTrip) {
  // The first message holds the six characters of a JSON escape, not the raw separator byte, so it
  // must not be split. The binary data needs an explicit length because it starts with a NUL.
  const std::vector<EioPacket> packets = {
      {EioType::kMessage, "2/table,[\"x\",{\"a\":\"\\u001e\"}]", false},
      {EioType::kPing, "", false},
      {EioType::kMessage, std::string("\x00\xff", 2), true},
      {EioType::kMessage, "€ and 🂡", false},
  };
  std::vector<std::string> encoded;
  for (const auto& p : packets) encoded.push_back(encode_polling_packet(p));
  const auto body = encode_payload(encoded);
  EXPECT_EQ(body.front(), '4');  // nothing before the first packet
  EXPECT_EQ(std::count(body.begin(), body.end(), kPayloadSeparator), 3);
  const auto decoded = decode_payload(body);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, packets);
}

TEST(EngineIoCodec, PayloadWithOneBadPartIsRefused) {
  // The literals are split because a hex escape swallows every hex digit after it. The cases are
  // an unknown type in the second part, an empty first part, an empty last part and an empty body.
  for (const std::string body : {"4a\x1e" "9", "\x1e" "2", "2\x1e", ""}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(decode_payload(body));
  }
}

TEST(EngineIoCodec, Base64MatchesTheStandardAlphabet) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {std::string("\xfb\xff\xbf", 3), "+/+/"},
  };
  for (const auto& [raw, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(base64_encode(raw), text);
    EXPECT_EQ(base64_decode(text), raw);
  }
}

TEST(EngineIoCodec, Handshake) {
  const auto hs = parse_handshake(
      R"({"sid":"c0WnmbsousR5nV7uAAAA","upgrades":["websocket"],"pingInterval":300,)"
      R"("pingTimeout":200,"maxPayload":1000000,"extra":true})");
  ASSERT_TRUE(hs);
  EXPECT_EQ(hs->sid, "c0WnmbsousR5nV7uAAAA");
  EXPECT_TRUE(hs->websocket_upgrade);
  EXPECT_EQ(hs->ping_interval_ms, 300);
  EXPECT_EQ(hs->ping_timeout_ms, 200);

  const auto no_upgrade = parse_handshake(R"({"sid":"a","upgrades":[]})");
  ASSERT_TRUE(no_upgrade);
  EXPECT_FALSE(no_upgrade->websocket_upgrade);
  EXPECT_EQ(no_upgrade->ping_interval_ms, 25000);  // the defaults stand in for missing fields

  for (const char* bad : {R"({"upgrades":[]})", R"({"sid":""})", R"({"sid":7})", "[]", "{",
                          R"({"sid":"a","pingInterval":-1})", R"({"sid":"a","pingTimeout":"9"})",
                          R"({"sid":"a","maxPayload":1e300})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_handshake(bad));
  }
}

}  // namespace
}  // namespace net
