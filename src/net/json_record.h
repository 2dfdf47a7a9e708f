#pragma once
// Wire records: plain structs whose field names are the JSON keys, listed once after the
// struct, in the same namespace:
//
//   struct OtpOutputs {
//     std::string message;
//     int otp_id = 0;
//     int code = 0;
//   };
//   RUMMY_RECORD(OtpOutputs, message, otp_id, code)
//
//   net::JsonRead<OtpOutputs> r = net::json_read<OtpOutputs>(body);
//   if (!r) { engine::log::debug("bad reply: " + r.error); co_return; }
//   use(r.value.otp_id);
//
// Two readers. The plain reader: a missing key (or a null) leaves the field's empty value, a
// key the record does not declare is ignored, and a value of the wrong type fails the whole
// read. The lenient reader also takes a JSON number for a text field (kept as its decimal
// text) and a quoted number for an integer field. A failed read hands back no value at all,
// only the reason (the key path and the types, never the value), so nothing of a bad reply
// is applied. Nothing here throws.
//
// Field types: std::string, int, long long, double, float, bool, std::optional<std::string>
// (written as null when unset), nlohmann::json (any value, kept as it comes: a key whose type
// the server varies, such as a date that may be text, a number or null), nested records and
// std::vector of any of these. The writer keeps the declared order of the keys.
//
// Every text read here may come from the network, so what it may cost is bounded: the text's
// size, its nesting depth (the tree's copy and dump recurse) and each list's length, and for a
// record the memory its fields take (an empty row still becomes a whole record). Beyond a bound
// the read fails with a reason like any unreadable text; nothing is built past it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace net {

// The value read, or why there is none.
template <class T>
struct JsonRead {
  T value{};
  std::string error;  // empty when the read succeeded

  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

enum class JsonReader { kPlain, kLenient };

// The bounds of one JSON text from the network: far above what any reply or event needs, far
// below what the stack and the memory hold.
inline constexpr std::size_t kJsonMaxText = std::size_t{4} << 20;   // bytes
inline constexpr std::size_t kJsonMaxDepth = 128;                   // nested arrays and objects
inline constexpr std::size_t kJsonMaxListLength = 10000;            // elements of one array
inline constexpr std::size_t kRecordMaxMemory = std::size_t{32} << 20;  // bytes of one record

namespace json_detail {

template <class C, class M>
struct Field {
  const char* name;
  M C::*member;
};

template <class C, class M>
constexpr Field<C, M> field(const char* name, M C::*member) {
  return {name, member};
}

template <class T>
concept Record = requires(const T* p) { rummy_record_fields(p); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Where in the document a read is, for the failure text.
class ReadContext {
 public:
  explicit ReadContext(JsonReader mode) : mode_(mode) {}
  JsonReader mode() const { return mode_; }
  void enter(const char* key) { path_.push_back({key, 0}); }
  void enter(std::size_t index) { path_.push_back({nullptr, index}); }
  void leave() { path_.pop_back(); }
  // Records the failure at the current path and returns false.
  bool fail(const char* expected, const nlohmann::json& got);
  bool fail_range(const char* expected);
  // Counts `bytes` of the record being filled; false (and the failure) past kRecordMaxMemory.
  bool charge(std::size_t bytes);
  std::string take_error() { return std::move(error_); }

 private:
  struct Step {
    const char* key;
    std::size_t index;
  };
  std::string where() const;

  JsonReader mode_;
  std::size_t charged_ = 0;
  std::vector<Step> path_;
  std::string error_;
};

bool read_leaf(const nlohmann::json& j, std::string& out, ReadContext& ctx);
bool read_leaf(const nlohmann::json& j, std::optional<std::string>& out, ReadContext& ctx);
bool read_leaf(const nlohmann::json& j, int& out, ReadContext& ctx);
bool read_leaf(const nlohmann::json& j, long long& out, ReadContext& ctx);
bool read_leaf(const nlohmann::json& j, double& out, ReadContext& ctx);
bool read_leaf(const nlohmann::json& j, float& out, ReadContext& ctx);
bool read_leaf(const nlohmann::json& j, bool& out, ReadContext& ctx);

template <class T>
bool read_value(const nlohmann::json& j, T& out, ReadContext& ctx);

template <class C, class M>
bool read_field(const nlohmann::json& object, C& out, const Field<C, M>& f, ReadContext& ctx) {
  const auto it = object.find(f.name);
  if (it == object.end() || it->is_null()) return true;
  ctx.enter(f.name);
  if (!read_value(*it, out.*(f.member), ctx)) return false;
  ctx.leave();
  return true;
}

template <class T>
bool read_value(const nlohmann::json& j, T& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<T, nlohmann::json>) {
    out = j;
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return ctx.fail("an object", j);
    return std::apply(
        [&](const auto&... f) { return (read_field(j, out, f, ctx) && ...); },
        rummy_record_fields(static_cast<const T*>(nullptr)));
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return ctx.fail("an array", j);
    if (!ctx.charge(j.size() * sizeof(typename T::value_type))) return false;
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type element{};
      if (!j[i].is_null()) {
        ctx.enter(i);
        if (!read_value(j[i], element, ctx)) return false;
        ctx.leave();
      }
      out.push_back(std::move(element));
    }
    return true;
  } else {
    return read_leaf(j, out, ctx);
  }
}

template <class T>
void write_value(nlohmann::ordered_json& j, const T& value) {
  if constexpr (std::is_same_v<T, nlohmann::json>) {
    j = nlohmann::ordered_json(value);
  } else if constexpr (Record<T>) {
    j = nlohmann::ordered_json::object();
    std::apply([&](const auto&... f) { (write_value(j[f.name], value.*(f.member)), ...); },
               rummy_record_fields(static_cast<const T*>(nullptr)));
  } else if constexpr (IsVector<T>::value) {
    j = nlohmann::ordered_json::array();
    for (const auto& element : value) {
      nlohmann::ordered_json e;
      write_value(e, element);
      j.push_back(std::move(e));
    }
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  } else {
    static_assert(std::is_same_v<T, std::string> || std::is_arithmetic_v<T>,
                  "not a field type of a wire record");
    j = value;
  }
}

// Parses without exceptions and within the bounds above; the reason ("malformed JSON", "JSON
// nested deeper than 128", ...) when the text is refused, empty when `out` holds the tree.
std::string parse(std::string_view text, nlohmann::json& out);
// Compact text; bytes that are not UTF-8 are replaced rather than thrown about.
std::string dump(const nlohmann::ordered_json& j);

}  // namespace json_detail

