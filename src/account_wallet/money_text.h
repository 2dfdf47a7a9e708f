#pragma once
// Amounts and dates of the account lists as the player reads them. The server writes amounts
// as signed decimal text ("25", "-12.50") and dates as "yyyy-MM-dd HH:mm:ss"; both are read
// with one strict, locale-free grammar, and what does not follow it is reported as unreadable
// rather than guessed at.

#include <optional>
#include <string>
#include <string_view>

namespace account_wallet {

// A signed amount: an optional "-" or "+", one or more digits, optionally "." and one or more
// digits. Read as a 32-bit number, as the lists show it.
std::optional<float> parse_amount(std::string_view text);

// The shortest plain decimal text of `value`: 100, -50, 12.5.
std::string plain_number(float value);
// General format with at most 7 significant digits: 12.5, -3, 0.
std::string general_number(float value, int digits = 7);

// "Jan" to "Dec" for 1 to 12; "" for anything else.
std::string GetMonthAbbreviation(int month);

// "2024-03-05 14:07:09" -> "05-Mar-24\n02.07 PM"; nothing when the text is not exactly a valid
// date and time in that pattern (29 February only in a leap year).
std::optional<std::string> format_date_time(std::string_view input);

}  // namespace account_wallet
