// What the player data models and the units ask of the running fight, answered by the fight driver while one
// exists and by the services around it.
#include "fight/game_mgr_link.h"

#include <algorithm>
#include <utility>

#include "combat/rules/enemy_drop_item.h"
#include "combat/rules/plot_fight_talk_mgr.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/hero.h"
#include "combat/units/hero_npc.h"
#include "combat/units/level_units.h"
#include "combat/units/monster.h"
#include "core/krn.h"
#include "data/fight_link.h"
#include "data/level_config_manager.h"
#include "data/map_data.pb.h"
#include "fight/enemy_drop_mgr.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr.h"
#include "fight/game_qutily_ctr.h"
#include "fight/hero_mgr.h"
#include "fight/hud_combat_link.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "fight/sound_mgr.h"
#include "fight/target_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/render/effects.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/camera_animation_mgr.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_shakes.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/effect_ctrl.h"
#include "presentation/effect_mgr.h"
#include "ui/float_text_mgr.h"
#include "ui/skill_hurt_show.h"

namespace game {

namespace {
// Serves the player data models. Questions about the fight's kind and its bonuses go to the
// running driver and fall back to the FightLink base answer when there is none, so a model may ask
// outside a fight. The replay questions go to ReplayMgr without looking for a driver.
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
  // The line-ups come from the replay manager rather than from the units in the scene, so they
  // don't depend on who is still alive or on a driver being present.
  HeroUnitList GetMineCSHeroUnits() const override { return ReplayMgr::Instance().GetMineCSHeroUnits(); }
  HeroUnitList GetEnemyCSHeroUnits() const override { return ReplayMgr::Instance().GetEnemyCSHeroUnits(); }
};

// Serves the units. What the driver answers degrades quietly without one: flags read false, lists
// and references come back empty, and the pass type, function type and navigation type take the
// CombatLink base value. Calls to the hero, monster, effect, replay and target managers go
// straight through with no driver check, so they rely on those managers being usable at that
// moment.
class GameMgrCombatLink : public HudCombatLink {
 public:
  // Looked up again on each call and not kept in a field, because this object is installed once
  // while drivers come and go with the fight scenes. A cached pointer could outlive its scene.
  static GameMgr* Mgr() { return GameMgr::instance(); }
  // Reads one yes-or-no fact from the driver. The null test comes first and short-circuits, so the
  // lambda may use its reference freely; with no driver the answer is false, which a caller can't
  // tell from a real false.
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
  // Static on the driver class, so unlike the flags around it this one doesn't turn false when the
  // driver is gone: the last decided result stays readable until the next fight start clears it.
  bool isWin() const override { return GameMgr::isWin(); }
  bool isFrozen() const override {
    return Flag([](GameMgr& m) { return m.isFrozen; });
  }
  bool isFrozenIdle() const override {
    return Flag([](GameMgr& m) { return m.isFrozenIdle; });
  }
  // The boss show's manager is an optional reference on the driver, so it is tested before it is
  // asked; a fight without one counts as not playing. The camera animation below follows the same
  // rule.
  bool IsBossShowPlaying() const override {
    return Flag([](GameMgr& m) { return m.bossAniMgr && m.bossAniMgr->IsPlaying(); });
  }
  bool IsCameraAnimationPlaying() const override {
    return Flag([](GameMgr& m) { return m.cameraAnimationMgr && m.cameraAnimationMgr->IsPlaying(); });
  }
  bool IsCameraShotRunning() const override { return CameraShotMgr::Instance().isCameraShotRunning; }
  // Null both without a driver and while the driver has no checkpoint row yet, so callers must
  // test the result before reading a field.
  checkpointCfg* checkpoint() const override { return Mgr() ? Mgr()->cfg() : nullptr; }
  PassType passType() const override { return Mgr() ? Mgr()->passType : CombatLink::passType(); }
  FunctionType functionType() const override { return Mgr() ? Mgr()->functionType : CombatLink::functionType(); }
  bool isAuto() const override {
    return Flag([](GameMgr& m) { return m.isAuto; });
  }
  bool isStart() const override {
    return Flag([](GameMgr& m) { return m.isStart; });
  }
  UnitList GetAllMonsters() override { return NpcMgr::instance().GetAllMonsters(); }
  std::int32_t curRound() const override { return NpcMgr::instance().curRound; }
  // The count belongs to the driver's level, hence 0 without a driver. Rounds themselves count
  // from 0, so with a total of 3 the last round has curRound 2; compare against the total minus
  // one.
  std::int32_t totalRounds() const override {
    return Mgr() ? LevelConfigManager::instance().GetTotalRounds(Mgr()->level) : 0;
  }
  // Without a driver the trigger is dropped, not queued: a unit that meets its enemy before the
  // driver exists has to trigger again.
  void TriggerBattle(CombatEntity& unit) override {
    if (Mgr()) Mgr()->TriggerBattle(EntityRef(&unit));
  }
  wf::Ref<CombatEntity> GetNearestAtkRangedEnemy(CombatEntity& unit, float range) override {
    return Mgr() ? Mgr()->GetNearestAtkRangedEnemy(EntityRef(&unit), range) : EntityRef{};
  }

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
  UnitList PlayerHeroes() override { return HeroMgr::instance().GetAllHero(); }
  // Passes the stored reference through Alive() so that callers get the captain as it stands now,
  // possibly none; they must check before use.
  wf::Ref<CombatEntity> captain() const override { return HeroMgr::instance().captain.Alive(); }
  void SetCameraTargetObjPoint(CombatEntity& captain, bool isFollowHero) override {
    HeroMgr::instance().SetCameraTargetObjPoint(captain, isFollowHero);
  }
  // The hero kind's round flags, march and death rules.
  void set_isBattleStart(bool value) override {
    // A write without a driver is lost, and isBattleStart() goes on answering false, so set the
    // flag only while a fight is running.
    if (GameMgr* mgr = Mgr()) mgr->isBattleStart = value;
  }
  std::int32_t navAIType() const override {
    return Mgr() ? static_cast<std::int32_t>(Mgr()->navAIType) : CombatLink::navAIType();
  }
  bool isWaitTargetReached() const override { return HeroMgr::instance().isWaitTargetReached; }
  void EnterAutoMode(bool isMarshalMove) override { HeroMgr::instance().EnterAutoMode(isMarshalMove); }
  bool EnterAutoNext() override { return HeroMgr::instance().EnterAutoNext(); }
  bool AllHerosIsAIMoveEndReached() override { return HeroMgr::instance().AllHerosIsAIMoveEndReached(); }
  // Adds to the team's total and doesn't replace it: 1000 and then 500 raise it by 1500. Call it
  // once for a hero's maximum, since a second call would count the same HP twice.
  void AddHerosMaxHp(float maxHp) override { HeroMgr::instance().herosMaxHp += maxHp; }
  // Death reaches the hero manager in two steps, dying by id and then dead with the unit itself.
  // They are separate calls into the manager, so a caller that skips one leaves that part of its
  // bookkeeping undone.
  void HeroDying(CombatEntity& hero) override { HeroMgr::instance().ChangeHeroToDead(hero.id); }
  void HeroDead(CombatEntity& hero) override { HeroMgr::instance().Dead(hero); }
  // The battle camera: the boss's dash, the skill close-up and its cutting short, the skill shakes.
  void MotionBlur(CombatEntity& unit) override {
    // The camera helper may be missing, and then the effect is simply skipped. That holds for the
    // other helper calls below too, so fight logic must not wait for a camera move to have
    // happened.
    if (CameraHelper* helper = CameraHelper::instance()) helper->MotionBlur(&unit.transform());
  }
  void Scaler(CombatEntity& caster, float zoomInTime, float waitTime, float zoomOutTime, wf::Vector3 offset) override {
    if (CameraHelper* helper = CameraHelper::instance())
      helper->Scaler(&caster.transform(), zoomInTime, waitTime, zoomOutTime, offset);
  }
  void ScalerClear() override {
    if (CameraHelper* helper = CameraHelper::instance()) helper->ScalerClear();
  }
  // The AI's camera glide and the team combo skill's camera.
  void MoveCamera(bool isHero, std::int32_t id, bool isMove, float time, std::int32_t aiId) override {
    if (CameraHelper* helper = CameraHelper::instance()) helper->MoveCamera(isHero, id, isMove, time, aiId);
  }
  void PlayTeamSkillCamera() override {
    if (CameraHelper* helper = CameraHelper::instance()) helper->PlayTeamSkillCamera();
  }
  void StopTeamSkillCamera() override {
    if (CameraHelper* helper = CameraHelper::instance()) helper->StopTeamSkillCamera();
  }
  void BreakTeamSkillCamera() override {
    if (CameraHelper* helper = CameraHelper::instance()) helper->BreakTeamSkillCamera();
  }
  // Kind 1 shakes through ShakeCamera, which takes strength before time and has no use for fps;
  // kind 2 goes to the camera helper with all three numbers. Other kinds do nothing. Mind the
  // differing argument order when editing, as all of them are floats and a swap would still
  // compile.
  void CameraShake(std::int32_t kind, float fps, float time, float strength) override {
    if (kind == 1) ShakeCamera::StartShake(strength, time);
    if (CameraHelper* helper = CameraHelper::instance(); helper && kind == 2) helper->ScreenShake(fps, time, strength);
  }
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
  void AddData(ReplayExecuteType type, CombatEntity& unit, const wf::ValueArray& values) override {
    ReplayMgr::Instance().AddData(type, unit, values);
  }

