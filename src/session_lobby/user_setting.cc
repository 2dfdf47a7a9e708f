/*
 * Runs the settings request as a coroutine step started from the control.
 */
#include "session_lobby/user_setting.h"

#include "session_lobby/rest_request.h"

namespace Quorvanta {

void UserSetting::OnUserSetting() { start_step(post_setting()); }

engine::Task<> UserSetting::post_setting() {
  RestRequest request{"api/user/setting"};
  request.form.add_user_id().add_token();
  auto result = co_await post_rest<UserSettingOutPuts>(&engine(), std::move(request));
  // A failed request leaves the previous reply in place.
  if (result.ok()) UserSettingOutPut = std::move(*result.reply);
}

}  // namespace Quorvanta
