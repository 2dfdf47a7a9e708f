#include "account_wallet/row_list.h"

#include "engine/engine.h"

namespace account_wallet {

void clear_rows(HistroyDetails& list) {
  for (auto& row : list.Clone)
    if (row) row->destroy();
  list.Clone.clear();
}

engine::GameObject& clone_row(engine::Engine& engine, const engine::Ref<engine::GameObject>& prefab,
                              engine::GameObject* parent) {
  engine::GameObject& row =
      prefab ? engine.instantiate(*prefab, parent) : engine.create_object("Row", parent);
  row.set_active(true);
  return row;
}

engine::GameObject& add_row(engine::Engine& engine, HistroyDetails& list) {
  engine::GameObject& row = clone_row(engine, list.Prefab, list.Parent.get());
  list.Go = engine::Ref<engine::GameObject>(&row);
  list.Clone.emplace_back(&row);
  return row;
}

engine::Text* row_label(engine::GameObject& row, std::size_t k, std::size_t sub) {
  engine::GameObject* child = row.child(k);
  engine::GameObject* holder = child ? child->child(sub) : nullptr;
  return holder ? holder->get_component<engine::Text>() : nullptr;
}

engine::Text* row_label(engine::GameObject& row, std::size_t k) { return row_label(row, k, 0); }

void set_row_label(engine::GameObject& row, std::size_t k, const std::string& text) {
  if (engine::Text* label = row_label(row, k)) label->set_text(text);
}

void set_label(engine::GameObject* box, const std::string& text) {
  engine::GameObject* holder = box ? box->child(0) : nullptr;
  if (auto* label = holder ? holder->get_component<engine::Text>() : nullptr)
    label->set_text(text);
}

void destroy_children(engine::GameObject* parent) {
  if (!parent) return;
  for (std::size_t i = 0; engine::GameObject* child = parent->child(i); ++i) child->destroy();
}

}  // namespace account_wallet
