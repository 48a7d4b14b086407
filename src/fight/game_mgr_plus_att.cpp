// The attribute-bonus lines of the fight HUD and whether the checkpoint grants the bonuses.
#include "core/estring.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "fight/game_mgr.h"
#include "fight/replay_mgr.h"
#include "platform/base/type_info.h"
#include "platform/physics/collider.h"
#include "platform/widgets/ui_sprite.h"

namespace game {

namespace {
constexpr std::uint32_t kNoBonusCheckpoint = 3;

// One line per bonus: a fixed value first, else the per-myriad share as a per cent with one decimal.
void AppendLines(std::vector<std::string>& lines, const PlusAttList& bonuses, const std::string& prefix = {}) {
  // Null entries and bonuses with both numbers zero give no line, and a bonus with both numbers
  // set shows only the fixed one. With value 0 and valuePer 1250, 1250 * 0.01 gives "name+12.5%".
  for (const auto& bonus : bonuses) {
    if (!bonus) continue;
    const std::string name = Util::GetAttributeName(bonus->key);
    if (bonus->value != 0)
      lines.push_back(prefix + EString::EFormat("{0}+{1}", name, bonus->value));
    else if (bonus->valuePer != 0)
      lines.push_back(prefix + EString::EFormat("{0}+{1:0.0}%", name, static_cast<double>(bonus->valuePer) * 0.01));
  }
}

std::string UiText(std::int32_t key, const std::vector<wf::Value>& args = {}) {
  return Util::FormatUIString(key, std::span<const wf::Value>(args));
}

// While no checkpoint is set the lines are shown; the excluded checkpoint gets an empty list,
// without even the heading.
bool NoBonusLines(const GameMgr& mgr) { return mgr.checkPoint && mgr.checkPoint->id == kNoBonusCheckpoint; }
}  // namespace

std::vector<std::string> GameMgr::GetLeadPlusAttStrList() const {
  std::vector<std::string> lines;
  if (NoBonusLines(*this)) return lines;
  // The heading goes in before the bonuses are read, so a level without bonuses still returns this
  // one line.
  lines.push_back(UiText(4401));
  AppendLines(lines, CSGameDataMgr::Instance().heroData->GetLeaderPlusAtt());
  return lines;
}

std::vector<std::string> GameMgr::GetReinPlusAttStrList() const {
  std::vector<std::string> lines;
  if (NoBonusLines(*this)) return lines;
  lines.push_back(UiText(4402));
  AppendLines(lines, CSGameDataMgr::Instance().heroData->GetReinPlusAtts());
  return lines;
}

std::vector<std::string> GameMgr::GetSpeCheckPlusAttStrList() const {
  std::vector<std::string> lines;
  if (NoBonusLines(*this)) return lines;
  // The mode is taken from the running instance, not from this object; without one the list stays
  // empty.
  GameMgr* current = instance();
  if (!current) return lines;
  auto& data = CSGameDataMgr::Instance();
  switch (current->functionType) {
    case FunctionType::CBT_CampFight:
      lines.push_back(UiText(4405));
      AppendLines(lines, data.campfightData->GetAttPlus());
      break;
    case FunctionType::CBT_Fightfor:
      lines.push_back(UiText(4404));
      // Here each bonus line starts with text 4406, filled once with the country name; the other
      // modes pass no prefix.
      AppendLines(lines, data.fightforData->GetFightForPlusAtt(),
                  UiText(4406, {wf::Value(data.fightforData->GetCountryName())}));
      break;
    case FunctionType::CBT_Kruunu:
      lines.push_back(UiText(4403));
      AppendLines(lines, data.kruunuData->GetPlusAttList());
      break;
    default: break;
  }
  return lines;
}

// A missing config row counts as no bonus, and a replay reports none whatever the row says.
bool GameMgr::IsLeaderPlusAtt() const { return cfg() && cfg()->Is_Lead_skill && !ReplayMgr::Instance().IsPlayREC(); }

bool GameMgr::IsReinPlusAtt() const { return cfg() && cfg()->Is_relief && !ReplayMgr::Instance().IsPlayREC(); }

void GameMgr::SetaddSpeedIcon(wf::UISprite* sprite, bool active) {
  if (!sprite) return;
  // The collider is optional: without one the sprite still changes colour.
  if (auto* box = sprite->gameObject().GetComponent<wf::BoxCollider>()) box->set_enabled(active);
  sprite->set_color(active ? wf::Color{1, 1, 1, 1} : wf::Color{0, 1, 1, 1});
}

}  // namespace game
