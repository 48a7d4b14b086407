// One skill of a unit, built from its config row.
#pragma once

#include <cstdint>

namespace game {

class skillCfg;

class Skill {
 public:
  std::int32_t index = 0;
  std::int32_t mTplID = 0;
  // The config row, fetched by mTplID on the first read.
  skillCfg* mpJson();

 private:
  skillCfg* row_ = nullptr;
};

}  // namespace game
