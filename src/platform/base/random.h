// Chance is an input: game code draws only from this source. Seeded, it repeats exactly.
#pragma once

#include <cstdint>
#include <deque>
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

  // Test hook: the next draws answer these results in order (an int draw takes the whole part) instead of the
  // engine, which goes on where it was once they are spent.
  void Script(std::initializer_list<double> results) { scripted_.insert(scripted_.end(), results); }
  void ClearScript() { scripted_.clear(); }
  std::size_t scriptedLeft() const { return scripted_.size(); }

 private:
  std::uint32_t seed_ = 0;
  std::mt19937 engine_{0};
  std::deque<double> scripted_;
  bool Scripted(double& out);
};

}  // namespace wf
