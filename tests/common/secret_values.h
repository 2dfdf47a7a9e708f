#pragma once
// Secrets the tests hand to the client, so that a scan of the captured log can look for them.

#include <string>
#include <vector>

namespace test_values {

// A dummy API access token: 128 lower-case hexadecimal digits.
inline const std::string kApiToken =
    "c0ffee00deadbeef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef00112233445566ff";
inline const std::string kUserToken = "ut-5f1e9a7c3b2d";
inline const std::string kPassword = "pw-Secr3t&pass=1";
inline const std::string kStoredToken = "st-0a9b8c7d6e5f";

inline std::vector<std::string> all_secrets() {
  return {kApiToken, kUserToken, kPassword, kStoredToken};
}

}  // namespace test_values
