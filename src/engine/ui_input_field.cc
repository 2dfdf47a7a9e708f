/*
 * Edits a UTF-8 string held in text_, counting and cutting by code point rather than by byte. Each
 * text that enters passes through limited(), and update() feeds a frame's keys through set_text()
 * so that typing and code follow the same path.
 */
#include "engine/ui_input_field.h"

#include "engine/engine.h"
#include "engine/input.h"

namespace engine {
namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!is_continuation(c)) ++n;
  return n;
}

// Cuts at the lead byte of the first character over the limit. With a limit of 2, "aéb" (four
// bytes) is cut at byte 3 and keeps "aé".
std::string InputField::limited(std::string text) const {
  if (character_limit_ <= 0) return text;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_continuation(text[i])) continue;
    if (seen == static_cast<std::size_t>(character_limit_)) {
      text.resize(i);
      break;
    }
    ++seen;
  }
  return text;
}

void InputField::set_text(std::string text) {
  std::string kept = limited(std::move(text));
  // Compared after the cut, so typing into a full field notifies nobody.
  if (kept == text_) return;
  text_ = std::move(kept);
  on_value_changed_.emit(text_);
}

void InputField::set_text_without_notify(std::string text) { text_ = limited(std::move(text)); }

void InputField::set_character_limit(int limit) {
  character_limit_ = limit < 0 ? 0 : limit;
  text_ = limited(std::move(text_));
}

std::string InputField::shown_text() const {
  if (content_type_ == ContentType::kPassword || content_type_ == ContentType::kPin) {
    return std::string(utf8_length(text_), '*');
  }
  return text_;
}

void InputField::update() {
  if (!is_selected() || !can_interact()) return;
  const Input& input = engine().input();
  // Edits a copy, so Backspace and typing in one frame cause at most one change notice.
  std::string text = text_;
  if (input.get_key_down(Key::kBackspace) && !text.empty()) {
    std::size_t cut = text.size() - 1;
    while (cut > 0 && is_continuation(text[cut])) --cut;
    text.resize(cut);
  }
  text += input.input_string();
  set_text(std::move(text));
  // Comes after set_text(), so the listeners receive what was typed this frame.
  if (input.get_key_down(Key::kReturn)) submit();
}

bool InputField::submit() {
  if (!can_interact()) return false;
  on_end_edit_.emit(text_);
  return true;
}

}  // namespace engine
