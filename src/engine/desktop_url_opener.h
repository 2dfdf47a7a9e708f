#pragma once
// The URL opener of the desktop client: hands an address to the desktop's opener (xdg-open,
// started without a shell) after checking that it is one the client has reason to open.
// Addresses come from the server (payment orders) and from the player's profile (share
// texts), so anything that could reach a local file, a content provider, another app's intent
// or script is refused before it leaves the client.
//
//   engine.shared<engine::Platform>().url_opener = std::make_shared<engine::DesktopUrlOpener>();
//
// Allowed: http:// and https:// with a host; mailto: and sms: (the share links); upi: (the
// payment addresses). Refused: every other scheme (file:, content:, intent:, javascript:,
// data:, ...), an address without a scheme, and any address holding a blank or a control
// character.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace engine {

// Why `url` may not be opened, or empty when it may.
std::string url_refusal(std::string_view url);

class DesktopUrlOpener final : public UrlOpener {
 public:
  // Starts the desktop's opener on a checked address.
  using Launcher = std::function<UrlOpenResult(const std::string& url)>;

  DesktopUrlOpener();  // launches xdg-open
  explicit DesktopUrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

  // A refused address is logged by its scheme only (the rest may carry a share text).
  UrlOpenResult open_url(const std::string& url) override;

 private:
  Launcher launcher_;
};

// Runs `program url` without a shell and without waiting for it: kNoHandler when the program
// cannot be found, kFailed when it cannot be started. `children` keeps the started process ids
// until a later call finds them ended and collects them.
UrlOpenResult launch_program(const std::string& program, const std::string& url,
                             std::vector<int>& children);

}  // namespace engine
