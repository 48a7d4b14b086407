// A small arena for unit, rules and fight-flow tests: a fresh game at a fixed 1/30 s step, a flat walkable ground,
// config rows given in a few lines, a seeded random source, and a fight link that stands in for the fight driver
// (its flags are plain fields, and it keeps what units record, play and show).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/unit_state_base.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/data_fixture.h"
#include "data/hero_unit.h"
#include "data/packed_tables.h"
#include "fight/hero_mgr.h"
#include "fight/target_mgr.h"
#include "platform/animation/animation.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/render/effects.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"

namespace game::testing {

// The fight around the units: the driver's state as fields, the sides as lists, and logs of what units asked for.
class ArenaLink : public CombatLink {
 public:
  struct Record {
    ReplayExecuteType type;
    wf::Ref<CombatEntity> unit;
    wf::ValueArray values;
  };
  struct Effect {
    std::int32_t id;
    wf::Ref<CombatEntity> source;
    wf::Vector3 position{0, 0, 0};
    wf::Ref<CombatEntity> host;
    bool inBlack = false;
    float playSpeed = 1;
    float at = 0;  // game time of the play
  };

  wf::Ref<wf::SceneObject> driver;  // the fight driver's stand-in; empty means "no fight"
  bool battleStart = false, battleEndBeforWin = false, ploting = false, battleEnd = false, win = false;
  bool frozen = false, frozenIdle = false, bossShow = false, cameraAnimation = false, cameraShot = false;
  bool playREC = false;
  bool autoMode = false, started = false;
  PassType pass = PassType::PT_deal_all_enemy;
  FunctionType function = FunctionType::CBT_normal;
  std::vector<wf::Ref<CombatEntity>> curElementNpcs;
  std::vector<std::pair<std::int32_t, wf::Ref<CombatEntity>>> plots;  // (term type, unit)
  std::vector<std::int32_t> dying, dead;                              // ids told to the monster side
  std::vector<std::pair<std::int32_t, bool>> drops;                   // (drop row, daily)
  std::int32_t round = -1, rounds = 0;
  std::vector<std::int32_t> motionBlurs, battleTriggers;  // unit ids
  std::int32_t checkpointId = 0;
  UnitList heroes, monsters;  // by side: heroes are FRIEND, monsters HOSTIL
  wf::Ref<CombatEntity> captainUnit;
  std::vector<Record> records;
  std::vector<Effect> effects;
  std::vector<std::pair<bool, std::int32_t>> cameraFollows;         // (follow, captain id)
  std::map<std::string, std::function<wf::SceneObject*()>> loaded;  // load path -> what a copy of it makes

