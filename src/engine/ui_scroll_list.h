#pragma once
// ScrollList: a scrolling list whose rows are clones of a template under a content parent
// (a statement, a table list). Rows are the content's children.
//
//   list.clear_rows();                                   // last visit's rows go at frame end
//   for (auto& entry : reply.data) list.add_row(*row_template).find_child("Amount")...;

#include <cstddef>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

class ScrollList : public ComponentOf<ScrollList> {
 public:
  // The parent of the rows; the list's own object until one is set (null: back to it).
  GameObject& content() const;
  void set_content(GameObject* content) { content_ = content; }

  // A clone of `row_template` as the last row, named and active as instantiate() makes it.
  GameObject& add_row(const GameObject& row_template);
  // Queues every row for destruction; they stop counting as rows at once.
  void clear_rows();
  // Rows not queued for destruction, and the i-th of them.
  std::size_t row_count() const;
  GameObject* row(std::size_t index) const;

  // How far the rows are moved up, in design pixels; never below 0 (the wheel and a drag keep
  // it within the rows' height).
  float scroll_offset() const { return scroll_offset_; }
  void set_scroll_offset(float pixels) { scroll_offset_ = pixels > 0 ? pixels : 0; }

  void on_cloned(const CloneMap& map) override { content_ = map.remap(content_); }

 private:
  Ref<GameObject> content_;
  float scroll_offset_ = 0;
};

}  // namespace engine
