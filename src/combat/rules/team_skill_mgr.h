// The hero team's combo skill. The team fills a small shared rage meter; when it is full and the fight allows
// another use, the player fires the selected combo: for a few seconds every hero casts the combo's skill of the
// current level, the player raises the level by tapping (or, for the timing kind, by stopping a moving bar near
// its mark), cyclone combos spawn cyclones at the level's rate, and at the end every hero casts the finishing
// skill of the reached level. One combo per "superskill" row. Sources by concern:
//   team_skill_mgr.cpp       the combos, selection, the meter and the use checks
//   team_skill_mgr_run.cpp   a running combo: taps, the per-frame step and the end
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/event_bus.h"
#include "core/update_list.h"
#include "platform/base/object.h"

namespace game {

class superskillCfg;
class TeamSkillMgr;

// One combo, from its config row; the per-level lists are parsed once.
class TeamSkill : public wf::Object {
 public:
  explicit TeamSkill(std::shared_ptr<superskillCfg> row);

  std::shared_ptr<superskillCfg> mpJson;  // shared: the config cache may forget its rows
  std::vector<std::int32_t> skillIDArr;
  std::vector<std::int32_t> upnumberArr;
  std::vector<std::int32_t> endSkillIDArr;
  std::vector<std::int32_t> captainEndSkillIDArr;
  std::vector<std::int32_t> UIEffectArr;
  std::vector<std::int32_t> SectionArr;
  std::vector<std::int32_t> ReducetimeArr;
  std::vector<std::int32_t> GradeArr;
  std::int32_t id = 0;

  bool isSelect() const;
  std::int32_t type() const;
  // Every list a running combo reads at a level holds that level: a row with short or missing lists is never
  // fired, since it would cast skills that are not there.
  bool IsPlayable() const;
};

class TeamSkillMgr : public wf::Object {
 public:
  static constexpr const char* CAN_USE = "TeamSkillCanuse";
  static constexpr const char* RRFRESH = "TeamSkill_RRFRESH";
  static constexpr const char* SELECT_SKILL = "SelectTeamSkill";
  static constexpr const char* TEAM_SKILL_END = "TEAM_SKILL_END";
  static constexpr const char* TEAM_SKILL_CANCEL = "TEAM_SKILL_CANCEL";
  static constexpr const char* TEAM_SKILL_LEIBAR_CLOSE = "TEAM_SKILL_LEIBAR_CLOSE";
  static constexpr const char* TEAM_SKILL_LEIBAR_OPEN = "TEAM_SKILL_LEIBAR_OPEN";
  static constexpr const char* TEAM_SKILL_CYCLONE_CREATE = "TEAM_SKILL_CYCLONE_CREATE";
  static constexpr const char* TEAM_SKILL_ADDLEVEL = "TEAM_SKILL_ADDLEVEL";
  static constexpr const char* TEAM_SKILL_ADDEXP = "TEAM_SKILL_ADDEXP";

  TeamSkillMgr();
  ~TeamSkillMgr();
  static TeamSkillMgr& Instance();

  std::vector<std::shared_ptr<TeamSkill>> skillList;  // in the config table's order
  std::int32_t rage = 0;
  std::int32_t maxRage = 0;
  std::int32_t selectid = 0;
  std::int32_t curSelectIndex = -1;
  std::int32_t curUseSkillIndex = -1;
  std::shared_ptr<TeamSkill> curUseingSkill;
  float startTime = 0;
  float holdTime = 0;
  float curHoldTime = 0;
  float curOneHoldTime = 0;
  float curOneTime = 2;
  float gradePoint = 0.8f;
  float gradeAllNum = 0;
  bool isCanClick = false;
  float hideTime = 0;
  std::int32_t maxLevel = 0;
  std::int32_t level = 0;
  std::int32_t curLevelExp = 0;
  std::int32_t accExp = 0;
  float curRatio = 1;
  float maxRatio = 1;
  std::int32_t effectid = 0;
  std::int32_t residueDegree = 0;
  std::int32_t allTimes = 0;
  std::map<std::int32_t, std::int32_t> indexDic;
  bool isInitSkill = false;
  std::uint32_t delayID = 0;
  std::uint32_t hurtShowDelayID = 0;

  // Read by the fight driver, the damage rules, touch input and the cameras; kept current by every change.
  bool isUseingSkill = false;  // from the start of a combo until its end delay has run
  float damage = 1;            // the damage factor of combo skills; 1 while no combo runs

  // ---- Selection and the meter. ----
  void Init();
  std::int32_t GetCurSkill(std::int32_t checkPointID);
  bool SelectSkill(std::int32_t id);
  void AddHeroSkill();
  void DelHeroSkill();
  void AddRage(std::int32_t count);
  void AddRage();
  float rageRate() const;
  float progress() const;
  float progresslei() const;
  std::shared_ptr<TeamSkill> curSelectSkill() const;
  // While a combo runs: its type when the skill is one of the selected combo's level, captain finishing or
  // finishing skills; else 0.
  std::int32_t isTeamSkillAndType(std::int32_t skillID) const;

  // ---- Use. ----
  bool isCanUse();
  bool UseSkill();
  void UseHeroSkill();
  void AddExp();
  void ZUpdate();
  void OnUseSkillEnd();
  void OnUseSkillEnd_Break() { OnUseSkillEnd(); }
  void OnGameWin();
  void Clear(ZEvent& ev);

 private:
  // The entry of the every-frame list and of the end's delayed call; it outlives the manager only as an empty
  // shell.
  class Ticker : public IZUpdate {
   public:
    explicit Ticker(TeamSkillMgr* owner) : mgr(owner) {}
    void ZUpdate() override {
      if (mgr) mgr->ZUpdate();
    }
    TeamSkillMgr* mgr;
  };
  void BuildSkillList();
  void JoinUpdates();
  void LeaveUpdates();
  void SyncReadouts();
  void AddExpTiming();
  void AddExpTap();
  void StepCyclone(float dt);
  bool StepTimingBar(float dt);
  void RenewBar();
  std::shared_ptr<Ticker> ticker_;
};

}  // namespace game
