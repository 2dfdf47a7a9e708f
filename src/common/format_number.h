#pragma once
// Coin text: how a balance written by the server ("12500.00") is shown on the home page, the
// table seats and the profile header.
//
//   FormatNumber("950")    -> "950"     (below 1000: the text as it came)
//   FormatNumber("1250")   -> "1.3k"    (1000 to below 10000: one decimal, always shown)
//   FormatNumber("10000")  -> "10k"     (from 10000: at most one decimal)
//   FormatNumber("10550")  -> "10.6k"
//
// Halves round away from zero. Text that is not a plain decimal number is shown unchanged.

#include <string>
#include <string_view>

namespace common {

std::string FormatNumber(std::string_view number);

}  // namespace common
