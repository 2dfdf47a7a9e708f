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

// Appends the JSON string of `s` as dump() writes it, if `s` is printable ASCII; otherwise
// appends nothing and gives false.
bool append_plain_string(std::string_view s, std::string& out) {
  for (const char c : s) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  out += '"';
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return true;
}

// A strict reader of the JSON a server sends for an event, accepting a subset of what the full
// parser accepts: no whitespace (JSON.stringify writes none), ASCII strings, simple escapes,
// numbers without exponent and of at most 18 digits (never out of range), and the nesting and
// list bounds of a network text. It only says yes or no: a no goes to the full parser.
int hex_digit(char h) {
  if (is_digit(h)) return h - '0';
  if (h >= 'a' && h <= 'f') return h - 'a' + 10;
  if (h >= 'A' && h <= 'F') return h - 'A' + 10;
  return -1;
}

// The code unit of the escape "\uXXXX" at `at` (the backslash), or -1 when there is none.
int escaped_unit(std::string_view s, std::size_t at) {
  if (at > s.size() || s.size() - at < 6 || s[at] != '\\' || s[at + 1] != 'u') return -1;
  int code = 0;
  for (std::size_t k = at + 2; k < at + 6; ++k) {
    const int d = hex_digit(s[k]);
    if (d < 0) return -1;
    code = code * 16 + d;
  }
  return code;
}

bool is_high_surrogate(int code) { return code >= 0xD800 && code <= 0xDBFF; }
bool is_low_surrogate(int code) { return code >= 0xDC00 && code <= 0xDFFF; }

class PlainScan {
 public:
  explicit PlainScan(std::string_view s) : s_(s) {}

