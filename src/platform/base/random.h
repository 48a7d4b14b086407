// Chance is an input: game code draws only from this source. Seeded, it repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace wf {

class Random {
 public:
  static Random& Instance();

  void Seed(std::uint32_t seed);
  std::uint32_t seed() const { return seed_; }

  // [min, max): the top is excluded; max <= min gives min.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  // [min, max]: both ends included.
  float Range(float min, float max);
  // [0, 1].
  float value();

 private:
  std::uint32_t seed_ = 0;
  std::mt19937 engine_{0};
};

}  // namespace wf
