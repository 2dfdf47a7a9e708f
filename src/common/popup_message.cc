#include "common/popup_message.h"

namespace common {

void PopupMessages::show(double now, std::string text, double seconds) {
  recent_.push_back({std::move(text), now, seconds});
  if (recent_.size() > kKept) recent_.pop_front();
}

std::vector<std::string> PopupMessages::visible(double now) const {
  std::vector<std::string> out;
  for (const PopupMessage& m : recent_)
    if (m.visible_at(now)) out.push_back(m.text);
  return out;
}

void show_popup(engine::Engine& engine, std::string text, double seconds) {
  engine.shared<PopupMessages>().show(engine.time(), std::move(text), seconds);
}

}  // namespace common
