#pragma once
// Records that several subsystems read: the account form replies (the home page's forms and
// the profile panel post the same requests), the plan list reply (the main menu's shop and
// the older plan list) and the profile picture state that the profile object shares with the
// picture downloads of the lobby, the settings panel and the bet game's button.
//
//   auto r = net::json_read<common::UpdateProfileOutputs>(reply.body);
//   if (r && r.value.code == 200) show_green(r.value.message);
//
//   auto& pic = engine.shared<common::ProfilePictureState>();
//   if (pic.IsProfileImage) { image->set_sprite(sprite); pic.sSprite = sprite; }
//
// Every reply record is read with the plain reader: a missing key leaves "" or 0.

#include <optional>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/ui_graphics.h"
#include "net/json_record.h"

namespace common {

// Reply of "api/user/update_profile" with the profile details.
struct UpdateProfileOutputs {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(UpdateProfileOutputs, message, code)

// Reply of "api/user/update_bank_details" (and of the home page's password change).
struct BankOutputs {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(BankOutputs, message, code)

// Reply of "api/user/update_kyc".
struct Update_kycOutputs {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(Update_kycOutputs, message, code)

// One plan of "api/Plan". `id` is what an order sends as `plan_id`; `coin` and `price` are
// display text.
struct PlanDetail {
  std::string id;
  std::string coin;
  std::string price;
  std::string title;
  std::string added_date;
  std::string updated_date;
  std::string isDeleted;
};
RUMMY_RECORD(PlanDetail, id, coin, price, title, added_date, updated_date, isDeleted)

// Reply of "api/Plan".
struct PlanOutPuts {
  int code = 0;
  std::string message;
  std::vector<PlanDetail> PlanDetails;
};
RUMMY_RECORD(PlanOutPuts, code, message, PlanDetails)

// The profile object's picture state, engine.shared<ProfilePictureState>(). It lives for the
// scene: the profile object puts a fresh one in place when it is created (and fills the image
// handles); a handle whose image is gone reads as absent.
struct ProfilePictureState {
  // A downloaded player picture is applied only while this is true.
  bool IsProfileImage = true;
  // How many more downloads may still put the player's picture in place; the download that
  // applies a picture at 0 clears IsProfileImage. It may go below 0.
  int CountImage = 0;
  // The last profile picture applied; none before the first.
  std::optional<engine::Sprite> sSprite;

  // The profile object's images: its lobby picture and its second picture widget.
  engine::Ref<engine::Image> ProfilePic;
  engine::Ref<engine::Image> img_Sprite;
  // The withdrawal screen's player picture, set while that screen exists.
  engine::Ref<engine::Image> WithdrawalProfile;
};

}  // namespace common
