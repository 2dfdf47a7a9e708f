/*
 * Drives the login form one step at a time from the per-frame update: fill the mobile field, then
 * the password field, then press the button. The steps share typed_at_, which spaces them so that
 * queued text lands in the field selected for it. While the home page manager or either field is
 * missing, the update returns and the step stays put.
 */
#include "app/typed_sign_in.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_button.h"
#include "engine/ui_input_field.h"
#include "session_lobby/home_page_api_manager.h"

namespace app {

void TypedSignIn::start() { engine().dont_destroy_on_load(game_object()); }

void TypedSignIn::update() {
  auto* home = Quorvanta::HomePageAPIManager::Instance(engine());
  if (!home || step_ == Step::kDone) return;
  engine::InputField* mobile = home->LogInDetail.MobileInputfield.get();
  engine::InputField* password = home->LogInDetail.PasswordInputfield.get();
  if (!mobile || !password) return;
  // Typed text reaches the selected field in the next frame's update, which may run after
  // this one: the focus moves on only once that frame is over.
  if (engine().frame_count() <= typed_at_ + 1) return;
  switch (step_) {
    // Both fields must accept input before anything is typed. Text queued in frame 10 holds back
    // the next step until frame 12.
    case Step::kWaitForForm:
      if (!mobile->can_interact() || !password->can_interact()) return;
      mobile->select();
      engine().input().queue_text(mobile_);
      typed_at_ = engine().frame_count();
      step_ = Step::kTypePassword;
      break;
    case Step::kTypePassword:
      password->select();
      engine().input().queue_text(password_);
      typed_at_ = engine().frame_count();
      step_ = Step::kPressLogin;
      break;
    case Step::kPressLogin: {
      engine::GameObject* panel = home->LogInDetail.LogInPnl.get();
      engine::GameObject* button = panel ? panel->find_descendant("LoginButton") : nullptr;
      if (auto* b = button ? button->get_component<engine::Button>() : nullptr) b->press();
      // Reached even when no button was found, so the press is tried once.
      step_ = Step::kDone;
      break;
    }
    case Step::kDone: break;
  }
}

}  // namespace app
