// The records of one side of a replay that the player models read and write. The replay recorder owns the rest of
// the record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct ReplayHeroUnit {
  std::uint32_t id = 0;
  float hp = 0;
  std::uint32_t lv = 0;
  float movespeed = 0;
  float hurt = 0;
  std::int32_t anger = 0;
};

struct ReplayOtherPlayer {
  std::uint32_t roleId = 0;
  std::string name;
  std::uint32_t power = 0;
  std::vector<std::shared_ptr<ReplayHeroUnit>> heroInfoList;
};

}  // namespace game
