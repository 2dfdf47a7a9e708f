#include "session_lobby/loading_home.h"

#include <algorithm>

#include "common/picture_download.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/rest_request.h"

namespace Quorvanta {

namespace {

void set_shown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

template <class Widget>
void set_widget_shown(const engine::Ref<Widget>& widget, bool on) {
  if (widget) widget->game_object().set_active(on);
}

}  // namespace

void LoadingHome::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
}

void LoadingHome::start() {
  InternetCheck* check = InternetCheck::Instance(engine());
  if (check && check->done) {
    set_shown(loaderCanvas, false);
    set_shown(loginCanvas, true);
    return;
  }
  run_bar();
}

void LoadingHome::run_bar() {
  startTime = engine().time();
  if (slider) {
    startValue = slider->min_value();
    targetValue = slider->max_value();
  }
  // A new run replaces one still going (the settings fetch may run it again).
  start_step(bar(++bar_runs_));
}

engine::Task<> LoadingHome::bar(int run) {
  for (;;) {
    if (run != bar_runs_) co_return;
    const double elapsed = engine().time() - startTime;
    if (elapsed >= duration - engine::StepScheduler::kTimeSlack) break;
    const float k = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
    if (slider) slider->set_value(startValue + k * (targetValue - startValue));
    co_await engine::next_frame();
  }
  if (slider) slider->set_value(targetValue);
  if (InternetCheck* check = InternetCheck::Instance(engine())) check->done = true;
  set_shown(loaderCanvas, false);
  set_shown(loginCanvas, true);
  set_shown(banner, true);
}

void LoadingHome::show_built_in_logo() {
  set_widget_shown(applogo, true);
  set_widget_shown(dynamicapplogo, false);
}

void LoadingHome::OnUserSetting() { start_step(user_setting()); }

engine::Task<> LoadingHome::user_setting() {
  RestRequest request("api/user/setting");
  request.form.add_user_id().add_token();
  auto result = co_await post_rest<UserSettingOutPuts>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  UserSettingOutPut = std::move(*result.reply);
  const Setting& setting = UserSettingOutPut.setting;
  if (UserSettingOutPut.code == 200 && copyright)
    copyright->set_text(setting.copyright_project_name + " | " + setting.copyright_company_name);
  if (UserSettingOutPut.code == 411) {
    show_built_in_logo();
    run_bar();
  }
  const std::string logo = setting.logo;
  if (logo.empty()) {
    show_built_in_logo();
    run_bar();
    co_return;
  }
  common::PictureResult picture =
      co_await common::download_picture(&engine(), "uploads/logo/", logo);
  if (!picture.ok()) {
    engine::log::debug("RES_Check + logo download failed: " + picture.error);
    co_return;
  }
  if (dynamicapplogo) dynamicapplogo->set_sprite(std::move(picture.sprite));
  set_widget_shown(applogo, true);
  run_bar();
}

void LoadingHome::close() { engine().request_quit(); }

}  // namespace Quorvanta
