// Taps in the fight: an enemy under the finger is focused, the ground under it is walked to. A ground tap asks the
// captain's path agent for a path first; until that answers, further ground taps are dropped.
#include <cmath>

#include <glm/geometric.hpp>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/hero.h"
#include "combat/units/monster.h"
#include "core/krn.h"
#include "core/util.h"
#include "fight/game_mgr.h"
#include "fight/gestures_mgr.h"
#include "fight/global_go_mgr.h"
#include "fight/hero_mgr.h"
#include "platform/input/gestures.h"
#include "platform/input/touch_input.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/scene/scene.h"

namespace game {

namespace {
constexpr float kMarkerRayHeight = 100;
constexpr float kMarkerRayLength = 200;
constexpr float kMarkerLift = 0.1f;

wf::Seeker::PathCallback PathHandler(GesturesMgr* self) {
  return wf::Seeker::PathCallback::Bind<&GesturesMgr::OnPathComplete>(self);
}

// The rotation that turns the up axis onto the normal.
wf::Quaternion UpTo(wf::Vector3 normal) {
  const wf::Vector3 up{0, 1, 0};
  const wf::Vector3 n = wf::Normalized(normal);
  const wf::Vector3 axis = glm::cross(up, n);
  if (wf::Magnitude(axis) < wf::kVectorEpsilon)
    return n.y >= 0 ? wf::Quaternion(1, 0, 0, 0) : wf::AngleAxis(180, {1, 0, 0});
  return wf::AngleAxis(wf::Angle(up, n), wf::Normalized(axis));
}
}  // namespace

std::uint32_t GesturesMgr::GroundMask() { return wf::Layers::GetMask({kGroundLayer, Util::kTerrainObjectLayer}); }

bool GesturesMgr::TapAccepted() const {
  const GlobalGOMgr* globals = KRN::isNull() ? nullptr : KRN::GlobalGOMgr();
  if (globals && !globals->IsClick3D()) return false;
  if (wf::Gestures::Instance().IsPointerOverUI() || !enabled()) return false;
  const GameMgr* mgr = GameMgr::instance();
  if (!mgr || mgr->isBattleEnd || !mgr->IsOnTap) return false;
  if (HeroMgr::instance().isUsingActiveSkill()) return false;
  return !TeamSkillMgr::Instance().isUseingSkill;
}

void GesturesMgr::OnTapGesture(const wf::TapGesture&) {
  if (TapAccepted()) OnTap(wf::Input::Instance().pointerPosition());
}

void GesturesMgr::OnTap(wf::Vector2 pos) {
  const wf::Camera* camera = wf::Camera::main();
  if (!camera) return;
  wf::Vector3 origin, direction;
  camera->ScreenPointToRay(pos, origin, direction);
  if (TapUnit(origin, direction)) return;
  TapGround(origin, direction);
}

// True when the ray met anything on the units' layer: such a tap never walks, whoever it hit.
bool GesturesMgr::TapUnit(wf::Vector3 origin, wf::Vector3 direction) {
  wf::RaycastHit hit;
  if (!wf::Physics::Raycast(origin, direction, hit, wf::kInfinity, wf::Layers::GetMask({kUnitLayer}))) return false;
  auto* monster = hit.collider ? hit.collider->GetComponent<Monster>() : nullptr;
  if (monster && monster->unitCamp == UnitCamp::HOSTIL && !monster->isNotSelected)
    HeroMgr::instance().FocusAttack(EntityRef(monster));
  return true;
}

void GesturesMgr::TapGround(wf::Vector3 origin, wf::Vector3 direction) {
  wf::RaycastHit hit;
  if (!wf::Physics::Raycast(origin, direction, hit, wf::kInfinity, GroundMask())) return;
  DropStaleRequest();
  if (!captainPositions.empty()) return;  // the captain's search for the last tap has not answered yet
  Hero* captain = HeroMgr::instance().GetCaptain().Alive();
  if (!captain) return;
  captainPositions.push_back(hit.point);
  requestedOf_ = wf::Ref<Hero>(captain);
  captain->RequestAstarPath(hit.point, PathHandler(this));
}

// Only the path handler frees the stored point. When the captain it waits for is gone, has been replaced, or its
// agent has given the search up, no answer will come, and every later ground tap would be dropped for good.
void GesturesMgr::DropStaleRequest() {
  if (captainPositions.empty()) return;
  Hero* asked = requestedOf_.Alive();
  const wf::Seeker* seeker = asked ? asked->seeker.Alive() : nullptr;
  const bool waiting =
      asked && !asked->isDeath && seeker && !seeker->IsDone() && HeroMgr::instance().GetCaptain().Raw() == asked;
  if (waiting) return;
  if (asked) asked->RemovePathCallback(PathHandler(this));
  captainPositions.clear();
  requestedOf_ = {};
}

void GesturesMgr::OnPathComplete(wf::Path* path) {
  Hero* captain = requestedOf_.Alive();
  if (captain) captain->RemovePathCallback(PathHandler(this));
  requestedOf_ = {};
  if (captainPositions.empty()) return;
  const wf::Vector3 point = captainPositions.front();
  if (captain) {
    if (auto* target = captain->pTarget.Alive()) target->transform().set_position(point);
    wf::Vector3 destination = captain->position();
    if (path && !path->vectorPath.empty())
      destination = {path->vectorPath.back().x, point.y, path->vectorPath.back().z};
    MoveHeroes(*captain, destination);
    ShowMarker(destination);
  }
  captainPositions.clear();
  isDoubleClick = false;
  isPinch = false;  // a move ends the zoom smoothing
}

void GesturesMgr::MoveHeroes(Hero& captain, wf::Vector3 destination) {
  HeroMgr& team = HeroMgr::instance();
  const GameMgr* mgr = GameMgr::instance();
  const bool battle = mgr && mgr->isBattleStart;
  const bool free =
      mgr && (mgr->navAIType == ENavigateAIType::HALF_FREE || mgr->navAIType == ENavigateAIType::FULL_FREE);
  if (battle && !free) {
    // Locked to the fight: the heroes drop their casts and only the captain steps aside.
    for (const auto& ref : EntityList(team.herolist))
      if (CombatEntity* hero = ref.Alive(); hero && hero->fightCtrl) hero->fightCtrl->BreakSkill(false);
    captain.SingleMove(destination, isDoubleClick);
    return;
  }
  if (battle && captain.canAttack) team.LeaveBattle();
  team.UpdateTargetPos(destination, isDoubleClick, false, EBehaviorID::Move);
}

void GesturesMgr::ShowMarker(wf::Vector3 destination) {
  wf::ParticleSystem* marker = clickEff.Alive();
  if (!marker) return;
  wf::Transform& t = marker->transform();
  wf::RaycastHit hit;
  if (wf::Physics::Raycast(destination + wf::Vector3(0, kMarkerRayHeight, 0), {0, -1, 0}, hit, kMarkerRayLength,
                           GroundMask())) {
    t.set_position(hit.point + wf::Normalized(hit.normal) * kMarkerLift);
    t.set_rotation(UpTo(hit.normal));
  } else {
    t.set_position(destination);
  }
  marker->Stop();
  marker->Clear();
  marker->Play();
}

}  // namespace game
