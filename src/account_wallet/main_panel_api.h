#pragma once
// The lobby's tabbed profile panel: the profile, bank, KYC and password forms, the avatar
// chosen by name, the panel's profile picture, and the profile picture upload that the camera
// and the camera-and-gallery picker use (OnAvatarUpdate).
//
// Each form checks its values, posts them in its fixed field order and shows the reply's
// message, green on 200 and red otherwise; the message goes again after a short time:
//
//   form      refusal                                  cleared after  after a transfer
//   profile   "Please fill the complete details"       3 s            2 s
//   bank      "Please fill the complete details"       stays          3 s
//   KYC       "Please the fill the detials"            3 s            3 s
//   password  "min 5 number required"                  3 s            3 s
//
// Only the profile form hands its reply code to InternetCheck, so a 411 there ends the
// session. No form value, reply or picture reaches the log.

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "net/json_record.h"
#include "session_lobby/manager.h"

namespace account_wallet {

class UiControl;

struct UpdatePasswordOutputs {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(UpdatePasswordOutputs, message, code)

struct AvatarOutput {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(AvatarOutput, message, code)

struct UpdatePasswords {
  engine::Ref<engine::InputField> OldPassword, NewPassword;
  engine::Ref<engine::Text> Status;
};

struct KYCDetials {
  // The objects that carry the PAN and the Aadhaar pickers.
  engine::Ref<engine::GameObject> Pandetails_Image, Aadherdetails_Image;
  engine::Ref<engine::InputField> InputPandetails, InputAadherdetails;
  engine::Ref<engine::Text> Status;
};

struct BankDetials {
  engine::Ref<engine::InputField> BankName, BankAccountNumber, AccountHolderName, IFSC;
  engine::Ref<engine::GameObject> PassBookImage;
  engine::Ref<UiControl> UiControl_;  // the passbook picker
  std::shared_ptr<const engine::Texture> Texture2d;  // taken by the last submit
  engine::Ref<engine::Text> Status;
};

struct UpdateProfileDetials {
  engine::Ref<engine::InputField> UserName, BankAccountNumber, AadherNo, UPINo, PhoneDetails;
  engine::Ref<engine::Text> Status;
};

class MainPanelAPI : public engine::ComponentOf<MainPanelAPI> {
 public:
  // The panel that woke last, or nullptr.
  static MainPanelAPI* Instance(engine::Engine& engine);

  UpdatePasswords UpdatePassword;
  KYCDetials KYCDetial;
  BankDetials BankDetial;
  UpdateProfileDetials UpdateProfileDetial;
  engine::Ref<engine::GameObject> AvatarPanel;
  engine::Ref<engine::GameObject> Avatars;
  std::vector<engine::Ref<engine::GameObject>> Panels;
  std::vector<engine::Ref<engine::Image>> ClickEffect;
  engine::Ref<engine::Image> Profile_Img;
  engine::Color Red{1, 0, 0, 1};
  engine::Color green{0, 1, 0, 1};
  std::string Id, Fcm, App_Version, Token, TokenLogin;
  std::string ifsc_code, acc_holder_name, bank_name, acc_no;
  std::string new_password, old_password;
  std::string pan_no, aadhar_no;
  std::string aadhar_img, pan_img;  // the pickers' file paths at the last KYC submit
  bool IsAvatar = true;
  Quorvanta::Manager* CurrentPackage = nullptr;  // the app's record when left unset

  void ClickProfie(int Index);
  void OnInitialized();
  void OnUpdateProfileDetial();
  void OnUpdate_bank_details();
  void OnUpdate_kyc();
  void OnChange_password();
  void FilltheDetails();
  void OnAvatar();
  void OnProfileSet();
  void OnProfile_Image();
  void ProfileStatus();
  void BankDetialsStatus();
  void KycStatus();
  void UpdatePasswordStatus();
  void Staus(engine::Ref<engine::Text> txt);
  // The profile picture upload of a picked or photographed picture.
  void OnAvatarUpdate(std::shared_ptr<const engine::Texture> texture2D);

  engine::Task<> PostProfileDetials_Main(std::string Name, std::string Aadharcard,
                                         std::string Bankdetail, std::string Upi,
                                         std::string Phone);
  engine::Task<> PostUpdate_bank_details(std::shared_ptr<const engine::Texture> texture2d,
                                         std::string ifsc, std::string holder, std::string bank,
                                         std::string account);
  engine::Task<> PostUpdate_kyc(std::shared_ptr<const engine::Texture> texture2dAadhar,
                                std::shared_ptr<const engine::Texture> texture2dPan,
                                std::string pan, std::string aadhaar);
  engine::Task<> PostChange_password(std::string newPassword, std::string oldPassword);
  engine::Task<> SendTextureToAPI(std::shared_ptr<const engine::Texture> texture2D,
                                  std::string Name);
  engine::Task<> PostAvatar(std::shared_ptr<const engine::Texture> texture2d, std::string Name,
                            std::string Phone);
  engine::Task<> DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> img);

  static constexpr const char* kFillComplete = "Please fill the complete details";
  static constexpr const char* kFillKyc = "Please the fill the detials";
  static constexpr const char* kMinPassword = "min 5 number required";
  static constexpr double kProfileClearSeconds = 2.0;
  static constexpr double kClearSeconds = 3.0;

 protected:
  void awake() override;

 private:
  void show(const engine::Ref<engine::Text>& status, const std::string& text, bool success);
  void clear_later(double seconds, void (MainPanelAPI::*clear)());
};

}  // namespace account_wallet
