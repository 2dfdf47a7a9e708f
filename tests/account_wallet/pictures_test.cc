/*
 * Follows a picture from its source (gallery, camera plugin or live camera) through decoding to
 * the upload, the session and the image on screen. The picker, permissions, camera and HTTP client
 * are scripted, so a test sets the answer first, triggers the action and then runs frames. Profile
 * pictures go to the profile endpoint; document pictures go to the KYC or bank endpoint, filled up
 * with what the session already holds, and are followed by a refresh of the session. Other tests
 * cover sources that give no usable picture, where nothing may be uploaded or stored.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "account_wallet/picture_rules.h"
#include "account_wallet/profile_panel.h"
#include "common/popup_message.h"
#include "common/secret_values.h"
#include "session_lobby/stored_keys.h"
#include "support/test_pictures.h"

namespace account_test {
namespace {

// Builds the whole panel and opens its pictures page, since ClickProfie shows one page and hides
// the others.
class PicturesTest : public AccountTest {
 protected:
  PicturesTest() {
    built = account_wallet::build_profile_panel(engine.scene_root());
    built.panel->ClickProfie(account_wallet::kPicturesPage);
  }
  account_wallet::ImageLoader& loader() { return *built.image_loader; }
  // Copies the texts of the recent messages out of the engine's shared list. The tests take back()
  // as the latest one.
  std::vector<std::string> popups() {
    std::vector<std::string> out;
    for (const auto& m : engine.shared<common::PopupMessages>().recent()) out.push_back(m.text);
    return out;
  }

  account_wallet::ProfilePanel built;
};

// The profile picture upload reads its reply.
TEST_F(PicturesTest, AProfilePictureUploadSaysWhatTheServerAnswered) {
  // closed tells whether the avatar panel should have gone away after the reply: it does on
  // success and stays open on a refusal, so that another picture can be chosen.
  struct Row {
    std::string reply;
    std::string popup;
    bool closed;
  };
  // On success the popup has a fixed text and the server's "kept" is not shown; on a refusal the
  // server's own message is shown.
  const Row rows[] = {
      {ok_reply("kept"), "Successfuly Updated", true},
      {ok_reply("picture too large", 406), "picture too large", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.popup);
    // The accepted row closes the panel, so it has to be opened again or the refused row could not
    // show that it stays open.
    built.panel->AvatarPanel->set_active(true);
    http->reply("/api/user/update_profile", net::FakeHttpClient::success(row.reply));
    http->clear_requests();
    pick_next(picture(6, 4, 120));
    loader().LoadImage();
    run_frames(2);
    auto sent = http->requests_to("/api/user/update_profile");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(names_of(sent[0].fields),
              (std::vector<std::string>{"user_id", "token", "name", "mobile", "profile_pic"}));
    EXPECT_EQ(decode_field(field(sent[0].fields, "profile_pic")).pixels,
              picture(6, 4, 120).pixels);
    // Holds in the 406 row as well: the session keeps the chosen picture whatever the server
    // answered.
    EXPECT_EQ(session().Avatar_Img, field(sent[0].fields, "profile_pic"));
    ASSERT_TRUE(loader().imageUI->sprite());
    EXPECT_FLOAT_EQ(loader().imageUI->sprite()->pivot.x, 0.5f);
    EXPECT_EQ(popups().back(), row.popup);
    EXPECT_EQ(built.panel->AvatarPanel->active_self(), !row.closed);
    expect_clean_log({session().Avatar_Img});
  }
  EXPECT_EQ(picker->requests().at(0).title, "Select an image");
  EXPECT_EQ(picker->requests().at(0).mime_type, "image/*");
}

// A new picture of one document goes with what the session holds of the other, and the
// session is refreshed from the reply afterwards.
TEST_F(PicturesTest, DocumentUploadsSendTheOtherDocumentAndRefresh) {
  // Every document upload here is followed by a profile request, so both kinds of reply are
  // registered up front and serve all three uploads.
  http->reply("/api/user/update_kyc", net::FakeHttpClient::success(ok_reply()));
  http->reply("/api/user/update_bank_details", net::FakeHttpClient::success(ok_reply()));
  http->reply("/api/User/profile", net::FakeHttpClient::success(
      R"({"code":200,"user_data":[{"id":"77","name":"Asha R","wallet":"10","profile_pic":"q.png"}],
          "user_bank_details":[{"passbook_img":"pb.png"}],
          "user_kyc":[{"aadhar_img":"ad.png","pan_img":"pn.png"}]})"));
  // The stored identity has another token and mobile number than the session, which makes it
  // visible further down that the refresh used the stored one.
  Quorvanta::store_identity(platform(), "9000000001", "77", test_values::kStoredToken);
  session().adhar_card_no = kAadhaar;
  // Plain names rather than encoded pictures: what the session holds for the other document is
  // passed on exactly as it stands.
  session().adhar_card_img = "aadhaar-kept.png";
  session().Pan_no = kPan;
  session().Pan_img = "pan-kept.png";
  session().acc_no = kAccount;
  session().ifsc_code = kIfsc;

  pick_next(picture(3, 3, 50));
  loader().LoadImageforpan();
  // Four frames instead of two, because the refresh starts only after the upload has been
  // answered.
  run_frames(4);
  auto pan = http->requests_to("/api/user/update_kyc").at(0).fields;
  // The token goes once here, unlike in the KYC form of the main panel, which sends it a second
  // time at the end.
  EXPECT_EQ(names_of(pan), (std::vector<std::string>{"user_id", "token", "aadhar_no",
                                                      "aadhar_img", "pan_img", "pan_no"}));
  EXPECT_EQ(field(pan, "aadhar_no"), kAadhaar);
  EXPECT_EQ(field(pan, "aadhar_img"), "aadhaar-kept.png");
  EXPECT_EQ(decode_field(field(pan, "pan_img")).pixels, picture(3, 3, 50).pixels);
  EXPECT_EQ(field(pan, "pan_no"), kPan);
  // The encoded upload is kept in Pan_imOutput, while Pan_img is overwritten by the refresh with
  // the file name from the reply, "pn.png".
  EXPECT_EQ(session().Pan_imOutput, field(pan, "pan_img"));
  // The refresh took the stored identity and the document pictures.
  EXPECT_EQ(session().Name, "Asha R");
  EXPECT_EQ(session().Token, test_values::kStoredToken);
  EXPECT_EQ(session().Mobile, "9000000001");
  EXPECT_EQ(session().Pan_img, "pn.png");
  EXPECT_EQ(session().adhar_card_img, "ad.png");
  EXPECT_EQ(session().passbook_img, "pb.png");
  EXPECT_TRUE(test_log::any_contains(log_lines(), "RES_Check + API-Call + profile"));

  // The refresh has just changed Pan_img, so a new value is set to show that the next upload reads
  // the session at that moment and not an earlier copy.
  session().Pan_img = "pan-now.png";
  pick_next(picture(2, 3, 70));
  loader().LoadImageforAdhaar();
  run_frames(4);
  // The requests are not cleared in between: index 0 is the PAN upload and index 1 this one. The
  // passbook upload below has its own path and starts again at 0.
  auto aadhaar = http->requests_to("/api/user/update_kyc").at(1).fields;
  EXPECT_EQ(decode_field(field(aadhaar, "aadhar_img")).pixels, picture(2, 3, 70).pixels);
  EXPECT_EQ(field(aadhaar, "pan_img"), "pan-now.png");

  pick_next(picture(2, 2, 90));
  loader().LoadImageforpassbook();
  run_frames(4);
  auto passbook = http->requests_to("/api/user/update_bank_details").at(0).fields;
  EXPECT_EQ(names_of(passbook), (std::vector<std::string>{"ifsc_code", "acc_holder_name",
                                                           "bank_name", "acc_no", "user_id",
                                                           "token", "passbook_img"}));
  EXPECT_EQ(field(passbook, "acc_no"), kAccount);
  expect_clean_log({kAadhaar, kPan, kAccount, kIfsc, field(pan, "pan_img"),
                    field(aadhaar, "aadhar_img"), field(passbook, "passbook_img")});
}

// The reply has a bank row but no user_kyc list. The passbook picture is taken over, while the two
// KYC pictures keep their values instead of being emptied, and the password, which the reply does
// not carry, is left alone.
TEST_F(PicturesTest, ARefreshWithoutDocumentRowsKeepsTheDocumentPictures) {
  http->reply("/api/user/update_kyc", net::FakeHttpClient::success(ok_reply()));
  http->reply("/api/User/profile", net::FakeHttpClient::success(
      R"({"code":200,"user_data":[{"id":"77","name":"Asha"}],
          "user_bank_details":[{"passbook_img":"pb.png"}]})"));
  session().adhar_card_img = "ad-kept.png";
  session().Pan_img = "pn-kept.png";
  session().Password = "typed";
  pick_next(picture(2, 2, 1));
  loader().LoadImageforAdhaar();
  run_frames(4);
  EXPECT_EQ(http->requests_to("/api/User/profile").size(), 1u);
  EXPECT_EQ(session().passbook_img, "pb.png");
  EXPECT_EQ(session().adhar_card_img, "ad-kept.png");
  EXPECT_EQ(session().Pan_img, "pn-kept.png");
  EXPECT_EQ(session().Password, "typed");
}

TEST_F(PicturesTest, PickerAnswersWithoutAPictureChangeNothing) {
  // line is the log text to look for; nullptr means that the row makes no claim about the log.
  struct Row {
    engine::PickResult result;
    const char* line;
  };
  // Three rows are answers without any picture. The last one reports success but names a path that
  // cannot be read, so it fails only when the file is opened.
  const Row rows[] = {
      {{engine::PickResult::Status::kDenied, ""}, "Permission denied"},
      {{engine::PickResult::Status::kPermissionShouldBeAsked, ""}, "Permission should be asked"},
      {{engine::PickResult::Status::kCancelled, ""}, nullptr},
      {{engine::PickResult::Status::kPicked, "/nonexistent/picture.png"}, "picked picture not used"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.result.status));
    picker->script(row.result);
    loader().LoadImage();
    run_frames(2);
    EXPECT_TRUE(http->requests().empty() ||
                http->requests_to("/api/user/update_profile").empty());
    EXPECT_EQ(session().Avatar_Img, "");
    if (row.line) {
      // The log is not emptied between rows, so this works only because each row expects a
      // different text.
      EXPECT_TRUE(test_log::any_contains(log_lines(), row.line));
    }
  }
  // The storage permission is the first one asked for, before the picker's answers play any part.
  EXPECT_EQ(permissions->requests().front(), engine::Permission::kReadExternalStorage);
}

TEST_F(PicturesTest, APictureAboveTheSideLimitIsRefused) {
  // One pixel over the limit in width and a single pixel high: the picture is tiny in area, so it
  // is the side length that gets it refused.
  pick_bytes(test_pictures::png(account_wallet::kMaxPictureSide + 1, 1, {3, 3, 3}), "wide.png");
  loader().LoadImage();
  run_frames(2);
  EXPECT_TRUE(http->requests_to("/api/user/update_profile").empty());
  EXPECT_TRUE(test_log::any_contains(log_lines(), "picked picture not used: picture too large"));
  EXPECT_EQ(session().Avatar_Img, "");
}

// A phone's gallery mostly holds JPEG photos: read by content, sent as PNG like any other.
TEST_F(PicturesTest, AJpegPhotoIsSentAsPng) {
  pick_bytes(test_pictures::jpeg(8, 6, {200, 10, 10}), "photo.jpg");
  loader().LoadImage();
  run_frames(2);
  auto sent = http->requests_to("/api/user/update_profile");
  ASSERT_EQ(sent.size(), 1u);
  const engine::Texture got = decode_field(field(sent[0].fields, "profile_pic"));
  // Only the size is compared, because JPEG is lossy and the decoded colours need not match the
  // ones put in.
  EXPECT_EQ(got.width, 8);
  EXPECT_EQ(got.height, 6);
}

// Covers both directions of the passbook picker: it fills its fields from the session when it
// starts, and it keeps the path and the decoded texture when a picture is picked.
TEST_F(PicturesTest, DocumentPickerKeepsThePathAndPictureAndPrefills) {
  session().bank_name = "HDFC";
  session().acc_no = kAccount;
  session().passbook_imgoutput = account_wallet::png_base64(picture(2, 2, 11));
  // The prefill belongs to the start of the panel, so the one built by the constructor is thrown
  // away after the session has been set.
  built.root->destroy();
  run_frames(1);
  built = account_wallet::build_profile_panel(engine.scene_root());
  built.panel->ClickProfie(account_wallet::kBankPage);
  auto& passbook = *built.passbook_picker;
  EXPECT_EQ(passbook.bankname->text(), "HDFC");
  EXPECT_EQ(passbook.accountnumber->text(), kAccount);
  ASSERT_TRUE(passbook.passbookimg->texture());
  EXPECT_EQ(passbook.passbookimg->texture()->pixels, picture(2, 2, 11).pixels);
  const std::string path = pick_next(picture(4, 4, 22));
  passbook.OpenGallery();
  EXPECT_EQ(passbook.Path, path);
  EXPECT_EQ(passbook.Texture2d->pixels, picture(4, 4, 22).pixels);
  // Picking a document only keeps it in the picker; sending it is left to the form.
  EXPECT_TRUE(http->requests().empty() || http->requests_to("/api/user/update_bank_details").empty());
}

// Adds nothing to the fixture; the separate name groups the tests of the camera plugin's receiver.
class CameraPickerTest : public PicturesTest {};

TEST_F(CameraPickerTest, APictureFromThePluginIsShownAndUploaded) {
  const std::string png = png_bytes(picture(5, 5, 66));
  std::vector<std::uint8_t> bytes(png.begin(), png.end());
  // Calls the receiver as the plugin would, with a JSON array describing the picture and the
  // encoded bytes beside it. The description gives the same 5x5 size as the picture.
  built.camera_picker->imageHandle(R"([{"width":5,"height":5}])", bytes);
  run_frames(2);
  auto sent = http->requests_to("/api/user/update_profile");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(decode_field(field(sent[0].fields, "profile_pic")).pixels, picture(5, 5, 66).pixels);
  EXPECT_EQ(session().Avatar_Img, field(sent[0].fields, "profile_pic"));
  EXPECT_TRUE(built.camera_picker->mImage->sprite().has_value());
  EXPECT_TRUE(built.camera_picker->rawImage->texture() != nullptr);
}

// The first four rows carry a valid PNG, so the message alone must be enough to refuse them: no
// JSON, a width given as text, a width of 9000 for a picture 5 wide, and an empty list. The last
// row has a correct message and bytes that are no picture.
TEST_F(CameraPickerTest, BadPluginAnswersAreRefusedWithALogLine) {
  const std::string png = png_bytes(picture(5, 5, 66));
  std::vector<std::uint8_t> good(png.begin(), png.end());
  std::vector<std::uint8_t> junk{1, 2, 3};
  struct Row {
    std::string message;
    std::vector<std::uint8_t> data;
  };
  const Row rows[] = {
      {"not json", good},
      {R"([{"width":"5"}])", good},
      {R"([{"width":9000,"height":5}])", good},
      {"[]", good},
      {R"([{"width":5,"height":5}])", junk},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    built.camera_picker->imageHandle(row.message, row.data);
  }
  // The frames are run after all the rows, so an upload started by any of them would have shown up
  // by now.
  run_frames(2);
  EXPECT_TRUE(http->requests_to("/api/user/update_profile").empty());
  EXPECT_EQ(session().Avatar_Img, "");
  EXPECT_TRUE(test_log::any_contains(log_lines(), "camera picture refused"));
}

// The receiver has to cope when neither the profile panel nor the GameController can be found: it
// keeps the texture, logs both gaps and sends nothing.
TEST_F(CameraPickerTest, WithoutPanelOrControllerThePictureIsKeptButNotSent) {
  built.panel->game_object().set_active(false);
  // The receiver sits on an object of its own, outside built.root, so it outlives the destroy
  // below.
  auto& holder = engine.create_object("Alone");
  auto& plugin = holder.add_component<account_wallet::TestScript>();
  built.root->destroy();
  engine.find_any("GameController")->destroy();
  run_frames(1);
  const std::string png = png_bytes(picture(2, 2, 3));
  plugin.imageHandle(R"([{"width":2,"height":2}])",
                     std::vector<std::uint8_t>(png.begin(), png.end()));
  run_frames(2);
  EXPECT_TRUE(plugin.Texture2d != nullptr);
  EXPECT_TRUE(http->requests_to("/api/user/update_profile").empty());
  EXPECT_TRUE(test_log::any_contains(log_lines(), "no profile panel"));
  EXPECT_TRUE(test_log::any_contains(log_lines(), "no GameController"));
}

// openCamera asks the same scripted picker, but with the camera as its source, and the picture
// that comes back is uploaded in one request.
TEST_F(CameraPickerTest, GalleryPickGoesThroughTheSameReceiver) {
  pick_next(picture(3, 2, 44));
  built.camera_picker->openCamera();
  run_frames(2);
  EXPECT_EQ(picker->requests().back().source, engine::PictureSource::kCamera);
  EXPECT_EQ(http->requests_to("/api/user/update_profile").size(), 1u);
}

// Covers the live camera, where one button both starts the camera and takes the picture. The plain
// fixture is enough.
class CameraTest : public PicturesTest {};

// No frame is set, so there is no camera to start. The label has changed to "Stop Photo" all the
// same, while isCapturing stays false, and the second press ends in the same state as the first.
TEST_F(CameraTest, TwoPressesWithoutACameraLeaveStopPhoto) {
  auto& cam = *built.camera;
  cam.TakePhoto();
  run_frames(1);
  cam.TakePhoto();
  run_frames(1);
  EXPECT_EQ(cam.Stop->text(), "Stop Photo");
  EXPECT_FALSE(cam.isCapturing);
  EXPECT_TRUE(test_log::any_contains(log_lines(), "No camera found on the device."));
}

TEST_F(CameraTest, SnapshotIsShownAndUploaded) {
  // Giving the fake a frame is what makes a camera available to the first press.
  camera->set_frame(picture(4, 2, 180));
  auto& cam = *built.camera;
  cam.TakePhoto();
  run_frames(1);
  EXPECT_TRUE(cam.isCapturing);
  EXPECT_EQ(cam.Stop->text(), "Stop Photo");
  EXPECT_TRUE(test_log::any_contains(log_lines(), "Camera permission granted."));
  // The second press takes the snapshot, because isCapturing is now true: the camera is stopped,
  // the label goes back and the picture is uploaded.
  cam.TakePhoto();
  run_frames(2);
  EXPECT_FALSE(cam.isCapturing);
  EXPECT_EQ(cam.Stop->text(), "Take Photo");
  EXPECT_FALSE(camera->running());
  ASSERT_TRUE(cam.profile->sprite());
  EXPECT_FLOAT_EQ(cam.profile->sprite()->pivot.y, 0.5f);
  auto sent = http->requests_to("/api/user/update_profile");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(decode_field(field(sent[0].fields, "profile_pic")).pixels, picture(4, 2, 180).pixels);
  EXPECT_EQ(session().Avatar_Img, field(sent[0].fields, "profile_pic"));
}

TEST_F(CameraTest, ARefusedPermissionOpensNoCamera) {
  // A camera is available here, so the refused permission is the only thing that can keep it from
  // starting.
  camera->set_frame(picture(4, 2, 180));
  permissions->set_answer(engine::Permission::kCamera, false);
  built.camera->TakePhoto();
  run_frames(1);
  EXPECT_FALSE(built.camera->isCapturing);
  EXPECT_EQ(camera->starts(), 0);
  EXPECT_TRUE(test_log::any_contains(log_lines(), "Camera permission denied."));
}

}  // namespace
}  // namespace account_test
