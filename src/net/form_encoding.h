#pragma once
// Form bodies (application/x-www-form-urlencoded) for the REST requests. Fields keep the order
// the caller gives, and every name and value is escaped so that a value holding "&", "=", "+"
// or non-ASCII text arrives as one value, byte for byte:
//
//   form_encode({{"mobile", "98 76"}, {"note", "a&b=c"}})  ->  "mobile=98+76&note=a%26b%3Dc"

#include <string>
#include <string_view>
#include <vector>

namespace net {

struct FormField {
  std::string name;
  std::string value;
};
using FormFields = std::vector<FormField>;

// Escapes one name or value: letters, digits and "*-._" stay, a space becomes "+", every other
// byte (UTF-8 included) becomes %XX with upper-case hex digits. Also serves as the URL escape.
std::string form_escape(std::string_view text);

// The whole body: escaped name=value pairs joined by "&", in the given order.
std::string form_encode(const FormFields& fields);

}  // namespace net
