#pragma once
// Socket.IO v5 packets (carried inside Engine.IO message packets), as pure functions.
//   encode_socket_packet({SioType::kEvent, "/table", ["get-table", {...}]}) -> "2/table,[\"get-table\",{...}]"
//   decode_socket_packet("4/locked,{\"message\":\"not allowed\"}") -> CONNECT_ERROR on /locked
// Decoding checks what the server checks, so a packet we would not accept is never delivered.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace net {

enum class SioType : int {
  kConnect = 0,
  kDisconnect = 1,
  kEvent = 2,
  kAck = 3,
  kConnectError = 4,
  kBinaryEvent = 5,
  kBinaryAck = 6,
};

struct SioPacket {
  SioType type = SioType::kEvent;
  std::string nsp = "/";
  std::optional<std::uint64_t> ack_id;
  int attachments = 0;  // binary packets that follow (types 5 and 6 only)
  nlohmann::json data;  // null when the packet carries no payload

  bool has_data() const { return !data.is_null(); }
};

// Text form inside the Engine.IO message. Throws nlohmann::json::type_error on invalid UTF-8
// in the data; callers at the API boundary catch it.
std::string encode_socket_packet(const SioPacket& packet);

// The EVENT packet [event, arg] on `nsp`: the same text as encode_socket_packet gives for it,
// without first copying `arg` into an array. Throws as encode_socket_packet does.
std::string encode_event_packet(const std::string& nsp, const std::string& event,
                                const nlohmann::json& arg);

// Empty when the text is not a valid packet (unknown type, bad JSON, JSON beyond the bounds of
// net/json_record.h, wrong payload shape); `why`, when given, then says which. A lone UTF-16
// surrogate escape in a string reads as U+FFFD (see replace_lone_surrogates).
std::optional<SioPacket> decode_socket_packet(std::string_view text, std::string* why = nullptr);

// The parts of an EVENT packet that its handlers get, read in place without building a JSON
// tree: `nsp`, the event `name` and the handler `text` (see handler_text), viewing `text`.
// Only the plain form is read here (no ack id, no attachments, ASCII strings, a name without
// escapes, a string argument without escapes, numbers without exponent); anything else, valid
// or not, gives nothing, and decode_socket_packet decides on it as for any packet. Whatever
// this accepts, decode_socket_packet accepts as the same event with the same argument.
struct PlainEvent {
  std::string_view nsp;
  std::string_view name;
  std::string_view text;
};
std::optional<PlainEvent> read_plain_event(std::string_view text);

// The JSON text with every "\uXXXX" escape of a lone UTF-16 surrogate (one that is not the
// high half followed by the low half of a pair) written as "\ufffd"; empty when it has none.
//   replace_lone_surrogates(R"(["n","Ab\ud83d"])") -> R"(["n","Ab\ufffd"])"
std::optional<std::string> replace_lone_surrogates(std::string_view json);

// Names the server refuses to receive as events; emitting one would end the connection.
bool is_reserved_event(std::string_view name);

// The event name of a valid EVENT payload: a string as itself, a number as its decimal text.
std::string event_name(const nlohmann::json& event_array);

// What a handler receives: no argument gives "", a string its raw value, anything else its
// compact JSON. Later arguments are ignored.
std::string handler_text(const nlohmann::json& event_array);

}  // namespace net
