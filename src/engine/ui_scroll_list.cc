/*
 * Adds, clears and looks up rows directly among the content object's children, with no list of its
 * own, so counts and lookups have to skip rows still waiting for destruction.
 */
#include "engine/ui_scroll_list.h"

#include "engine/engine.h"

namespace engine {

GameObject& ScrollList::content() const {
  GameObject* c = content_.get();
  return c ? *c : game_object();
}

GameObject& ScrollList::add_row(const GameObject& row_template) {
  return engine().instantiate(row_template, &content());
}

void ScrollList::clear_rows() {
  GameObject& c = content();
  for (std::size_t i = 0; i < c.child_count(); ++i) c.child(i)->destroy();
}

std::size_t ScrollList::row_count() const {
  GameObject& c = content();
  std::size_t n = 0;
  for (std::size_t i = 0; i < c.child_count(); ++i)
    if (!c.child(i)->is_destroying()) ++n;
  return n;
}

GameObject* ScrollList::row(std::size_t index) const {
  GameObject& c = content();
  for (std::size_t i = 0; i < c.child_count(); ++i) {
    GameObject* r = c.child(i);
    if (r->is_destroying()) continue;
    // With children [dying, A, B], row(1) skips the first, counts down to 0 on A and returns B.
    if (index-- == 0) return r;
  }
  return nullptr;
}

}  // namespace engine