  void PlayEffect(std::int32_t id, CombatEntity& source, float lifetime, wf::Vector3 position,
                  wf::Ref<CombatEntity> host, bool isShowInBlack, float playSpeed) override {
    EffectMgr::Instance().PlayEffect(id, EntityRef(&source), lifetime, position, std::move(host), isShowInBlack,
                                     playSpeed);
  }
  void SetViewEffect(std::int32_t sourceId, bool isShow) override {
    EffectMgr::Instance().SetViewEffect(sourceId, isShow);
  }
  // The tag travels as a plain integer through the CombatLink interface and is cast back here
  // without a range check, so the caller must pass a UnitTag value.
  void PlayShoot(std::int32_t id, CombatEntity& source, wf::Ref<CombatEntity> target, float speed, bool isatk,
                 wf::Vector3 targetPos, std::int32_t tag, std::int32_t skillId) override {
    EffectMgr::Instance().PlayShoot(id, EntityRef(&source), std::move(target), speed, isatk, targetPos,
                                    static_cast<UnitTag>(tag), skillId);
  }
  void OnEntityDead(std::int32_t sourceId) override { EffectMgr::Instance().OnEntityDead(sourceId); }

  // Makes a new scene object from an asset that is already loaded; it doesn't start a load. A path
  // with no loaded template gives null, so load it with LoadAssetAsync first and still test the
  // result.
  wf::SceneObject* InstantiateLoaded(const std::string& loadPath) override {
    auto* asset = FightAssets::GetLoadedAsset<wf::TemplateAsset>(loadPath);
    return asset ? asset->Instantiate() : nullptr;
  }
  void LoadAssetAsync(const std::string& loadPath, OnLoaded done) override {
    FightAssets::LoadAssetAsync(loadPath, std::move(done));
  }

