#include "net/socketio_codec.h"

#include <array>
#include <limits>

#include "net/json_record.h"

namespace net {

namespace {

// Text read from the server is valid UTF-8 already; replacing keeps dump() from ever throwing.
std::string dump_replacing(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr std::size_t kMaxAttachments = 10;

bool valid_event_array(const nlohmann::json& data) {
  if (!data.is_array() || data.empty()) return false;
  const auto& name = data.front();
  if (name.is_number()) return true;
  return name.is_string() && !is_reserved_event(name.get_ref<const std::string&>());
}

bool valid_payload(const SioPacket& p, bool has_json) {
  switch (p.type) {
    case SioType::kConnect:
      return !has_json || p.data.is_object();
    case SioType::kDisconnect:
      return !has_json;
    case SioType::kEvent:
    case SioType::kBinaryEvent:
      return has_json && valid_event_array(p.data);
    case SioType::kAck:
    case SioType::kBinaryAck:
      return has_json && p.data.is_array();
    case SioType::kConnectError:
      return has_json && (p.data.is_object() || p.data.is_string());
  }
  return false;
}

}  // namespace

bool is_reserved_event(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kReserved = {
      "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};
  for (auto r : kReserved) {
    if (r == name) return true;
  }
  return false;
}

std::string encode_socket_packet(const SioPacket& packet) {
  std::string out(1, static_cast<char>('0' + static_cast<int>(packet.type)));
  if (packet.type == SioType::kBinaryEvent || packet.type == SioType::kBinaryAck) {
    out += std::to_string(packet.attachments) + "-";
  }
  if (packet.nsp != "/") out += packet.nsp + ",";
  if (packet.ack_id) out += std::to_string(*packet.ack_id);
  if (packet.has_data()) out += packet.data.dump();
  return out;
}

std::string encode_event_packet(const std::string& nsp, const std::string& event,
                                const nlohmann::json& arg) {
  const std::string name = nlohmann::json(event).dump();
  const std::string value = arg.dump();
  std::string out;
  // One byte more: the Engine.IO type goes in front without moving the text to a new buffer.
  out.reserve(nsp.size() + name.size() + value.size() + 6);
  out += static_cast<char>('0' + static_cast<int>(SioType::kEvent));
  if (nsp != "/") {
    out += nsp;
    out += ',';
  }
  out += '[';
  out += name;
  out += ',';
  out += value;
  out += ']';
  return out;
}

std::optional<SioPacket> decode_socket_packet(std::string_view text, std::string* why) {
  const auto refuse = [why](const char* reason) -> std::optional<SioPacket> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (text.empty() || text[0] < '0' || text[0] > '6') return refuse("unknown packet type");
  SioPacket p;
  p.type = static_cast<SioType>(text[0] - '0');
  std::size_t i = 1;

  if (p.type == SioType::kBinaryEvent || p.type == SioType::kBinaryAck) {
    const auto dash = text.find('-', i);
    if (dash == std::string_view::npos || dash == i || dash - i > 2) {
      return refuse("bad attachment count");
    }
    std::size_t n = 0;
    for (; i < dash; ++i) {
      if (!is_digit(text[i])) return refuse("bad attachment count");
      n = n * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (n < 1 || n > kMaxAttachments) return refuse("bad attachment count");
    p.attachments = static_cast<int>(n);
    i = dash + 1;
  }

  if (i < text.size() && text[i] == '/') {
    const auto comma = text.find(',', i);
    const auto end = comma == std::string_view::npos ? text.size() : comma;
    p.nsp = std::string(text.substr(i, end - i));
    i = comma == std::string_view::npos ? text.size() : comma + 1;
  }

  if (i < text.size() && is_digit(text[i])) {
    std::uint64_t id = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      const auto d = static_cast<std::uint64_t>(text[i] - '0');
      if (id > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return refuse("bad ack id");
      id = id * 10 + d;
    }
    p.ack_id = id;
  }

  const bool has_json = i < text.size();
  if (has_json) {
    // Bounded: the handler text is a dump of the tree, which recurses.
    const std::string bad = json_detail::parse(text.substr(i), p.data);
    if (!bad.empty()) {
      if (why) *why = bad;
      return std::nullopt;
    }
    // A JSON null payload would read as "no payload"; no valid packet carries one.
    if (p.data.is_null()) return refuse("null payload");
  }
  if (!valid_payload(p, has_json)) return refuse("wrong payload for its type");
  return p;
}

std::string event_name(const nlohmann::json& event_array) {
  if (!event_array.is_array() || event_array.empty()) return {};
  const auto& name = event_array.front();
  return name.is_string() ? name.get<std::string>() : dump_replacing(name);
}

std::string handler_text(const nlohmann::json& event_array) {
  if (!event_array.is_array() || event_array.size() < 2) return {};
  const auto& arg = event_array[1];
  if (arg.is_string()) return arg.get<std::string>();
  return dump_replacing(arg);
}

}  // namespace net