  wf::Ref<wf::Object> fightDriver() const override { return wf::Ref<wf::Object>(driver.Alive()); }
  bool isBattleStart() const override { return battleStart; }
  bool isBattleEndBeforWin() const override { return battleEndBeforWin; }
  bool IsPlayPloting() const override { return ploting; }
  bool isBattleEnd() const override { return battleEnd; }
  bool isWin() const override { return win; }
  bool isFrozen() const override { return frozen; }
  bool isFrozenIdle() const override { return frozenIdle; }
  bool IsBossShowPlaying() const override { return bossShow; }
  bool IsCameraAnimationPlaying() const override { return cameraAnimation; }
  bool IsCameraShotRunning() const override { return cameraShot; }
  bool IsPlayREC() const override { return playREC; }
  PassType passType() const override { return pass; }
  FunctionType functionType() const override { return function; }
  bool isAuto() const override { return autoMode; }
  bool isStart() const override { return started; }
  UnitList GetAllMonsters() override { return monsters; }
  bool IsCurElementNpc(CombatEntity& unit) override {
    for (auto& r : curElementNpcs)
      if (r.Alive() == &unit) return true;
    return false;
  }
  void TriggerPlot(std::int32_t type, std::int32_t, CombatEntity& npc) override { plots.push_back({type, &npc}); }
  void MonsterDying(CombatEntity& unit) override { dying.push_back(unit.id); }
  std::int32_t curRound() const override { return round; }
  std::int32_t totalRounds() const override { return rounds; }
  void MotionBlur(CombatEntity& unit) override { motionBlurs.push_back(unit.id); }
  void TriggerBattle(CombatEntity& unit) override { battleTriggers.push_back(unit.id); }
  void MonsterDead(CombatEntity& unit) override { dead.push_back(unit.id); }
  void SpawnDrop(EnemyDropData& drop, CombatEntity&, bool daily) override { drops.push_back({drop.dropId(), daily}); }
  checkpointCfg* checkpoint() const override {
    return checkpointId ? CSDatacfgManager::Instance().GetcheckpointCfg(checkpointId) : nullptr;
  }
  UnitList GetAllAlly(CombatEntity& unit, bool) override { return Side(unit.unitCamp == UnitCamp::FRIEND); }
  UnitList GetAllEnemy(CombatEntity& unit, bool) override { return Side(unit.unitCamp != UnitCamp::FRIEND); }
  wf::Ref<CombatEntity> GetNearestEnemy(CombatEntity& unit) override {
    wf::Ref<CombatEntity> best;
    float bestDistance = 0;
    for (auto& r : GetAllEnemy(unit, true)) {
      auto* u = r.Alive();
      if (!u || u->isDeath || u->isNotSelected) continue;
      float d = wf::Distance(u->position(), unit.position());
      if (!best || d < bestDistance) best = r, bestDistance = d;
    }
    return best;
  }
  // The stand-position allocator: none means every ring is full.
  std::function<wf::Vector3(CombatEntity&, float, float)> standPosition;
  wf::Vector3 CheckTargetPosition(CombatEntity& unit, float minRadius, float maxRadius) override {
    return standPosition ? standPosition(unit, minRadius, maxRadius) : wf::Vector3{0, 0, 0};
  }
  wf::Ref<CombatEntity> GetNearestEntity(CombatEntity& unit, bool isCanMove) override {
    wf::Ref<CombatEntity> best;
    float bestDistance = 0;
    for (auto* side : {&heroes, &monsters})
      for (auto& r : *side) {
        auto* u = r.Alive();
        if (!u || u == &unit || u->canMove() != isCanMove) continue;
        float d = wf::Distance(u->position(), unit.position());
        if (!best || d < bestDistance) best = r, bestDistance = d;
      }
    return best;
  }
  wf::Ref<CombatEntity> captain() const override { return captainUnit; }
  void SetCameraTargetObjPoint(CombatEntity& c, bool follow) override { cameraFollows.push_back({follow, c.id}); }