  // Registers the particle systems under the root as one group. The returned handle is the key
  // that the show, hide and unbind calls below expect, so the caller has to keep it as long as it
  // uses the group.
  std::int32_t BinStaticParticle(wf::SceneObject& root) override {
    std::vector<wf::Ref<wf::ParticleSystem>> particles;
    for (wf::ParticleSystem* ps : root.GetComponentsInChildren<wf::ParticleSystem>(true)) particles.emplace_back(ps);
    return GameQutilyCtr::Instance().BinStaticParticle(particles);
  }
  void ShowStaticParticle(std::int32_t handle) override { GameQutilyCtr::Instance().ShowStaticParticle(handle); }
  void HideStaticParticle(std::int32_t handle) override { GameQutilyCtr::Instance().HideStaticParticle(handle); }
  void UnBinStaticParticle(std::int32_t handle) override { GameQutilyCtr::Instance().UnBinStaticParticle(handle); }

  // The team a caster belongs to. A hero-side caster gets the whole hero team; a hero NPC gets the
  // hostile hero NPCs of the current round, itself included if it is one of them. In a round of
  // two hostile hero NPCs and three other monsters the list holds two. Other unit types get an
  // empty list.
  UnitList GetSquad(CombatEntity& caster) override {
    const UnitType type = caster.unitType();
    if (IsHeroSide(type)) return HeroMgr::instance().GetAllHero();
    if (type != UnitType::HeroNPC) return {};
    UnitList squad;
    for (auto& ref : NpcMgr::instance().GetCurRoundMonster())
      if (auto* u = ref.Alive(); u && u->unitType() == UnitType::HeroNPC && u->unitCamp == UnitCamp::HOSTIL)
        squad.push_back(ref);
    return squad;
  }
  UnitList GetAllHostiles() override { return NpcMgr::instance().GetAllMonsters(); }
  wf::SceneObject* monsterContainer() override { return NpcMgr::instance().monsterContainer.Alive(); }
  void AddNpc(CombatEntity& unit) override { NpcMgr::instance().AddNpc(EntityRef(&unit)); }
  void SetBoss(CombatEntity& unit) override { NpcMgr::instance().boss = EntityRef(&unit); }
  // The heroes enter battle before the flag goes up, so code inside EnterBattle still sees the
  // flag as it was. The heroes enter even when there is no driver to hold the flag.
  void PortalBattleStart() override {
    HeroMgr::instance().EnterBattle();
    if (GameMgr* mgr = Mgr()) mgr->isBattleStart = true;
  }
  // A death drop is one pickup; a daily-mode death drop is paid as a share of no further damage, so it shows at
  // least one pickup with what the damage before it left over.
  void SpawnDrop(EnemyDropData& drop, CombatEntity& unit, bool daily) override {
    if (daily)
      EnemyDropMgr::Instance().AddDrop(&drop, &unit, 0.0f);
    else
      EnemyDropMgr::Instance().AddDrop(&drop, &unit);
  }
  void AddDrop(EnemyDropData& drop, CombatEntity& unit, float hpShare) override {
    EnemyDropMgr::Instance().AddDrop(&drop, &unit, hpShare);
  }
  void RemoveDrop(EnemyDropItem& item) override { EnemyDropMgr::Instance().RemoveDrop(item); }
  wf::Ref<CombatEntity> GetHPMinHero() override { return HeroMgr::instance().GetHPMinHero(); }
  wf::Ref<CombatEntity> GetNearestHero(wf::Vector3 position) override {
    return HeroMgr::instance().GetNearestHero(position);
  }
  // The trigger type is an integer on the interface and is cast unchecked, so it has to be one of
  // PlotFightTalkMgr's TestingType values.
  void TriggerPlot(std::int32_t type, std::int32_t sceneId, CombatEntity& npc) override {
    PlotFightTalkMgr::TriggerUnit(static_cast<PlotFightTalkMgr::TestingType>(type), sceneId, npc);
  }
  void TriggerKillPlot(std::int32_t dieNpcId, std::int32_t userId) override {
    PlotFightTalkMgr::TriggerKill(dieNpcId, userId);
  }
  void TriggerSkillPlot(std::int32_t userId, std::int32_t skillId) override {
    PlotFightTalkMgr::TriggerSkill(userId, skillId);
  }
  // The value lives on the monster manager, not on the driver, so reads and writes here share one
  // number for the whole fight side and need no driver.
  float scrAtkInAllBuff() const override { return NpcMgr::instance().scrAtkInAllBuff; }
  void set_scrAtkInAllBuff(float value) override { NpcMgr::instance().scrAtkInAllBuff = value; }
  void AddGlobalBuff(std::int32_t buffId) override { NpcMgr::instance().AddGlobalBuff(buffId); }

