#pragma once
// A small deterministic generator (splitmix64): the same seed gives the same
// season on every platform, which the standard distributions do not promise.
#include <cstdint>

namespace tools {

class SampleRng {
 public:
  explicit SampleRng(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number in 0..n-1.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // True with the given chance in a thousand.
  bool per_mille(int chance) { return below(1000) < chance; }

 private:
  uint64_t state_;
};

}  // namespace tools
