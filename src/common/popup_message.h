#pragma once
// Pop-up messages ("toasts"): a short text shown over whatever scene is up, for 3 s unless the
// caller gives another time. They belong to the app, not to a scene, so a message shown just
// before a scene load is still up after it. The popup layer (install_popup_layer) draws
// visible() over everything else; tests read recent().
//
//   common::show_popup(engine, "Insufficent Balance. please add the fund.....");

#include <deque>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace common {

inline constexpr double kPopupSeconds = 3.0;

struct PopupMessage {
  std::string text;
  double shown_at = 0;  // engine time
  double seconds = kPopupSeconds;

  bool visible_at(double now) const { return now >= shown_at && now < shown_at + seconds; }
};

// The app's pop-up messages: engine.shared<PopupMessages>().
class PopupMessages {
 public:
  void show(double now, std::string text, double seconds = kPopupSeconds);

  // Texts up at `now`, oldest first.
  std::vector<std::string> visible(double now) const;
  // The last messages shown (up to kKept), oldest first, whether still up or not.
  const std::deque<PopupMessage>& recent() const { return recent_; }

  static constexpr std::size_t kKept = 64;

 private:
  std::deque<PopupMessage> recent_;
};

// Shows `text` now for `seconds`.
void show_popup(engine::Engine& engine, std::string text, double seconds = kPopupSeconds);

// The layer that draws the messages up: a canvas among the run's kept objects ("PopupLayer"),
// sorted over every scene's canvases, with the newest messages (up to kPopupsShown) centred on
// the screen, one plate each ("Popup0" the newest, lowest). Taps go through it to the screen
// under it. Made once; a second call keeps it.
inline constexpr std::size_t kPopupsShown = 3;
inline constexpr int kPopupSortingOrder = 10000;
inline constexpr float kPopupFontSize = 36;  // design px
void install_popup_layer(engine::Engine& engine);

}  // namespace common
