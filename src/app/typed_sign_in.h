#pragma once
// Signs in through the login form as a player would, for headless runs and the end-to-end
// tests: once the login form can be reached it selects the mobile field and types the
// number through the engine's input, then the password, then presses Login. It does nothing
// when the form never shows (the automatic login signed the player in).
//
//   engine.create_object("TypedSignIn").add_component<app::TypedSignIn>(mobile, password);
//
// It keeps its object across scene loads; it acts once per run and then idles.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/object.h"

namespace app {

class TypedSignIn : public engine::ComponentOf<TypedSignIn> {
 public:
  TypedSignIn(std::string mobile, std::string password)
      : mobile_(std::move(mobile)), password_(std::move(password)) {}

  bool pressed() const { return step_ == Step::kDone; }

 protected:
  void start() override;
  void update() override;

 private:
  enum class Step { kWaitForForm, kTypePassword, kPressLogin, kDone };
  std::string mobile_;
  std::string password_;  // memory only; never logged
  Step step_ = Step::kWaitForForm;
  std::uint64_t typed_at_ = 0;  // the frame of the last typing
};

}  // namespace app
