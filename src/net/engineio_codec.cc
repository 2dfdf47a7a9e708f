/*
 * Turns packets into text and back for both transports, and reads the handshake JSON. The polling
 * functions handle the base64 form themselves and fall back to the plain text form for the rest.
 * Decoding is all or nothing: one malformed part yields nullopt for the whole input, never a
 * partial result. No state is kept between calls.
 */
#include "net/engineio_codec.h"

#include <array>
#include <nlohmann/json.hpp>

#include "net/json_record.h"

namespace net {

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character code to its 6-bit value, with -1 for all others. '=' is among the -1 entries,
// so padding must be dealt with before the lookup.
constexpr std::array<int, 256> make_base64_table() {
  std::array<int, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
  return table;
}

constexpr auto kBase64Table = make_base64_table();

bool is_type_digit(char c) { return c >= '0' && c <= '6'; }

// Reads a non-negative integer field; false when present with a wrong type or out of range.
bool read_ms(const nlohmann::json& j, const char* key, std::int64_t& out) {
  const auto it = j.find(key);
  // A missing field is not an error: out keeps the default the caller put there.
  if (it == j.end()) return true;
  if (!it->is_number_integer() && !it->is_number_unsigned()) return false;
  // An unsigned value too large for int64 wraps to a negative one here, so the check for v < 0
  // refuses it as well.
  const auto v = it->get<std::int64_t>();
  // A day is far beyond any sane heartbeat; refusing it keeps deadline arithmetic finite.
  if (v < 0 || v > 86'400'000'000LL) return false;
  out = v;
  return true;
}

}  // namespace

std::string encode_packet(const EioPacket& packet) {
  std::string out;
  out.reserve(packet.data.size() + 1);
  // The enum values are the digit characters themselves, so the cast gives '4' for a message, not
  // the number 4.
  out.push_back(static_cast<char>(packet.type));
  out += packet.data;
  return out;
}

std::string encode_polling_packet(const EioPacket& packet) {
  if (!packet.binary) return encode_packet(packet);
  // Appended rather than prefixed, so the encoded bytes are not moved again.
  const std::string encoded = base64_encode(packet.data);
  std::string out;
  out.reserve(encoded.size() + 1);
  out.push_back('b');
  out += encoded;
  return out;
}

std::optional<EioPacket> decode_text_frame(std::string_view text) {
  if (text.empty() || !is_type_digit(text[0])) return std::nullopt;
  return EioPacket{static_cast<EioType>(text[0]), std::string(text.substr(1)), false};
}

std::optional<EioPacket> decode_packet(std::string_view text) {
  // Tested before the type digit, since 'b' stands in place of one; such a packet is always a
  // message.
  if (!text.empty() && text[0] == 'b') {
    auto bytes = base64_decode(text.substr(1));
    if (!bytes) return std::nullopt;
    return EioPacket{EioType::kMessage, std::move(*bytes), true};
  }
  return decode_text_frame(text);
}

std::string encode_payload(const std::vector<std::string>& encoded_packets) {
  std::string out;
  // The separator goes between packets only. A trailing one would make decode_payload see an empty
  // last part and refuse the payload.
  for (std::size_t i = 0; i < encoded_packets.size(); ++i) {
    if (i) out.push_back(kPayloadSeparator);
    out += encoded_packets[i];
  }
  return out;
}

std::optional<std::vector<EioPacket>> decode_payload(std::string_view body) {
  std::vector<EioPacket> packets;
  while (true) {
    const auto end = body.find(kPayloadSeparator);
    // On the last part end is npos and substr takes all that is left. "2", 0x1E, "4hi" gives a
    // ping and then a message "hi"; an empty body is one empty part and is refused.
    auto packet = decode_packet(body.substr(0, end));
    if (!packet) return std::nullopt;
    packets.push_back(std::move(*packet));
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return packets;
}

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Comparing i + 2 with the size, rather than i with size - 2, keeps the unsigned arithmetic from
  // wrapping on inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const auto n = (static_cast<unsigned char>(bytes[i]) << 16) |
                   (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                   static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kBase64Alphabet[(n >> 18) & 63]);
    out.push_back(kBase64Alphabet[(n >> 12) & 63]);
    out.push_back(kBase64Alphabet[(n >> 6) & 63]);
    out.push_back(kBase64Alphabet[n & 63]);
  }
  const auto rest = bytes.size() - i;
  if (rest) {
    // One or two bytes are left, placed at the top of the 24 bits with zeros below. A lone "M"
    // (0x4D) gives the values 19 and 16, so "TQ==".
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kBase64Alphabet[(n >> 18) & 63]);
    out.push_back(kBase64Alphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  // Unpadded text is refused here; empty text passes and decodes to an empty string.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only as the third or fourth character of the last group. Anywhere else '='
      // reaches the table, or the check below, and fails the decode.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad) return std::nullopt;  // data after padding
      v[k] = kBase64Table[static_cast<unsigned char>(c)];
      if (v[k] < 0) return std::nullopt;
    }
    const unsigned n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<char>((n >> 16) & 0xFF));
    // Each '=' drops one byte: "TWE=" has pad 1 and yields "Ma", "TQ==" has pad 2 and yields "M".
    if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
  }
  return out;
}

std::optional<EioHandshake> parse_handshake(std::string_view json) {
  nlohmann::json j;
  if (!json_detail::parse(json, j).empty() || !j.is_object()) return std::nullopt;
  EioHandshake hs;
  const auto sid = j.find("sid");
  if (sid == j.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  hs.sid = sid->get<std::string>();
  // A missing or wrongly typed upgrades field just leaves the flag false; unlike a bad sid, it
  // does not fail the handshake.
  if (const auto up = j.find("upgrades"); up != j.end() && up->is_array()) {
    for (const auto& u : *up) {
      if (u.is_string() && u.get_ref<const std::string&>() == "websocket") {
        hs.websocket_upgrade = true;
      }
    }
  }
  if (!read_ms(j, "pingInterval", hs.ping_interval_ms) ||
      !read_ms(j, "pingTimeout", hs.ping_timeout_ms) ||
      !read_ms(j, "maxPayload", hs.max_payload)) {
    return std::nullopt;
  }
  return hs;
}

}  // namespace net
