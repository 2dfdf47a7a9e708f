// The profile object, the profile panel's forms and the avatar by name against the real test
// server over loopback: what the server receives (Base64 pictures byte for byte) and how its
// default replies for the demo player drive the carousel and the avatar change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account_wallet/picture_rules.h"
#include "account_wallet/profile_panel.h"
#include "common/backend.h"
#include "common/secret_values.h"
#include "engine/engine.h"
#include "engine/ui_button.h"
#include "net/http_beast_client.h"
#include "net/json_record.h"
#include "net/net_context.h"
#include "session_lobby/game_module.h"
#include "session_lobby/manager.h"
#include "support/testserver_control.h"

namespace {

// The demo player that testserver/games/demo_session.js knows.
constexpr const char* kDemoId = "1001";
constexpr const char* kDemoToken = "demo-user-token-1001";

class AccountProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    engine_.add_poller([this] { net_.poll(); });
    net::HttpOptions options;
    options.allow_plain_http = true;
    auto& backend = engine_.shared<common::Backend>();
    backend.settings.api_base = server_->url() + "/";
    backend.settings.allow_plain_http = true;
    backend.http = std::make_shared<net::BeastHttpClient>(net_, options);
    auto& session = engine_.shared<Quorvanta::Manager>();
    session.TokenLogIn = test_values::kApiToken;
    session.Id = kDemoId;
    session.Token = kDemoToken;
    session.Name = "Demo Player";
    session.Mobile = "9000000001";
    engine_.create_object("GameModule").add_component<Quorvanta::GameModule>();
  }

  // Real network time passes between frames; the frames stay on the manual clock.
  bool frames_until(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      net_.run_until(done, std::chrono::milliseconds(10));
      engine_.frame(1.0 / 60);
    }
    return done();
  }

  // The form fields the server recorded for `path`, request by request.
  std::vector<std::vector<std::pair<std::string, std::string>>> received(const std::string& path) {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    auto tree = net::json_tree(server_->get("/requests?path=" + path).body);
    if (!tree) return out;
    for (const auto& request : tree.value["requests"]) {
      auto& fields = out.emplace_back();
      for (const auto& f : request["fields"])
        fields.emplace_back(f[0].get<std::string>(), f[1].get<std::string>());
    }
    return out;
  }

  void refresh(Profile::ProfileDetails& p) {
    const auto& s = engine_.shared<Quorvanta::Manager>();
    p.start_step(p.PostUserProfile(s.Id, s.Fcm, s.App_version, s.Token, s.TokenLogIn));
  }

  net::NetContext net_;
  engine::Engine engine_;
  std::optional<testing_support::TestServer> server_;
};

// A picture whose Base64 text holds "+", "/" and the "=" padding, so that a form encoder that
// lets any of them through unescaped would change what the server keeps.
std::shared_ptr<const engine::Texture> tricky_picture(std::string& base64) {
  for (int seed = 0; seed < 4096; ++seed) {
    engine::Texture t = engine::Texture::filled(3 + seed % 5, 2 + seed % 3,
                                                static_cast<std::uint8_t>(seed * 7),
                                                static_cast<std::uint8_t>(seed * 13), 40, 255);
    t.pixels[0] = static_cast<std::uint8_t>(seed / 7);
    std::string text = account_wallet::png_base64(t);
    if (text.find('+') != std::string::npos && text.find('/') != std::string::npos &&
        text.back() == '=') {
      base64 = text;
      return account_wallet::share(std::move(t));
    }
  }
  return nullptr;
}

TEST_F(AccountProfileTest, KycPicturesArriveByteForByteAndTheReplyIsShown) {
  account_wallet::ProfilePanel built = account_wallet::build_profile_panel(engine_.scene_root());
  std::string aadhaar_text, pan_text;
  auto aadhaar = tricky_picture(aadhaar_text);
  ASSERT_TRUE(aadhaar);
  // A second, different picture for the PAN card.
  engine::Texture pan_pixels = *aadhaar;
  pan_pixels.pixels[1] ^= 0x5a;
  auto pan = account_wallet::share(std::move(pan_pixels));
  pan_text = account_wallet::png_base64(*pan);
  built.aadhaar_picker->Path = "aadhaar.png";
  built.aadhaar_picker->Texture2d = aadhaar;
  built.pan_picker->Path = "pan.png";
  built.pan_picker->Texture2d = pan;
  auto& kyc = built.panel->KYCDetial;
  kyc.InputAadherdetails->set_text(test_values::kAadhaarNumber);
  kyc.InputPandetails->set_text(test_values::kPanNumber);
  built.panel->OnUpdate_kyc();
  ASSERT_TRUE(frames_until([&] { return !kyc.Status->text().empty(); }));
  EXPECT_EQ(kyc.Status->text(), "KYC submitted");
  EXPECT_EQ(kyc.Status->color(), built.panel->green);

  auto sent = received("/api/user/update_kyc");
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"user_id", kDemoId},       {"token", kDemoToken},    {"aadhar_no", test_values::kAadhaarNumber},
      {"aadhar_img", aadhaar_text}, {"pan_img", pan_text},  {"pan_no", test_values::kPanNumber},
      {"token", kDemoToken}};
  EXPECT_EQ(sent[0], expected);
  EXPECT_EQ(engine_.shared<Quorvanta::Manager>().adhar_card_img, aadhaar_text);
}

TEST_F(AccountProfileTest, TheDemoRefreshBuildsTheCarouselAndTheAvatarGoesByName) {
  account_wallet::ProfileObject object = account_wallet::build_profile_object(engine_.scene_root());
  Profile::ProfileDetails& p = *object.profile;
  refresh(p);
  ASSERT_TRUE(frames_until([&] {
    if (p.MaxCount != 3) return false;
    for (auto& banner : p.BannerList)
      if (!banner->child(0)->get_component<engine::Image>()->sprite()) return false;
    return true;
  }));
  p.IncreaseIndex();
  EXPECT_TRUE(p.BannerList[1]->active_self());
  EXPECT_FALSE(p.BannerList[0]->active_self());

  account_wallet::ProfilePanel built = account_wallet::build_profile_panel(engine_.scene_root());
  built.panel->OnAvatar();  // the grid shows and lists the refresh's avatars
  auto& grid = *built.avatar_grid;
  ASSERT_EQ(grid.NameList, (std::vector<std::string>{"a1.png", "a2.png", "a3.png"}));
  // The pictures, and the reset to the first avatar 0.2 s after the grid showed.
  int frames = 0;
  ASSERT_TRUE(frames_until([&] { return grid.texture2Ds.size() == 3 && ++frames > 15; }));
  EXPECT_EQ(grid.IndexSelect, 0);
  grid.AvatarList[1]->get_component<engine::Button>()->press();
  built.panel->OnProfile_Image();
  ASSERT_TRUE(frames_until([&] {
    return !p.ProfileAPI.user_data.empty() && p.ProfileAPI.user_data[0].profile_pic == "a2.png" &&
           p.ProfilePic->sprite().has_value();
  }));
  auto sent = received("/api/user/update_profile");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].back(), (std::pair<std::string, std::string>{"avatar", "a2.png"}));
  EXPECT_EQ(engine_.shared<Quorvanta::Manager>().profilepic, "a2.png");
  // Built once: the second refresh left the carousel as it was.
  EXPECT_EQ(p.BannerList.size(), 3u);
}

}  // namespace
