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
#include <vector>

#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/data_fixture.h"
#include "data/packed_tables.h"
#include "platform/animation/animation.h"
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
  };

  wf::Ref<wf::SceneObject> driver;  // the fight driver's stand-in; empty means "no fight"
  bool battleStart = false, battleEndBeforWin = false, ploting = false, battleEnd = false, win = false;
  bool frozen = false, frozenIdle = false, bossShow = false, cameraAnimation = false, cameraShot = false;
  bool playREC = false;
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
  void AddData(ReplayExecuteType type, CombatEntity& unit, const wf::ValueArray& values) override {
    records.push_back({type, &unit, values});
  }
  void PlayEffect(std::int32_t id, CombatEntity& source, float, wf::Vector3, wf::Ref<CombatEntity>, bool,
                  float) override {
    effects.push_back({id, &source});
  }
  wf::SceneObject* InstantiateLoaded(const std::string& path) override {
    auto it = loaded.find(path);
    return it == loaded.end() ? nullptr : it->second();
  }

  // What the buff rules ask of the fight: squads, hostiles, the shared attack and global buffs, head texts, HP
  // bars hidden, projectiles fired and units by id.
  std::vector<std::int32_t> headTexts;  // label kinds, in order
  std::vector<std::int32_t> shots;      // effect ids
  std::vector<std::pair<bool, std::int32_t>> bloodHides;
  std::vector<std::int32_t> globalBuffs;
  float sharedAttack = 0;
  void AddHeadUpBlood(bool, const std::string&, std::int32_t labelType, wf::Vector3, std::int32_t, bool,
                      std::int32_t) override {
    headTexts.push_back(labelType);
  }
  void PlayShoot(std::int32_t id, CombatEntity&, wf::Ref<CombatEntity>, float, bool, wf::Vector3, std::int32_t,
                 std::int32_t) override {
    shots.push_back(id);
  }
  void SetBloodHide(const wf::Ref<Blood>&, bool hide) override { bloodHides.push_back({hide, 0}); }
  UnitList GetSquad(CombatEntity& caster) override {
    const UnitType t = caster.unitType();
    return IsHeroSide(t) ? heroes : UnitList{};
  }
  UnitList GetAllHostiles() override { return monsters; }
  float scrAtkInAllBuff() const override { return sharedAttack; }
  void set_scrAtkInAllBuff(float value) override { sharedAttack = value; }
  void AddGlobalBuff(std::int32_t buffId) override { globalBuffs.push_back(buffId); }
  wf::Ref<CombatEntity> GetHeroByID(std::int32_t id) override { return ById(heroes, id); }
  wf::Ref<CombatEntity> GetNpc(std::int32_t id) override { return ById(monsters, id); }
  std::size_t Texts(std::int32_t label) const {
    return static_cast<std::size_t>(std::count(headTexts.begin(), headTexts.end(), label));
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
  ArenaLink* link = nullptr;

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
    auto* unit = root->AddComponent<T>();
    unit->unitCamp = camp;
    unit->id = ++nextId_;
    unit->maxHp = 1000;
    unit->set_hp(1000);
    unit->originSpeed = 3;
    (camp == UnitCamp::FRIEND ? link->heroes : link->monsters).push_back(unit);
    return unit;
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
