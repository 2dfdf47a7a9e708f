/*
 * Keeps the player's profile reply and feeds the widgets that show it. PostUserProfile stores the
 * reply, updates pictures and balances and then lets OnClone build the banners. After that
 * IncreaseIndex picks the next banner, and OnOffBanner shows it and sets the timer that calls
 * IncreaseIndex again. The scene or awake must have set manager before a refresh or clickprofile,
 * since both use it without a test.
 */
#include "account_wallet/profile_details.h"

#include <utility>

#include "account_wallet/picture_rules.h"
#include "common/app_instance.h"
#include "common/backend.h"
#include "common/picture_download.h"
#include "engine/engine.h"
#include "engine/invoker.h"
#include "engine/log.h"
#include "session_lobby/game_controller.h"
#include "session_lobby/game_module.h"
#include "session_lobby/rest_request.h"
#include "session_lobby/setting_details.h"

namespace Profile {

namespace {

constexpr const char* kRefreshPath = "api//User/profile";

engine::Image* first_child_image(engine::GameObject* object) {
  if (!object) return nullptr;
  engine::GameObject* child = object->child(0);
  return child ? child->get_component<engine::Image>() : nullptr;
}

}  // namespace

ProfileDetails* ProfileDetails::Instance(engine::Engine& engine) {
  return common::instance<ProfileDetails>(engine);
}

void ProfileDetails::awake() {
  if (!manager) manager = &engine().shared<Quorvanta::Manager>();
  common::set_instance(engine(), this);
  picture_->ProfilePic = ProfilePic;
  picture_->img_Sprite = img_Sprite;
  // Shares the same state object rather than a copy, so a flag changed through picture() is seen
  // by readers of the shared state, until a newer profile object replaces it.
  engine().set_shared(picture_);
  // GameController::OnProfile writes into this object's header labels.
  auto& labels = engine().shared<Quorvanta::ProfileLabels>();
  labels.ProfileName = ProfileName;
  labels.ProfileID = ProfileID;
  labels.Wallet = Wallet;
  labels.NameTxt = NameTxt;
}

engine::Task<> ProfileDetails::PostUserProfile(std::string Id, std::string Fcm,
                                               std::string App_version, std::string Token,
                                               std::string TokenLogin) {
  // The object may be destroyed during the request. self notices that, and e stays usable without
  // reaching through this object.
  engine::Ref<ProfileDetails> self(this);
  engine::Engine* e = &engine();
  engine::log::debug("URL : " + e->shared<common::Backend>().settings.api_base + kRefreshPath);
  engine::log::debug("ID " + Id);
  // The header carries the session's TokenLogIn, which is the value the callers hand in.
  (void)TokenLogin;
  Quorvanta::RestRequest request{kRefreshPath};
  request.form.add("fcm", std::move(Fcm))
      .add("app_version", std::move(App_version))
      .add("id", std::move(Id))
      .add("token", std::move(Token));
  auto result = co_await Quorvanta::post_rest<ProfileAPIs>(e, std::move(request));
  // self comes first: no member may be touched once the object is gone. A failed request leaves
  // the earlier ProfileAPI in place.
  if (!self || !result.ok()) co_return;

  ProfileAPI = std::move(*result.reply);
  // Row 0 is read below, so a reply without rows stops here and builds no banners either.
  if (ProfileAPI.user_data.empty()) co_return;
  if (mobiletext) mobiletext->set_text(ProfileAPI.user_data[0].mobile);

  if (picture().IsProfileImage && ProfileAPI.code == 200) {
    for (const UserDatum& row : ProfileAPI.user_data) {
      // -1 skips the row: the session's picture name stays and no download starts.
      if (manager->BetPlaceIndex == -1) continue;
      if (scene == "main") manager->profilepic = row.profile_pic;
      Quorvanta::GameModule* module = Quorvanta::GameModule::Instance(*e);
      if (!module) {
        engine::log::warning("profile picture: no GameModule in this scene, not downloaded");
        break;
      }
      module->DownloadImage(row.profile_pic, ProfilePic);
    }
  }

  // The roulette game's button: the reply's balances go where that game shows them.
  if (manager->BetPlaceIndex == 3) {
    const UserDatum& row = ProfileAPI.user_data[0];
    manager->Wallet = row.wallet;
    if (RoultteWallet) RoultteWallet->set_text(row.wallet);
    manager->winning_wallet = row.winning_wallet;
    if (auto* settings = Quorvanta::SettingDetials::Instance(*e); settings && settings->ProfilePic) {
      std::optional<engine::Sprite> shown;
      // Takes whatever ProfilePic shows at this moment; with no ProfilePic, shown stays empty.
      if (ProfilePic) shown = ProfilePic->sprite();
      settings->ProfilePic->set_sprite(std::move(shown));
    }
  }

  if (gamemode != "game") OnClone();
}

Quorvanta::Bannerdetails& ProfileDetails::banners() {
  if (auto* menu = Quorvanta::MainController::Instance(engine())) return menu->Bannerdetal;
  return own_banners_;
}

void ProfileDetails::OnClone() {
  // IsBanner turns false at the end, so later refreshes leave the built banners alone.
  if (!IsBanner) return;
  BannerList.clear();
  // Counts the reply's rows, not the clones: without a template MaxCount can be 3 while BannerList
  // is empty. OnOffBanner therefore checks its indexes.
  MaxCount = static_cast<int>(ProfileAPI.app_banner.size());
  engine::log::debug(" Banner : " + std::to_string(MaxCount));
  Quorvanta::Bannerdetails& holder = banners();
  Quorvanta::GameModule* module = Quorvanta::GameModule::Instance(engine());
  if (!module && MaxCount > 0)
    engine::log::warning("banners: no GameModule in this scene, no banner pictures");
  for (const AppBanner& row : ProfileAPI.app_banner) {
    if (!holder.Prefab) {
      engine::log::warning("banners: no banner template in this scene");
      break;
    }
    engine::GameObject& clone = engine().instantiate(*holder.Prefab, holder.Parent.get());
    BannerList.emplace_back(clone);
    if (module) module->DownloadImageBanner(row.banner, first_child_image(&clone));
  }
  IsBanner = false;
}

void ProfileDetails::IncreaseIndex() {
  if (TouchBool) engine().invoker().cancel_all(this);
  Quorvanta::Bannerdetails& holder = banners();
  // After the last banner the count wraps to 0. With one banner Count is 0 and MaxCount - 1 is 0,
  // so it is shown over itself; with none, 0 is neither -1 nor below 0, so the method returns
  // without starting a timer.
  if (Count == MaxCount - 1) {
    holder.NumberLess = Count;
    Count = 0;
  } else if (Count < MaxCount) {
    holder.NumberLess = Count;
    ++Count;
  } else {
    return;
  }
  OnOffBanner(Count, holder.NumberLess);
}

void ProfileDetails::OnOffBanner(int index, int numberless) {
  auto banner = [this](int i) -> engine::GameObject* {
    if (i < 0 || i >= static_cast<int>(BannerList.size())) return nullptr;
    return BannerList[static_cast<std::size_t>(i)].get();
  };
  Quorvanta::Bannerdetails& holder = banners();
  engine::Image* background =
      holder.BG_Banner ? holder.BG_Banner->get_component<engine::Image>() : nullptr;
  // A missing banner or image on either side leaves the background as it was.
  if (engine::Image* previous = first_child_image(banner(numberless)); background && previous)
    background->set_sprite(previous->sprite());
  for (auto& b : BannerList)
    if (b) b->set_active(false);
  if (engine::GameObject* shown = banner(index)) shown->set_active(true);
  engine().invoke(kBannerSeconds, [this] { IncreaseIndex(); }, engine::Ref<engine::Component>(this));
}

void ProfileDetails::clickprofile() {
  const Quorvanta::Manager& s = *manager;
  if (names) names->set_text(s.Name);
  start_step(DownloadImage(s.profilepic, profileimg));
  // The Aadhaar number has its own session field; acc_no is the bank account.
  if (adharnum) adharnum->set_text(s.adhar_card_no);
  if (upi) upi->set_text(s.upi_id);
  if (banknum) banknum->set_text(s.bank_detail_field);
  // The avatar picture is the Base64 PNG being uploaded, not a server file name.
  if (profileimg2) {
    // Empty or undecodable text leaves profileimg2 unchanged.
    if (auto texture = account_wallet::texture_from_base64(s.Avatar_Img))
      profileimg2->set_sprite(engine::Sprite::whole(texture, {0, 0}));
  }
}

engine::Task<> ProfileDetails::DownloadImage(std::string ProfileAvatar,
                                             engine::Ref<engine::Image> img) {
  engine::Engine* e = &engine();
  std::optional<engine::Sprite> sprite =
      co_await account_wallet::download_post_picture(e, std::move(ProfileAvatar));
  if (!sprite) co_return;
  // Read after the wait, so clearing IsProfileImage during the download keeps the picture from
  // being applied or stored.
  auto& shared = e->shared<common::ProfilePictureState>();
  if (!shared.IsProfileImage) co_return;
  engine::log::debug(" DownloadImage In out");
  if (img) img->set_sprite(*sprite);
  // Stored even when img is empty or gone.
  shared.sSprite = *sprite;
}

}  // namespace Profile
