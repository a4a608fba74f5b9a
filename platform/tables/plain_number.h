// The stored form almost every numeric field holds, read sixteen bytes at a
// time instead of byte by byte: at most 16 bytes (at least 4), blanks or
// zero bytes in front, then an optional minus sign, digits and at most one
// point up to the field's end. The value is the one the byte by byte reader
// gives for the same bytes (the same digits, divided by the same power of
// ten), so the two can be used in turn. Inline, since a walk reads a number
// or more on every record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dz::tables {

#if defined(__SSE2__)
namespace plain_number_detail {

inline constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                          1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
inline constexpr uint64_t kBlanks = 0x2020202020202020ull;

// Row k: ones in bytes 0 to k, the bytes up to a point in byte k.
struct UpToPoint {
  unsigned char rows[16][16];
  constexpr UpToPoint() : rows{} {
    for (int k = 0; k < 16; ++k)
      for (int b = 0; b <= k; ++b) rows[k][b] = 0xFF;
  }
};
inline constexpr UpToPoint kUpToPoint;

inline uint64_t load64(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline uint32_t load32(const char* p) {
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

}  // namespace plain_number_detail

// False, with value untouched, when stored is not in that form (a plus
// sign, blanks after the number, an exponent, asterisks, junk, another
// width), or on a processor without the vector instructions it uses.
inline bool read_plain_number(std::string_view stored, double& value) {
  using namespace plain_number_detail;
  // The field right aligned in sixteen bytes, blanks before it: byte k is
  // stored[k - (16 - width)]. Only bytes of the field are loaded.
  const char* const s = stored.data();
  const size_t width = stored.size();
  __m128i bytes;
  if (width == 16) {  // the usual width of amounts: the field as it stands
    bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  } else {
    uint64_t front, back;  // bytes 0..7 and 8..15, the first in the lowest
    if (width >= 9 && width < 16) {
      back = load64(s + width - 8);
      front = (load64(s) << (8 * (16 - width))) | kBlanks >> (8 * (width - 8));
    } else if (width >= 4 && width <= 8) {
      front = kBlanks;
      back = (uint64_t{load32(s + width - 4)} << 32) | ((uint64_t{load32(s)} << (8 * (8 - width))) & 0xFFFFFFFFull) |
             (width == 8 ? 0 : kBlanks >> (8 * width));
    } else {
      return false;
    }
    bytes = _mm_set_epi64x(static_cast<int64_t>(back), static_cast<int64_t>(front));
  }
  const __m128i digit_values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(digit_values, _mm_set1_epi8(9)), digit_values);
  const __m128i is_point = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'));
  const __m128i is_blank = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(' ')), _mm_set1_epi8(' '));  // or zero
  const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(is_blank));
  const auto numeric = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(is_digit, is_point)));
  const auto point = static_cast<unsigned>(_mm_movemask_epi8(is_point));
  // Blanks only in front, one point at most, and nothing but digits and the
  // point after the blanks, or a minus sign first.
  if ((blanks & (blanks + 1)) != 0 || (point & (point - 1)) != 0) return false;
  const unsigned first = blanks + 1;  // the bit of the first byte that is not blank
  bool negative = false;
  if ((numeric | blanks) != 0xFFFF) {
    if ((numeric | blanks | first) != 0xFFFF || s[__builtin_ctz(first) - (16 - int(width))] != '-') return false;
    negative = true;
  }
  __m128i digits = _mm_and_si128(digit_values, is_digit);  // 0 for blanks, the sign and the point
  unsigned decimals = 0;
  if (point) {
    // The digits before the point move one place on, over it.
    const int at = __builtin_ctz(point);
    decimals = 15 - unsigned(at);
    const __m128i up_to_point = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kUpToPoint.rows[at]));
    digits = _mm_or_si128(_mm_and_si128(up_to_point, _mm_slli_si128(digits, 1)), _mm_andnot_si128(up_to_point, digits));
  }
  // Sixteen digits to two numbers of eight: pairs, then fours, then eights.
  const __m128i zero = _mm_setzero_si128();
  const __m128i tens = _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1);
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  const __m128i eights =
      _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  const uint64_t mantissa = uint64_t{static_cast<uint32_t>(_mm_cvtsi128_si32(eights))} * 100000000 +
                            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
  double number = static_cast<double>(mantissa);
  if (decimals > 0) number /= kPowersOfTen[decimals];
  value = negative ? -number : number;
  return true;
}

#else

inline bool read_plain_number(std::string_view, double&) { return false; }

#endif

}  // namespace dz::tables
