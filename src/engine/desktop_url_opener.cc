/*
 * Checks an address and then hands it to a separate opener program. open_url() calls the launcher
 * only when url_refusal() returns an empty text. The default launcher keeps a list of child
 * process ids, which launch_program() extends at each start and prunes at the next one.
 */
#include "engine/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace engine {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The scheme before the first ":", or empty when the address does not start with one.
std::string_view scheme_of(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (const char c : scheme) {
    // This also rejects a colon that comes later in the text: in "host/a:b" the "/" before it ends
    // the search with no scheme.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return {};
  }
  return scheme;
}

// Children that have ended are collected, so that openers started earlier leave no zombies.
void reap_finished_children(std::vector<int>& children) {
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means the child still runs and stays listed. Its id (ended) or -1 (nothing
    // to wait for) takes it off the list.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace

std::string url_refusal(std::string_view url) {
  if (url.empty()) return "empty address";
  for (const char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and count as blanks without this
    // cast.
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7f) return "a blank or control character in the address";
  }
  const std::string_view raw_scheme = scheme_of(url);
  if (raw_scheme.empty()) return "no scheme";
  const std::string scheme = lower(raw_scheme);
  const std::string_view rest = url.substr(raw_scheme.size() + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//") return "no host";
    // The authority ends at the first "/", "?" or "#", or at the end of the text. From
    // "//user@host:80/x" it is "user@host:80", and the host part is then "host:80".
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const auto at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    // A leading ":" means a port with no host before it.
    if (host.empty() || host[0] == ':') return "no host";
    return {};
  }
  if (scheme == "mailto" || scheme == "sms" || scheme == "upi") return {};
  return "scheme " + scheme + " is not opened";
}

UrlOpenResult launch_program(const std::string& program, const std::string& url,
                             std::vector<int>& children) {
  reap_finished_children(children);
  // The address is one argument of its own, so no shell splits or expands it. The list must end
  // with a null pointer.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                             nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, and looks the program up in PATH.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc == ENOENT) return {UrlOpenResult::Kind::kNoHandler, program + " not found"};
  if (rc != 0) return {UrlOpenResult::Kind::kFailed, std::strerror(rc)};
  children.push_back(pid);
  return {};
}

// Copies of the launcher share one list through the shared_ptr, so each copy can collect children
// started by another.
DesktopUrlOpener::DesktopUrlOpener()
    : launcher_([children = std::make_shared<std::vector<int>>()](const std::string& url) {
        return launch_program("xdg-open", url, *children);
      }) {}

UrlOpenResult DesktopUrlOpener::open_url(const std::string& url) {
  if (const std::string why = url_refusal(url); !why.empty()) {
    log::warning("address not opened: " + why);
    return {UrlOpenResult::Kind::kRefused, why};
  }
  return launcher_(url);
}

}  // namespace engine
