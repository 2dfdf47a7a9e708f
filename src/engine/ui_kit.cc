/*
 * Builds screen pieces by composing a few helpers: place() makes each child object, label() and
 * button() add components to it, and panels and rows are assembled from those. Everything is
 * computed from the parent's centre with y up, using the sizes in `look`. The objects belong to
 * the tree, and the returned references and Panel pointers merely refer to them. ChosenMarks is
 * the one part that works every frame, recolouring button plates.
 */
#include "engine/ui_kit.h"

#include <numeric>

#include "engine/ui_layout.h"

namespace engine::kit {

namespace {

// One label per column, each in its column's box, with a margin inside it.
void cells(GameObject& row, std::span<const Column> columns, float width, bool header) {
  // Runs from the row's left edge. Columns of 320 and 220 in a row 540 wide start at -270, so the
  // label centres fall at -110 and 160 and the labels are 296 and 196 wide.
  float x = -width / 2;
  for (const Column& c : columns) {
    const float inner = c.width - look::kMargin;
    label(row, c.name, header ? c.caption : std::string(), {x + c.width / 2, 0},
          {inner, look::kRowHeight - 8}, look::kBody, header ? look::kMuted : look::kText,
          anchor_of(c.align));
    x += c.width;
  }
}

}  // namespace

float width_of(std::span<const Column> columns) {
  // The 0.0f makes the running sum a float; a plain 0 would truncate it to an int after each
  // column.
  return std::accumulate(columns.begin(), columns.end(), 0.0f,
                         [](float sum, const Column& c) { return sum + c.width; });
}

// For columns of 320 and 220, k = 1 gives -270 + 320 + 110 = 160, the same place cells() uses when
// the row is as wide as its columns. A `k` past the end gives the right edge, 270.
float column_centre(std::span<const Column> columns, std::size_t k) {
  float x = -width_of(columns) / 2;
  for (std::size_t i = 0; i < k && i < columns.size(); ++i) x += columns[i].width;
  return x + (k < columns.size() ? columns[k].width / 2 : 0);
}

TextAnchor anchor_of(Align a) {
  return a == kLeft    ? TextAnchor::kMiddleLeft
         : a == kRight ? TextAnchor::kMiddleRight
                       : TextAnchor::kMiddleCenter;
}

GameObject& place(GameObject& parent, std::string name, Vec2 at, Vec2 size, bool active) {
  GameObject& obj = parent.create_child(std::move(name));
  obj.set_anchored_position(at);
  obj.set_size(size);
  // Switched off before the caller adds components to it.
  if (!active) obj.set_active(false);
  return obj;
}

Text& label(GameObject& parent, std::string name, std::string text, Vec2 at, Vec2 size,
            float font_size, Color color, TextAnchor alignment) {
  Text& t = place(parent, std::move(name), at, size).add_component<Text>();
  t.set_text(std::move(text));
  t.set_font_size(font_size);
  t.set_color(color);
  t.set_alignment(alignment);
  return t;
}

Button& button(GameObject& parent, std::string name, std::string caption, Vec2 at, Vec2 size) {
  GameObject& obj = place(parent, std::move(name), at, size);
  // This image is the plate that mark_chosen() recolours, so a button that takes part in a choice
  // needs it on the same object.
  obj.add_component<Image>().set_color(look::kPlate);
  Button& b = obj.add_component<Button>();
  label(obj, "Text", std::move(caption), {0, 0}, {size.x - 16, size.y - 8}, look::kBody,
        look::kInk);
  return b;
}

// Null entries are skipped, and a null `chosen` turns every plate plain.
void mark_chosen(std::span<GameObject* const> all, const GameObject* chosen) {
  for (GameObject* o : all) {
    if (!o) continue;
    if (auto* image = o->get_component<Image>())
      image->set_color(o == chosen ? look::kChosen : look::kPlate);
  }
}

GameObject* ChosenMarks::chosen() const {
  // The first match wins if several conditions hold. A destroyed button or an empty condition is
  // passed over.
  for (const Choice& c : choices)
    if (c.button && c.chosen && c.chosen()) return c.button.get();
  return nullptr;
}

// Repaints each listed plate every frame, so a colour set on one of them elsewhere does not last.
// Destroyed buttons enter the list as null, which mark_chosen() accepts.
void ChosenMarks::update() {
  std::vector<GameObject*> all;
  for (const Choice& c : choices) all.push_back(c.button.get());
  mark_chosen(all, chosen());
}

GameObject& dimmer(GameObject& parent, std::string name) {
  // Hidden before its components come, so that none wakes before it opens.
  GameObject& o = place(parent, std::move(name), {0, 0},
                        {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)},
                        false);
  // The image makes the object a press target over the whole screen, so what is drawn below it is
  // not reached.
  o.add_component<Image>().set_color(look::kDim);
  return o;
}

