/*
 * Turns JSON text into a tree and the leaves of that tree into the plain fields of records,
 * reporting refusals as text instead of exceptions. Text goes through `parse`, where a builder
 * checks list length and depth before each value joins the tree. The templates in the header then
 * walk the tree and call the `read_leaf` overloads, sharing one `ReadContext` that holds the path,
 * the memory charged so far and the failure text. A false return ends the whole read, so each
 * failure must set its reason first.
 */
#include "net/json_record.h"

#include <charconv>
#include <limits>

namespace net {

namespace json_detail {

// A null `key` marks a list step, so an index of 0 is not mistaken for a key. Steps "rows", 3,
// "name" give "rows[3].name"; an empty path is the root.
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

// Relies on the failing reader not having called `leave()`: the path still ends at the bad value,
// as in "rows[3].id: expected an integer, got string".
bool ReadContext::fail(const char* expected, const nlohmann::json& got) {
  error_ = where() + ": expected " + expected + ", got " + got.type_name();
  return false;
}

bool ReadContext::fail_range(const char* expected) {
  error_ = where() + ": number out of range for " + expected;
  return false;
}

bool ReadContext::charge(std::size_t bytes) {
  // Compares with what is left instead of adding first, so a huge `bytes` cannot overflow the sum.
  // `charged_` never passes the limit, so the subtraction cannot wrap.
  if (bytes <= kRecordMaxMemory - charged_) {
    charged_ += bytes;
    return true;
  }
  error_ = where() + ": the reply is larger than its record may be";
  return false;
}

namespace {

// Reads a whole-number JSON value (or, for the lenient reader, a quoted whole number) into
// the range of T.
template <class T>
bool read_integer(const nlohmann::json& j, T& out, ReadContext& ctx, const char* expected) {
  // Must come before the signed test, since `is_number_integer()` is also true for unsigned
  // values, and one above the int64 range would be misread there. For a 32-bit int, 3000000000
  // exceeds 2147483647 and is a range failure.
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
    // The whole string has to be the number: "12" is taken, while "12a" stops at the "a" and " 12"
    // or "+12" does not parse, so they fail as a wrong type.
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
    const std::string& text = j.get_ref<const std::string&>();
    // Charged before the copy, so text past the record's memory bound is never duplicated.
    if (!ctx.charge(text.size())) return false;
    out = text;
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
  // Fills a local first, so a failure leaves `out` untouched. `read_field` skips a null or missing
  // key, which keeps the optional unset.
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
  // Whole numbers pass too, but a quoted number is refused in either mode.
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

namespace {

// The tree builder with the bounds checked before each value is added: a refusal stops the
// parse at once, so a deep or long text never builds more than the bounds allow.
class BoundedBuilder {
 public:
  using Json = nlohmann::json;
  // With exceptions off, the DOM builder's `parse_error` returns false instead of throwing.
  explicit BoundedBuilder(Json& out) : dom_(out, /*allow_exceptions=*/false) {}

  bool null() { return value() && dom_.null(); }
  bool boolean(bool v) { return value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return value() && dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return value() && dom_.binary(v); }
  bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
  // Keys are not counted; the value after each key goes through its own callback.
  bool key(Json::string_t& k) { return dom_.key(k); }
  bool end_object() {
    open_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
  bool end_array() {
    open_.pop_back();
    return dom_.end_array();
  }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    if (why_.empty()) why_ = "malformed JSON";
    return dom_.parse_error(at, token, e);
  }

  std::string why() const { return why_; }

 private:
  struct Open {
    bool array;
    std::size_t count;
  };
  // One more value inside the innermost open array or object.
  bool value() {
    // Only array elements count; the root and object members pass freely. Element 10000 is
    // accepted and element 10001 is refused.
    if (open_.empty() || !open_.back().array) return true;
    if (++open_.back().count <= kJsonMaxListLength) return true;
    why_ = "a JSON list longer than " + std::to_string(kJsonMaxListLength);
    return false;
  }
  bool open(bool array) {
    // The new container is first counted as an element of its parent, so this has to run before
    // the push makes it the innermost. With 128 already open, the next one is refused.
    if (!value()) return false;
    if (open_.size() >= kJsonMaxDepth) {
      why_ = "JSON nested deeper than " + std::to_string(kJsonMaxDepth);
      return false;
    }
    open_.push_back({array, 0});
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  // Innermost container last; each accepted start pushes one entry and its matching end pops it.
  std::vector<Open> open_;
  std::string why_;
};

}  // namespace

std::string parse(std::string_view text, nlohmann::json& out) {
  out = nullptr;
  if (text.size() > kJsonMaxText) {
    return "a JSON text longer than " + std::to_string(kJsonMaxText) + " bytes";
  }
  BoundedBuilder builder(out);
  const bool done = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json,
                                              /*strict=*/true, /*ignore_comments=*/false);
  if (done && builder.why().empty()) return {};
  // Drops whatever was built before the refusal, so a caller sees either a full tree or null.
  out = nullptr;
  return builder.why().empty() ? "malformed JSON" : builder.why();
}

std::string dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace json_detail

JsonRead<nlohmann::json> json_tree(std::string_view text) {
  JsonRead<nlohmann::json> result;
  result.error = json_detail::parse(text, result.value);
  return result;
}

}  // namespace net
