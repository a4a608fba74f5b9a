// Little- and big-endian integers inside index file blocks.
#pragma once

#include <endian.h>

#include <cstdint>

namespace dz::tables {

inline uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline uint32_t get32_be(const unsigned char* p) {
  return static_cast<uint32_t>(p[3]) | static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[0]) << 24;
}
inline void put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void put32_be(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Little-endian values read or written in one access in a shared view of a
// file that another process may be reading or writing (p aligned to the
// value's size). A store comes after every write that went before it.
inline uint16_t load16_shared(const unsigned char* p) {
  return le16toh(__atomic_load_n(reinterpret_cast<const uint16_t*>(p), __ATOMIC_ACQUIRE));
}
inline uint32_t load32_shared(const unsigned char* p) {
  return le32toh(__atomic_load_n(reinterpret_cast<const uint32_t*>(p), __ATOMIC_ACQUIRE));
}
inline void store16_shared(unsigned char* p, uint16_t v) {
  __atomic_store_n(reinterpret_cast<uint16_t*>(p), htole16(v), __ATOMIC_RELEASE);
}
inline void store32_shared(unsigned char* p, uint32_t v) {
  __atomic_store_n(reinterpret_cast<uint32_t*>(p), htole32(v), __ATOMIC_RELEASE);
}

}  // namespace dz::tables
