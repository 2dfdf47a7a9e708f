#pragma once
// The shapes the screens are laid out from, in design pixels (ui_layout.h), with the look the
// player expects (sizes and colours in one place). Every screen builder uses these in place of
// numbers of its own, so a panel, a row of buttons and a list look and read the same on every
// screen.
//
//   kit::Panel p = kit::panel(canvas, "StatementPanel", "Account statement", {1500, 900});
//   kit::label(p.body, "Empty", "No entries yet", {0, 0}, {800, 60});
//   const kit::Column columns[] = {{"Date", "Date", 320}, {"Amount", "Amount", 220, kit::kRight}};
//   kit::header_row(p.body, columns, {0, 300});
//   GameObject& row = kit::row(p.body, "RowTemplate", columns);   // clone it per entry
//
// Positions are anchored positions: from the parent's centre, y up.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"

namespace engine::kit {

namespace look {
inline constexpr float kBody = 30;   // body text
inline constexpr float kSmall = 26;  // the least a player must read
inline constexpr float kHeading = 40;
inline constexpr float kTitle = 48;
inline constexpr float kBig = 96;  // a countdown, a count
inline constexpr float kMargin = 24;
inline constexpr float kRowHeight = 60;
inline constexpr float kTitleRow =
    112;  // the top row of a panel with its margins: title and way out
inline constexpr Vec2 kButton{260, 72};
inline constexpr Vec2 kCloseButton{180, 64};

inline constexpr Color kText{1, 1, 1, 1};                // light text on dark panels and felt
inline constexpr Color kInk{0.06f, 0.06f, 0.1f, 1};      // dark text on light buttons
inline constexpr Color kMuted{0.78f, 0.82f, 0.9f, 1};    // captions, headers
inline constexpr Color kPanel{0.1f, 0.14f, 0.24f, 1};    // panel plate
inline constexpr Color kHeader{0.16f, 0.22f, 0.36f, 1};  // a list's header row
inline constexpr Color kRow{0.13f, 0.18f, 0.3f, 1};      // a list row
inline constexpr Color kDim{0, 0, 0, 0.62f};             // what lies behind a modal panel
inline constexpr Color kChosen{0.2f, 0.72f, 0.32f, 1};   // the chosen tab, seat count, value
inline constexpr Color kPlate{0.93f, 0.94f, 0.96f, 1};   // a light button
}  // namespace look

// A child laid at `at` (from the parent's centre) with `size`.
GameObject& place(GameObject& parent, std::string name, Vec2 at, Vec2 size, bool active = true);

// A label filling its box; light body text, centred, unless said otherwise.
Text& label(GameObject& parent, std::string name, std::string text, Vec2 at, Vec2 size,
            float font_size = look::kBody, Color color = look::kText,
            TextAnchor alignment = TextAnchor::kMiddleCenter);

// A light button with a dark caption (its label is the child "Text").
Button& button(GameObject& parent, std::string name, std::string caption, Vec2 at,
               Vec2 size = look::kButton);

// Marks a choice among its siblings as chosen (the plate of each in `all` is plain, the
// chosen one's look::kChosen).
void mark_chosen(std::span<GameObject* const> all, const GameObject* chosen);

// Marks, every frame, the first of its choices whose `chosen` holds and leaves the others
// plain, so a choice made by a button, by a reply or on an earlier visit reads the same.
//
//   holder.add_component<kit::ChosenMarks>().choices = {
//       {Ref<GameObject>(two), [l] { return l && l->Playernumber == "2"; }}, ...};
class ChosenMarks : public ComponentOf<ChosenMarks> {
 public:
  struct Choice {
    Ref<GameObject> button;
    std::function<bool()> chosen;
  };
  std::vector<Choice> choices;

  // The button of the current choice; null when none is chosen.
  GameObject* chosen() const;

 protected:
  void update() override;
};

// A hidden object over the whole design screen that dims what lies behind it and takes its taps:
// the root of a modal panel or dialogue.
GameObject& dimmer(GameObject& parent, std::string name);
// A panel's plate ("Plate"), `size`, in the panel colour.
GameObject& plate(GameObject& parent, Vec2 size);
// The y of the centre of a panel's top row (its title and way out), from the plate's centre.
float title_row_y(Vec2 plate_size);

struct Panel {
  GameObject* root = nullptr;   // the whole screen: the dimmer that takes the taps behind
  GameObject* plate = nullptr;  // the panel itself
  GameObject* body = nullptr;   // the area under the title row, inside the margins
  Text* title = nullptr;
  Button* close = nullptr;  // null when made without one
};

// A modal panel, hidden until opened (set root active). Its title reads at the top left and its
// Close (which hides the root) at the top right; `body` is the rest, inset by the margin.
Panel panel(GameObject& parent, std::string name, std::string title, Vec2 size,
            bool with_close = true);
// The same shape laid into an existing object (a builder that must keep the object's name and
// components): the object becomes the plate, sized `size`, with the title row and body.
Panel panel_on(GameObject& plate, std::string title, Vec2 size, bool with_close = true);

enum Align { kLeft, kCenter, kRight };

struct Column {
  std::string name;     // the cell's object name
  std::string caption;  // the header's text
  float width = 200;
  Align align = kLeft;  // money and counts: kRight
};

// The sum of the columns' widths.
float width_of(std::span<const Column> columns);
// The centre of column `k` from the middle of a row of `columns`.
float column_centre(std::span<const Column> columns, std::size_t k);
// Where a cell's text sits for its column's alignment.
TextAnchor anchor_of(Align align);

// A header row naming the columns, `width` wide (the sum of the columns when 0), at `at`.
GameObject& header_row(GameObject& parent, std::span<const Column> columns, Vec2 at,
                       float width = 0);
// A row with one label per column at the header's places (cell "Name" is a label object), for
// a list to clone; inactive when `active` is false.
GameObject& row(GameObject& parent, std::string name, std::span<const Column> columns,
                float width = 0, bool active = false);

// Lays the items side by side, equally spaced, centred on `centre`, each `size`, `gap` apart.
void lay_row(std::span<GameObject* const> items, Vec2 centre, Vec2 size, float gap);
// The same, one under the other from the top.
void lay_column(std::span<GameObject* const> items, Vec2 centre, Vec2 size, float gap);

}  // namespace engine::kit
