#include "net/json_record.h"

#include <charconv>
#include <limits>

namespace net {

namespace json_detail {

std::string ReadContext::where() const {
  std::string out;
  for (const Step& s : path_) {
    if (s.key) {
      if (!out.empty()) out += '.';
      out += s.key;
    } else {
      out += '[' + std::to_string(s.index) + ']';
    }
  }
  return out.empty() ? "the document" : out;
}

bool ReadContext::fail(const char* expected, const nlohmann::json& got) {
  error_ = where() + ": expected " + expected + ", got " + got.type_name();
  return false;
}

bool ReadContext::fail_range(const char* expected) {
  error_ = where() + ": number out of range for " + expected;
  return false;
}

namespace {

// Reads a whole-number JSON value (or, for the lenient reader, a quoted whole number) into
// the range of T.
template <class T>
bool read_integer(const nlohmann::json& j, T& out, ReadContext& ctx, const char* expected) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      return ctx.fail_range(expected);
    }
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
      return ctx.fail_range(expected);
    }
    out = static_cast<T>(v);
    return true;
  }
  if (ctx.mode() == JsonReader::kLenient && j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) return ctx.fail_range(expected);
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
      out = v;
      return true;
    }
    return ctx.fail(expected, j);
  }
  return ctx.fail(expected, j);
}

bool read_text(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
  if (j.is_string()) {
    out = j.get_ref<const std::string&>();
    return true;
  }
  if (ctx.mode() == JsonReader::kLenient && j.is_number()) {
    if (j.is_number_unsigned()) {
      out = std::to_string(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
      out = std::to_string(j.get<std::int64_t>());
    } else {
      out = j.dump();
    }
    return true;
  }
  return ctx.fail("text", j);
}

}  // namespace

bool read_leaf(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
  return read_text(j, out, ctx);
}

bool read_leaf(const nlohmann::json& j, std::optional<std::string>& out, ReadContext& ctx) {
  std::string text;
  if (!read_text(j, text, ctx)) return false;
  out = std::move(text);
  return true;
}

bool read_leaf(const nlohmann::json& j, int& out, ReadContext& ctx) {
  return read_integer(j, out, ctx, "an integer");
}

bool read_leaf(const nlohmann::json& j, long long& out, ReadContext& ctx) {
  return read_integer(j, out, ctx, "an integer");
}

bool read_leaf(const nlohmann::json& j, double& out, ReadContext& ctx) {
  if (!j.is_number()) return ctx.fail("a number", j);
  out = j.get<double>();
  return true;
}

bool read_leaf(const nlohmann::json& j, float& out, ReadContext& ctx) {
  if (!j.is_number()) return ctx.fail("a number", j);
  out = static_cast<float>(j.get<double>());
  return true;
}

bool read_leaf(const nlohmann::json& j, bool& out, ReadContext& ctx) {
  if (!j.is_boolean()) return ctx.fail("true or false", j);
  out = j.get<bool>();
  return true;
}

bool parse(std::string_view text, nlohmann::json& out) {
  out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

std::string dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace json_detail

JsonRead<nlohmann::json> json_tree(std::string_view text) {
  JsonRead<nlohmann::json> result;
  if (!json_detail::parse(text, result.value)) {
    result.value = nullptr;
    result.error = "malformed JSON";
  }
  return result;
}

}  // namespace net
