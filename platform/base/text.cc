/*
 * Treats each char as one Windows-1252 byte and goes through unsigned char before indexing a table
 * or testing a range. Both conversions share kHigh, while ordering uses a weight table built once
 * from kLetterGroups. Functions that produce text return new strings, so results do not depend on
 * the lifetime of the views passed in.
 */
#include "platform/base/text.h"

#include <array>
#include <vector>

namespace dz {
namespace {

// Unicode code points of bytes 0x80..0x9F in Windows-1252 (0 = undefined).
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes undefined in kHigh stand for themselves: 0x81 becomes U+0081.
char32_t code_point(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80] ? kHigh[c - 0x80] : c;
  return c;
}

// The letters of the collation, each group sorting after the one before it;
// inside a group: upper case, lower case, then each accented form upper before
// lower. Bytes not listed here are not letters and sort first, by byte value.
const char* const kLetterGroups[] = {
    "Aa\xC1\xE1\xC0\xE0\xC2\xE2\xC4\xE4\xC3\xE3\xC5\xE5\xC6\xE6\xAA",
    "Bb",
    "Cc\xC7\xE7",
    "Dd\xD0\xF0",
    "Ee\xC9\xE9\xC8\xE8\xCA\xEA\xCB\xEB",
    "Ff\x83",
    "Gg",
    "Hh",
    "Ii\xCD\xED\xCC\xEC\xCE\xEE\xCF\xEF",
    "Jj",
    "Kk",
    "Ll",
    "Mm",
    "Nn",
    "\xD1\xF1",
    "Oo\xD3\xF3\xD2\xF2\xD4\xF4\xD6\xF6\xD5\xF5\xD8\xF8\xBA\x8C\x9C",
    "Pp",
    "Qq",
    "Rr",
    "Ss\x8A\x9A\xDF",
    "Tt\xDE\xFE",
    "Uu\xDA\xFA\xD9\xF9\xDB\xFB\xDC\xFC",
    "Vv",
    "Ww",
    "Xx",
    "Yy\xDD\xFD\x9F\xFF",
    "Zz\x8E\x9E",
};

// Non-letters take the lowest weights in byte order and the letters follow in group order: 132
// bytes are not letters, so 'A' weighs 132, 'a' 133 and 0xC1 134. A byte listed twice in
// kLetterGroups would leave a gap and break the bijection onto 0..255.
std::array<unsigned, 256> build_weights() {
  std::array<bool, 256> letter{};
  std::vector<unsigned char> letters;
  for (const char* group : kLetterGroups)
    for (const char* p = group; *p; ++p) {
      letter[static_cast<unsigned char>(*p)] = true;
      letters.push_back(static_cast<unsigned char>(*p));
    }
  std::array<unsigned, 256> w{};
  unsigned next = 0;
  for (unsigned c = 0; c < 256; ++c)
    if (!letter[c]) w[c] = next++;
  for (unsigned char c : letters) w[c] = next++;
  return w;
}

const std::array<unsigned, 256>& weights() {
  // Built on the first call, which keeps it usable from other static initializers.
  static const std::array<unsigned, 256> w = build_weights();
  return w;
}

}  // namespace

char upper_char(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  // 0xF7 is the division sign; without the exception it would turn into 0xD7, the multiplication
  // sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
  switch (c) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    // Subtracting 32 here would give 0xDF, the sharp s.
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
  }
}

char lower_char(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  // The range stops at 0xDE because 0xDF is already lower case and has no one-byte capital.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
  switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
  }
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upper_char(c);
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower_char(c);
  return out;
}

unsigned collation_weight(unsigned char c) { return weights()[c]; }

// The first differing byte decides, with no second pass for case or accents: "Ab" sorts before
// "aa" because 'A' weighs less than 'a'.
int collate(std::string_view a, std::string_view b) {
  const auto& w = weights();
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned wa = w[static_cast<unsigned char>(a[i])];
    unsigned wb = w[static_cast<unsigned char>(b[i])];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string rtrim(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return std::string(s.substr(0, end));
}

std::string ltrim(std::string_view s) {
  size_t start = 0;
  while (start < s.size() && s[start] == ' ') ++start;
  return std::string(s.substr(start));
}

std::string alltrim(std::string_view s) { return ltrim(rtrim(s)); }

bool starts_with(std::string_view s, std::string_view prefix) {
  // substr() clamps to the length of s, so a shorter s compares unequal; an empty prefix matches
  // every text.
  return s.substr(0, prefix.size()) == prefix;
}

std::string pad_right(std::string_view s, size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string pad_left(std::string_view s, size_t width) {
  if (s.size() >= width) return std::string(s.substr(s.size() - width));
  return std::string(width - s.size(), ' ') + std::string(s);
}

std::string utf8_from_cp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    // No code point here exceeds 0x2122, so three bytes are enough: 0xE1 becomes C3 A1, and 0x80,
    // the euro sign, becomes E2 82 AC.
    char32_t cp = code_point(static_cast<unsigned char>(ch));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string cp1252_from_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out += '?'; ++i; continue; }
    // One '?' stands for all that is left when the text ends inside a sequence; the check also
    // keeps s[i + k] in range below.
    if (i + len > s.size()) { out += '?'; break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // After a bad continuation byte only the lead byte is skipped, so the rest is decoded afresh:
    // C3 41 42 gives "?AB".
    i += ok ? len : 1;
    if (!ok) { out += '?'; continue; }
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) { out += static_cast<char>(cp); continue; }
    char mapped = '?';
    // The zero entries cannot match, since cp is at least 0x80 here.
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
    out += mapped;
  }
  return out;
}

}  // namespace dz
