/*
 * Runs an escort cart that travels a list of points, stops for battles and wins its pass at the
 * end. Create measures the route, and Update waits, sends the cart to the current point and works
 * out its progress. MoveCallback moves _aimCount to the next point on MOVE_TO_END, while the
 * battle events halt the cart and later restart the wait. The listeners added in Init must be
 * removed before the cart goes away, which both Clear and OnDestroy do.
 */
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "combat/units/friend_units.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "data/cs_datacfg_manager.h"
#include "data/unit_cfg.h"
#include "platform/base/clock.h"

namespace game {

namespace {

constexpr std::int32_t kCartAppear = 366;
constexpr float kCartAggro = 1000;

// Adding and removing both build the handler here, so a removal names the same method and cart as
// its registration.
template <auto Method>
EventFunc<ZEvent> On(Biaoche* cart) {
  return EventFunc<ZEvent>::Bind<Method>(cart);
}

}  // namespace

void Biaoche::Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) {
  Monster::Create(mcfg, lmcfg);
  _friendNpcCfg = CSDatacfgManager::Instance().GetfriendNpcCfg(mcfg.id);
  if (!_friendNpcCfg)
    EDebug::LogError(EString::EFormat("escort cart {0} has no friendNpc row; it has no route", mcfg.id));
  _aimCount = 0;
  targetPointArr = _friendNpcCfg ? Util::GetVector3_Arr(_friendNpcCfg->targetPoin) : std::vector<wf::Vector3>{};
  // Holds the length of each leg, not a running sum. From 0, with points at 10 and 15 on a line,
  // it becomes {10, 5} and _maxDis 15.
  _sumWay.clear();
  _maxDis = 0;
  wf::Vector3 from = position();
  for (auto& p : targetPointArr) {
    _sumWay.push_back(wf::Distance(from, p));
    _maxDis += _sumWay.back();
    from = p;
  }
  isAttack = true;  // the monster activation never runs for the cart
  OnTriggerFun(kCartAppear);
}

void Biaoche::Init() {
  unitCamp = UnitCamp::FRIEND;
  Monster::Init();
  // Set after Monster::Init, so the cart's own machine is the one that stays.
  set_bvrCtrl(std::make_shared<BiaocheBehaviorCtrl>(this));
  bvrCtrl()->Init();
  if (auto* runner = characterAnim.Alive()) runner->SetRunSpeed(1.1f);
  ZEventCenter::AddEventListener(MOVE_TO_END, On<&Biaoche::MoveCallback>(this));
  ZEventCenter::AddEventListener("BATTLE_ENDED", On<&Biaoche::BattleWin>(this));
  ZEventCenter::AddEventListener("BATTLE_START", On<&Biaoche::BattleStart>(this));
}

void Biaoche::RemoveListeners() {
  ZEventCenter::RemoveEventListener(MOVE_TO_END, On<&Biaoche::MoveCallback>(this));
  ZEventCenter::RemoveEventListener("BATTLE_ENDED", On<&Biaoche::BattleWin>(this));
  ZEventCenter::RemoveEventListener("BATTLE_START", On<&Biaoche::BattleStart>(this));
}

void Biaoche::Update() {
  Monster::Update();
  if (isDeath || !IsAlive()) return;
  auto& link = CombatLink::Current();
  if (!_isStartMove) {
    _curTime += wf::Clock::Instance().deltaTime();
    if (_curTime < _waitTime) return;
    _isStartMove = true;
    _curTime = 0;
    if (HasPoint()) RequestBehavior(this, EBehaviorID::Move, {wf::Value(targetPointArr[_aimCount])});
    // The frame that ends the wait only gives the move order; progress is counted from the next
    // one.
    return;
  }
  if (link.isBattleStart()) RequestBehavior(this, EBehaviorID::Normal);
  if (!canMove() || !HasPoint()) return;
  float done = 0;
  for (std::int32_t i = 0; i < _aimCount; ++i) done += _sumWay[i];
  // Finished legs plus the covered part of the current one. With legs {10, 5}, _aimCount 1 and 2
  // left to go, done is 10 + 3 = 13 and the progress 13 / 15, about 0.87.
  done += _sumWay[_aimCount] - wf::Distance(position(), targetPointArr[_aimCount]);
  moveJindu_ = _maxDis > 0 ? done / _maxDis : 0;
  link.TriggerBattle(*this);
}

void Biaoche::MoveCallback(ZEvent&) {
  if (isDeath) return;
  _aimCount += 1;
  EDebug::Log(EString::EFormat("镖车当前移动到第{0}个点，总共{1}个移动点{2}", _aimCount,
                               static_cast<std::int32_t>(targetPointArr.size()), GetInstanceID()));
  if (HasPoint()) {
    RequestBehavior(this, EBehaviorID::Move, {wf::Value(targetPointArr[_aimCount])});
    return;
  }
  _aimCount = static_cast<std::int32_t>(targetPointArr.size());  // past the last point: no more steps
  // Reaching the end wins only in a pass of the escort type; in others the cart just has no
  // further point.
  if (CombatLink::Current().passType() != PassType::PT_biaoche) return;
  RequestBehavior(this, EBehaviorID::Normal);
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_WIN"));
}

void Biaoche::BattleStart(ZEvent&) {
  // Turns the monsters on the cart by giving each one that keeps a hatred list a large entry for
  // it.
  for (auto& r : CombatLink::Current().GetAllMonsters()) {
    auto* hostile = r.Alive();
    if (hostile && hostile->hatredCtrl) hostile->hatredCtrl->AddHatred(this, kCartAggro);
  }
  ZEventCenter::DispatchEvent(ZEvent(MOVE_TO_END));
  RequestBehavior(this, EBehaviorID::Normal);
}

// Update now waits the full _waitTime again, as _curTime went back to 0 at the last start, and
// then repeats the order for the current point.
void Biaoche::BattleWin(ZEvent&) { _isStartMove = false; }

void Biaoche::Dead() {
  // Read before the base call, which may change isDeath, so that a repeated Dead does not clear
  // the cart again.
  const bool first = !isDeath;
  Monster::Dead();
  if (first) Clear();  // removed at once, without the death show
}

void Biaoche::Clear() {
  Monster::Clear();
  RemoveListeners();
}

void Biaoche::OnDestroy() {
  // Covers a cart destroyed without Clear; the handlers point at this object and must not outlive
  // it.
  RemoveListeners();
  Monster::OnDestroy();
}

}  // namespace game
