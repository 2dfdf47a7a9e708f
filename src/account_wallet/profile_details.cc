#include "account_wallet/profile_details.h"

#include <exception>
#include <utility>

#include "account_wallet/picture_rules.h"
#include "common/app_instance.h"
#include "common/backend.h"
#include "common/picture_download.h"
#include "engine/engine.h"
#include "engine/invoker.h"
#include "engine/log.h"
#include "session_lobby/game_controller.h"
#include "session_lobby/rest_request.h"

namespace Profile {

namespace {

constexpr const char* kPictureFolder = "data/post/";
constexpr const char* kBannerFolder = "uploads/banner/";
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
  if (!self || !result.ok()) co_return;

  ProfileAPI = std::move(*result.reply);
  if (ProfileAPI.user_data.empty()) co_return;
  if (mobiletext) mobiletext->set_text(ProfileAPI.user_data[0].mobile);

  if (picture().IsProfileImage && ProfileAPI.code == 200) {
    try {
      for (const UserDatum& row : ProfileAPI.user_data) {
        if (manager->BetPlaceIndex == -1) continue;
        if (scene == "main") manager->profilepic = row.profile_pic;
        start_step(download_player_picture(e, row.profile_pic, ProfilePic));
      }
    } catch (const std::exception& error) {
      engine::log::warning(std::string("profile picture: ") + error.what());
    }
  }

  // The roulette game's button: the reply's balances go where that game shows them.
  if (manager->BetPlaceIndex == 3) {
    const UserDatum& row = ProfileAPI.user_data[0];
    manager->Wallet = row.wallet;
    if (RoultteWallet) RoultteWallet->set_text(row.wallet);
    manager->winning_wallet = row.winning_wallet;
  }

  if (gamemode != "game") OnClone();
}

void ProfileDetails::OnClone() {
  if (!IsBanner) return;
  BannerList.clear();
  MaxCount = static_cast<int>(ProfileAPI.app_banner.size());
  engine::log::debug(" Banner : " + std::to_string(MaxCount));
  Bannerdetails& holder = engine().shared<Bannerdetails>();
  for (const AppBanner& row : ProfileAPI.app_banner) {
    if (!holder.Prefab) {
      engine::log::warning("banners: no banner template in this scene");
      break;
    }
    engine::GameObject& clone = engine().instantiate(*holder.Prefab, holder.Parent.get());
    BannerList.emplace_back(clone);
    start_step(download_banner_picture(&engine(), row.banner, first_child_image(&clone)));
  }
  IsBanner = false;
}

void ProfileDetails::IncreaseIndex() {
  if (TouchBool) engine().invoker().cancel_all(this);
  Bannerdetails& holder = engine().shared<Bannerdetails>();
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
  Bannerdetails& holder = engine().shared<Bannerdetails>();
  engine::Image* background =
      holder.BG_Banner ? holder.BG_Banner->get_component<engine::Image>() : nullptr;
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
  auto& shared = e->shared<common::ProfilePictureState>();
  if (!shared.IsProfileImage) co_return;
  engine::log::debug(" DownloadImage In out");
  if (img) img->set_sprite(*sprite);
  shared.sSprite = *sprite;
}

engine::Task<> download_player_picture(engine::Engine* engine, std::string name,
                                       engine::Ref<engine::Image> img) {
  common::PictureResult pic = co_await common::download_picture(engine, kPictureFolder, name);
  if (!pic.ok()) {
    engine::log::debug("Error: " + pic.error);
  } else {
    engine::log::debug("DownloadImage In ");
    auto& state = engine->shared<common::ProfilePictureState>();
    if (state.IsProfileImage) {
      engine::log::debug(" DownloadImage In out");
      if (img) img->set_sprite(*pic.sprite);
      state.sSprite = *pic.sprite;
      if (state.CountImage == 0) state.IsProfileImage = false;
      --state.CountImage;
      if (state.img_Sprite) state.img_Sprite->set_sprite(*pic.sprite);
      if (state.WithdrawalProfile) state.WithdrawalProfile->set_sprite(*pic.sprite);
    }
  }
  co_await engine::next_frame();
}

engine::Task<> download_banner_picture(engine::Engine* engine, std::string name,
                                       engine::Ref<engine::Image> img) {
  common::PictureOptions options;
  options.memory_rule = false;
  common::PictureResult pic =
      co_await common::download_picture(engine, kBannerFolder, std::move(name), options);
  if (pic.ok() && img) img->set_sprite(*pic.sprite);
}

}  // namespace Profile