  // ---- The monster side's spawner and death rules. ----
  bool IsCurElementNpc(CombatEntity& unit) override {
    return NpcMgr::instance().IsCurElementNpc(static_cast<std::int32_t>(unit.element));
  }
  // The opponent's spawner hears of a hero NPC's death first: a reserve may join the wave before the death counts.
  void MonsterDying(CombatEntity& unit) override {
    auto& npcs = NpcMgr::instance();
    // Told by class, so it covers whatever derives from HeroNpc whatever its unit type says. Keep
    // it ahead of NoteDeath, or the wave could be counted as finished before a reserve has joined.
    if (dynamic_cast<HeroNpc*>(&unit)) npcs.ChangeHeroToDead(unit.id);
    npcs.NoteDeath(unit.id);
    // Robots are told by unit type instead and reported with the unit itself, after the death has
    // been noted.
    if (unit.unitType() == UnitType::RobotNPC) npcs.ChangeHeroToDead(unit);
  }
  void MonsterDead(CombatEntity& unit) override { NpcMgr::instance().Dead(unit); }
  // Dresses the order up as a level placement so that a summon is built by the same CreatNpc as
  // the monsters placed in a level. The caster goes along as a reference, which ties the new unit
  // to its summoner's call.
  wf::Ref<CombatEntity> CreatSummon(const SummonOrder& order, CombatEntity& caster) override {
    JSCLevelMonsterConfig placement;
    placement.set_id(order.id);
    placement.set_x(order.x);
    placement.set_z(order.z);
    placement.set_rot(static_cast<float>(order.rot));
    placement.set_lv(order.lv);
    // Only kind 1 becomes "others"; each other number, say 0 or 2, becomes "monsters".
    // IsOthersPlaced tests for this same placement kind, so change the two together.
    const auto kind = order.kind == 1 ? NpcMgr::EditorNpcType::others : NpcMgr::EditorNpcType::monsters;
    return NpcMgr::instance().CreatNpc(placement, kind, 0, EntityRef(&caster), true, order.isFindPos);
  }
  // A unit that isn't a Monster has no placement kind and answers false, the same as a monster
  // placed in another list.
  bool IsOthersPlaced(CombatEntity& unit) override {
    auto* monster = dynamic_cast<Monster*>(&unit);
    return monster && monster->mapEditorType == static_cast<std::int32_t>(NpcMgr::EditorNpcType::others);
  }
  void SetSummonEffect(CombatEntity& summon, std::int32_t effectId) override {
    if (auto* monster = dynamic_cast<Monster*>(&summon)) monster->summonEffectId = effectId;
  }
  // Monster attributes are whole numbers, so the fraction is lost: 7.9 is stored as 7. Scale a
  // small ratio before passing it, or it arrives as 0. Units that aren't monsters are skipped
  // without notice.
  void SetMosterAttribute(CombatEntity& summon, const std::string& key, float value) override {
    if (auto* monster = dynamic_cast<Monster*>(&summon)) monster->SetMosterAttribute(key, wf::SaturateToInt(value));
  }

