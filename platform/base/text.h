// Text in the program's character set: Windows-1252 bytes in std::string.
//
// Upper and lower case, the Spanish collation (accented vowels right after
// their plain letter, Ñ after N, a text before every longer text that begins
// with it), trimming, prefix tests, and the conversion to and from UTF-8 that
// happens only at the screen, clipboard and printer boundary.
#pragma once

#include <string>
#include <string_view>

namespace dz {

char upper_char(char c);
char lower_char(char c);
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Sort weight of one byte in the collation; a bijection of 0..255.
unsigned collation_weight(unsigned char c);
// <0, 0, >0 comparing a and b character by character in the collation; a
// text that is the beginning of a longer one sorts first.
int collate(std::string_view a, std::string_view b);
inline bool collates_before(std::string_view a, std::string_view b) { return collate(a, b) < 0; }

std::string rtrim(std::string_view s);  // trailing blanks removed
std::string ltrim(std::string_view s);  // leading blanks removed
std::string alltrim(std::string_view s);
bool starts_with(std::string_view s, std::string_view prefix);
// The system's "=" on texts: true when a begins with the whole of b.
inline bool text_equals_prefix(std::string_view a, std::string_view b) { return starts_with(a, b); }
std::string pad_right(std::string_view s, size_t width);  // blanks added or cut
std::string pad_left(std::string_view s, size_t width);   // right-aligned; cut on the left

std::string utf8_from_cp1252(std::string_view s);
// Characters without a Windows-1252 form become '?'.
std::string cp1252_from_utf8(std::string_view s);

}  // namespace dz
