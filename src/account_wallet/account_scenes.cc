#include "account_wallet/account_scenes.h"

#include <memory>

#include "account_wallet/profile_panel.h"
#include "account_wallet/wallet_panels.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_kit.h"
#include "session_lobby/main_controller.h"
#include "session_lobby/session_scenes.h"

namespace account_wallet {

namespace {

using engine::GameObject;
using engine::Ref;

// The lobby's profile object on the home page: its carousel fills the strip between the home
// page's tabs and the game buttons. The home page shows the player's name, id, coins and
// picture itself, so the object's own header and profile view stay hidden there.
void place_profile_object(const ProfileObject& profile) {
  GameObject* root = profile.root.get();
  if (!root) return;
  for (const char* hidden : {"Header", "ProfileView"})
    if (GameObject* part = root->find_child(hidden)) part->set_active(false);
  GameObject* carousel = root->find_child("Banners");
  if (!carousel) return;
  carousel->set_anchored_position({-60, 10});
  carousel->set_size({1100, 300});
  if (profile.background) {
    profile.background->set_size({1100, 300});
    if (auto* bg = profile.background->get_component<engine::Image>())
      bg->set_color({0.1f, 0.14f, 0.22f, 1});
  }
  if (profile.banners) profile.banners->set_size({1060, 280});
  if (GameObject* banner = profile.banner_template.get()) {
    banner->set_size({1060, 280});
    if (GameObject* picture = banner->child(0)) picture->set_size({1060, 280});
  }
  if (GameObject* next = carousel->find_child("NextBanner")) {
    next->set_size({80, 80});
    // Above the middle of the screen, where pop-ups show.
    next->set_anchored_position({600, 100});
    if (GameObject* caption = next->find_child("Text")) {
      caption->set_size({72, 72});
      if (auto* t = caption->get_component<engine::Text>()) {
        t->set_font_size(engine::kit::look::kHeading);
        t->set_color(engine::kit::look::kInk);
      }
    }
  }
}

}  // namespace

void add_account_scene_parts(engine::Engine& engine) {
  engine.shared<Quorvanta::HomeSceneParts>().builders.push_back(
      [](engine::Engine&, Quorvanta::HomeScene& home) {
        if (!home.home_page || !home.login_canvas) {
          engine::log::warning("account screens: the home scene has no home page, not built");
          return;
        }
        Quorvanta::MainController* menu = home.menu.get();
        Quorvanta::Bannerdetails* holder = menu ? &menu->Bannerdetal : nullptr;
        ProfileObject profile = build_profile_object(*home.home_page, "main", "", holder);
        profile.profile->TouchBool = true;
        place_profile_object(profile);

        // The wallet's panels over the home page, opened from the row of buttons under the
        // game buttons; the main menu holds the shop and the statement as its panels.
        WalletPanels wallet = build_wallet_panels(*home.home_page);
        wallet.menu->set_anchored_position({0, -375});
        if (menu) {
          menu->AddChipPanel = wallet.shop;
          menu->StatementPanel = wallet.statement;
          // The withdrawal button is also the menu's "WithDraw" panel name.
          if (GameObject* withdraw = wallet.menu->find_child("Withdraw"))
            withdraw->get_component<engine::Button>()->on_click().connect(
                [m = home.menu] {
                  if (m) m->OnAddShopPanel("WithDraw");
                });
        }

        // Both stay under the home page's other widgets and its pop-ups.
        profile.root->set_sibling_index(0);
        wallet.menu->set_sibling_index(1);

        // The profile panel over everything of the home page; its OK route from the
        // withdrawal screen comes back to it, and its redeem-options request opens the
        // withdrawal screen, which lists them.
        ProfilePanel panel = build_profile_panel(*home.login_canvas);
        panel.root->set_active(false);
        if (menu) menu->MainPanelDetial.Profile = panel.root;
        if (wallet.withdrawals) wallet.withdrawals->ProfilePanel = panel.root;
        add_menu_entry(*wallet.menu, "Profile", "My account", panel.root);
        // Closing the withdrawal screen shows the profile panel again when it was opened from
        // there (the two lie in different canvases, so one cannot simply cover the other).
        auto from_profile = std::make_shared<bool>(false);
        if (panel.redeem_list)
          panel.redeem_list->on_click().connect(
              [screen = wallet.withdrawal, logs = wallet.withdrawals, self = panel.root,
               from_profile] {
                if (!screen || !logs) return;
                if (self) self->set_active(false);
                *from_profile = true;
                screen->set_active(true);
                logs->OnRedeem();
              });
        if (GameObject* withdraw = wallet.menu->find_child("Withdraw"))
          withdraw->get_component<engine::Button>()->on_click().connect(
              [from_profile] { *from_profile = false; });
        if (GameObject* close = wallet.withdrawal->find_descendant("Close"))
          close->get_component<engine::Button>()->on_click().connect(
              [from_profile, profile_root = panel.root] {
                if (*from_profile && profile_root) profile_root->set_active(true);
                *from_profile = false;
              });
      });
}

}  // namespace account_wallet
