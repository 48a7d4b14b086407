/*
 * Directs the fight camera: it glides to units, changes the followed point, shakes the view and
 * locks it onto a unit. Movement is mostly left to the CameraSmoothFollow on the same object,
 * which is switched on for glides and off for locked views. Finished glides and target changes are
 * announced as events. The live helper registers itself, so instance() returns null when there is
 * none.
 */
#include "presentation/camera_helper.h"

#include "fight/gestures_mgr.h"

#include "combat/units/combat_entity.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "fight/game_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "presentation/camera_helper_layers.h"
#include "presentation/camera_shakes.h"
#include "presentation/camera_smooth_follow.h"

namespace game {

namespace {
struct Live {
  wf::Ref<CameraHelper> helper;
};
constexpr wf::Vector3 kForward{0, 0, 1};
}  // namespace

CameraHelper* CameraHelper::instance() { return wf::Lazy<Live>().helper.Alive(); }

// Registers before Start runs, so other components can already find the helper. Start registers
// again, and with several helpers the last one to do so counts.
void CameraHelper::Awake() { wf::Lazy<Live>().helper = wf::Ref<CameraHelper>(this); }

void CameraHelper::Start() {
  wf::Lazy<Live>().helper = wf::Ref<CameraHelper>(this);
  bInScaler = false;
  wf::Camera* main = MainCamera();
  // Without a camera the preset fieldMax stays. It has to be settled before the zoom range is set
  // below.
  fieldMax = main ? main->fieldOfView : fieldMax;
  curFieldView = fieldMax;
  tf = wf::Ref<wf::Transform>(&transform());
  csf_ = wf::Ref<CameraSmoothFollow>(GetComponent<CameraSmoothFollow>());
  wf::Camera* effect = nullptr;
  if (wf::SceneObject* child = SceneNodeVisitor::FindChild(&gameObject(), "EffectCamera"))
    effect = child->GetComponent<wf::Camera>();
  effectCamera = wf::Ref<wf::Camera>(effect);
  if (effect) effect->set_enabled(false);
  const std::uint32_t heroRt = camera_layers::Bit("heroRt");
  // Clears just this layer's bit, so neither camera draws the layer while the rest of each mask
  // stays.
  if (main) main->cullingMask &= ~heroRt;
  if (effect) effect->cullingMask &= ~heroRt;
  if (GesturesMgr* touch = GesturesMgr::instance()) touch->SetZoomAmount(0, fieldMax - fieldMin);
  motionBluring = false;
}

void CameraHelper::OnDestroy() {
  // Leaving the scene mid close-up or mid team skill must leave no slow motion, pause or listener behind.
  if (blackOut_) ReleaseBlackOut();
  if (listensRxFixed_)
    ZEventCenter::RemoveEventListener(CameraSmoothFollow::RX_FIXED,
                                      EventFunc<ZEvent>::Bind<&CameraHelper::OnRxFixed>(this));
  listensRxFixed_ = false;
  auto& live = wf::Lazy<Live>();
  // Another helper may have registered by now; its entry must not be wiped by the old one's end.
  if (live.helper.Alive() == this) live.helper = {};
}

wf::Camera* CameraHelper::MainCamera() const {
  if (auto* own = GetComponent<wf::Camera>()) return own;
  return wf::Camera::main();
}

void CameraHelper::SetFollowEnabled(bool on) const {
  if (CameraSmoothFollow* follow = csf()) follow->set_enabled(on);
}

// Null both when no game manager exists and when the unit is gone; each caller decides whether
// that is an error.
CombatEntity* CameraHelper::FindUnit(bool isHero, std::int32_t id) {
  GameMgr* mgr = GameMgr::instance();
  return mgr ? mgr->GetEntityByID(isHero, id).Alive() : nullptr;
}

// ---- glides and target changes

void CameraHelper::MoveCamera(bool isHero, std::int32_t id, bool isMove, float time, std::int32_t AIid) {
  // Before going to a unit that is not a hero, the view model is switched on for all living
  // monsters and others of the current round, not just for the target.
  if (!isHero) {
    auto& npcs = NpcMgr::instance();
    for (auto* list : {&npcs.GetCurRoundMonster(), &npcs.GetCurRoundOther()})
      for (auto& ref : EntityList(*list))
        if (CombatEntity* unit = ref.Alive()) unit->SetViewModel(true);
  }
  CombatEntity* unit = FindUnit(isHero, id);
  SetFollowEnabled(true);
  CameraSmoothFollow* follow = csf();
  if (unit && follow) {
    // The glide may outlast this helper, so the callback holds a reference it can test and not a
    // bare `this`. The completion event goes out even if the helper has gone.
    wf::Ref<CameraHelper> self(this);
    auto done = [self, isMove, AIid] {
      // Following was switched on for the glide; isMove decides whether it stays on afterwards.
      if (CameraHelper* helper = self.Alive()) helper->SetFollowEnabled(isMove);
      ZEventCenter::DispatchEvent(ZEvent(MOVE_COMPLETE, wf::Value(AIid)));
    };
    follow->PlayMove(&unit->transform(), wf::Action::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1}, done));
  }
  // A time of exactly -1 also puts the camera in place at once, at the follow offset and looking
  // at the unit. Only this case treats a missing unit as an error.
  if (time != -1) return;
  if (!unit) throw wf::Error("CameraHelper::MoveCamera: no unit " + std::to_string(id));
  const wf::Vector3 offset = follow ? follow->OffsetPos() : wf::Vector3{0, 0, 0};
  transform().set_localPosition(unit->transform().position() + offset);
  transform().LookAt(unit->transform().position());
}

