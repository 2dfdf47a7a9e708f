#pragma once
// A small header: the player's name, "ID: " with the id, the coins in the coin-text form and
// the profile picture, filled once when the component is made, and the music toggle (on means
// sound off).
//
//   ID: 17   Asha   12.3k      <- Id "17", Name "Asha", Wallet "12345"

#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_toggle.h"
#include "session_lobby/manager.h"
#include "session_lobby/new_audio_manager.h"

namespace account_wallet {

class ProfileDetailsManager : public engine::ComponentOf<ProfileDetailsManager> {
 public:
  Quorvanta::Manager* CurrentPackage = nullptr;  // the app's record when left unset
  engine::Ref<engine::Text> username, userID, userCoins;
  engine::Ref<engine::Image> profileimage;
  engine::Ref<engine::Toggle> toggle;
  // The run's music player, looked up when the header first shows; absent when there is none.
  engine::Ref<Quorvanta::NewAudioManager> audiomanager;

  void setuserdetails();
  // The toggle's press: hands it to the background music, when there is one.
  void adioplaypause(const engine::Toggle& btn);
  static std::string FormatNumber(const std::string& number);
  // "data/post/" + ProfileAvatar into `img`, whatever the picture state says.
  engine::Task<> DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> img);

 protected:
  void awake() override;

 private:
  void find_music();
};

}  // namespace account_wallet
