#include "session_lobby/internet_check.h"

#include "common/app_instance.h"
#include "common/popup_message.h"
#include "engine/engine.h"

namespace Quorvanta {

InternetCheck* InternetCheck::Instance(engine::Engine& engine) {
  return common::instance<InternetCheck>(engine);
}

void InternetCheck::awake() {
  InternetCheck* current = Instance(engine());
  if (!current) {
    common::set_instance(engine(), this);
  } else if (current != this) {
    game_object().destroy();
  }
}

void InternetCheck::start() {
  // Kept from here rather than from awake: moving a scene's root object while the new scene
  // is still waking its objects one by one would make the engine skip the object after it.
  // start runs before any later scene load can take the object away.
  if (Instance(engine()) == this) engine().dont_destroy_on_load(game_object());
  start_step(status_loop());
}

void InternetCheck::update() {
  if (timeoutfromgame) {
    timeoutfromgame = false;
    common::show_popup(engine(), kTimedOutMessage, common::kPopupSeconds);
  }
  if (insufficentbalance) {
    insufficentbalance = false;
    common::show_popup(engine(), balanaceamount, common::kPopupSeconds);
  }
}

void InternetCheck::checkinvalid(int code) {
  if (code == 411) start_step(logout());
}

void InternetCheck::showtoastmessage(std::string message) {
  common::show_popup(engine(), std::move(message), common::kPopupSeconds);
}

engine::Task<> InternetCheck::logout() {
  engine().load_scene("OPTHomePage");
  co_await engine::seconds(0.1);
}

engine::Task<> InternetCheck::status_loop() {
  // No probe is made: the flag only has to be up before the first login press can count.
  for (;;) {
    co_await engine::next_frame();
    IsConnection = true;
    co_await engine::next_frame();
    co_await engine::seconds(5);
  }
}

}  // namespace Quorvanta