  // A forced move stops at the last walkable point toward its end.
  wf::Vector3 GetTargetPointInConnect(wf::Vector3 startPoint, wf::Vector3 endPoint) override {
    return TargetMgr::GetTargetPointInConnect(startPoint, endPoint);
  }
  // Stand places around a target come from the fight-point allocator; a dead unit's place there is forgotten.
  wf::Vector3 CheckTargetPosition(CombatEntity& unit, float minRadius, float maxRadius) override {
    return TargetMgr::instance().CheckTargetPosition(unit, minRadius, maxRadius);
  }
  void ClearTargetFightPoint(CombatEntity& unit) override {
    TargetMgr::instance().ClearTargetFightPoint(EntityRef(&unit));
  }
  // The route guide reads the captain's march: the highest point near the team and the one after it.
  bool GetRotePointGuide(CombatEntity& captain, wf::Value& nearest, wf::Value& next) override {
    HeroMgr& team = HeroMgr::instance();
    auto* hero = dynamic_cast<Hero*>(&captain);
    // The march index is carried in and out: the search starts from the hero's stored index and
    // may move it. A captain that isn't a Hero starts from 0 each time.
    std::int32_t index = hero ? hero->marshalIndex : 0;
    wf::Ref<wf::SceneObject> a = team.GetMinMarshalPoint(index);
    // Stored before the points are checked, so the progress is kept even when the call then
    // returns false.
    if (hero) hero->marshalIndex = index;
    // Takes no index and so depends on what the team holds at this moment; keep it after the
    // search for the nearest point.
    wf::Ref<wf::SceneObject> b = team.GetMarshalPointNext();
    // Both points are needed to draw a direction. On false the two output values are left
    // untouched, so the caller must not read them.
    if (!a.Alive() || !b.Alive()) return false;
    nearest = wf::Value(a);
    next = wf::Value(b);
    return true;
  }
  // Searches by id, so it can be asked about a unit whose object no longer exists.
  bool IsInDeathList(std::int32_t id) override {
    const auto& dead = NpcMgr::instance().deathList;
    return std::find(dead.begin(), dead.end(), id) != dead.end();
  }
  wf::Ref<CombatEntity> GetTotalDamageHero() override { return HeroMgr::instance().GetTotalDamageHero(); }
  void ClearLoopEffect(std::int32_t sourceId, std::int32_t effectId) override {
    EffectMgr::Instance().ClearLoopEffect(sourceId, effectId);
  }

