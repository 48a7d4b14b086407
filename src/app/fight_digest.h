// The digest of a fight: every unit's hit points and position, summed over all frames. Units are added in no
// fixed order, so each contributes a mixed 32-bit value and the sum wraps; the same fight gives the same digest.
#pragma once

#include <cstdint>
#include <string>

namespace app {

class FightDigest {
 public:
  // Adds this frame's units (those under the scene's "Heros" and "Monsters" holders).
  void AddFrame();
  std::string Hex() const;
  std::uint32_t value() const { return sum_; }

 private:
  std::uint32_t sum_ = 0;
};

}  // namespace app