  bool at_end() const { return i_ == s_.size(); }
  bool take(char c) {
    if (i_ == s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  std::size_t pos() const { return i_; }

  // One value; `escaped` is set when a string in it has an escape.
  bool value(std::size_t depth, bool& escaped) {
    if (i_ == s_.size()) return false;
    switch (s_[i_]) {
      case '"':
        return string(escaped);
      case '[':
        return array(depth + 1, escaped);
      case '{':
        return object(depth + 1, escaped);
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        return number();
    }
  }

  bool string(bool& escaped) {
    if (!take('"')) return false;
    while (i_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') continue;
      escaped = true;
      if (i_ == s_.size()) return false;
      const char e = s_[i_++];
      if (e == 'u') {
        const int code = escaped_unit(s_, i_ - 2);
        if (code < 0) return false;
        i_ += 4;
        // Surrogates must pair up; the full parser checks that.
        if (is_high_surrogate(code) || is_low_surrogate(code)) return false;
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }

  bool array(std::size_t depth, bool& escaped) {
    if (depth > kJsonMaxDepth || !take('[')) return false;
    if (take(']')) return true;
    for (std::size_t n = 1;; ++n) {
      if (n > kJsonMaxListLength || !value(depth, escaped)) return false;
      if (take(']')) return true;
      if (!take(',')) return false;
    }
  }

 private:
  bool object(std::size_t depth, bool& escaped) {
    if (depth > kJsonMaxDepth || !take('{')) return false;
    if (take('}')) return true;
    for (;;) {
      if (!string(escaped) || !take(':') || !value(depth, escaped)) return false;
      if (take('}')) return true;
      if (!take(',')) return false;
    }
  }

  bool word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  bool number() {
    std::size_t digits = 0;
    const auto run = [&] {
      std::size_t n = 0;
      while (i_ < s_.size() && is_digit(s_[i_])) ++i_, ++n;
      digits += n;
      return n;
    };
    take('-');
    if (take('0')) {
      ++digits;
    } else if (i_ == s_.size() || s_[i_] < '1' || s_[i_] > '9' || run() == 0) {
      return false;
    }
    if (take('.') && run() == 0) return false;
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) return false;
    return digits <= 18;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<std::string> replace_lone_surrogates(std::string_view json) {
  std::optional<std::string> out;
  std::size_t copied = 0;  // json[0, copied) is in *out already
  bool in_string = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (!in_string) {
      in_string = c == '"';
      continue;
    }
    if (c == '"') {
      in_string = false;
      continue;
    }
    if (c != '\\') continue;
    const int code = escaped_unit(json, i);
    if (code < 0) {
      ++i;  // a two-character escape: the next character is never a quote that ends the string
      continue;
    }
    if (is_high_surrogate(code) && is_low_surrogate(escaped_unit(json, i + 6))) {
      i += 11;  // a pair: one character, kept
      continue;
    }
    if (is_high_surrogate(code) || is_low_surrogate(code)) {
      if (!out) out.emplace().reserve(json.size());
      out->append(json.substr(copied, i - copied));
      out->append("\\ufffd");
      copied = i + 6;
    }
    i += 5;
  }
  if (out) out->append(json.substr(copied));
  return out;
}

std::optional<PlainEvent> read_plain_event(std::string_view text) {
  if (text.size() < 2 || text[0] != '2' || text.size() > kJsonMaxText) return std::nullopt;
  PlainEvent e;
  e.nsp = "/";
  std::size_t at = 1;
  if (text[at] == '/') {
    const auto comma = text.find(',', at);
    if (comma == std::string_view::npos) return std::nullopt;
    e.nsp = text.substr(at, comma - at);
    at = comma + 1;
  }
  const std::string_view json = text.substr(at);
  PlainScan scan(json);
  if (!scan.take('[')) return std::nullopt;
  const std::size_t name_at = scan.pos();
  bool name_escaped = false;
  if (!scan.string(name_escaped) || name_escaped) return std::nullopt;
  e.name = json.substr(name_at + 1, scan.pos() - name_at - 2);
  if (is_reserved_event(e.name)) return std::nullopt;
  for (std::size_t n = 2;; ++n) {
    if (scan.take(']')) break;
    if (n > kJsonMaxListLength || !scan.take(',')) return std::nullopt;
    const std::size_t arg_at = scan.pos();
    bool arg_escaped = false;
    if (!scan.value(1, arg_escaped)) return std::nullopt;
    if (n == 2) {
      e.text = json.substr(arg_at, scan.pos() - arg_at);
      if (e.text.front() == '"') {
        // A string argument reaches the handler as its value.
        if (arg_escaped) return std::nullopt;
        e.text = e.text.substr(1, e.text.size() - 2);
      }
    }
  }
  if (!scan.at_end()) return std::nullopt;
  return e;
}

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

namespace {

// Appends the compact JSON of `j` exactly as dump() writes it, for the values an emit is made
// of: objects, arrays, integers, booleans, null, and strings of printable ASCII. Anything else
// (a float, a string needing more than the two plain escapes, binary) gives false, and the
// caller has dump() write the whole value.
bool append_plain_json(const nlohmann::json& j, std::string& out) {
  using Type = nlohmann::json::value_t;
  switch (j.type()) {
    case Type::object: {
      out += '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (!append_plain_string(it.key(), out)) return false;
        out += ':';
        if (!append_plain_json(it.value(), out)) return false;
      }
      out += '}';
      return true;
    }
    case Type::array: {
      out += '[';
      bool first = true;
      for (const auto& value : j) {
        if (!first) out += ',';
        first = false;
        if (!append_plain_json(value, out)) return false;
      }
      out += ']';
      return true;
    }
    case Type::string:
      return append_plain_string(j.get_ref<const std::string&>(), out);
    case Type::number_integer:
      out += std::to_string(j.get<std::int64_t>());
      return true;
    case Type::number_unsigned:
      out += std::to_string(j.get<std::uint64_t>());
      return true;
    case Type::boolean:
      out += j.get<bool>() ? "true" : "false";
      return true;
    case Type::null:
      out += "null";
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string encode_event_packet(const std::string& nsp, const std::string& event,
                                const nlohmann::json& arg) {
  std::string out;
  // One byte in front spare: the Engine.IO type goes there without moving the text.
  out.reserve(nsp.size() + event.size() + 64);
  out += static_cast<char>('0' + static_cast<int>(SioType::kEvent));
  if (nsp != "/") {
    out += nsp;
    out += ',';
  }
  out += '[';
  // An emit is written once per move: writing it straight into the packet spares the JSON
  // library's own writer, which costs several times the rest of the send. What the plain
  // writer leaves out, the library writes.
  if (!append_plain_string(event, out)) out += nlohmann::json(event).dump();
  out += ',';
  const std::size_t arg_at = out.size();
  if (!append_plain_json(arg, out)) {
    out.resize(arg_at);
    out += arg.dump();
  }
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
    std::string bad = json_detail::parse(text.substr(i), p.data);
    if (!bad.empty()) {
      // A server cuts a string in the middle of an emoji and sends half of its UTF-16 pair:
      // it reads as the replacement character, as a UTF-8 reader of the text would.
      if (const auto mended = replace_lone_surrogates(text.substr(i))) {
        p.data = nullptr;
        bad = json_detail::parse(*mended, p.data);
      }
    }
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
