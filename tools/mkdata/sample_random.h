// The fixed-seed number stream behind the sample data: the same numbers on
// every machine and every run.
#pragma once

#include <cstdint>

namespace dz::tools {

class SampleRandom {
 public:
  explicit SampleRandom(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // lo .. hi
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  // true about once in n calls
  bool one_in(int n) { return below(n) == 0; }

 private:
  uint64_t state_;
};

}  // namespace dz::tools
