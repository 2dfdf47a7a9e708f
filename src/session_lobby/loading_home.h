#pragma once
// The home scene's first-visit loading bar: on the first visit of the run it fills over 2 s
// and then uncovers the login canvas; every later visit (InternetCheck.done) shows the login
// canvas at once. OnUserSetting fetches the server settings for the copyright line and the
// logo.

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_slider.h"
#include "session_lobby/manager.h"
#include "session_lobby/setting_records.h"

namespace Quorvanta {

class LoadingHome : public engine::ComponentOf<LoadingHome> {
 public:
  // Scene references; any may read absent.
  engine::Ref<engine::Slider> slider;
  double duration = 2;  // seconds
  Manager* CurrentPackage = nullptr;  // the app's record when left unset
  double startTime = 0;
  float startValue = 0;
  float targetValue = 1;
  engine::Ref<engine::GameObject> loaderCanvas;
  engine::Ref<engine::GameObject> loginCanvas;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Image> applogo;
  engine::Ref<engine::Image> dynamicapplogo;
  engine::Ref<engine::Text> copyright;  // rich

  // The last settings reply.
  UserSettingOutPuts UserSettingOutPut;

  void OnUserSetting();
  // Quits the app.
  void close();

 protected:
  void awake() override;
  void start() override;

 private:
  void run_bar();
  int bar_runs_ = 0;
  void show_built_in_logo();
  engine::Task<> bar(int run);
  engine::Task<> user_setting();
};

}  // namespace Quorvanta
