#pragma once
// Row templates as the account screens' scenes make them: children 0..n-1, each holding a
// label on its own first child (and more labels where a test asks), and the texts of the rows
// a listing made.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"

namespace account_test {

// An inactive template under `parent` with `children` children, each with `labels` labels.
inline engine::GameObject& row_template(engine::Engine& engine, engine::GameObject& parent,
                                        int children, int labels = 1) {
  auto& row = engine.create_object("RowTemplate", &parent);
  for (int k = 0; k < children; ++k) {
    auto& child = engine.create_object("Cell" + std::to_string(k), &row);
    for (int l = 0; l < labels; ++l)
      engine.create_object("Label", &child).add_component<engine::Text>();
  }
  row.set_active(false);
  return row;
}

inline engine::Text* label_of(engine::GameObject& row, std::size_t k, std::size_t sub = 0) {
  engine::GameObject* child = row.child(k);
  engine::GameObject* holder = child ? child->child(sub) : nullptr;
  return holder ? holder->get_component<engine::Text>() : nullptr;
}

// The label on child 0 of a message or balance box.
inline std::string box_text(engine::GameObject& box) {
  engine::GameObject* holder = box.child(0);
  engine::Text* t = holder ? holder->get_component<engine::Text>() : nullptr;
  return t ? t->text() : "<no label>";
}

// Label `k` of every active row under `parent` that is not being destroyed, in order.
inline std::vector<std::string> column(engine::GameObject& parent, std::size_t k,
                                       std::size_t sub = 0) {
  std::vector<std::string> out;
  for (std::size_t i = 0; engine::GameObject* row = parent.child(i); ++i) {
    if (!row->active_self() || row->is_destroying()) continue;
    if (engine::Text* t = label_of(*row, k, sub)) out.push_back(t->text());
  }
  return out;
}

}  // namespace account_test
