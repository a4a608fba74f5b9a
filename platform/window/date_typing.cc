#include "platform/window/date_typing.h"

#include <vector>

namespace dz::window {

namespace {

constexpr size_t kUnseparatedDigits = 8;  // ddmmyyyy
constexpr size_t kYearDigits = 4;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == '-' || c == '/' || c == '.' || c == ',' || c == ' '; }

// The runs of digits of a text made of digits and single separators between
// them, or nothing when the text holds anything else (a leading or doubled
// separator, a letter). A separator at the end opens an empty last run.
bool digit_runs(std::string_view text, std::vector<std::string_view>& runs) {
  runs.clear();
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && is_digit(text[i])) continue;
    if (i < text.size() && !is_separator(text[i])) return false;
    if (i == start && i < text.size()) return false;  // a separator with no digits before it
    runs.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return true;
}

int number_of(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::string date_picker_text(Date date) { return date.dd_mm_yyyy(); }

Date typed_date(std::string_view text) {
  std::vector<std::string_view> runs;
  if (!digit_runs(text, runs)) return Date();
  if (runs.size() == 1) {
    if (text.size() != kUnseparatedDigits) return Date();
    return Date::from_ymd(number_of(text.substr(4)), number_of(text.substr(2, 2)),
                          number_of(text.substr(0, 2)));
  }
  if (runs.size() != 3 || runs[0].size() > 2 || runs[1].empty() || runs[1].size() > 2 ||
      runs[2].size() != kYearDigits)
    return Date();
  return Date::from_ymd(number_of(runs[2]), number_of(runs[1]), number_of(runs[0]));
}

bool begins_a_date(std::string_view text) {
  std::vector<std::string_view> runs;
  if (!digit_runs(text, runs)) return false;
  if (runs.size() == 1) return text.size() <= kUnseparatedDigits;
  if (runs.size() > 3 || runs[0].size() > 2 || runs[1].size() > 2) return false;
  return runs.size() < 3 || (!runs[1].empty() && runs[2].size() <= kYearDigits);
}

}  // namespace dz::window
