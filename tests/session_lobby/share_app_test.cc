// The share links: what each one opens, with every text escaped as one query value.

#include <gtest/gtest.h>

#include "common/backend.h"
#include "engine/platform.h"
#include "session_fixture.h"
#include "session_lobby/share_app.h"

namespace {

// The value of a query, "+" and %XX decoded.
std::string decoded(std::string_view escaped) {
  // Anything that is not a "+" or a whole escape is copied as it stands, so text that was left
  // unescaped shows up in the comparison.
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '+') {
      out += ' ';
    } else if (escaped[i] == '%' && i + 2 < escaped.size()) {
      // For "%26" the two digits after the sign are read in base 16, giving 38, the code of "&".
      // The bound i + 2 < size makes sure both digits exist; a "%" too near the end falls through
      // to the plain copy.
      out += static_cast<char>(std::stoi(std::string(escaped.substr(i + 1, 2)), nullptr, 16));
      // Skips the two digits; the loop's own step then passes the "%".
      i += 2;
    } else {
      out += escaped[i];
    }
  }
  return out;
}

// Puts the addresses and a recording opener in place before the component is added, so that the
// component never meets the engine's earlier settings. Nothing is really opened: each address is
// only recorded.
class ShareAppTest : public test_support::SessionTest {
 protected:
  ShareAppTest() {
    auto& settings = engine.shared<common::Backend>().settings;
    settings.api_base = "https://api.game.test/v2/";
    settings.game_link = "https://play.game.test/get";
    settings.messaging_share_url = "https://chat.test/";
    settings.social_share_url = "https://social.test/";
    urls = std::make_shared<engine::RecordingUrlOpener>();
    engine.shared<engine::Platform>().url_opener = urls;
    share = &engine.create_object("Share").add_component<Quorvanta::ShareApp>();
  }
  // The latest address. The list must not be empty, so a test that expects no opening looks at
  // urls->opened() itself.
  const std::string& opened() { return urls->opened().back(); }

  std::shared_ptr<engine::RecordingUrlOpener> urls;
  Quorvanta::ShareApp* share = nullptr;
};

// The text is share_text, a space, the code, a line break and the link. The "&", "?" and "="
// inside it must not split the query, hence the check on the raw value before it is decoded.
TEST_F(ShareAppTest, MessagingShareIsOneEscapedTextEvenWithAnEmptyCode) {
  session().share_text = "Play & win";
  session().referral_code = "";
  session().referral_link = "https://x/r?c=1";
  share->ShareLinkViaWhatsApp();
  const std::string prefix = "https://chat.test/send?text=";
  // rfind with position 0 can match only at the start, which makes it a test for the prefix.
  ASSERT_EQ(opened().rfind(prefix, 0), 0u) << opened();
  const std::string value = opened().substr(prefix.size());
  EXPECT_EQ(value.find_first_of("&=?\n "), std::string::npos) << "one query value: " << value;
  EXPECT_EQ(decoded(value), "Play & win \nhttps://x/r?c=1");

  // The same component is used again: the code is read from the session at the time of the call,
  // not kept from the first one.
  session().referral_code = "AB12";
  share->ShareLinkViaWhatsApp();
  EXPECT_EQ(decoded(opened().substr(prefix.size())), "Play & win AB12\nhttps://x/r?c=1");
}

// The first two links carry only the host of api_base, so its "/v2/" is gone, while the SMS takes
// game_link with its path.
TEST_F(ShareAppTest, TheOtherLinksAsTheyAreFixed) {
  share->ShareLinkViaFacebook();
  EXPECT_EQ(opened(),
            "https://social.test/sharer/sharer.php?u=https%3A%2F%2Fapi.game.test%2F"
            "&quote=Check+out+this+app%3A+https%3A%2F%2Fapi.game.test%2F");
  share->ShareLinkViaEmail();
  EXPECT_EQ(opened(),
            "mailto:?subject=Check+out+this+app%21&body=I+found+this+great+app+on+the+Play+"
            "Store%3A+https%3A%2F%2Fapi.game.test%2F");
  share->ShareViaSMS();
  EXPECT_EQ(opened(),
            "sms:?body=Check+out+this+awesome+game%21+https%3A%2F%2Fplay.game.test%2Fget");
}

TEST_F(ShareAppTest, ValuesTheSceneSetAreKept) {
  auto& obj = engine.create_object("Share2");
  // Inactive while the fields are filled, so that they already hold values when the component
  // wakes and its defaults have nothing to replace.
  obj.set_active(false);
  auto& own = obj.add_component<Quorvanta::ShareApp>();
  own.gameLink = "https://own.test/";
  own.message = "Join me";
  obj.set_active(true);
  own.ShareViaSMS();
  EXPECT_EQ(opened(), "sms:?body=Join+me+https%3A%2F%2Fown.test%2F");
}

TEST_F(ShareAppTest, AServiceWithoutAnAddressOpensNothing) {
  auto& obj = engine.create_object("Share3");
  obj.set_active(false);
  auto& own = obj.add_component<Quorvanta::ShareApp>();
  // Cleared before the object is activated, so the component has no address to pick up at any
  // point of its start.
  engine.shared<common::Backend>().settings.messaging_share_url.clear();
  engine.shared<common::Backend>().settings.social_share_url.clear();
  obj.set_active(true);
  own.ShareLinkViaWhatsApp();
  own.ShareLinkViaFacebook();
  EXPECT_TRUE(urls->opened().empty());
}

// The path is dropped, a port is kept, and the closing slash is added when the address ends at the
// port.
TEST(HostRoot, SchemeHostAndPortOnly) {
  EXPECT_EQ(Quorvanta::host_root("https://api.test/v1/x"), "https://api.test/");
  EXPECT_EQ(Quorvanta::host_root("http://127.0.0.1:8080/"), "http://127.0.0.1:8080/");
  EXPECT_EQ(Quorvanta::host_root("http://127.0.0.1:8080"), "http://127.0.0.1:8080/");
}

}  // namespace
