/*
 * Turns the component's addresses and texts into share links, all of which leave through open().
 * awake() has to run before the buttons are used, because it fills the addresses the scene left
 * empty; the messaging and social buttons stop with a warning if theirs is still empty.
 */
#include "session_lobby/share_app.h"

#include "common/backend.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "net/form_encoding.h"

namespace Quorvanta {

// Text without "://" comes back unchanged, with no slash added.
std::string host_root(const std::string& address) {
  const auto scheme = address.find("://");
  if (scheme == std::string::npos) return address;
  const auto path = address.find('/', scheme + 3);
  return (path == std::string::npos ? address : address.substr(0, path)) + "/";
}

void ShareApp::awake() {
  const auto& settings = engine().shared<common::Backend>().settings;
  if (playStoreUrl.empty()) playStoreUrl = host_root(settings.api_base);
  if (gameLink.empty()) gameLink = settings.game_link;
  if (messagingUrl.empty()) messagingUrl = settings.messaging_share_url;
  if (sharerUrl.empty()) sharerUrl = settings.social_share_url;
}

void ShareApp::ShareLinkViaWhatsApp() {
  if (messagingUrl.empty()) {
    engine::log::warning("share: no messaging address is set");
    return;
  }
  const Manager& s = CurrentPackage ? *CurrentPackage : engine().shared<Manager>();
  const std::string text = s.share_text + " " + s.referral_code + "\n" + s.referral_link;
  // Only the text is escaped; escaping the whole link would break its "?" and "=".
  open(messagingUrl + "send?text=" + net::form_escape(text));
}

void ShareApp::ShareLinkViaFacebook() {
  if (sharerUrl.empty()) {
    engine::log::warning("share: no social network address is set");
    return;
  }
  const std::string text = "Check out this app: " + playStoreUrl;
  open(sharerUrl + "sharer/sharer.php?u=" + net::form_escape(playStoreUrl) +
       "&quote=" + net::form_escape(text));
}

void ShareApp::ShareLinkViaEmail() {
  const std::string subject = "Check out this app!";
  const std::string body = "I found this great app on the Play Store: " + playStoreUrl;
  open("mailto:?subject=" + net::form_escape(subject) + "&body=" + net::form_escape(body));
}

void ShareApp::ShareViaSMS() {
  open("sms:?body=" + net::form_escape(message + " " + gameLink));
}

void ShareApp::open(const std::string& link) {
  auto& opener = engine().shared<engine::Platform>().url_opener;
  if (!opener) {
    engine::log::warning("share: no address opener");
    return;
  }
  opener->open_url(link);
}

}  // namespace Quorvanta
