// Camera shots against a small stage: step rows given in a line each, units that are bare scene objects, a main
// camera, and a log of what the shot asked of the fight, the effects and the script layer.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../data/data_fixture.h"
#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "data/cs_datacfg_manager.h"
#include "data/story_cfg.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_sprite.h"
#include "presentation/camera_shot_helper.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/camera_shot_stage.h"
#include "presentation/camera_shot_vo.h"

namespace game::testing {

// Calls that go through Say leave a text line, so a test can check both what was asked and in
// which order. Lock releases, time scales, overlay loads and the follow camera's state are kept in
// fields of their own, and the overrides with empty bodies leave no trace. A test steers the
// answers by setting units, checkpoint, pooled or overlayMissing before the shot asks.
class FakeShotStage : public CameraShotStage {
 public:
  std::vector<std::string> calls;  // in order, one line a call
  // Keyed by (isHero, id), so a hero and a monster may carry the same id without replacing each
  // other.
  std::map<std::pair<bool, std::int32_t>, wf::Ref<wf::SceneObject>> units;
  wf::Ref<wf::Camera> camera;
  std::optional<std::int32_t> checkpoint;
  std::map<std::string, float> timeScale;  // key -> factor
  // Kept apart from calls: releasing a touch lock adds nothing to the ordered log.
  std::vector<std::string> locksReleased;
  int overlayLoads = 0;
  bool followMoving = true;
  bool overlayMissing = false;

  void Say(std::string line) { calls.push_back(std::move(line)); }
  // Compares whole lines: "move 5" does not match a logged "move 51".
  bool Called(const std::string& line) const {
    for (const auto& c : calls)
      if (c == line) return true;
    return false;
  }

  // This and the next getter read the same field, so the fight's checkpoint and the loaded one
  // cannot differ in these tests.
  std::optional<std::int32_t> FightCheckpointId() override { return checkpoint; }
  std::optional<std::int32_t> LoadedCheckpointId() override { return checkpoint; }
  wf::Ref<CombatEntity> Unit(bool, std::int32_t) override { return {}; }
  // An id that was not added and a unit whose object is gone both give null. PlayAction,
  // ForceUsingSkill and MoveUnit take their result from this lookup, so removing a unit makes all
  // three report failure.
  wf::Transform* UnitTransform(bool isHero, std::int32_t id) override {
    auto it = units.find({isHero, id});
    wf::SceneObject* unit = it == units.end() ? nullptr : it->second.Alive();
    return unit ? &unit->transform() : nullptr;
  }
  bool PlayAction(bool isHero, std::int32_t id, bool, const std::string& clip) override {
    // Logged before the unit is looked up, so a request for a missing unit still shows in calls
    // although the result is false.
    Say("action " + std::to_string(id) + " " + clip);
    return UnitTransform(isHero, id) != nullptr;
  }
  bool ForceUsingSkill(bool isHero, std::int32_t id, std::int32_t skillId, std::int32_t, std::int32_t) override {
    Say("skill " + std::to_string(id) + " " + std::to_string(skillId));
    return UnitTransform(isHero, id) != nullptr;
  }
  bool MoveUnit(bool isHero, std::int32_t id, wf::Vector3) override {
    Say("move " + std::to_string(id));
    return UnitTransform(isHero, id) != nullptr;
  }
  void SetHeroModelView(bool isShow) override { Say(std::string("heroes ") + (isShow ? "shown" : "hidden")); }
  void SetMonsterNotSelected(bool) override {}
  void CreateAniShowNpcList(std::int32_t type, std::int32_t round, std::int32_t id) override {
    Say("show units " + std::to_string(type) + " " + std::to_string(round) + " " + std::to_string(id));
  }
  void ClearAniShowList(const ShotIdList& special) override {
    // An unset list reads "all", while a list that is set but empty reads "clear show units 0";
    // the two must stay distinguishable.
    Say(special ? "clear show units " + std::to_string(special->size()) : "clear show units all");
  }
  void CameraShotBattle(std::int32_t isTruth, const ShotIdList&) override {
    Say("show battle " + std::to_string(isTruth));
  }
  void LockNpcBehaviour() override { Say("lock"); }
  void UnLockNpcBehaviour() override { Say("unlock"); }
  void SetFightCtrlUpdateState(bool isPeace) override { Say(isPeace ? "peace" : "fight"); }
  void UnLock3DTouchEvent(const std::string& key) override { locksReleased.push_back(key); }
  // Gives a new object on each call, even for a repeated id, and keeps no pointer to it.
  wf::SceneObject* GetEffectObj(std::int32_t id) override { return new wf::SceneObject("effect" + std::to_string(id)); }
  void PlaySceneEffect(wf::SceneObject* obj, wf::Vector3 pos) override {
    obj->transform().set_position(pos);
    Say("scene effect " + obj->name());
  }
  wf::SceneObject* PlayCameraShotEffect(std::int32_t id, wf::SceneObject* obj, bool, std::int32_t, float, wf::Vector3,
                                        std::int32_t, bool, float) override {
    Say("effect " + std::to_string(id));
    // With pooled set, the caller gets an object other than the one it passed in, so code that
    // goes on using its own copy can be told apart from code that uses the result.
    return pooled ? pooled.Alive() : obj;
  }
  wf::SceneObject* PlayCameraShotShoot(std::int32_t id, wf::SceneObject* obj, bool, std::int32_t, std::int32_t, float,
                                       bool, wf::Vector3, std::int32_t, std::int32_t) override {
    Say("shoot " + std::to_string(id));
    return obj;
  }
  void ClearSceneEffect() override {}
  void ClearEffects() override {}
  void CallScript(const std::string& funName, wf::ValueArray args) override {
    // Arguments follow the name, one space before each: a call of Foo with 1 and 2 logs "script
    // Foo 1 2".
    std::string line = "script " + funName;
    for (const auto& a : args) line += " " + a.ToText();
    Say(line);
  }
  wf::Camera* MainCamera() override { return camera.Alive(); }
  void SetFollowCameraMoving(bool moving) override { followMoving = moving; }
  // The same pose on every call, and success each time, so expected camera positions can be worked
  // out from (1, 2, 3).
  bool FollowCameraLastPose(wf::Vector3& position, wf::Quaternion& rotation) override {
    position = {1, 2, 3};
    rotation = wf::Quaternion(1, 0, 0, 0);
    return true;
  }
  // A second factor under the same key replaces the first, and DelTimeScale drops the entry; an
  // empty map means that no scale is left in force.
  void AddTimeScale(float factor, const std::string& key) override { timeScale[key] = factor; }
  void DelTimeScale(const std::string& key) override { timeScale.erase(key); }
  wf::Transform* OverlayParent() override { return nullptr; }
  // Despite the name, done runs before this returns, so a test needs no frames between the request
  // and the overlay. The load is counted even when overlayMissing makes it deliver null.
  void InstantiateAsync(const std::string&, std::function<void(wf::SceneObject*)> done) override {
    ++overlayLoads;
    if (overlayMissing) return done(nullptr);
    auto* overlay = new wf::SceneObject("brightUI");
    overlay->AddComponent<wf::UITexture>();
    done(overlay);
  }

