#pragma once
// The app's connection flag, the pop-ups that wait for the next frame, and the reply-code
// check that sends the player home when the session is no longer valid.
//
// One per run: the first InternetCheck to wake becomes the app's Instance and its object is
// kept across scene loads; a later copy (the next visit of a scene that holds one) destroys
// its own object. Its timed steps therefore outlive the scene that asked for them:
//
//   if (auto* check = Quorvanta::InternetCheck::Instance(engine)) check->checkinvalid(code);
//   // 411: "OPTHomePage" is loaded at the end of this frame; the session is left as it is,
//   // the automatic login there meets its own 411 and logs out.

#include <string>

#include "engine/object.h"
#include "engine/task.h"

namespace engine {
class Engine;
}

namespace Quorvanta {

class InternetCheck : public engine::ComponentOf<InternetCheck> {
 public:
  // The app's instance, or nullptr before one has woken.
  static InternetCheck* Instance(engine::Engine& engine);

  // Turned true by the status loop within two frames of start; nothing turns it false.
  bool IsConnection = false;
  // The first-visit loading bar of the home scene has finished.
  bool done = false;
  // Pending pop-ups, shown for 3 s (and cleared) at this component's next update, in
  // whichever scene is up by then.
  bool timeoutfromgame = false;
  bool insufficentbalance = false;
  std::string balanaceamount;  // the text of the insufficentbalance pop-up

  // 411 starts the logout step; any other code does nothing.
  void checkinvalid(int code);
  // Shows `message` as a pop-up for 3 s.
  void showtoastmessage(std::string message);

  static constexpr const char* kTimedOutMessage = "You have been TimedOut from the game";

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::Task<> logout();
  engine::Task<> status_loop();
};

}  // namespace Quorvanta
