// The frame check on small scenes drawn off-screen at the design size: each kind of finding is
// found, with its figures, in a scene made to show it, and a plain readable screen gives none.
// Also: the window's fonts stay few however many window sizes it is drawn at.

#include <gtest/gtest.h>

#include <SDL.h>

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "support/engine_fixture.h"
#include "window/frame_check.h"
#include "window/offscreen.h"

namespace {

using window::Finding;
using window::FindingKind;

// Fixture for the scene tests: the helpers hang objects under one canvas, check() draws them and
// returns the findings, and of() picks out one kind. Creation order matters, since siblings made
// later are drawn over earlier ones, and the tests about covering and overlap depend on it.
class FrameCheck : public testing_support::EngineTest {
 protected:
  // Sizes and positions are in design pixels. The position is that of the object's centre measured
  // from its parent's centre, with y pointing up, so {0, -220} lies below the middle. Without a
  // parent the object goes directly under the canvas, which gives it a path such as
  // "Canvas/Clock".
  engine::GameObject& widget(const std::string& name, engine::Vec2 size, engine::Vec2 at,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& o = (parent ? *parent : canvas).create_child(name);
    o.set_size(size);
    o.set_anchored_position(at);
    return o;
  }
  engine::GameObject& panel(const std::string& name, engine::Vec2 size, engine::Vec2 at,
                            engine::Color color, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = widget(name, size, at, parent);
    o.add_component<engine::Image>().set_color(color);
    return o;
  }
  engine::Text& label(const std::string& name, const std::string& text, float px,
                      engine::Vec2 size, engine::Vec2 at, engine::GameObject* parent = nullptr,
                      engine::Color color = {1, 1, 1, 1}) {
    auto& t = widget(name, size, at, parent).add_component<engine::Text>();
    t.set_text(text);
    t.set_font_size(px);
    t.set_color(color);
    return t;
  }
  // The plate is light yellow and the caption nearly black at 32 px, so a button made here adds no
  // contrast or small-text finding of its own. The caption's box is as large as the button, so a
  // short caption fits.
  engine::GameObject& button(const std::string& name, const std::string& caption,
                             engine::Vec2 size, engine::Vec2 at,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& b = panel(name, size, at, {0.95f, 0.85f, 0.3f, 1}, parent);
    b.add_component<engine::Button>();
    label("Text", caption, 32, size, {0, 0}, &b, {0.08f, 0.08f, 0.1f, 1});
    return b;
  }

  // The draw has to come first: check_frame takes both the renderer that drew the scene and the
  // picture it produced, and the two must belong to the same frame. "Test" is the screen name that
  // to_string puts in front of each finding.
  std::vector<Finding> check() {
    const engine::Texture shot = screen.draw(engine);
    return window::check_frame(*screen.scene_renderer(), shot, "Test");
  }
  // Keeps the findings in the order check_frame gave them, which tests rely on when they read
  // results by index.
  static std::vector<Finding> of(const std::vector<Finding>& all, FindingKind kind) {
    std::vector<Finding> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [kind](const Finding& f) { return f.kind == kind; });
    return out;
  }
  // Failure text for the assertions, so that a wrong count shows which findings were there.
  static std::string listed(const std::vector<Finding>& all) {
    std::string s;
    for (const Finding& f : all) s += "\n  " + window::to_string(f);
    return s;
  }

  // A reference member has to be bound at construction, so the lambda creates the object and adds
  // its Canvas in one go. It uses the engine of the base class, which is already constructed when
  // this initialiser runs.
  engine::GameObject& canvas = [this]() -> engine::GameObject& {
    engine::GameObject& c = engine.create_object("Canvas");
    c.add_component<engine::Canvas>();
    return c;
  }();
  // At this size one window pixel is one design pixel, so figures in the tests can be worked out
  // straight from the layout numbers.
  window::Offscreen screen{1920, 1080};
};