void CameraHelper::ChangeCameraTarget(bool isHero, std::int32_t id, bool isMove, float time,
                                      const std::string& objName) {
  CombatEntity* unit = FindUnit(isHero, id);
  SetFollowEnabled(true);
  if (!unit) throw wf::Error("CameraHelper::ChangeCameraTarget: no unit " + std::to_string(id));
  wf::SceneObject* point = SceneNodeVisitor::FindChild(&unit->gameObject(), objName);
  if (!point) throw wf::Error("CameraHelper::ChangeCameraTarget: unit " + std::to_string(id) + " has no " + objName);
  CameraSmoothFollow* follow = csf();
  if (!follow) return;
  wf::Ref<CameraHelper> self(this);
  auto done = [self, isMove] {
    if (CameraHelper* helper = self.Alive()) helper->SetFollowEnabled(isMove);
    ZEventCenter::DispatchEvent(ZEvent(CHANGE_TARGET_COMPLETE));
  };
  follow->ChangeTarget(&point->transform(), time,
                       wf::Action::FromCallable({reinterpret_cast<std::uintptr_t>(this), 2}, done));
}

// ---- viewport shake

void CameraHelper::ScreenShake(float _fps, float _shakeTime) { ScreenShake(_fps, _shakeTime, 0.008f); }

void CameraHelper::ScreenShake(float _fps, float _shakeTime, float _shakeDelta) {
  // The qualifier is needed because inside this class the plain name means the member function.
  // The component is looked for, or added, once and then reused through `ss`.
  game::ScreenShake* shake = ss.Alive();
  if (!shake) {
    shake = GetComponent<game::ScreenShake>();
    if (!shake) shake = AddComponent<game::ScreenShake>();
    ss = wf::Ref<game::ScreenShake>(shake);
  }
  shake->StartShake(_fps, _shakeTime, MainCamera(), _shakeDelta);
}

// ---- locked views

void CameraHelper::LockView(bool isHero, std::int32_t id, float fov, float dis, float _rx, float _ry,
                            const std::string& objName) {
  // Following must stop first, or it would move the camera away from the locked place.
  SetFollowEnabled(false);
  CombatEntity* unit = FindUnit(isHero, id);
  if (!unit) throw wf::Error("CameraHelper::LockView: no unit " + std::to_string(id));
  wf::SceneObject* point = SceneNodeVisitor::FindChild(&unit->gameObject(), objName);
  if (!point) {
    // objName may be a height instead of a node name: "1.8" creates a child called "1.8" at that
    // height above the unit's origin. The next lock with the same text finds that child by name
    // and reuses it.
    float height = 0;
    if (!wf::TryParseFloat(objName, height))
      throw wf::Error("CameraHelper::LockView: unit " + std::to_string(id) + " has no " + objName);
    point = wf::SceneObject::Create(objName);
    point->transform().SetParent(&unit->transform(), false);
    point->transform().set_localPosition({0, height, 0});
  }
  const wf::Vector3 look = point->transform().position();
  const wf::Quaternion rotation = wf::Euler({_rx, _ry, 0});
  // Steps back from the point against the viewing direction: with both angles 0, a point at (0, 1,
  // 10) and a distance of 5, the camera stands at (0, 1, 5).
  const wf::Vector3 position = look - (rotation * kForward) * dis;
  // Saved before anything is changed, for UnLockView. There is a single slot, so a second lock
  // without an unlock between them saves the locked view instead.
  lastPos = transform().localPosition();
  wf::Camera* main = MainCamera();
  lastFov = main ? main->fieldOfView : lastFov;
  if (main) main->fieldOfView = fov;
  transform().set_localPosition(position);
  transform().LookAt(look);
}

void CameraHelper::UnLockView() {
  transform().set_localPosition(lastPos);
  if (wf::Camera* main = MainCamera()) main->fieldOfView = lastFov;
  // Following resumes last, so that it starts from the restored position.
  SetFollowEnabled(true);
}

}  // namespace game