GameObject& plate(GameObject& parent, Vec2 size) {
  GameObject& o = place(parent, "Plate", {0, 0}, size);
  o.add_component<Image>().set_color(look::kPanel);
  return o;
}

// For a plate 900 high: 450 - 24 - 32 = 394.
float title_row_y(Vec2 plate_size) {
  return plate_size.y / 2 - look::kMargin - look::kCloseButton.y / 2;
}

// Leaves `root` null and connects nothing to Close; panel() adds both, and a direct caller has to
// hide the object itself. Title, Close and Body are created anew on each call, so call it once per
// plate.
Panel panel_on(GameObject& plate, std::string title, Vec2 size, bool with_close) {
  Panel p;
  p.plate = &plate;
  plate.set_size(size);
  if (!plate.get_component<Image>()) plate.add_component<Image>();
  plate.get_component<Image>()->set_color(look::kPanel);
  // The title row: the margin above it, the title and Close as tall as a button.
  const float row_height = look::kCloseButton.y;
  const float top = title_row_y(size);
  const float inner = size.x - 2 * look::kMargin;
  // On a plate 1500 wide, `inner` is 1452 and the title gets 1452 - 180 - 24 = 1248. It ends at x
  // = 522 and Close begins at 546, one margin further on.
  const float title_width = with_close ? inner - look::kCloseButton.x - look::kMargin : inner;
  p.title =
      &label(plate, "Title", std::move(title), {-size.x / 2 + look::kMargin + title_width / 2, top},
             {title_width, row_height}, look::kTitle, look::kText, TextAnchor::kMiddleLeft);
  if (with_close) {
    p.close =
        &button(plate, "Close", "Close",
                {size.x / 2 - look::kMargin - look::kCloseButton.x / 2, top}, look::kCloseButton);
  }
  // Two margins, one above the title row and one below it. A plate 900 high gives a body from 338
  // down to -426, so 764 high and centred at -44.
  const float body_top = size.y / 2 - 2 * look::kMargin - row_height;
  const float body_bottom = -size.y / 2 + look::kMargin;
  p.body =
      &place(plate, "Body", {0, (body_top + body_bottom) / 2}, {inner, body_top - body_bottom});
  return p;
}

Panel panel(GameObject& parent, std::string name, std::string title, Vec2 size, bool with_close) {
  GameObject& root = dimmer(parent, std::move(name));
  Panel p = panel_on(plate(root, size), std::move(title), size, with_close);
  p.root = &root;
  if (p.close)
    p.close->on_click().connect([r = Ref<GameObject>(root)] {
      if (r) r->set_active(false);
    });
  return p;
}

GameObject& header_row(GameObject& parent, std::span<const Column> columns, Vec2 at, float width) {
  if (width <= 0) width = width_of(columns);
  GameObject& row = place(parent, "HeaderRow", at, {width, look::kRowHeight});
  row.add_component<Image>().set_color(look::kHeader);
  cells(row, columns, width, true);
  return row;
}

GameObject& row(GameObject& parent, std::string name, std::span<const Column> columns, float width,
                bool active) {
  if (width <= 0) width = width_of(columns);
  // By default the row is inactive before its image and labels are added; a clone made from it as
  // a template has to be activated to show.
  GameObject& r = place(parent, std::move(name), {0, 0}, {width, look::kRowHeight}, active);
  r.add_component<Image>().set_color(look::kRow);
  cells(r, columns, width, false);
  return r;
}

void lay_row(std::span<GameObject* const> items, Vec2 centre, Vec2 size, float gap) {
  const float step = size.x + gap;
  // Three items 260 wide with a gap of 20 have a step of 280 and land at -280, 0 and 280 around
  // the centre. The count becomes a float before 1 is taken off, as an unsigned 0 would wrap
  // round.
  float x = centre.x - step * (static_cast<float>(items.size()) - 1) / 2;
  for (GameObject* o : items) {
    if (o) {
      o->set_anchored_position({x, centre.y});
      o->set_size(size);
    }
    // Advances for a null item too, which leaves its slot empty.
    x += step;
  }
}

void lay_column(std::span<GameObject* const> items, Vec2 centre, Vec2 size, float gap) {
  const float step = size.y + gap;
  // y points up, so the first item gets the highest place and the loop steps down: three items 72
  // high with a gap of 8 land at 80, 0 and -80.
  float y = centre.y + step * (static_cast<float>(items.size()) - 1) / 2;
  for (GameObject* o : items) {
    if (o) {
      o->set_anchored_position({centre.x, y});
      o->set_size(size);
    }
    y -= step;
  }
}

}  // namespace engine::kit
