#pragma once
// The lists of the account screens (statement, histories, withdrawal log, redeem options, plan
// rows): the rows of the last answer are removed and one row is cloned from a template per
// entry of the new one. A row template's labels sit on the first child of each of its
// children, so "label k" of a row is the Text on row.child(k).child(0).
//
//   clear_rows(list);
//   for (const auto& e : reply.data) {
//     engine::GameObject& row = add_row(engine(), list);
//     set_row_label(row, 0, e.id);
//   }

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_graphics.h"

namespace engine {
class Engine;
}

namespace account_wallet {

inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kRed{1, 0, 0, 1};

// A row list of the scene: the template, where rows go, the row made last and the rows shown.
struct HistroyDetails {
  engine::Ref<engine::GameObject> Prefab;
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> Go;
  std::vector<engine::Ref<engine::GameObject>> Clone;
};

// Destroys every row in `list.Clone` and empties it.
void clear_rows(HistroyDetails& list);
// A shown clone of `prefab` under `parent`; without a template an empty object, so a listing
// never fails on scene data.
engine::GameObject& clone_row(engine::Engine& engine, const engine::Ref<engine::GameObject>& prefab,
                              engine::GameObject* parent);
// A clone of the template under the parent, shown, kept in Go and appended to Clone. Without a
// template the row is an empty object under the parent, so a listing never fails on scene data.
engine::GameObject& add_row(engine::Engine& engine, HistroyDetails& list);

// The Text on the first child of child `k`, or nullptr.
engine::Text* row_label(engine::GameObject& row, std::size_t k);
// The Text on child `k` itself's child `sub` (for rows whose child holds several labels).
engine::Text* row_label(engine::GameObject& row, std::size_t k, std::size_t sub);
// Sets label k when the row has one.
void set_row_label(engine::GameObject& row, std::size_t k, const std::string& text);

// Sets the Text on child 0 of `box` (the message boxes), when there is one.
void set_label(engine::GameObject* box, const std::string& text);

// Destroys every child of `parent` (the lists that rebuild from their container).
void destroy_children(engine::GameObject* parent);

}  // namespace account_wallet
