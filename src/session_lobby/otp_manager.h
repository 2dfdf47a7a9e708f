#pragma once
// The one-time-code holder of the sign-up: the last code reply and the code panel's fields.
// The OtpManager of the current home scene makes itself the app's Instance when it wakes.

#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "session_lobby/login_records.h"

namespace Quorvanta {

class OtpManager : public engine::ComponentOf<OtpManager> {
 public:
  // The code panel's fields; any may read absent.
  struct OtpDetails {
    engine::Ref<engine::InputField> MobileInputfield;  // not used
    engine::Ref<engine::InputField> OTPCodeInputfield;
    engine::Ref<engine::GameObject> Mgs;      // the panel's message object, with a label
    engine::Ref<engine::Text> MobileNo;       // rich: the number the code was sent to
  };
  // Declared for the forgotten-password panel; not used.
  struct ForgotDetails {
    engine::Ref<engine::InputField> MobileInputfield;
    engine::Ref<engine::GameObject> Mgs;
  };

  // The current home scene's holder, or nullptr.
  static OtpManager* Instance(engine::Engine& engine);

  OtpOutputs OtpOutput;        // the last one-time-code reply
  OtpDetails OtpDetail;
  ForgotOutputs ForgotOutput;  // kept empty
  ForgotDetails ForgotDetial;

  // Shows the number the code was sent to, when the label is there.
  void SetMobileNumber(const std::string& mobileNumber);

 protected:
  void awake() override;
};

}  // namespace Quorvanta