// Reads an already parsed tree (an element of a json_tree(), say) into a record.
template <class T>
JsonRead<T> json_from_tree(const nlohmann::json& tree, JsonReader mode = JsonReader::kPlain) {
  JsonRead<T> result;
  json_detail::ReadContext ctx(mode);
  if (!ctx.charge(sizeof(T)) || !json_detail::read_value(tree, result.value, ctx)) {
    result.value = T{};
    result.error = ctx.take_error();
  }
  return result;
}

template <class T>
JsonRead<T> json_read(std::string_view text, JsonReader mode = JsonReader::kPlain) {
  nlohmann::json tree;
  if (std::string why = json_detail::parse(text, tree); !why.empty()) {
    JsonRead<T> result;
    result.error = std::move(why);
    return result;
  }
  return json_from_tree<T>(tree, mode);
}

template <class T>
JsonRead<T> json_read_lenient(std::string_view text) {
  return json_read<T>(text, JsonReader::kLenient);
}

// The tree reader: any JSON text within the bounds as a tree, or why not.
JsonRead<nlohmann::json> json_tree(std::string_view text);

// Compact JSON of a record (or a vector of records), keys in declared order.
template <class T>
std::string json_write(const T& value) {
  nlohmann::ordered_json j;
  json_detail::write_value(j, value);
  return json_detail::dump(j);
}

}  // namespace net

// The field list of a record. Up to a few hundred fields.
#define RUMMY_RECORD(Type, ...)                                              \
  [[maybe_unused]] inline auto rummy_record_fields(const Type*) {            \
    return std::make_tuple(RUMMY_JSON_FOR_EACH(RUMMY_JSON_FIELD, Type, __VA_ARGS__)); \
  }

#define RUMMY_JSON_FIELD(Type, name) ::net::json_detail::field(#name, &Type::name)

// A comma-separated macro map without a fixed argument limit (each expansion level rescans).
#define RUMMY_JSON_PARENS ()
#define RUMMY_JSON_EXPAND(...) \
  RUMMY_JSON_EXPAND4(RUMMY_JSON_EXPAND4(RUMMY_JSON_EXPAND4(RUMMY_JSON_EXPAND4(__VA_ARGS__))))
#define RUMMY_JSON_EXPAND4(...) \
  RUMMY_JSON_EXPAND3(RUMMY_JSON_EXPAND3(RUMMY_JSON_EXPAND3(RUMMY_JSON_EXPAND3(__VA_ARGS__))))
#define RUMMY_JSON_EXPAND3(...) \
  RUMMY_JSON_EXPAND2(RUMMY_JSON_EXPAND2(RUMMY_JSON_EXPAND2(RUMMY_JSON_EXPAND2(__VA_ARGS__))))
#define RUMMY_JSON_EXPAND2(...) \
  RUMMY_JSON_EXPAND1(RUMMY_JSON_EXPAND1(RUMMY_JSON_EXPAND1(RUMMY_JSON_EXPAND1(__VA_ARGS__))))
#define RUMMY_JSON_EXPAND1(...) __VA_ARGS__
#define RUMMY_JSON_FOR_EACH(macro, Type, ...) \
  __VA_OPT__(RUMMY_JSON_EXPAND(RUMMY_JSON_FOR_EACH_STEP(macro, Type, __VA_ARGS__)))
#define RUMMY_JSON_FOR_EACH_STEP(macro, Type, first, ...) \
  macro(Type, first) __VA_OPT__(, RUMMY_JSON_FOR_EACH_AGAIN RUMMY_JSON_PARENS(macro, Type, __VA_ARGS__))
#define RUMMY_JSON_FOR_EACH_AGAIN() RUMMY_JSON_FOR_EACH_STEP
