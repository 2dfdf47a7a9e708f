#pragma once
// The profile object: the player's latest profile reply in the home scene, the profile refresh
// ("api//User/profile") and the lobby's banner carousel. Other screens reach the home scene's
// object as ProfileDetails::Instance(engine); every object of this kind becomes Instance when
// it wakes, so the last one made wins (in the home scene, the lobby's).
//
// At a rummy table the same component sits on each seat, only as the holder of that seat's
// picture state (picture()): no refresh and no carousel run there.
//
// The carousel shows one banner at a time over the previous one as background, and moves on
// every 5 s:
//
//   profile.PostUserProfile(...);    // a successful refresh builds the banners once (OnClone)
//   profile.IncreaseIndex();         // the scene's first advance: banner 1 over banner 0
//   // 5 s later: banner 2 over 1, then 0 over 2, then 1 over 0, ...

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account_wallet/profile_apis.h"
#include "common/account_records.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "session_lobby/main_controller.h"
#include "session_lobby/manager.h"

namespace engine {
class Engine;
}

namespace Profile {

class ProfileDetails : public engine::ComponentOf<ProfileDetails> {
 public:
  // The last profile object made, or nullptr.
  static ProfileDetails* Instance(engine::Engine& engine);

  // The session record (not owned); the app's record when the scene leaves it unset.
  Quorvanta::Manager* manager = nullptr;
  // Lobby header, written by GameController::OnProfile.
  engine::Ref<engine::Text> ProfileName;
  engine::Ref<engine::Text> ProfileID;
  engine::Ref<engine::Text> Wallet;
  engine::Ref<engine::Text> RoultteWallet;
  engine::Ref<engine::Image> ProfilePic;
  engine::Ref<engine::Text> NameTxt;
  // The latest successful refresh; until then what the scene set.
  ProfileAPIs ProfileAPI;
  int Count = 0;     // the banner on show
  int MaxCount = 0;  // banners built
  std::vector<engine::Ref<engine::GameObject>> BannerList;
  engine::Ref<engine::Image> img_Sprite;
  std::string gamemode;  // "game": the refresh builds no carousel
  std::string scene;     // "main": the refresh writes the picture name into the session
  engine::Ref<engine::Text> mobiletext;
  // The profile view filled by clickprofile.
  engine::Ref<engine::InputField> names, adharnum, upi, banknum;
  engine::Ref<engine::Image> profileimg, profileimg2;
  bool IsBanner = true;    // the carousel has not been built yet
  bool TouchBool = false;  // an advance first cancels the pending one

  // This object's picture state (IsProfileImage, CountImage, sSprite). The newest object's
  // state is also engine.shared<common::ProfilePictureState>().
  common::ProfilePictureState& picture() { return *picture_; }
  // The carousel's objects: the background, the index shown before the current one, the
  // banner template (its first child has the image) and the clones' parent. They are the main
  // menu's (MainController::Bannerdetal); in a scene without the menu, this object's own.
  Quorvanta::Bannerdetails& banners();

  // The profile refresh; a timed step that any component may run (it checks this object
  // after the wait).
  engine::Task<> PostUserProfile(std::string Id, std::string Fcm, std::string App_version,
                                 std::string Token, std::string TokenLogin);
  void OnClone();
  void IncreaseIndex();
  void OnOffBanner(int index, int numberless);
  void clickprofile();
  // "data/post/" + ProfileAvatar into `img`, applied while the shared IsProfileImage holds.
  engine::Task<> DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> img);

  static constexpr double kBannerSeconds = 5.0;

 protected:
  void awake() override;

 private:
  std::shared_ptr<common::ProfilePictureState> picture_ =
      std::make_shared<common::ProfilePictureState>();
  Quorvanta::Bannerdetails own_banners_;
};

}  // namespace Profile
