// What the player data models and the units ask of the running fight, answered by the fight driver while one
// exists and by the services around it.
#include "fight/game_mgr_link.h"

#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/fight_link.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr.h"
#include "fight/game_qutily_ctr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "fight/sound_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/render/effects.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/camera_animation_mgr.h"
#include "presentation/camera_shot_mgr.h"

namespace game {

namespace {
class GameMgrLink : public FightLink {
 public:
  FunctionType functionType() const override {
    GameMgr* mgr = GameMgr::instance();
    return mgr ? mgr->functionType : FightLink::functionType();
  }
  bool IsPlayREC() const override { return ReplayMgr::Instance().IsPlayREC(); }
  bool IsLeaderPlusAtt() const override {
    GameMgr* mgr = GameMgr::instance();
    return mgr ? mgr->IsLeaderPlusAtt() : FightLink::IsLeaderPlusAtt();
  }
  bool IsReinPlusAtt() const override {
    GameMgr* mgr = GameMgr::instance();
    return mgr ? mgr->IsReinPlusAtt() : FightLink::IsReinPlusAtt();
  }
};

class GameMgrCombatLink : public CombatLink {
 public:
  static GameMgr* Mgr() { return GameMgr::instance(); }
  template <class F>
  static bool Flag(F read) {
    GameMgr* mgr = Mgr();
    return mgr && read(*mgr);
  }

  wf::Ref<GameMgr> gameMgr() const override { return wf::Ref<GameMgr>(Mgr()); }
  wf::Ref<wf::Object> fightDriver() const override { return wf::Ref<wf::Object>(Mgr()); }
  bool isBattleStart() const override {
    return Flag([](GameMgr& m) { return m.isBattleStart; });
  }
  bool isBattleEndBeforWin() const override {
    return Flag([](GameMgr& m) { return m.isBattleEndBeforWin; });
  }
  bool IsPlayPloting() const override {
    return Flag([](GameMgr& m) { return m.IsPlayPloting; });
  }
  bool isBattleEnd() const override {
    return Flag([](GameMgr& m) { return m.isBattleEnd; });
  }
  bool isWin() const override { return GameMgr::isWin(); }
  bool isFrozen() const override {
    return Flag([](GameMgr& m) { return m.isFrozen; });
  }
  bool isFrozenIdle() const override {
    return Flag([](GameMgr& m) { return m.isFrozenIdle; });
  }
  bool IsBossShowPlaying() const override {
    return Flag([](GameMgr& m) { return m.bossAniMgr && m.bossAniMgr->IsPlaying(); });
  }
  bool IsCameraAnimationPlaying() const override {
    return Flag([](GameMgr& m) { return m.cameraAnimationMgr && m.cameraAnimationMgr->IsPlaying(); });
  }
  bool IsCameraShotRunning() const override { return CameraShotMgr::Instance().isCameraShotRunning; }
  checkpointCfg* checkpoint() const override { return Mgr() ? Mgr()->cfg() : nullptr; }

  wf::Ref<CombatEntity> GetNearestEnemy(CombatEntity& unit) override {
    return Mgr() ? Mgr()->GetNearestEnemy(EntityRef(&unit)) : EntityRef{};
  }
  wf::Ref<CombatEntity> GetNearestEntity(CombatEntity& unit, bool isCanMove) override {
    return Mgr() ? Mgr()->GetNearestEntity(EntityRef(&unit), isCanMove) : EntityRef{};
  }
  UnitList GetAllAlly(CombatEntity& unit, bool filter) override {
    return Mgr() ? Mgr()->GetAllAlly(EntityRef(&unit), filter) : UnitList{};
  }
  UnitList GetAllEnemy(CombatEntity& unit, bool filter) override {
    return Mgr() ? Mgr()->GetAllEnemy(EntityRef(&unit), filter) : UnitList{};
  }
  wf::Ref<CombatEntity> GetHeroByID(std::int32_t id) override { return HeroMgr::instance().GetHeroByID(id); }
  wf::Ref<CombatEntity> GetNpc(std::int32_t id) override { return NpcMgr::instance().GetNpc(id); }
  std::int32_t passType() const override { return Mgr() ? static_cast<std::int32_t>(Mgr()->passType) : 0; }
  UnitList PlayerHeroes() override { return HeroMgr::instance().GetAllHero(); }
  void PlaySound(std::int32_t id) override { SoundMgr::Instance().PlaySound(id); }
  void FreezeSkill(CombatEntity& caster, bool freeze) override {
    if (GameMgr* mgr = Mgr()) mgr->FreezeSkill(EntityRef(&caster), freeze);
  }

  bool IsTeamSkillUsing() const override { return TeamSkillMgr::Instance().isUseingSkill; }
  bool OneHitKill() const override {
    return Flag([](GameMgr& m) { return m.是否一刀切; });
  }
  bool NoHpLoss() const override {
    return Flag([](GameMgr& m) { return m.是否战斗不掉血; });
  }
  bool IsPlayREC() const override { return ReplayMgr::Instance().IsPlayREC(); }

  wf::SceneObject* InstantiateLoaded(const std::string& loadPath) override {
    auto* asset = FightAssets::GetLoadedAsset<wf::TemplateAsset>(loadPath);
    return asset ? asset->Instantiate() : nullptr;
  }

  std::int32_t BinStaticParticle(wf::SceneObject& root) override {
    std::vector<wf::Ref<wf::ParticleSystem>> particles;
    for (wf::ParticleSystem* ps : root.GetComponentsInChildren<wf::ParticleSystem>(true)) particles.emplace_back(ps);
    return GameQutilyCtr::Instance().BinStaticParticle(particles);
  }
  void ShowStaticParticle(std::int32_t handle) override { GameQutilyCtr::Instance().ShowStaticParticle(handle); }
  void HideStaticParticle(std::int32_t handle) override { GameQutilyCtr::Instance().HideStaticParticle(handle); }
  void UnBinStaticParticle(std::int32_t handle) override { GameQutilyCtr::Instance().UnBinStaticParticle(handle); }
};
}  // namespace

void InstallFightLink() {
  FightLink::Install(std::make_unique<GameMgrLink>());
  CombatLink::Install(std::make_unique<GameMgrCombatLink>());
}

void UninstallFightLink() {
  FightLink::Install(nullptr);
  CombatLink::Install(nullptr);
}

}  // namespace game