  UnitList GetAllHostilEntity() override { return Mgr() ? Mgr()->GetAllHostilEntity() : UnitList{}; }
  UnitList GetAllFriendsEntity() override { return Mgr() ? Mgr()->GetAllFriendsEntity() : UnitList{}; }
  UnitList GetAllAniList(CombatEntity& unit) override { return NpcMgr::instance().GetAllAniList(unit); }
  // Returns the first living unit with this id, or an empty reference. Entries that are gone are
  // skipped before their id is read.
  wf::Ref<CombatEntity> GetAniShowNpc(std::int32_t id) override {
    for (auto& ref : NpcMgr::instance().GetAllAniList())
      if (auto* u = ref.Alive(); u && u->id == id) return ref;
    return {};
  }
  // Time spent, from the clock's whole-second remainder. As the remainder is cut down, the time
  // used rounds up: with maxTime 180 and half a second gone, 179.5 is held as 179 and this gives
  // 1. The clock advances only while IsTimeLock is set, so the result stands still otherwise.
  std::int32_t LevelTimeUsed() const override { return Mgr() ? Mgr()->maxTime - Mgr()->time : 0; }
  void LockNpcBehaviour() override {
    if (GameMgr* mgr = Mgr()) mgr->LockNpcBehaviour();
  }
  // Without a panel manager the text is dropped. The offset is cut to a whole number, and the
  // strings are wrapped as values in their given order.
  void FloatPanel(std::int32_t kind, float offset, const std::vector<std::string>& args) override {
    auto* panels = KRN::FloatTextMgr();
    if (!panels) return;
    wf::ValueArray values;
    for (const auto& text : args) values.emplace_back(text);
    panels->FloatText(kind, wf::SaturateToInt(offset), values);
  }
  // Needs both the driver and its hurt panel, which is a separate pointer and may be empty while a
  // fight is already running; until then the call shows nothing.
  void TeamSkillHurtShow(wf::Ref<CombatEntity> hero, std::int32_t type, std::int32_t timeType) override {
    GameMgr* mgr = Mgr();
    if (mgr && mgr->UIskillHurtShow) mgr->UIskillHurtShow->Play(hero.Alive(), type, timeType);
  }

  // In the last round of a story fight the boss's HP shows from the first blow on.
  void RevealBossHp() override {
    GameMgr* mgr = Mgr();
    NpcMgr& npcs = NpcMgr::instance();
    auto* boss = dynamic_cast<Boss*>(npcs.boss.Alive());
    // An already shown bar ends the call here, which makes it cheap to call on each blow and keeps
    // the event from being sent again.
    if (!mgr || mgr->panelType != PanelType::PT_pve || !boss || boss->IsShowHp) return;
    // Rounds count from 0: of 3 rounds only curRound 2 passes.
    if (npcs.curRound != LevelConfigManager::instance().GetTotalRounds(mgr->level) - 1) return;
    // Walks a copy, because the event is sent from inside the loop and a listener may change the
    // round's list.
    for (auto& ref : EntityList(npcs.GetCurRoundMonster())) {
      CombatEntity* unit = ref.Alive();
      if (!unit || (unit->unitType() != UnitType::Boss && unit->unitType() != UnitType::WorldBoss)) continue;
      // Set before the event goes out, so a listener that leads back into this method stops at the
      // check above. If the round holds no boss-type unit, the flag stays false and the next blow
      // tries again.
      boss->IsShowHp = true;
      // Carries the boss-type unit found in the round, which needn't be the one held in npcs.boss.
      // The loop goes on, so two bosses in the round send two events.
      ZEventCenter::DispatchEvent(ZEvent("ATK_BOSS", wf::Value(wf::Ref<CombatEntity>(unit))));
    }
  }

  // Finds an effect of this source that is still in use. Entries marked free stay in the list but
  // are passed over, as are those with no scene object; with several matches the first in list
  // order wins.
  wf::Ref<wf::SceneObject> LiveEffect(std::int32_t sourceId, std::int32_t effectId) override {
    auto& lists = EffectMgr::Instance().entityAllEffDic;
    auto it = lists.find(sourceId);
    if (it == lists.end()) return {};
    for (const auto& effect : it->second)
      if (effect && !effect->isFree && effect->CacheId == effectId && effect->effGO())
        return wf::Ref<wf::SceneObject>(effect->effGO());
    return {};
  }

 protected:
  // A borrowed pointer: the driver's shared pointer owns the panel, so use it at once and don't
  // store it beyond the fight.
  SkillHurtShow* skillHurtShow() override {
    GameMgr* mgr = Mgr();
    return mgr ? mgr->UIskillHurtShow.get() : nullptr;
  }
};
}  // namespace

// Hands over ownership of both links. Neither holds a driver, so this can run before any fight
// scene exists and needn't be repeated for each fight.
void InstallFightLink() {
  FightLink::Install(std::make_unique<GameMgrLink>());
  CombatLink::Install(std::make_unique<GameMgrCombatLink>());
}

// The counterpart of InstallFightLink, passing an empty owner to both services. Keep the two
// functions in step: a link added to one has to be added to the other.
void UninstallFightLink() {
  FightLink::Install(nullptr);
  CombatLink::Install(nullptr);
}

}  // namespace game