  // What heroes ask of the driver and their team: the navigation mode, the team's wait flag, its summed max HP,
  // its march and its deaths. With `team` set (the hero-team tests) the team's part goes to that real team.
  HeroMgr* team = nullptr;
  std::int32_t navigation = 1;
  bool waitTargetReached = false;
  float herosMaxHp = 0;
  bool nextPoint = false;                                              // whether the march has a next point
  bool allArrived = true;                                              // whether every hero reached its move target
  std::vector<bool> autoModes;                                         // isMarshalMove of each march start
  std::int32_t autoNexts = 0;                                          // march steps asked for
  std::vector<std::pair<std::int32_t, bool>> heroesDying, heroesDead;  // (hero id, already dead when told)
  void set_isBattleStart(bool value) override { battleStart = value; }
  std::int32_t navAIType() const override { return navigation; }
  bool isWaitTargetReached() const override { return team ? team->isWaitTargetReached : waitTargetReached; }
  void EnterAutoMode(bool isMarshalMove) override {
    autoModes.push_back(isMarshalMove);
    if (team) team->EnterAutoMode(isMarshalMove);
  }
  bool EnterAutoNext() override {
    ++autoNexts;
    return team ? team->EnterAutoNext() : nextPoint;
  }
  bool AllHerosIsAIMoveEndReached() override { return team ? team->AllHerosIsAIMoveEndReached() : allArrived; }
  void AddHerosMaxHp(float maxHp) override {
    herosMaxHp += maxHp;
    if (team) team->herosMaxHp += maxHp;
  }
  void HeroDying(CombatEntity& hero) override {
    heroesDying.push_back({hero.id, hero.isDeath});
    if (team) team->ChangeHeroToDead(hero.id);
  }
  void HeroDead(CombatEntity& hero) override {
    heroesDead.push_back({hero.id, hero.isDeath});
    if (team) team->Dead(hero);
  }
  // The arena's ground is a real walkable graph: forced moves are clipped against it as in a fight.
  wf::Vector3 GetTargetPointInConnect(wf::Vector3 startPoint, wf::Vector3 endPoint) override {
    return TargetMgr::GetTargetPointInConnect(startPoint, endPoint);
  }
  void AddData(ReplayExecuteType type, CombatEntity& unit, const wf::ValueArray& values) override {
    records.push_back({type, &unit, values});
  }
  void PlayEffect(std::int32_t id, CombatEntity& source, float, wf::Vector3 position, wf::Ref<CombatEntity> host,
                  bool inBlack, float playSpeed) override {
    effects.push_back({id, &source, position, host, inBlack, playSpeed, wf::Clock::Instance().time()});
  }
  wf::SceneObject* InstantiateLoaded(const std::string& path) override {
    auto it = loaded.find(path);
    return it == loaded.end() ? nullptr : it->second();
  }
  // Asynchronous loads: none set means nothing can be loaded (the callback hears none at once).
  std::function<void(const std::string&, OnLoaded)> loadAsync;
  void LoadAssetAsync(const std::string& path, OnLoaded done) override {
    if (loadAsync) return loadAsync(path, std::move(done));
    if (done) done(nullptr);
  }

  // What the skill rules asked of the fight.
  struct FloatLine {
    std::int32_t kind;
    float offset;
    std::vector<std::string> args;
  };
  struct StateStart {
    wf::Ref<CombatEntity> unit;
    UnitStateID state;
    wf::ValueArray args;
  };
  struct Hurt {
    wf::Ref<CombatEntity> unit, target;
    float amount;
    std::int32_t skillId;
  };
  std::vector<FloatLine> floatTexts;
  std::vector<std::int32_t> sounds;
  std::vector<StateStart> unitStates;
  std::vector<std::pair<std::int32_t, bool>> freezes;  // (caster id, freeze)
  std::vector<std::pair<std::int32_t, std::int32_t>> skillPlots;
  std::vector<Hurt> hurts;
  std::vector<SummonOrder> summonOrders;
  std::vector<std::tuple<std::int32_t, std::string, float>> summonAttributes;  // (summon id, key, value)
  std::function<wf::Ref<CombatEntity>(const SummonOrder&)> makeSummon;         // none: the spawner fails
  std::shared_ptr<CastBarView> castBar;                                        // handed out once when set
  std::int32_t castBarsMade = 0;
  std::vector<bool> skillPanels;  // isLast of each skill-damage panel update

  void SkillHurtPlay(CombatEntity&, std::int32_t, std::int32_t, bool isLast) override { skillPanels.push_back(isLast); }