TEST_F(FrameCheck, APlainReadableScreenHasNoFindings) {
  engine::GameObject& p = panel("Panel", {1000, 600}, {0, 0}, {0.1f, 0.14f, 0.22f, 1});
  label("Title", "Add Cash", 48, {600, 70}, {0, 220}, &p);
  label("Body", "Choose an amount to add to your balance.", 30, {900, 60}, {0, 100}, &p);
  button("OkButton", "Add", {300, 100}, {-200, -180}, &p);
  button("CloseButton", "Close", {300, 100}, {200, -180}, &p);
  auto& field = widget("Amount", {500, 80}, {0, -20}, &p).add_component<engine::InputField>();
  field.set_text("500");
  // The whole list is checked, not one kind, so a false finding of whatever kind fails here.
  // Layout changes above must keep the elements apart: the buttons span x -350 to -50 and 50 to
  // 350, and the field ends at y -60, above their top at -130.
  const std::vector<Finding> all = check();
  EXPECT_TRUE(all.empty()) << listed(all);
}

TEST_F(FrameCheck, SmallTextIsFoundWithItsDesignSize) {
  label("Clock", "15", 18, {200, 60}, {0, 0});
  // At 40 px this is over the limit of 24, so only the clock may be reported.
  label("Heading", "Lobby", 40, {300, 60}, {0, 200});
  const auto small = of(check(), FindingKind::kSmallText);
  ASSERT_EQ(small.size(), 1u) << listed(small);
  EXPECT_EQ(small[0].path, "Canvas/Clock");
  EXPECT_EQ(small[0].figures, "18.0 design px < 24");
  EXPECT_EQ(window::to_string(small[0]), "Test: Canvas/Clock: small text: 18.0 design px < 24");
}

TEST_F(FrameCheck, TextThatDoesNotFitItsBoxIsFound) {
  // Wrapped onto more lines than the box is tall; taller than its box; a caption the renderer
  // had to shrink to fit its button.
  label("Message", "Please wait for your chaal to begin", 32, {240, 44}, {0, 300});
  label("Heading", "Table over", 48, {400, 24}, {0, 0});
  // No Text child is added, so the caption measured here is one the renderer supplies for the
  // button itself.
  engine::GameObject& b = widget("DeclareBackAndForthButton", {180, 90}, {0, -300});
  b.add_component<engine::Button>();
  // A field's text longer than the field is cut at its right edge.
  widget("Email", {300, 80}, {0, -420}).add_component<engine::InputField>().set_text(
      "someone.with.a.long.name@example.com");
  const auto all = check();
  const auto cut = of(all, FindingKind::kTextDoesNotFit);
  // Asserted before the indexing below, which expects the findings in the order the objects were
  // created.
  ASSERT_EQ(cut.size(), 4u) << listed(all);
  EXPECT_EQ(cut[0].path, "Canvas/Message");
  EXPECT_NE(cut[0].figures.find("lines in a 240 x 44 box"), std::string::npos) << cut[0].figures;
  EXPECT_NE(cut[0].figures.find("past the bottom edge"), std::string::npos) << cut[0].figures;
  EXPECT_EQ(cut[1].path, "Canvas/Heading");
  EXPECT_NE(cut[1].figures.find("in a 400 x 24 box"), std::string::npos) << cut[1].figures;
  EXPECT_NE(cut[1].figures.find("past the top edge"), std::string::npos) << cut[1].figures;
  // A single line that is too tall must not be described as a wrapping problem.
  EXPECT_EQ(cut[1].figures.find("lines"), std::string::npos) << cut[1].figures;
  EXPECT_EQ(cut[2].path, "Canvas/DeclareBackAndForthButton");
  EXPECT_NE(cut[2].figures.find("shrunk from 30.6 to"), std::string::npos) << cut[2].figures;
  EXPECT_NE(cut[2].figures.find("to fit 180 design px"), std::string::npos) << cut[2].figures;
  EXPECT_EQ(cut[3].path, "Canvas/Email");
  EXPECT_NE(cut[3].figures.find("past the right edge"), std::string::npos) << cut[3].figures;
  EXPECT_EQ(cut[3].figures.find("left"), std::string::npos) << cut[3].figures;
}

