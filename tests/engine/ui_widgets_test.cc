// UI widgets: when a press takes effect, listener lists (clone, scoped, changes during an
// emit), value rules of toggle, slider and input field, scroll list rows and the focus.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_focus.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_scroll_list.h"
#include "engine/ui_slider.h"
#include "engine/ui_toggle.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

class UiTest : public EngineTest {};

// Each row after the first switches off exactly one of the four conditions, so a failing row names
// the condition that was ignored. The return value of the press must agree with whether the
// listener ran.
TEST_F(UiTest, ButtonPressRunsListenersOnlyWhenReachable) {
  struct Case {
    const char* name;
    bool interactable, enabled, self_active, parent_active;
    bool runs;
  };
  const Case cases[] = {
      {"all on", true, true, true, true, true},
      {"not interactable", false, true, true, true, false},
      {"component disabled", true, false, true, true, false},
      {"object inactive", true, true, false, true, false},
      {"parent inactive", true, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a fresh panel and button, so no flag or listener carries over from the case
    // before.
    GameObject& panel = engine.create_object("Panel");
    auto& button = panel.create_child("Button").add_component<Button>();
    int clicks = 0;
    button.on_click().connect([&] { ++clicks; });
    button.set_interactable(c.interactable);
    button.set_enabled(c.enabled);
    button.game_object().set_active(c.self_active);
    panel.set_active(c.parent_active);
    EXPECT_EQ(button.press(), c.runs);
    EXPECT_EQ(clicks, c.runs ? 1 : 0);
    panel.destroy();
  }
}

TEST_F(UiTest, ClonedWidgetsStartWithoutListenersButKeepTheirValues) {
  GameObject& tile = engine.create_object("Tile");
  auto& button = tile.add_component<Button>();
  auto& toggle = tile.add_component<Toggle>();
  int original_clicks = 0;
  button.on_click().connect([&] { ++original_clicks; });
  toggle.on_value_changed().connect([&](bool) { ++original_clicks; });
  // Both values are moved off what a new widget has before the copy is made; otherwise a clone
  // that lost them would look the same as one that kept them.
  button.set_interactable(false);
  toggle.set_is_on_without_notify(true);

  GameObject& copy = engine.instantiate(tile);
  auto* cloned = copy.get_component<Button>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_TRUE(cloned->on_click().empty());
  EXPECT_FALSE(cloned->interactable());
  EXPECT_TRUE(copy.get_component<Toggle>()->is_on());
  EXPECT_TRUE(copy.get_component<Toggle>()->on_value_changed().empty());
  // The clone copied the non-interactable flag. Without lifting it the press would be refused, and
  // a count of zero would prove nothing about the listeners.
  cloned->set_interactable(true);
  cloned->press();
  // This flips the clone from on to off, a real change that would raise the shared counter if the
  // toggle's listener had been copied.
  copy.get_component<Toggle>()->press();
  EXPECT_EQ(original_clicks, 0);
  EXPECT_EQ(button.on_click().size(), 1u);
}

TEST_F(UiTest, ListenersMayChangeTheListWhileItRuns) {
  auto& button = engine.create_object("B").add_component<Button>();
  std::vector<std::string> calls;
  // Declared ahead of the listeners because the first one captures it by reference; the real id is
  // stored only once the second listener is connected, still before the press.
  Signal<>::Id second = 0;
  button.on_click().connect([&] {
    calls.push_back("first");
    button.on_click().disconnect(second);                          // skipped this time
    button.on_click().connect([&] { calls.push_back("added"); });  // next time
  });
  second = button.on_click().connect([&] { calls.push_back("second"); });
  // Sits before the last listener on purpose: the exception has to end up in the log while the
  // emit goes on to the listener after it.
  button.on_click().connect([&] { throw std::runtime_error("boom"); });
  button.on_click().connect([&] { calls.push_back("last"); });
  {
    log::Capture capture;
    button.press();
    EXPECT_TRUE(capture.contains("boom"));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  calls.clear();
  // This also drops the listener that was added during the first press, so the second press
  // records nothing.
  button.on_click().clear();
  button.press();
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiTest, ScopedConnectionDisconnectsAndOutlivesItsWidget) {
  GameObject& obj = engine.create_object("B");
  auto& button = obj.add_component<Button>();
  int clicks = 0;
  {
    // The connection lives only as long as this block. The press inside counts once, the one after
    // it finds no listener, and the total stays 1.
    ScopedConnection link = button.on_click().connect_scoped([&] { ++clicks; });
    button.press();
  }
  button.press();
  EXPECT_EQ(clicks, 1);

  ScopedConnection late = button.on_click().connect_scoped([&] { ++clicks; });
  obj.destroy();
  engine.frame(1.0 / 60);  // the button is freed
  late.reset();            // must not touch the freed list
  SUCCEED();
}

// The first true comes from the direct set. The silent set then turns the toggle off, so the press
// flips it on and gives the second true; had the silent set done nothing, the press would have
// reported false. The refused press leaves the value on.
TEST_F(UiTest, ToggleNotifiesOnlyOnChangeAndPressFlips) {
  auto& toggle = engine.create_object("T").add_component<Toggle>();
  std::vector<bool> seen;
  toggle.on_value_changed().connect([&](bool on) { seen.push_back(on); });
  toggle.set_is_on(false);  // no change
  toggle.set_is_on(true);
  toggle.set_is_on_without_notify(false);
  EXPECT_TRUE(toggle.press());
  toggle.set_interactable(false);
  EXPECT_FALSE(toggle.press());
  EXPECT_TRUE(toggle.is_on());
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(UiTest, SliderClampsEveryValueAndReclampsWhenABoundMoves) {
  auto& slider = engine.create_object("S").add_component<Slider>();
  std::vector<float> seen;
  slider.on_value_changed().connect([&](float v) { seen.push_back(v); });
  struct Step {
    const char* what;
    float min, max, set, expected;
  };
  // The steps share one slider, so each starts from the range and value the last one left. In the
  // final step the minimum becomes 10 while the maximum is still 1, so only the value after all
  // three setters is checked.
  const Step steps[] = {
      {"inside", 0, 1, 0.25f, 0.25f},
      {"above", 0, 1, 7, 1},
      {"below", 0, 1, -3, 0},
      {"new range", 10, 20, 15, 15},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    slider.set_min_value(s.min);
    slider.set_max_value(s.max);
    slider.set_value(s.set);
    EXPECT_FLOAT_EQ(slider.value(), s.expected);
  }
  // Forgets the notifications of the steps above, so that the list holds just what the moved bound
  // causes: 15 is pulled down to 12 and reported once.
  seen.clear();
  slider.set_max_value(12);  // the value follows the bound and notifies
  EXPECT_FLOAT_EQ(slider.value(), 12);
  slider.set_value(12);  // unchanged: silent
  // NaN compares unequal to everything, so a plain check for a changed value would let it in. It
  // must leave 12 in place and notify nobody.
  slider.set_value(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.value(), 12);
  EXPECT_EQ(seen, (std::vector<float>{12}));
}

TEST_F(UiTest, InputFieldLimitCountsCharactersNotBytes) {
  auto& field = engine.create_object("Mobile").add_component<InputField>();
  struct Case {
    int limit;
    std::string set, kept;
  };
  // A limit of 0 means no limit. The fourth row holds four characters of three bytes each, and a
  // limit of 3 keeps nine bytes; the last keeps one single-byte and one two-byte character, three
  // bytes for a limit of 2.
  const Case cases[] = {
      {0, "no limit at all", "no limit at all"},
      {10, "98765432101", "9876543210"},
      {10, "12345", "12345"},
      {3, "\xe2\x82\xb9\xe2\x82\xb9\xe2\x82\xb9\xe2\x82\xb9",
       "\xe2\x82\xb9\xe2\x82\xb9\xe2\x82\xb9"},
      {2, "a\xc3\xa9z", "a\xc3\xa9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    field.set_character_limit(c.limit);
    field.set_text(c.set);
    EXPECT_EQ(field.text(), c.kept);
  }
  // The limit of 2 from the last case has to go first, or the new text would be cut to "ab" on
  // entry.
  field.set_character_limit(0);
  field.set_text("abcdef");
  field.set_character_limit(4);  // a lower limit cuts what is there
  EXPECT_EQ(field.text(), "abcd");
}

TEST_F(UiTest, InputFieldListenersMaskingAndSubmit) {
  auto& field = engine.create_object("Password").add_component<InputField>();
  std::vector<std::string> changes, ends;
  field.on_value_changed().connect([&](std::string t) { changes.push_back(t); });
  field.on_end_edit().connect([&](std::string t) { ends.push_back(t); });
  field.set_content_type(ContentType::kPassword);
  field.set_text("p\xc3\xa4ss");
  field.set_text("p\xc3\xa4ss");  // same text: silent
  // Leaves no entry among the changes, yet it replaces the text, so it is what the mask counts and
  // what the submit hands to the end-edit listener.
  field.set_text_without_notify("secret");
  // The mask shows one star per character and affects only what is shown: back on the standard
  // type, the same text is readable again.
  EXPECT_EQ(field.shown_text(), "******");
  field.set_content_type(ContentType::kStandard);
  EXPECT_EQ(field.shown_text(), "secret");
  EXPECT_TRUE(field.submit());
  field.set_interactable(false);
  EXPECT_FALSE(field.submit());
  EXPECT_EQ(changes, (std::vector<std::string>{"p\xc3\xa4ss"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"secret"}));
}

TEST_F(UiTest, OnlyTheSelectedFieldTakesTypedTextBackspaceAndReturn) {
  auto& mobile = engine.create_object("Mobile").add_component<InputField>();
  auto& password = engine.create_object("Password").add_component<InputField>();
  mobile.set_character_limit(10);
  std::vector<std::string> ends;
  mobile.on_end_edit().connect([&](std::string t) { ends.push_back(t); });
  auto& in = engine.input();

  in.queue_text("12345");  // nothing selected: nobody takes it
  run_frames(1);
  EXPECT_EQ(mobile.text(), "");

  mobile.select();
  in.queue_text("98765");
  // Five plus six characters make eleven, so the final "1" is dropped.
  in.queue_text("432101");  // two events in one frame, cut at the limit
  run_frames(1);
  EXPECT_EQ(mobile.text(), "9876543210");
  EXPECT_EQ(password.text(), "");

  mobile.set_text("a\xc3\xa9");
  // The field is still selected from above, so the key reaches it; the last character takes two
  // bytes, and both must go.
  in.queue_key_down(Key::kBackspace);  // a whole character goes, not half of it
  in.queue_key_up(Key::kBackspace);
  run_frames(1);
  EXPECT_EQ(mobile.text(), "a");
  in.queue_key_down(Key::kReturn);
  in.queue_key_up(Key::kReturn);
  run_frames(1);
  EXPECT_EQ(ends, (std::vector<std::string>{"a"}));

  // Selecting the second field takes the focus from the first, so the typed text may land in
  // neither: one is not interactable, the other no longer selected.
  password.select();
  password.set_interactable(false);  // a field the player cannot reach takes nothing
  in.queue_text("pw");
  run_frames(1);
  EXPECT_EQ(password.text(), "");
  EXPECT_EQ(mobile.text(), "a");
}

TEST_F(UiTest, ScrollListRowsAreClonesUnderTheContentAndClearAtOnce) {
  GameObject& list_obj = engine.create_object("Statement");
  GameObject& content = list_obj.create_child("Content");
  GameObject& templ = engine.create_object("Row");
  templ.add_component<Text>().set_text("template");
  templ.set_active(false);
  auto& list = list_obj.add_component<ScrollList>();
  // Until a content object is set, the list uses its own object for the rows.
  EXPECT_EQ(&list.content(), &list_obj);
  list.set_content(&content);

  for (int i = 0; i < 3; ++i) {
    GameObject& row = list.add_row(templ);
    row.get_component<Text>()->set_text("row " + std::to_string(i));
    // A clone takes over the template's inactive flag, so each row has to be switched on by
    // whoever adds it.
    row.set_active(true);
  }
  ASSERT_EQ(list.row_count(), 3u);
  EXPECT_EQ(list.row(2)->get_component<Text>()->text(), "row 2");
  EXPECT_EQ(list.row(2)->parent(), &content);

  // The count drops at once, but the old row objects may stay under the content until the frame;
  // that is why its children are counted only after one.
  list.clear_rows();
  EXPECT_EQ(list.row_count(), 0u);
  list.add_row(templ);  // a new row in the same frame counts; the old ones do not
  EXPECT_EQ(list.row_count(), 1u);
  EXPECT_FALSE(list.row(0)->active_self());  // the template's flag
  engine.frame(1.0 / 60);
  EXPECT_EQ(content.child_count(), 1u);
}

TEST_F(UiTest, ClonedScrollListPointsAtItsOwnContent) {
  GameObject& list_obj = engine.create_object("List");
  GameObject& content = list_obj.create_child("Content");
  list_obj.add_component<ScrollList>().set_content(&content);
  GameObject& copy = engine.instantiate(list_obj);
  auto* cloned = copy.get_component<ScrollList>();
  // The copy must refer to the child inside itself. Still pointing at the original's content, it
  // would add its rows to the wrong list.
  EXPECT_EQ(&cloned->content(), copy.find_child("Content"));
}

TEST_F(UiTest, FocusIsEngineWideAndReadsNoneOnceTheObjectIsGone) {
  auto& first = engine.create_object("Mobile").add_component<InputField>();
  auto& second = engine.create_object("Password").add_component<InputField>();
  // One focus is shared by the whole engine, so selecting a field deselects the other without the
  // two knowing each other.
  auto& focus = engine.shared<UiFocus>();
  EXPECT_EQ(focus.selected(), nullptr);
  first.select();
  EXPECT_TRUE(first.is_selected());
  second.select();
  EXPECT_FALSE(first.is_selected());
  EXPECT_EQ(focus.selected(), &second.game_object());
  second.game_object().destroy();
  engine.frame(1.0 / 60);
  EXPECT_EQ(focus.selected(), nullptr);
  // Selects again first, so that the deselect has something to undo.
  first.select();
  focus.deselect();
  EXPECT_EQ(focus.selected(), nullptr);
}

}  // namespace
}  // namespace engine
