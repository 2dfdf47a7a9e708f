/*
 * Registers the waking OtpManager as the app's instance, without looking for an earlier one, and
 * fills its number label when present.
 */
#include "session_lobby/otp_manager.h"

#include "common/app_instance.h"

namespace Quorvanta {

OtpManager* OtpManager::Instance(engine::Engine& engine) {
  return common::instance<OtpManager>(engine);
}

void OtpManager::awake() { common::set_instance(engine(), this); }

void OtpManager::SetMobileNumber(const std::string& mobileNumber) {
  if (OtpDetail.MobileNo) OtpDetail.MobileNo->set_text(mobileNumber);
}

}  // namespace Quorvanta