  wf::Ref<wf::SceneObject> pooled;  // the effect object a pooled play shows instead of the new copy
};

class ShotTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The stage is installed before the manager is first asked for below, and its camera is in
    // place by then too.
    stage = std::make_shared<FakeShotStage>();
    SetShotStage(stage);
    auto* cam = new wf::SceneObject("Main Camera");
    cam->set_tag("MainCamera");
    stage->camera = wf::Ref<wf::Camera>(cam->AddComponent<wf::Camera>());
    CameraShotMgr::Instance();  // made with the game, so it hears the fight from the start
  }

  // id, nextId, isNextWith, preId, funType, params.
  void Row(std::int32_t id, std::int32_t nextId, std::int32_t isNextWith, std::int32_t preId, FunType kind,
           std::vector<std::string> params = {}) {
    auto row = std::make_shared<cameraShotCfg>();
    row->id = id;
    row->nextId = nextId;
    row->isNextWith = isNextWith;
    row->preId = preId;
    row->funType = static_cast<std::int32_t>(kind);
    // Pads the omitted parameters with empty strings, so the indexes 0 to 7 below are valid
    // however few were given; anything past the eighth is dropped.
    params.resize(8);
    row->param1 = params[0];
    row->param2 = params[1];
    row->param3 = params[2];
    row->param4 = params[3];
    row->param5 = params[4];
    row->param6 = params[5];
    row->param7 = params[6];
    row->param8 = params[7];
    CSDatacfgManager::Instance().cameraShotCfgDic.Add(id, row);
  }

  // Adding the same side and id again points the entry at the new object and leaves the earlier
  // object as it is.
  wf::SceneObject* AddUnit(bool isHero, std::int32_t id, wf::Vector3 at) {
    auto* unit = new wf::SceneObject("unit" + std::to_string(id));
    unit->transform().set_position(at);
    stage->units[{isHero, id}] = wf::Ref<wf::SceneObject>(unit);
    return unit;
  }

  // Counts an event's dispatches and keeps the last argument.
  struct Heard {
    int count = 0;
    wf::Value last;
  };
  std::shared_ptr<Heard> Hear(const std::string& name) {
    auto heard = std::make_shared<Heard>();
    // The record's address is part of the callback's key. Because heard_ keeps each record for the
    // fixture's lifetime, no two calls of Hear can produce the same address, even for the same
    // event name.
    ZEventCenter::AddEventListener(
        name, EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(heard.get()), 7}, [heard](ZEvent& e) {
          ++heard->count;
          heard->last = e.arg;
        }));
    heard_.push_back(heard);
    return heard;
  }
  static void Raise(const std::string& name, wf::Value arg = {}) { ZEventCenter::DispatchEvent(ZEvent(name, arg)); }

  CameraShotMgr& shots() { return CameraShotMgr::Instance(); }
  CameraShotHelper* helper() { return shots().helper(); }

  std::shared_ptr<FakeShotStage> stage;

 private:
  std::vector<std::shared_ptr<Heard>> heard_;
};

}  // namespace game::testing
