#pragma once
// Reads the status reply field by field, so that one value of an unexpected type costs only
// that field: the views of the reply disagree on some types (an id is text in one view and a
// number in another), and the server may send either. Each leaf is read with the lenient
// reader (a number for a text field, a quoted number for an integer field); a leaf it still
// cannot take, or a list or object where the record expects another shape, is left at its
// empty value. What a read may build is bounded like any record read (net::kRecordMaxMemory):
// past the bound, the remaining list entries are left out.
//
//   std::string why;
//   std::optional<CachetaGameData> state = read_each_field<CachetaGameData>(body, &why);
//   if (!state) ...   // not a JSON object at all

#include <optional>
#include <string>
#include <string_view>

#include "net/json_record.h"

namespace rummy_table {

namespace each_field_detail {

class Budget {
 public:
  bool take(std::size_t bytes) {
    if (bytes > left_) {
      left_ = 0;
      return false;
    }
    left_ -= bytes;
    return true;
  }

 private:
  std::size_t left_ = net::kRecordMaxMemory;
};

template <class T>
void read(const nlohmann::json& j, T& out, Budget& budget);

template <class C, class M>
void read_member(const nlohmann::json& object, C& out,
                 const net::json_detail::Field<C, M>& f, Budget& budget) {
  const auto it = object.find(f.name);
  if (it == object.end() || it->is_null()) return;
  read(*it, out.*(f.member), budget);
}

template <class T>
void read(const nlohmann::json& j, T& out, Budget& budget) {
  if constexpr (net::json_detail::Record<T>) {
    if (!j.is_object()) return;
    std::apply([&](const auto&... f) { (read_member(j, out, f, budget), ...); },
               rummy_record_fields(static_cast<const T*>(nullptr)));
  } else if constexpr (net::json_detail::IsVector<T>::value) {
    if (!j.is_array()) return;
    out.clear();
    for (const nlohmann::json& element : j) {
      if (!budget.take(sizeof(typename T::value_type))) return;
      typename T::value_type value{};
      if (!element.is_null()) read(element, value, budget);
      out.push_back(std::move(value));
    }
  } else {
    net::JsonRead<T> leaf = net::json_from_tree<T>(j, net::JsonReader::kLenient);
    if (leaf) out = std::move(leaf.value);
  }
}

}  // namespace each_field_detail

// The record read from `text` field by field; none when `text` is not a JSON object (the
// reason in `why`).
template <class T>
std::optional<T> read_each_field(std::string_view text, std::string* why = nullptr) {
  net::JsonRead<nlohmann::json> tree = net::json_tree(text);
  if (!tree) {
    if (why) *why = tree.error;
    return std::nullopt;
  }
  if (!tree.value.is_object()) {
    if (why) *why = "the reply is not a JSON object";
    return std::nullopt;
  }
  T out{};
  each_field_detail::Budget budget;
  each_field_detail::read(tree.value, out, budget);
  return out;
}

}  // namespace rummy_table
