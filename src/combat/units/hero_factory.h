// Chooses the class name for a hero by its id and attack type: a hero's own class when the system has one, else
// the remote hero for ranged attackers and the plain hero for the rest.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class HeroFactory {
 public:
  enum class HeroID : std::int32_t { Zhurong = 1, Guanyu = 2, Zhaoyun = 3, Huangzhong = 4 };

  static std::string Create(std::int32_t id, std::int32_t atktype);
};

}  // namespace game