TEST_F(FrameCheck, TwoTextsOverEachOtherAreFound) {
  label("Name", "Player 1", 32, {300, 50}, {0, 0});
  label("Points", "80", 32, {300, 50}, {10, 10});
  label("Apart", "Round 2", 32, {300, 50}, {0, 200});
  // A pop-up's plate drawn over a text hides it: its own text lies over nothing a player reads.
  label("Status", "Waiting for players", 32, {500, 50}, {0, -300});
  engine::GameObject& popup = panel("Popup", {700, 120}, {0, -300}, {0.1f, 0.14f, 0.22f, 1});
  label("Message", "Invalid move", 32, {600, 50}, {0, 0}, &popup);
  // Name covers y -25 to 25 and Points -15 to 35, so they collide, while Apart starts at y 175.
  // The pair is reported once, under the text drawn later, with the earlier one as the other.
  const auto overlaps = of(check(), FindingKind::kTextsOverlap);
  ASSERT_EQ(overlaps.size(), 1u) << listed(overlaps);
  EXPECT_EQ(overlaps[0].path, "Canvas/Points");
  EXPECT_EQ(overlaps[0].other, "Canvas/Name");
  EXPECT_NE(overlaps[0].figures.find("design px over the other text"), std::string::npos);
}

TEST_F(FrameCheck, AnElementPartlyOffTheScreenIsFound) {
  panel("Backdrop", {2200, 1300}, {0, 0}, {0.1f, 0.1f, 0.1f, 1});  // larger than the screen
  panel("Banner", {400, 100}, {900, 0}, {0.2f, 0.3f, 0.5f, 1});    // right edge at 2060
  panel("Gone", {100, 100}, {2000, 0}, {0.2f, 0.3f, 0.5f, 1});       // wholly off: not seen
  const auto all = check();
  const auto off = of(all, FindingKind::kOffScreen);
  ASSERT_EQ(off.size(), 1u) << listed(all);
  EXPECT_EQ(off[0].path, "Canvas/Banner");
  // The banner's right edge is 900 + 200 = 1100 from the centre and the screen ends at 960, which
  // leaves 140 outside.
  EXPECT_EQ(off[0].figures, "140 design px past the right edge");
}

TEST_F(FrameCheck, AChildOutsideItsPanelIsFound) {
  engine::GameObject& p = panel("ResultPanel", {600, 400}, {0, 0}, {0.1f, 0.14f, 0.22f, 1});
  panel("Row", {500, 60}, {0, -220}, {0.2f, 0.25f, 0.35f, 1}, &p);  // bottom at -250 of -200
  // Its top is at 150 + 35 = 185, inside the panel's edge at 200, so only the row may be reported.
  label("Title", "Result", 48, {400, 70}, {0, 150}, &p);
  const auto all = check();
  const auto outside = of(all, FindingKind::kOutsidePanel);
  ASSERT_EQ(outside.size(), 1u) << listed(all);
  EXPECT_EQ(outside[0].path, "Canvas/ResultPanel/Row");
  EXPECT_EQ(outside[0].other, "Canvas/ResultPanel");
  EXPECT_EQ(outside[0].figures, "50 design px past the bottom edge");
}

TEST_F(FrameCheck, LowContrastIsMeasuredAgainstThePixelsUnderTheText) {
  // Grey #808080 on #FAFAFA is 3.78 : 1: enough from 40 px, too little below.
  struct Case {
    float px;
    engine::Color color;
    bool found;
  };
  const engine::Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
  // The first two cases differ only in size, which shows that the limit depends on it; the third
  // keeps the small size and changes the colour, so size alone is not what gets reported.
  const Case cases[] = {{32, grey, true}, {48, grey, false}, {32, {0, 0, 0, 1}, false}};
  // 0.98 x 255 is 249.9, which rounds to 250, the FA in the expected figures.
  engine::GameObject& p = panel("Plate", {800, 300}, {0, 0}, {0.98f, 0.98f, 0.98f, 1});
  engine::Text& text = label("Label", "Sequence", 32, {700, 100}, {0, 0}, &p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.px);
    text.set_font_size(c.px);
    text.set_color(c.color);
    const auto low = of(check(), FindingKind::kLowContrast);
    ASSERT_EQ(low.size(), c.found ? 1u : 0u) << listed(low);
    if (c.found) {
      EXPECT_EQ(low[0].path, "Canvas/Plate/Label");
      EXPECT_EQ(low[0].figures, "3.78 : 1 < 4.5 (text #808080 on #FAFAFA)");
    }
  }
  // The same text on the dark backdrop, without the plate, reads.
  p.get_component<engine::Image>()->set_enabled(false);
  text.set_font_size(32);
  // White replaces the black left by the last case, which would not stand out on a dark ground.
  text.set_color({1, 1, 1, 1});
  EXPECT_TRUE(of(check(), FindingKind::kLowContrast).empty());
}

