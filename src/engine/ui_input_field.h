#pragma once
// InputField: an editable text with a content type, a character limit and listeners for
// changes and for the end of an edit.
//
//   field.set_character_limit(10);
//   field.set_text("98765432101");   // kept as "9876543210"
//   field.on_end_edit().connect([this](const std::string& text) { check_mobile(text); });
//   field.submit();                  // the player pressed Return
//
// While the field is the selected one (UiFocus) and can_interact(), each frame it takes the
// engine's input: Backspace removes the last character, then the text typed this frame is
// appended (the limit applies and the change listeners run), and Return ends the edit.
//
// The content type decides how the text is shown (password and pin masked) and which keyboard
// a device would offer; text set from code is kept as given, but for the limit. The limit
// counts characters (UTF-8 code points), never cutting one in half; 0 means no limit.

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/signal.h"
#include "engine/ui_selectable.h"

namespace engine {

enum class ContentType {
  kStandard,
  kAutocorrected,
  kIntegerNumber,
  kDecimalNumber,
  kAlphanumeric,
  kName,
  kEmailAddress,
  kPassword,
  kPin,
  kPhoneNumber,
};

class InputField : public ComponentOf<InputField, Selectable> {
 public:
  const std::string& text() const { return text_; }
  // Applies the character limit; the change listeners run when the kept text differs.
  void set_text(std::string text);
  void set_text_without_notify(std::string text);

  ContentType content_type() const { return content_type_; }
  void set_content_type(ContentType type) { content_type_ = type; }
  int character_limit() const { return character_limit_; }
  // Also cuts the current text to the new limit (without notifying).
  void set_character_limit(int limit);

  // What the front end draws: one '*' per character for passwords and pins.
  std::string shown_text() const;

  Signal<std::string>& on_value_changed() { return on_value_changed_; }
  Signal<std::string>& on_end_edit() { return on_end_edit_; }

  // Ends the edit (Return, or focus leaving the field): runs the end-edit listeners with the
  // text when the field can_interact(); returns whether it did.
  bool submit();

 protected:
  void update() override;

 private:
  std::string limited(std::string text) const;

  std::string text_;
  ContentType content_type_ = ContentType::kStandard;
  int character_limit_ = 0;
  Signal<std::string> on_value_changed_;
  Signal<std::string> on_end_edit_;
};

// The number of UTF-8 code points in `text` (continuation bytes are not counted).
std::size_t utf8_length(std::string_view text);

}  // namespace engine
