/*
 * Builds the parts of a list screen from column descriptions: a header row, a scrolling list, an
 * inactive row template and a note for the empty state. list_shape puts these together under one
 * parent and returns references to them, using cell_row for the template and column_label for its
 * labels. Positions count from the parent's centre, so a top edge becomes a centre by taking off
 * half a height. Filling the list is left to the caller: EmptyNote looks at the list's children on
 * update, so nobody has to tell it when rows come or go.
 */
#include "account_wallet/screen_shapes.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui_graphics.h"
#include "engine/ui_scroll_list.h"

namespace account_wallet {

namespace kit = engine::kit;
using engine::GameObject;
using engine::Ref;

namespace {

constexpr engine::Color kListRow{0.04f, 0.06f, 0.1f, 1};

// Shows its note while the list it sits on has no row: the list object stays active, the note
// does not.
class EmptyNote : public engine::ComponentOf<EmptyNote> {
 public:
  Ref<GameObject> note;

 protected:
  // A row that is being destroyed no longer counts, so the note can return while that row is still
  // a child. The test against the note itself matters when add_empty_note had to put the note
  // inside a list without a parent.
  void update() override {
    if (!note) return;
    const GameObject& list = game_object();
    bool any = false;
    for (std::size_t i = 0; GameObject* row = list.child(i); ++i)
      if (row != note.get() && row->active_self() && !row->is_destroying()) any = true;
    // Acts only on a change: with a row present and the note still active both sides are true and
    // the note is hidden; on the next update they differ and nothing is touched.
    if (note->active_self() == any) note->set_active(!any);
  }
};

}  // namespace

engine::Text& column_label(GameObject& holder, std::string name, const kit::Column& c, float x,
                           float row_height) {
  return kit::label(holder, std::move(name), "", {x, 0},
                    {c.width - kit::look::kMargin, row_height - 8}, kit::look::kSmall,
                    kit::look::kText, kit::anchor_of(c.align));
}

GameObject& cell_row(GameObject& parent, std::span<const kit::Column> columns, float row_height,
                     const BareCells& bare) {
  const float width = kit::width_of(columns);
  GameObject& row = kit::place(parent, "RowTemplate", {0, 0}, {width, row_height}, false);
  // Darker than the kit's rows: the listings colour some texts pure red and green, which read
  // only on a dark ground.
  row.add_component<engine::Image>().set_color(kListRow);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const kit::Column& c = columns[k];
    GameObject& cell =
        kit::place(row, c.name, {kit::column_centre(columns, k), 0}, {c.width, row_height});
    // A bare cell is still made, only without its label, so a row's child index stays equal to its
    // column index.
    if (std::find(bare.begin(), bare.end(), k) == bare.end())
      column_label(cell, "Text", c, 0, row_height);
  }
  return row;
}

ListShape list_shape(GameObject& parent, std::span<const kit::Column> columns, float top,
                     int visible_rows, std::string empty_text, float row_height,
                     const BareCells& bare, std::span<const kit::Column> row_columns) {
  ListShape out;
  const float width = kit::width_of(columns);
  out.header = Ref<GameObject>(
      kit::header_row(parent, columns, {0, top - kit::look::kRowHeight / 2}, width));
  const float height = row_height * static_cast<float>(visible_rows);
  // Leaves 4 units between header and list. With 6 rows of 72 the list is 432 high and its centre
  // lies 216 below list_top.
  const float list_top = top - kit::look::kRowHeight - 4;
  GameObject& rows = kit::place(parent, "Rows", {0, list_top - height / 2}, {width, height});
  rows.add_component<engine::ScrollList>();
  out.rows = Ref<GameObject>(rows);
  // The note lies beside the list, not in it: a list's children are its rows.
  GameObject& note =
      kit::place(parent, "EmptyNote", {0, list_top - row_height}, {width, row_height});
  kit::label(note, "Text", std::move(empty_text), {0, 0},
             {width - 2 * kit::look::kMargin, row_height - 8}, kit::look::kBody, kit::look::kMuted);
  out.empty = Ref<GameObject>(note);
  rows.add_component<EmptyNote>().note = out.empty;
  out.row_template = Ref<GameObject>(
      cell_row(parent, row_columns.empty() ? columns : row_columns, row_height, bare));
  return out;
}

GameObject& add_empty_note(GameObject& list, std::string text) {
  GameObject& parent = list.parent() ? *list.parent() : list;
  GameObject& note = kit::place(parent, list.name() + "EmptyNote", list.anchored_position(),
                                {list.size().x, kListRowHeight});
  kit::label(note, "Text", std::move(text), {0, 0}, {list.size().x - 16, kListRowHeight - 8},
             kit::look::kSmall, kit::look::kMuted);
  list.add_component<EmptyNote>().note = Ref<GameObject>(note);
  return note;
}

}  // namespace account_wallet