TEST_F(FrameCheck, AButtonUnderSomethingDrawnLaterIsFound) {
  engine::GameObject& drop = button("DropButton", "Drop", {300, 100}, {0, 0});
  // The button spans y -50 to 50 and the banner 10 to 110 at the same width, so 40 of its 100 rows
  // are covered.
  engine::GameObject& cover = panel("Banner", {300, 100}, {0, 60}, {0.3f, 0.1f, 0.1f, 1});
  const auto all = check();
  const auto covered = of(all, FindingKind::kButtonCovered);
  ASSERT_EQ(covered.size(), 1u) << listed(all);
  EXPECT_EQ(covered[0].path, "Canvas/DropButton");
  EXPECT_EQ(covered[0].other, "Canvas/Banner");
  EXPECT_EQ(covered[0].figures, "40 % of it under an element drawn later (from 25 %)");
  // See-through over it, under a quarter of it, or a button that cannot be pressed: none.
  struct Case {
    const char* what;
    engine::Color color;
    float y;
    bool interactable;
  };
  // Each case departs from the reported setup in one respect. At y 80 the banner starts at 30 and
  // covers 20 rows, or 20 %, below the 25 % limit.
  for (const Case& c : {Case{"see-through", {0.3f, 0.1f, 0.1f, 0.5f}, 60, true},
                        Case{"a fifth", {0.3f, 0.1f, 0.1f, 1}, 80, true},
                        Case{"not pressable", {0.3f, 0.1f, 0.1f, 1}, 60, false}}) {
    SCOPED_TRACE(c.what);
    // All three properties are set on every pass, so nothing carries over from the case before.
    cover.get_component<engine::Image>()->set_color(c.color);
    cover.set_anchored_position({0, c.y});
    drop.get_component<engine::Button>()->set_interactable(c.interactable);
    EXPECT_TRUE(of(check(), FindingKind::kButtonCovered).empty());
  }
}

TEST_F(FrameCheck, AnElementNobodyLaidOutIsFound) {
  engine::GameObject& p = panel("PointsTable", {1400, 700}, {0, 0}, {0.1f, 0.14f, 0.22f, 1});
  // Made with create_child instead of the helpers, because those set a size and a position, and
  // this finding needs both left at their defaults.
  p.create_child("Header").add_component<engine::Image>().set_color({0.2f, 0.2f, 0.3f, 1});
  auto& title = p.create_child("Title").add_component<engine::Text>();
  title.set_text("Points");
  title.set_font_size(48);
  title.set_color({1, 1, 1, 1});
  const auto all = check();
  const auto unplaced = of(all, FindingKind::kNotLaidOut);
  ASSERT_EQ(unplaced.size(), 2u) << listed(all);
  EXPECT_EQ(unplaced[0].path, "Canvas/PointsTable/Header");
  EXPECT_EQ(unplaced[0].figures, "still 100 x 100 design px at its parent's centre, as made");
  EXPECT_EQ(unplaced[1].path, "Canvas/PointsTable/Title");
}

