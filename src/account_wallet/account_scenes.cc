#include "account_wallet/account_scenes.h"

#include "account_wallet/profile_panel.h"
#include "engine/log.h"
#include "session_lobby/main_controller.h"
#include "session_lobby/session_scenes.h"

namespace account_wallet {

void add_account_scene_parts(engine::Engine& engine) {
  engine.shared<Quorvanta::HomeSceneParts>().builders.push_back(
      [](engine::Engine&, Quorvanta::HomeScene& home) {
        if (!home.home_page || !home.login_canvas) {
          engine::log::warning("account screens: the home scene has no home page, not built");
          return;
        }
        Quorvanta::Bannerdetails* holder = home.menu ? &home.menu->Bannerdetal : nullptr;
        ProfileObject profile = build_profile_object(*home.home_page, "main", "", holder);
        profile.profile->TouchBool = true;
        ProfilePanel panel = build_profile_panel(*home.login_canvas);
        panel.root->set_active(false);
        if (home.menu) home.menu->MainPanelDetial.Profile = panel.root;
      });
}

}  // namespace account_wallet
