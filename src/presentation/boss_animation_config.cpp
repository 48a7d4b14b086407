/*
 * Loads the boss-intro records once and indexes them by id. The index holds pointers into root_,
 * so root_ must not change after construction.
 */
#include "presentation/boss_animation_config.h"

#include <exception>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/read_file_tool.h"
#include "platform/base/application.h"

namespace game {

BossAnimationConfig& BossAnimationConfig::Instance() { return wf::Lazy<BossAnimationConfig>(); }

BossAnimationConfig::BossAnimationConfig() {
  try {
    ReadFileTool::AddressToClass(ADDRESS, root_);
  } catch (const std::exception& error) {
    // A failed read may leave records behind. Clearing them keeps the data as empty as the index,
    // so every lookup returns null and no show starts.
    root_.Clear();
    EDebug::LogError(std::string("the boss-intro file cannot be read, no boss entrance show plays: ") + error.what(),
                     false);
    return;
  }
  for (const BossAnimationInfo& info : root_.infos())
    if (!dicBossCfg.emplace(info.id(), &info).second)
      EDebug::LogError("the boss-intro file lists id " + std::to_string(info.id()) + " twice: the first counts", false);
}

const BossAnimationInfo* BossAnimationConfig::GetBossCfg(std::int32_t id) const {
  auto it = dicBossCfg.find(id);
  if (it != dicBossCfg.end()) return it->second;
  EDebug::Log(EString::EFormat("找不到boss动画id为{0}的信息", id), false);
  return nullptr;
}

}  // namespace game
