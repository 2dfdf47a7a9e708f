#pragma once
// Secrets the tests hand to the client, so that a scan of the captured log can look for them.
// A test that puts an identity document, a bank account or a picture into a form or a reply
// takes it from here, so the scan of every test program catches it wherever it leaks.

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
// Identity and bank documents, in the forms the servers use.
inline const std::string kAadhaarNumber = "438912675043";
inline const std::string kPanNumber = "BQXPK7314M";
inline const std::string kBankAccountNumber = "50100277364419";
inline const std::string kIfscCode = "HDFC0004127";
// A deposit's bank reference (UTR), typed by the player into the claim form.
inline const std::string kUtrNumber = "417526093318";
// A one-pixel PNG as the Base64 text a picture upload sends.
inline const std::string kPictureBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

inline std::vector<std::string> all_secrets() {
  return {kApiToken,  kUserToken,         kPassword, kStoredToken,   kAadhaarNumber,
          kPanNumber, kBankAccountNumber, kIfscCode, kPictureBase64, kUtrNumber};
}

}  // namespace test_values