  UnitList PlayerHeroes() override { return heroes; }
  void FloatText(std::int32_t kind, float offset, const std::vector<std::string>& args, CombatEntity&) override {
    floatTexts.push_back({kind, offset, args});
  }
  std::shared_ptr<CastBarView> AddProgressBar(CombatEntity&, bool) override {
    ++castBarsMade;
    return castBar;
  }
  void AddSkillHurt(CombatEntity& unit, CombatEntity& target, float amount, std::int32_t skillId) override {
    hurts.push_back({&unit, &target, amount, skillId});
  }
  void PlaySound(std::int32_t id) override { sounds.push_back(id); }
  void FreezeSkill(CombatEntity& caster, bool freeze) override { freezes.push_back({caster.id, freeze}); }
  struct CameraCall {
    std::int32_t unitOrKind;  // the caster of a close-up, the kind of a shake
    float a, b, c;            // zoom-in, wait, zoom-out times; fps, time, strength
  };
  std::vector<CameraCall> closeUps, shakes;
  void Scaler(CombatEntity& caster, float in, float wait, float out, wf::Vector3) override {
    closeUps.push_back({caster.id, in, wait, out});
  }
  void CameraShake(std::int32_t kind, float fps, float time, float strength) override {
    shakes.push_back({kind, fps, time, strength});
  }
  void TriggerSkillPlot(std::int32_t userId, std::int32_t skillId) override { skillPlots.push_back({userId, skillId}); }
  void StartUnitState(CombatEntity& unit, UnitStateID state, const wf::ValueArray& args) override {
    unitStates.push_back({&unit, state, args});
  }
  wf::Ref<CombatEntity> CreatSummon(const SummonOrder& order, CombatEntity&) override {
    summonOrders.push_back(order);
    return makeSummon ? makeSummon(order) : wf::Ref<CombatEntity>();
  }
  void SetMosterAttribute(CombatEntity& summon, const std::string& key, float value) override {
    summonAttributes.push_back({summon.id, key, value});
  }
  wf::Ref<CombatEntity> GetHeroByID(std::int32_t id) override {
    for (auto& r : heroes)
      if (auto* u = r.Alive(); u && u->id == id) return r;
    return {};
  }
  wf::Ref<CombatEntity> GetNpc(std::int32_t id) override {
    for (auto& r : monsters)
      if (auto* u = r.Alive(); u && u->id == id) return r;
    return {};
  }
  // What the buff rules ask of the fight: squads, hostiles, the shared attack and global buffs, head texts, HP
  // bars hidden, projectiles fired and units by id.
  std::vector<std::int32_t> headTexts;  // label kinds, in order
  std::vector<std::int32_t> shots;      // effect ids
  struct Shot {
    std::int32_t id;
    wf::Ref<CombatEntity> target;
    float speed;
    bool isatk;
    wf::Vector3 position;
    float at;  // game time of the shot
  };
  std::vector<Shot> shotCalls;
  std::vector<std::pair<bool, std::int32_t>> bloodHides;
  std::vector<std::int32_t> GlobalBuffIDList;
  float sharedAttack = 0;
  void AddHeadUpBlood(bool, const std::string&, std::int32_t labelType, wf::Vector3, std::int32_t, bool,
                      std::int32_t) override {
    headTexts.push_back(labelType);
  }
  void PlayShoot(std::int32_t id, CombatEntity&, wf::Ref<CombatEntity> target, float speed, bool isatk,
                 wf::Vector3 position, std::int32_t, std::int32_t) override {
    shots.push_back(id);
    shotCalls.push_back({id, target, speed, isatk, position, wf::Clock::Instance().time()});
  }
  void SetBloodHide(const wf::Ref<Blood>&, bool hide) override { bloodHides.push_back({hide, 0}); }
  UnitList GetSquad(CombatEntity& caster) override {
    const UnitType t = caster.unitType();
    return IsHeroSide(t) ? heroes : UnitList{};
  }
  UnitList GetAllHostiles() override { return monsters; }
  float scrAtkInAllBuff() const override { return sharedAttack; }
  void set_scrAtkInAllBuff(float value) override { sharedAttack = value; }
  void AddGlobalBuff(std::int32_t buffId) override { GlobalBuffIDList.push_back(buffId); }
  std::size_t Texts(std::int32_t label) const {
    return static_cast<std::size_t>(std::count(headTexts.begin(), headTexts.end(), label));
  }