TEST_F(FrameCheck, WhatADimmingVeilIsDrawnOverIsNotJudged) {
  label("Clock", "15", 18, {200, 60}, {0, 0});
  // A picture over the whole screen that is see-through but for its rim is no veil.
  auto rim = std::make_shared<engine::Texture>(engine::Texture::filled(64, 36, 0, 0, 0, 0));
  // Sets the alpha byte of the first pixel row only, so 64 of the 2304 pixels are opaque and the
  // rest stay clear. The image's own colour is fully opaque, so a check that looked at the colour
  // alone would take this picture for a veil.
  for (int x = 0; x < 64; ++x) rim->pixels[static_cast<std::size_t>(x) * 4 + 3] = 255;
  auto* frame = panel("Frame", {1920, 1080}, {0, 0}, {1, 1, 1, 1})
                    .get_component<engine::Image>();
  frame->set_sprite(engine::Sprite::whole(rim, {0.5f, 0.5f}, "rim"));
  // The clock must still be found under the frame; otherwise its absence after the veil is added
  // would prove nothing.
  ASSERT_EQ(of(check(), FindingKind::kSmallText).size(), 1u);
  // Drawn after the clock and before the dialog, so it separates what is no longer judged from
  // what still is.
  panel("Dim", {1920, 1080}, {0, 0}, {0, 0, 0, 0.6f});
  engine::GameObject& dialog = panel("Dialog", {800, 400}, {0, 0}, {0.1f, 0.14f, 0.22f, 1});
  label("Question", "Are you sure?", 18, {700, 80}, {0, 80}, &dialog);
  const auto small = of(check(), FindingKind::kSmallText);
  ASSERT_EQ(small.size(), 1u) << listed(small);
  EXPECT_EQ(small[0].path, "Canvas/Dialog/Question");
}

TEST_F(FrameCheck, FiguresAreInDesignPixelsAtEveryWindowSize) {
  label("Clock", "15", 18, {200, 60}, {0, 300});
  panel("Banner", {400, 100}, {900, 0}, {0.2f, 0.3f, 0.5f, 1});
  button("DropButton", "Drop", {300, 100}, {0, -300});
  panel("Badge", {300, 100}, {0, -240}, {0.3f, 0.1f, 0.1f, 1});
  const std::vector<Finding> design = check();
  ASSERT_EQ(design.size(), 3u) << listed(design);
  // The scale here is two thirds: the 18 px clock is drawn at 12 window pixels but must still be
  // reported as 18.0.
  window::Offscreen small(1280, 720);
  const engine::Texture shot = small.draw(engine);
  // This variable shares its name with the namespace. Qualified calls such as window::to_string
  // still compile, because a name before :: is looked up only among namespaces, types and
  // templates.
  const std::vector<Finding> window = window::check_frame(*small.scene_renderer(), shot, "Test");
  // Must stop the test on a mismatch, since the loop reads both lists with one index.
  ASSERT_EQ(window.size(), design.size()) << listed(window);
  for (std::size_t i = 0; i < design.size(); ++i)
    EXPECT_EQ(window::to_string(window[i]), window::to_string(design[i]));
}

// The number of files this process holds open.
int open_files() {
  int n = 0;
  // The count includes the "." and ".." entries and the descriptor opendir itself holds, so only
  // differences between two calls mean something. If the directory cannot be opened the result is
  // 0.
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

TEST_F(FrameCheck, FontsStayFewThroughARunOfWindowSizes) {
  label("Title", "Table", 48, {600, 80}, {0, 200});
  label("Body", "Your turn", 30, {600, 60}, {0, 0});
  engine::GameObject& b = widget("DropButton", {300, 100}, {0, -200});
  b.add_component<engine::Button>();
  // Drawn once before counting, so that files opened by the first draw belong to the baseline.
  screen.draw_only(engine);
  const int before = open_files();
  // A zero would mean that the descriptors could not be listed, and the limits below would then
  // say nothing about fonts.
  ASSERT_GT(before, 0);
  // A window dragged from small to large: every size asks for font sizes of its own.
  for (int w = 640; w <= 1920; w += 16) screen.scene_renderer()->draw(engine, w, w * 9 / 16);
  EXPECT_LE(open_files(), before + 2);
  // Every size there is, twice over: the fonts open at a time stay bounded and still draw.
  window::Fonts fonts;
  // 397 sizes in two weights make 794 fonts a round. The second round asks again for sizes that
  // may have been closed in the meantime, and these must open once more.
  for (int round = 0; round < 2; ++round)
    for (int px = 4; px <= 400; ++px)
      for (bool bold : {false, true}) ASSERT_NE(fonts.get(px, bold), nullptr) << px;
  EXPECT_LE(fonts.open_count(), window::Fonts::kMostOpen);
  EXPECT_NE(window::render_text(fonts, "Drop", 30, false, {255, 255, 255, 255}), nullptr);
  // The local fonts object is still alive here, so the fonts it keeps open count towards this
  // limit too.
  EXPECT_LE(open_files(), before + 2);
}

}  // namespace
