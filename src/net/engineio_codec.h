#pragma once
// Engine.IO v4 framing, as pure functions: packets, the polling payload (packets joined by the
// byte 0x1E), the base64 form of binary messages on polling, and the open-packet handshake.
//   decode_payload("0{...}\x1e" "2") -> {open, ping}
//   encode_packet({EioType::kMessage, "2/table,[\"x\"]"}) -> "42/table,[\"x\"]"
// Nothing here touches a socket, so the fuzz target and the unit tests drive it directly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

enum class EioType : char {
  kOpen = '0',
  kClose = '1',
  kPing = '2',
  kPong = '3',
  kMessage = '4',
  kUpgrade = '5',
  kNoop = '6',
};

struct EioPacket {
  EioType type = EioType::kMessage;
  std::string data;     // text after the type digit, or the raw bytes of a binary message
  bool binary = false;  // only for kMessage

  bool operator==(const EioPacket&) const = default;
};

inline constexpr char kPayloadSeparator = '\x1e';

// A text packet as it travels on either transport: "4hello", "2", "3probe".
std::string encode_packet(const EioPacket& packet);
// The polling form: text packets as above, binary messages as "b" + base64.
std::string encode_polling_packet(const EioPacket& packet);
// Parses one polling-form packet. Empty on an unknown type digit, an empty text or bad base64.
std::optional<EioPacket> decode_packet(std::string_view text);
// Parses one WebSocket text frame (a "b" is not special there).
std::optional<EioPacket> decode_text_frame(std::string_view text);

// Joins polling-form packets with 0x1E.
std::string encode_payload(const std::vector<std::string>& encoded_packets);
// Splits a poll reply and decodes every part; empty when any part is malformed.
std::optional<std::vector<EioPacket>> decode_payload(std::string_view body);

std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

// The JSON of the open packet. Unknown fields are ignored.
struct EioHandshake {
  std::string sid;
  bool websocket_upgrade = false;  // "websocket" is listed in upgrades
  std::int64_t ping_interval_ms = 25000;
  std::int64_t ping_timeout_ms = 20000;
  std::int64_t max_payload = 1000000;
};

// Empty when the text is not an object with a non-empty string sid and sane numbers.
std::optional<EioHandshake> parse_handshake(std::string_view json);

}  // namespace net