  // What the AI rules and the combo skill asked of the fight.
  struct CameraMove {
    bool isHero;
    std::int32_t id;
    bool isMove;
    std::int32_t aiId;
  };
  std::vector<std::int32_t> deathList;  // config ids of monsters dead in this fight
  UnitList aniShow;                     // the camera-show fighters
  std::int32_t levelTimeUsed = 0;
  std::int32_t npcLocks = 0;
  std::vector<CameraMove> cameraMoves;
  std::vector<std::string> teamCamera;                                              // "play", "stop", "break"
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> teamHurtShows;  // (hero id or 0, type, time type)
  UnitList GetAllHostilEntity() override { return monsters; }
  UnitList GetAllFriendsEntity() override { return heroes; }
  bool IsInDeathList(std::int32_t id) override {
    return std::find(deathList.begin(), deathList.end(), id) != deathList.end();
  }
  wf::Ref<CombatEntity> GetAniShowNpc(std::int32_t id) override { return ById(aniShow, id); }
  UnitList GetAllAniList(CombatEntity& unit) override {
    const UnitCamp side = unit.unitCamp == UnitCamp::FRIEND ? UnitCamp::HOSTIL : UnitCamp::FRIEND;
    UnitList enemies;
    for (auto& r : aniShow)
      if (auto* u = r.Alive(); u && u->unitCamp == side) enemies.push_back(r);
    return enemies;
  }
  std::int32_t LevelTimeUsed() const override { return levelTimeUsed; }
  void LockNpcBehaviour() override { ++npcLocks; }
  void MoveCamera(bool isHero, std::int32_t id, bool isMove, float, std::int32_t aiId) override {
    cameraMoves.push_back({isHero, id, isMove, aiId});
  }
  void FloatPanel(std::int32_t kind, float offset, const std::vector<std::string>& args) override {
    floatTexts.push_back({kind, offset, args});
  }
  void PlayTeamSkillCamera() override { teamCamera.push_back("play"); }
  void StopTeamSkillCamera() override { teamCamera.push_back("stop"); }
  void BreakTeamSkillCamera() override { teamCamera.push_back("break"); }
  void TeamSkillHurtShow(wf::Ref<CombatEntity> hero, std::int32_t type, std::int32_t timeType) override {
    auto* h = hero.Alive();
    teamHurtShows.push_back({h ? h->id : 0, type, timeType});
  }
  // What portals and pickups asked of the fight: units filed outside the waves, the boss, battle starts, and
  // pickups that left the drop list. The lowest-HP and nearest heroes come from the hero side.
  UnitList npcsAdded;
  wf::Ref<CombatEntity> bossUnit;
  std::int32_t portalBattleStarts = 0;
  wf::Ref<wf::SceneObject> container;
  std::vector<EnemyDropItem*> dropsRemoved;
  wf::SceneObject* monsterContainer() override { return container.Alive(); }
  void AddNpc(CombatEntity& unit) override { npcsAdded.push_back(&unit); }
  void SetBoss(CombatEntity& unit) override { bossUnit = &unit; }
  void PortalBattleStart() override { ++portalBattleStarts, battleStart = true; }
  void RemoveDrop(EnemyDropItem& item) override { dropsRemoved.push_back(&item); }
  wf::Ref<CombatEntity> GetHPMinHero() override {
    wf::Ref<CombatEntity> best;
    for (auto& r : heroes)
      if (auto* u = r.Alive(); u && !u->isDeath && (!best || u->hp() < best->hp())) best = r;
    return best;
  }
  wf::Ref<CombatEntity> GetNearestHero(wf::Vector3 at) override {
    wf::Ref<CombatEntity> best;
    float bestDistance = 0;
    for (auto& r : heroes) {
      auto* u = r.Alive();
      if (!u || u->isDeath) continue;
      const float d = wf::Distance(u->position(), at);
      if (!best || d < bestDistance) best = r, bestDistance = d;
    }
    return best;
  }

  std::size_t Count(ReplayExecuteType type) const {
    std::size_t n = 0;
    for (auto& r : records) n += r.type == type;
    return n;
  }

 private:
  UnitList Side(bool friends) const { return friends ? heroes : monsters; }
  static wf::Ref<CombatEntity> ById(const UnitList& side, std::int32_t id) {
    for (auto& r : side)
      if (auto* u = r.Alive(); u && u->id == id) return r;
    return {};
  }
};

class ArenaTest : public DataTest {
 protected:
  ArenaLink* link = nullptr;  // null once a test has installed the fight's own link in its place

