#pragma once
// The share buttons: each builds its text, escapes every text and address as one query value
// (a space as "+") and hands the link to the platform's URL opener, which checks it.
//
//   ShareLinkViaWhatsApp: <messaging>send?text=<share_text referral_code\nreferral_link>
//   ShareLinkViaFacebook: <sharer>sharer/sharer.php?u=<playStoreUrl>&quote=<text>
//   ShareLinkViaEmail:    mailto:?subject=<subject>&body=<body>
//   ShareViaSMS:          sms:?body=<message gameLink>

#include <string>

#include "engine/object.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

class ShareApp : public engine::ComponentOf<ShareApp> {
 public:
  // Filled from the deployment settings when the component wakes, unless the scene set them.
  std::string playStoreUrl;  // the REST API host's root address
  std::string gameLink;
  std::string messagingUrl;  // the messaging service's web-share address, ending in "/"
  std::string sharerUrl;     // the social network's address, ending in "/"
  // The session record (not owned); unset means the app's record.
  Manager* CurrentPackage = nullptr;
  std::string message = "Check out this awesome game!";

  void ShareLinkViaWhatsApp();
  void ShareLinkViaFacebook();
  void ShareLinkViaEmail();
  void ShareViaSMS();

 protected:
  void awake() override;

 private:
  void open(const std::string& link);
};

// "https://api.example/" of "https://api.example/v1/": scheme, host and port, then "/".
std::string host_root(const std::string& address);

}  // namespace Quorvanta
