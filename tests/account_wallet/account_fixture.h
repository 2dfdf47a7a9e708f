#pragma once
// An app with the session of a signed-in player, the home scene's GameController and
// InternetCheck, a scripted HTTP client, and helpers for pictures: PNG bytes of a small
// picture, a picked file on disk, and the pictures the server would send.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/log_scan.h"
#include "common/secret_values.h"
#include "engine/base64.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/png_codec.h"
#include "net/fake_http_client.h"
#include "session_lobby/game_controller.h"
#include "session_lobby/game_module.h"
#include "session_lobby/session_fixture.h"

namespace account_test {

// Document numbers and the like that must never reach the log.
// They are the shared test secrets, so the log scan of the whole program looks for them too.
inline const std::string kAadhaar = test_values::kAadhaarNumber;
inline const std::string kPan = test_values::kPanNumber;
inline const std::string kAccount = test_values::kBankAccountNumber;
inline const std::string kIfsc = test_values::kIfscCode;
// Every PNG's Base64 text starts so: no log line of the account screens may hold it.
inline const std::string kPngBase64Start = "iVBORw0KGgo";

inline std::string ok_reply(const std::string& message = "done", int code = 200) {
  return R"({"code":)" + std::to_string(code) + R"(,"message":")" + message + R"("})";
}

// A w x h picture with one colour (so that two pictures can be told apart by a pixel).
inline engine::Texture picture(int w, int h, std::uint8_t shade) {
  return engine::Texture::filled(w, h, shade, static_cast<std::uint8_t>(255 - shade), 40, 255);
}

inline std::string png_bytes(const engine::Texture& t) {
  auto png = engine::encode_png(t);
  return std::string(png.value->begin(), png.value->end());
}

// The picture that a field's Base64 PNG text holds; an invalid texture when it holds none.
inline engine::Texture decode_field(const std::string& base64) {
  auto bytes = engine::base64_decode(base64);
  if (!bytes) return {};
  auto tex = engine::decode_png(*bytes.value);
  return tex ? *tex.value : engine::Texture{};
}

inline std::vector<std::string> names_of(const net::FormFields& fields) {
  std::vector<std::string> out;
  for (const auto& f : fields) out.push_back(f.name);
  return out;
}

inline std::string field(const net::FormFields& fields, const std::string& name, int nth = 0) {
  for (const auto& f : fields)
    if (f.name == name && nth-- == 0) return f.value;
  return "<absent>";
}

class AccountTest : public test_support::SessionTest {
 protected:
  AccountTest() {
    session().Name = "Asha";
    session().Mobile = "9876543210";
    session().Fcm = "fcm-1";
    session().App_version = "7";
    session().ImgId = "me.png";
    auto& controller = engine.create_object("GameController");
    controller.add_component<Quorvanta::GameController>();
    // The home scene's module, whose downloads the profile object starts.
    engine.create_object("GameModule").add_component<Quorvanta::GameModule>();
    add_internet_check();
    platform().memory = std::make_shared<engine::FixedMemory>(0);
    platform().permissions = permissions;
    platform().picker = picker;
    platform().camera = camera;
    mark_ = test_log::capture().lines().size();
    // A folder of its own: the suite runs test programs side by side, and a fixture's
    // address repeats across processes where addresses are not randomised.
    std::string tmpl = (std::filesystem::temp_directory_path() / "account-test-XXXXXX").string();
    if (const char* made = ::mkdtemp(tmpl.data()))
      folder_ = made;
    else
      ADD_FAILURE() << "no temporary folder";
  }
  ~AccountTest() override {
    // Whatever the flow, no picture went to the log.
    for (const std::string& line : log_lines())
      EXPECT_EQ(line.find(kPngBase64Start), std::string::npos) << "picture data in the log";
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  engine::Platform& platform() { return engine.shared<engine::Platform>(); }

  // A picture file the gallery will hand over next.
  std::string pick_next(const engine::Texture& t, const std::string& name = "pick.png") {
    return pick_bytes(png_bytes(t), name);
  }
  // A file of these bytes the gallery will hand over next.
  std::string pick_bytes(const std::string& bytes, const std::string& name) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    picker->script({engine::PickResult::Status::kPicked, path.string()});
    return path.string();
  }

  // Answers GETs of `folder` + `name` with a picture.
  void serve_picture(const std::string& folder_and_name, const engine::Texture& t) {
    http->reply("/" + folder_and_name, net::FakeHttpClient::success(png_bytes(t)));
  }

  std::vector<std::string> log_lines() const { return test_log::lines_since(mark_); }

  // No line since the fixture started holds one of `values` (nor a test secret).
  void expect_clean_log(const std::vector<std::string>& values) {
    const auto lines = log_lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (std::size_t k = 0; k < values.size(); ++k)
        if (!values[k].empty()) {
          EXPECT_EQ(lines[i].find(values[k]), std::string::npos)
              << "value " << k << " in log line " << i;
        }
    EXPECT_TRUE(test_log::secret_lines(log_lines()).empty());
  }

  std::shared_ptr<engine::ScriptedPermissions> permissions =
      std::make_shared<engine::ScriptedPermissions>();
  std::shared_ptr<engine::HeadlessPicturePicker> picker =
      std::make_shared<engine::HeadlessPicturePicker>();
  std::shared_ptr<engine::HeadlessCamera> camera = std::make_shared<engine::HeadlessCamera>();

 private:
  std::size_t mark_ = 0;
  std::filesystem::path folder_;
};

}  // namespace account_test
