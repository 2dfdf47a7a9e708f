#pragma once
// Shapes the wallet and account screens share on top of the engine's kit: list row templates
// whose cells carry their label on a first child (as the listings fill them) and a note that
// says when a list is empty.
//
//   const kit::Column columns[] = {{"Id", "ID", 160}, {"Coins", "Coins", 200, kit::kRight}};
//   ListShape list = list_shape(page, columns, {0, 200}, 6, "No withdrawals yet");
//   cash.purchaseinfoprefab = list.row_template;   // cells: row.child(k).child(0) is a Text

#include <span>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_kit.h"

namespace account_wallet {

inline constexpr float kListRowHeight = 72;
// A statement row holds its date and time on two lines.
inline constexpr float kTallRowHeight = 84;

// A label in the box of column `c` (at `x` from the row's centre), aligned as the column says.
engine::Text& column_label(engine::GameObject& holder, std::string name,
                           const engine::kit::Column& c, float x, float row_height);

// Columns whose cell holds no label (a button or a picture goes there): their indices.
using BareCells = std::vector<std::size_t>;

// An inactive row template under `parent`: one cell per column (named after it) at its
// header's place, each holding its label (named "Text") on its first child unless bare.
engine::GameObject& cell_row(engine::GameObject& parent,
                             std::span<const engine::kit::Column> columns,
                             float row_height = kListRowHeight, const BareCells& bare = {});

struct ListShape {
  engine::Ref<engine::GameObject> header;        // the header row
  engine::Ref<engine::GameObject> rows;          // the scrolling list the rows go into
  engine::Ref<engine::GameObject> row_template;  // inactive, made by cell_row
  engine::Ref<engine::GameObject> empty;         // the note shown while there are no rows
};

// A header row with its top at `top` (from the parent's centre), under it a list of
// `visible_rows` rows and the note `empty_text` in the list while it holds no row.
// `row_columns` (when not empty) cuts the rows' cells differently from the header's columns
// over the same width.
ListShape list_shape(engine::GameObject& parent, std::span<const engine::kit::Column> columns,
                     float top, int visible_rows, std::string empty_text,
                     float row_height = kListRowHeight, const BareCells& bare = {},
                     std::span<const engine::kit::Column> row_columns = {});

// A note `text` over the list `list` (beside it, under the same parent, in its place), shown
// while the list holds no row.
engine::GameObject& add_empty_note(engine::GameObject& list, std::string text);

}  // namespace account_wallet
