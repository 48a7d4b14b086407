// The fight's own stage for camera shots: every call goes to the manager of the running fight, and does nothing
// when there is none, so a shot that outlives its fight can still end.
#include "presentation/camera_shot_stage.h"

#include <algorithm>

#include "combat/rules/fight_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/edebug.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "data/mode_data.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr.h"
#include "fight/global_go_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/scene_mgr.h"
#include "fight/time_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/render/camera.h"
#include "presentation/effect_mgr.h"
#include "startup/call_js_api.h"

namespace game {
namespace {

// Holds no state: each call looks its manager up afresh, so a fight that starts or ends between
// two steps is noticed by the next call. The running fight and the global objects can be null and
// are tested; the unit, effect and time managers come as references and are used directly.
class FightShotStage : public CameraShotStage {
 public:
  std::optional<std::int32_t> FightCheckpointId() override {
    GameMgr* fight = GameMgr::instance();
    if (!fight || !fight->checkPoint) return std::nullopt;
    return static_cast<std::int32_t>(fight->checkPoint->id);
  }
  // Asks the scene loader, not the fight, so it can have an answer while FightCheckpointId() has
  // none.
  std::optional<std::int32_t> LoadedCheckpointId() override {
    SceneMgr* loader = KRN::SceneMgr();
    if (!loader || !loader->checkPoint) return std::nullopt;
    return loader->checkPoint->id;
  }
  // Looks in the fight first and, for non-heroes only, in the show units. If id 7 exists in both,
  // the fight's unit wins; Unit(true, 7) never returns a show unit. An empty reference means not
  // found.
  wf::Ref<CombatEntity> Unit(bool isHero, std::int32_t id) override {
    if (GameMgr* fight = GameMgr::instance())
      if (auto found = fight->GetEntityByID(isHero, id)) return found;
    if (isHero) return {};
    // Alive() is tested before the id is read, which passes over entries whose unit is gone.
    for (const auto& ref : NpcMgr::instance().GetAllAniList())  // the shot's own show units come last
      if (CombatEntity* u = ref.Alive(); u && u->id == id) return ref;
    return {};
  }
  // The pointer belongs to the unit and is only borrowed: use it within the step and ask again
  // later.
  wf::Transform* UnitTransform(bool isHero, std::int32_t id) override {
    CombatEntity* u = Unit(isHero, id).Alive();
    return u ? &u->transform() : nullptr;
  }
  // A unit without an animation runner counts as missing, so the step is logged and the shot goes
  // on.
  bool PlayAction(bool isHero, std::int32_t id, bool isLoop, const std::string& clip) override {
    CombatEntity* u = Unit(isHero, id).Alive();
    if (!u || !u->characterAnim) return false;
    u->characterAnim->Play(isLoop, clip, 0);
    return true;
  }
  // Only the acting unit is checked. The host goes on as a plain id, so a missing host does not
  // make this return false.
  bool ForceUsingSkill(bool isHero, std::int32_t id, std::int32_t skillId, std::int32_t hostId,
                       std::int32_t effectId) override {
    CombatEntity* u = Unit(isHero, id).Alive();
    if (!u || !u->fightCtrl) return false;
    u->fightCtrl->ForceUsingSkill(skillId, hostId, effectId);
    return true;
  }
  // True means that the move was ordered, not that the unit has arrived; the step then waits for
  // the completion event.
  bool MoveUnit(bool isHero, std::int32_t id, wf::Vector3 target) override {
    CombatEntity* u = Unit(isHero, id).Alive();
    if (!u || !u->bvrCtrl()) return false;
    u->bvrCtrl()->TranBehavior(EBehaviorID::Move, {wf::Value(target)});
    return true;
  }
  void SetHeroModelView(bool isShow) override { HeroMgr::instance().SetHeroModelView(isShow); }
  // Marks the monsters alive at this moment; one that joins the list later is not touched by this
  // call.
  void SetMonsterNotSelected(bool notSelected) override {
    for (const auto& ref : NpcMgr::instance().GetMonsters())
      if (CombatEntity* u = ref.Alive()) u->isNotSelected = notSelected;
  }
  void CreateAniShowNpcList(std::int32_t type, std::int32_t roundIndex, std::int32_t npcId) override {
    NpcMgr::instance().CreateAniShowNpcList(type, roundIndex, npcId);
  }
  // No list becomes a null pointer, while an empty list becomes a pointer to an empty vector, so
  // the two stay distinct. The pointer leads into the caller's step.
  void ClearAniShowList(const ShotIdList& special) override {
    NpcMgr::instance().ClearAniShowList(special ? &*special : nullptr);
  }
  void CameraShotBattle(std::int32_t isTruth, const ShotIdList& special) override {
    NpcMgr::instance().CameraShotBattle(isTruth, special ? &*special : nullptr);
  }
  void LockNpcBehaviour() override {
    if (GameMgr* fight = GameMgr::instance()) fight->LockNpcBehaviour();
  }
  void UnLockNpcBehaviour() override {
    if (GameMgr* fight = GameMgr::instance()) fight->UnLockNpcBehaviour();
  }
  void SetFightCtrlUpdateState(bool isPeace) override {
    if (GameMgr* fight = GameMgr::instance()) fight->SetFightCtrlUpdateState(isPeace);
  }
  void UnLock3DTouchEvent(const std::string& key) override {
    if (GlobalGOMgr* globals = KRN::GlobalGOMgr()) globals->UnLock3DTouchEvent(key);
  }

