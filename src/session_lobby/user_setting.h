#pragma once
// The server settings request: "api/user/setting" with the player's id and token; the reply is
// kept in UserSettingOutPut and nothing else is done with it.

#include "engine/object.h"
#include "engine/task.h"
#include "session_lobby/setting_records.h"

namespace Quorvanta {

class UserSetting : public engine::ComponentOf<UserSetting> {
 public:
  UserSettingOutPuts UserSettingOutPut;  // the last reply read

  // Bound to a control.
  void OnUserSetting();

 private:
  engine::Task<> post_setting();
};

}  // namespace Quorvanta