  void SetUp() override {
    DataTest::SetUp();
    wf::Random::Instance().Seed(7);
    auto owned = std::make_unique<ArenaLink>();
    link = owned.get();
    CombatLink::Install(std::move(owned));
    link->driver = wf::SceneObject::Create("arena driver");
    wf::Layers::SetName(8, "Ground");
    auto* ground = wf::SceneObject::Create("ground");
    ground->set_layer(8);
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<wf::BoxCollider>()->set_size({60, 1, 60});
    wf::NavGraph::Instance().Scan();
  }
  void TearDown() override {
    DataTest::TearDown();
    clips_.clear();
  }

  // Log lines holding the text.
  static int LogCount(const std::string& part) {
    std::ifstream file(EDebug::writer().logFilePath());
    int n = 0;
    for (std::string line; std::getline(file, line);) n += line.find(part) != std::string::npos;
    return n;
  }

  // Config rows: one table per entry, its header and rows as text cells.
  static void Rows(const std::vector<TableSource>& tables) { LoadTables(PackTables(tables)); }

  // A clip of that name and length on a model's clip player; looping clips loop.
  wf::AnimationClip* Clip(const std::string& name, float length, bool loop = false) {
    auto clip = std::make_unique<wf::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = loop ? wf::AnimWrap::Loop : wf::AnimWrap::Once;
    clips_.push_back(std::move(clip));
    return clips_.back().get();
  }

  // A unit object as a template makes it: a path seeker on the root, a child model with a clip player (idle and
  // run loop; attack, attacked and death play once), its runner and a skinned mesh. The unit component is added
  // last, as a spawner does.
  template <class T = CombatEntity>
  T* Unit(const std::string& name, UnitCamp camp, wf::Vector3 at, bool withModel = true) {
    auto* root = UnitObject(name, at, withModel);
    auto* unit = root->AddComponent<T>();
    unit->unitCamp = camp;
    unit->id = ++nextId_;
    unit->maxHp = 1000;
    unit->set_hp(1000);
    unit->originSpeed = 3;
    if (link) (camp == UnitCamp::FRIEND ? link->heroes : link->monsters).push_back(unit);
    return unit;
  }

  // The unit object alone, as a loaded "CombatUnit/<name>.prefab" copy makes it for a spawner.
  wf::SceneObject* UnitObject(const std::string& name, wf::Vector3 at, bool withModel = true) {
    auto* root = wf::SceneObject::Create(name);
    root->transform().set_position(at);
    root->AddComponent<wf::Seeker>();
    if (withModel) {
      auto* model = wf::SceneObject::Create("model");
      model->transform().SetParent(&root->transform(), false);
      auto* anim = model->AddComponent<wf::Animation>();
      anim->AddClip(Clip("idle", 1, true));
      anim->AddClip(Clip("run", 0.8f, true));
      anim->AddClip(Clip("attack", 1));
      anim->AddClip(Clip("attacked", 0.5f));
      anim->AddClip(Clip("death", 1.5f));
      anim->AddClip(Clip("win", 1));
      model->AddComponent<wf::SkinnedMeshRenderer>();
      model->AddComponent<AnimationRunner>();
    }
    root->AddComponent<wf::BlobShadow>();
    return root;
  }
  // A unit template the spawners can copy: "CombatUnit/<name>.prefab".
  void LoadUnitTemplate(const std::string& name) {
    link->loaded["CombatUnit/" + name + ".prefab"] = [this, name] { return UnitObject(name, {0, 0, 0}); };
  }

  // An effect asset: an object named as its file, with a particle system.
  void LoadEffect(const std::string& name) {
    link->loaded["Effect/" + name + ".prefab"] = [name] {
      auto* o = wf::SceneObject::Create(name + "(Clone)");
      o->AddComponent<wf::ParticleSystem>();
      return o;
    };
  }
  // The effect templates every fight preloads.
  void PreloadEffects() {
    LoadEffect("benpao");
    LoadEffect("shouji");
  }

 private:
  std::vector<std::unique_ptr<wf::AnimationClip>> clips_;
  std::int32_t nextId_ = 100;
};

}  // namespace game::testing
