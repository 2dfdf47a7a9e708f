#include "account_wallet/money_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace account_wallet {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of `text` when it is exactly `n` digits.
std::optional<int> digits(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return text.empty() ? std::nullopt : std::optional<int>(value);
}

std::string two_digits(int v) {
  std::string s = std::to_string(v % 100);
  return s.size() == 1 ? "0" + s : s;
}

bool leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap_year(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<float> parse_amount(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  const auto point = rest.find('.');
  const std::string_view whole = rest.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : rest.substr(point + 1);
  auto all_digits = [](std::string_view s) {
    for (char c : s)
      if (!is_digit(c)) return false;
    return !s.empty();
  };
  if (!all_digits(whole) || (point != std::string_view::npos && !all_digits(fraction)))
    return std::nullopt;
  // from_chars takes no "+"; the sign was checked above.
  std::string_view number = text[0] == '+' ? text.substr(1) : text;
  float value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string plain_number(float value) {
  if (value == 0) value = 0;  // no "-0"
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

std::string general_number(float value, int digits_count) {
  if (value == 0) value = 0;
  char buf[64];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits_count);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

std::string GetMonthAbbreviation(int month) {
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::optional<std::string> format_date_time(std::string_view s) {
  // yyyy-MM-dd HH:mm:ss
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
      s[16] != ':')
    return std::nullopt;
  auto year = digits(s.substr(0, 4));
  auto month = digits(s.substr(5, 2));
  auto day = digits(s.substr(8, 2));
  auto hour = digits(s.substr(11, 2));
  auto minute = digits(s.substr(14, 2));
  auto second = digits(s.substr(17, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month) ||
      *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  const int hour12 = *hour % 12 == 0 ? 12 : *hour % 12;
  return two_digits(*day) + "-" + GetMonthAbbreviation(*month) + "-" + two_digits(*year) + "\n" +
         two_digits(hour12) + "." + two_digits(*minute) + " " + (*hour > 11 ? "PM" : "AM");
}

}  // namespace account_wallet