  wf::SceneObject* GetEffectObj(std::int32_t id) override { return EffectMgr::Instance().GetEffectObj(id); }
  void PlaySceneEffect(wf::SceneObject* obj, wf::Vector3 pos) override {
    EffectMgr::Instance().PlaySceneEffect(obj, pos);
  }
  // The source is looked up on the side isHero names, the host always among the non-heroes. A unit
  // that is not found is passed on as an empty reference.
  wf::SceneObject* PlayCameraShotEffect(std::int32_t id, wf::SceneObject* obj, bool isHero, std::int32_t sourceId,
                                        float lifeTime, wf::Vector3 pos, std::int32_t hostId, bool isShowInBack,
                                        float playSpeed) override {
    return EffectMgr::Instance().PlayCameraShotEffect(id, obj, Unit(isHero, sourceId), lifeTime, pos,
                                                      Unit(false, hostId), isShowInBack, playSpeed);
  }
  // The target is always a non-hero: targetId 5 means NPC 5 even if a hero has id 5.
  wf::SceneObject* PlayCameraShotShoot(std::int32_t id, wf::SceneObject* obj, bool isHero, std::int32_t sourceId,
                                       std::int32_t targetId, float playSpeed, bool isatk, wf::Vector3 pos,
                                       std::int32_t tag, std::int32_t skillId) override {
    return EffectMgr::Instance().PlayCameraShotShoot(id, obj, Unit(isHero, sourceId), Unit(false, targetId), playSpeed,
                                                     isatk, pos, static_cast<UnitTag>(tag), skillId);
  }
  void ClearSceneEffect() override { EffectMgr::Instance().ClearSceneEffect(); }
  void ClearEffects() override { EffectMgr::Instance().Clear(); }

  // A script call that fails must not leave a shot half opened or half closed.
  void CallScript(const std::string& funName, wf::ValueArray args) override {
    try {
      CallJSApi::CallJsFun(funName, std::move(args));
    } catch (const std::exception& error) {
      EDebug::LogError("camera shot script call " + funName + " failed: " + error.what());
    }
  }

  wf::Camera* MainCamera() override { return wf::Camera::main(); }
  // The link is empty until a follow camera hands its functions in, and calling an empty
  // std::function throws, hence the test.
  void SetFollowCameraMoving(bool moving) override {
    if (auto& set = ShotFollowCamera().setMoving) set(moving);
  }
  // On a missing link this returns false without writing position or rotation, so callers must
  // look at the result first.
  bool FollowCameraLastPose(wf::Vector3& position, wf::Quaternion& rotation) override {
    auto& get = ShotFollowCamera().lastPose;
    return get && get(position, rotation);
  }
  void AddTimeScale(float factor, const std::string& key) override { TimeMgr::Instance().AddTimeScale(factor, key); }
  void DelTimeScale(const std::string& key) override { TimeMgr::Instance().DelTimeScale(1, key); }
  wf::Transform* OverlayParent() override {
    GlobalGOMgr* globals = KRN::GlobalGOMgr();
    wf::SceneObject* root = globals ? globals->uiroot.Alive() : nullptr;
    return root ? root->transform().Find("Camera") : nullptr;
  }
  // The callback is moved into the loader's closure because it may run after this call has
  // returned. The closure does not hold the stage, so replacing the stage meanwhile does not
  // affect it. An asset that is null or no template yields null.
  void InstantiateAsync(const std::string& loadPath, std::function<void(wf::SceneObject*)> done) override {
    FightAssets::LoadAssetAsync(loadPath, [done = std::move(done)](wf::Object* asset) {
      auto* prefab = dynamic_cast<wf::TemplateAsset*>(asset);
      done(prefab ? prefab->Instantiate() : nullptr);
    });
  }
};

// Gives the lazily made holder the fight's stage from the start; a bare pointer would begin as
// null, and ShotStage() dereferences it untested.
struct StageHolder {
  std::shared_ptr<CameraShotStage> stage = std::make_shared<FightShotStage>();
};

}  // namespace

// The reference is good only until SetShotStage() replaces the stage, so fetch it per step instead
// of storing it.
CameraShotStage& ShotStage() { return *wf::Lazy<StageHolder>().stage; }
// The stage must not be null, and replacing it releases the holder's share of the old one.
void SetShotStage(std::shared_ptr<CameraShotStage> stage) { wf::Lazy<StageHolder>().stage = std::move(stage); }
FollowCameraLink& ShotFollowCamera() { return wf::Lazy<FollowCameraLink>(); }

}  // namespace game
