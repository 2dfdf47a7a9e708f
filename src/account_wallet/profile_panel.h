#pragma once
// Builders of the account screens' objects, each under a given parent, so that the home scene
// and the tests build the same thing:
//
//   ProfileObject profile = build_profile_object(root);  // the lobby's profile object
//   ProfilePanel panel = build_profile_panel(root);      // the tabbed profile panel
//   panel.panel->ClickProfie(2);                         // the KYC page
//
// Each builder fills its subtree while it is inactive and activates it at the end, so that the
// components wake with their references in place.

#include "account_wallet/avatar_select.h"
#include "account_wallet/image_capture_and_upload.h"
#include "account_wallet/image_loader.h"
#include "account_wallet/main_panel_api.h"
#include "account_wallet/profile_details.h"
#include "account_wallet/profile_details_manager.h"
#include "account_wallet/select_avatar.h"
#include "account_wallet/test_script.h"
#include "account_wallet/ui_control.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_button.h"

namespace account_wallet {

struct ProfileObject {
  engine::Ref<engine::GameObject> root;
  engine::Ref<Profile::ProfileDetails> profile;
  // The carousel's background, banner template and the banners' parent.
  engine::Ref<engine::GameObject> background, banner_template, banners;
};

// The lobby's profile object with its header labels, picture, profile view and the banner
// carousel's objects, which go into `banners` (the main menu's holder in the home scene) or,
// when it is null, into the object's own. `scene` and `gamemode` are the object's scene values.
ProfileObject build_profile_object(engine::GameObject& parent, std::string scene = "main",
                                   std::string gamemode = "",
                                   Quorvanta::Bannerdetails* banners = nullptr);

// The name, id and coins header with its music toggle.
engine::Ref<ProfileDetailsManager> build_profile_header(engine::GameObject& parent);

// Tab pages of the profile panel, in tab order.
enum ProfilePage {
  kProfilePage,
  kBankPage,
  kKycPage,
  kPasswordPage,
  kPicturesPage,
  kHistoryPage,
  kPageCount
};

struct ProfilePanel {
  engine::Ref<engine::GameObject> root;
  engine::Ref<MainPanelAPI> panel;
  engine::Ref<UiControl> passbook_picker, aadhaar_picker, pan_picker;
  engine::Ref<SelectAvatar> avatar_grid;
  engine::Ref<ImageLoader> image_loader;
  engine::Ref<TestScript> camera_picker;
  engine::Ref<ImageCaptureAndUpload> camera;
  // The choice among the session's avatars; its object is inactive until shown (the grid is
  // built when it first shows).
  engine::Ref<AvatarSelect> avatar_select;
  // The history page's request for the redeem options.
  engine::Ref<engine::Button> redeem_list;
};

ProfilePanel build_profile_panel(engine::GameObject& parent);

}  // namespace account_wallet
