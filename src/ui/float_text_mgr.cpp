/*
 * Shows floating panels by id, reusing those that have ended. A show loads the id's prefab
 * asynchronously; OnLoaded then takes a unit from that id's pool or builds one around a copy of
 * the prefab, and SetFile fills it. The base unit collects the tweens it adds in one list, which
 * Play, ResetToBeginning, Park and Clear work through. IsLife marks a unit as showing and keeps
 * most ids from reusing it too early. A separate tween at the end feeds changing numbers to a
 * callback.
 */
#include "ui/float_text_mgr.h"

#include <array>
#include <iterator>

#include "core/edebug.h"
#include "core/scene_node.h"
#include "fight/fight_assets.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_widget.h"
#include "startup/asset_mgr.h"
#include "ui/float_panels.h"
#include "ui/float_result_panels.h"
#include "ui/ui_assets.h"

namespace game {
namespace {

// The position is the id less one, and the text is also the prefab's file name. New names go at
// the end, since one put in between would shift the ids after it.
constexpr std::array<const char*, 26> kNames = {"Float_normal",
                                                "Float_equip_streng",
                                                "Float_equip_refine",
                                                "Float_equip_streng_master",
                                                "Float_equip_fast_streng",
                                                "Float_hero_attribute",
                                                "Float_hero_shengji",
                                                "Float_hero_wuhun_shengji",
                                                "Float_teamSkill_lei",
                                                "Float_skill_addAttribute",
                                                "Float_exchange",
                                                "Float_exchange_copper",
                                                "Float_campfight_buybuff",
                                                "Float_heroStar_up",
                                                "Float_heroStar_step",
                                                "Float_heroStar_active",
                                                "Float_pet_upLv",
                                                "Float_pet_upTrain",
                                                "Float_rewards",
                                                "Float_3d_drop_effect",
                                                "Float_fight_tip",
                                                "Float_fight_fuwen",
                                                "Float_black_over",
                                                "Float_Team_Put",
                                                "Float_Fighting_tips",
                                                "Float_skill_uieffect"};
// This is Float_campfight_buybuff, whose tweens OnLoaded builds anew each time it comes from the
// pool.
constexpr std::int32_t kReinitialisedId = 13;
// The team board, the power counter and the fast strengthen panel.
constexpr std::int32_t kTeamTipIds[] = {24, 25, 5};
const wf::Vector3 kParked{-2000, -2000, 0};

struct FloatTweenerDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<FloatTweener>("FloatTweener").info();
};
struct TweenerHelperState {
  wf::Ref<wf::SceneObject> object;
};

}  // namespace

// Id 24 gives Float_Team_Put; an id outside 1 to 26 gives its own digits, such as "99".
std::string FloatTextName(std::int32_t id) {
  if (id >= 1 && id <= static_cast<std::int32_t>(kNames.size())) return kNames[static_cast<std::size_t>(id - 1)];
  return std::to_string(id);
}

// For these ids a new show refills the panel even while it is up. The power counter depends on
// that: its old value and the time of its last show live in the unit.
bool IsSingleFloatText(std::int32_t id) { return id == 1 || id == 3 || id == 4 || id == 22 || id == 24 || id == 25; }

// Throws instead of giving a default, so a short argument list ends the show in OnLoaded's
// handler. The result refers into args and lives no longer than it.
const wf::Value& FloatArg(const wf::ValueArray& args, std::size_t index) {
  if (index >= args.size())
    throw FloatArgsError("the panel reads argument " + std::to_string(index) + " of " + std::to_string(args.size()));
  return args[index];
}

// --- the panel base ---

wf::SceneObject* FloatTextUnit::root() const {
  wf::Transform* t = mTransform.Alive();
  return t ? &t->gameObject() : nullptr;
}

// Has to run before Init, because tweens without a node of their own are added to the object that
// root() finds through mTransform.
void FloatTextUnit::OnAwake(wf::SceneObject* viewGO) {
  mTransform = wf::Ref<wf::Transform>(viewGO ? &viewGO->transform() : nullptr);
}

// Destroying the panel takes the tweens on it and below it along, so the list only needs emptying.
void FloatTextUnit::OnDestroy() {
  if (wf::SceneObject* panel = root()) wf::Destroy(panel);
  mTransform.Reset();
  tweenList.clear();
}

void FloatTextUnit::Play() {
  for (auto& t : tweenList)
    if (wf::UITweener* tween = t.Alive()) tween->PlayForward();
  IsLife = true;
}

void FloatTextUnit::ResetToBeginning() {
  for (auto& t : tweenList)
    if (wf::UITweener* tween = t.Alive()) tween->ResetToBeginning();
}

// Gets a panel ready for its next show: tweens stopped and back at their start, the panel moved
// aside, and IsLife cleared so that TakeFromPool may hand it out. OnLoaded later gives it a new
// position.
void FloatTextUnit::Park() {
  for (auto& t : tweenList)
    if (wf::UITweener* tween = t.Alive()) {
      tween->set_enabled(false);
      tween->ResetToBeginning();
    }
  if (wf::Transform* t = mTransform.Alive()) t->set_localPosition(kParked);
  IsLife = false;
}

// Destroys the tween components as well as the list, so that a following Init doesn't leave two
// sets of tweens on the same nodes.
void FloatTextUnit::Clear() {
  for (auto it = tweenList.rbegin(); it != tweenList.rend(); ++it)
    if (wf::UITweener* tween = it->Alive()) wf::Destroy(tween);
  tweenList.clear();
}

// The action holds a plain pointer to the unit, so the unit must outlive any tween that carries
// it.
wf::Action FloatTextUnit::DeathCall() { return wf::Action::Bind<&FloatTextUnit::OnDeathFinished>(this); }

template <class T>
T* FloatTextUnit::AddTween(float duration, float delay, const wf::Action& call, wf::SceneObject* go, Method method) {
  // No node given means the panel itself. Without a living panel the result is null, which callers
  // must check.
  wf::SceneObject* target = go ? go : root();
  if (!target) return nullptr;
  T* tween = target->AddComponent<T>();
  tween->duration = duration;
  tween->delay = delay;
  tween->method = method;
  if (!call.IsEmpty()) tween->SetOnFinished(call);
  // A new tween stays off until Play starts the whole list, so the delays of all of them count
  // from the same moment.
  tween->set_enabled(false);
  tweenList.emplace_back(tween);
  return tween;
}

wf::TweenScale* FloatTextUnit::MoveScale(float from, float to, float duration, float delay, wf::Action call,
                                         wf::SceneObject* go, Method method) {
  auto* t = AddTween<wf::TweenScale>(duration, delay, call, go, method);
  if (t) t->from = {from, from, from}, t->to = {to, to, to};
  return t;
}

wf::TweenPosition* FloatTextUnit::MovePosition(wf::Vector3 from, float toUp, float duration, float delay,
                                               wf::Action call, wf::SceneObject* go, Method method) {
  // toUp is a distance, not a target: from y 10 with toUp 50 the move ends at y 60.
  return MovePosition(from, from + wf::Vector3(0, toUp, 0), duration, delay, std::move(call), go, method);
}

wf::TweenPosition* FloatTextUnit::MovePosition(wf::Vector3 from, wf::Vector3 to, float duration, float delay,
                                               wf::Action call, wf::SceneObject* go, Method method) {
  auto* t = AddTween<wf::TweenPosition>(duration, delay, call, go, method);
  if (t) t->from = from, t->to = to;
  return t;
}

wf::TweenAlpha* FloatTextUnit::MoveAlpha(float from, float to, float duration, float delay, wf::Action call,
                                         wf::SceneObject* go, Method method) {
  auto* t = AddTween<wf::TweenAlpha>(duration, delay, call, go, method);
  if (t) t->from = from, t->to = to;
  return t;
}

// --- the manager ---

// The asset manager clears the panels when it clears a scene's assets, so that none outlives the objects it shows.
FloatTextMgr::FloatTextMgr() {
  // Creates the parent object right away, even if no UI Root exists yet.
  FloatTextControl();
  // The hook is stored outside the manager and may outlive it. The weak token then no longer
  // locks, and the call does nothing.
  AssetMgr::data().host.clearFloatTexts = [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) Clear();
  };
}

wf::SceneObject* FloatTextMgr::FloatTextControl() {
  wf::SceneObject* control = control_.Alive();
  if (!control) {
    control = wf::SceneObject::Find("FloatTextControl");
    if (!control) control = wf::SceneObject::Create("FloatTextControl");
    control_ = wf::Ref<wf::SceneObject>(control);
  }
  // Tested at each call, so a control made before the UI Root existed is attached once the root
  // can be found.
  if (!control->transform().parent())
    if (wf::SceneObject* uiRoot = wf::SceneObject::Find("UI Root")) {
      SceneNodeHierarchy::ChangeParent(control, uiRoot, true);
    }
  if (!control->GetComponent<wf::UIPanel>()) control->AddComponent<wf::UIPanel>()->set_depth(11000);
  return control;
}

void FloatTextMgr::FloatText(std::int32_t textId, std::int32_t offsetY, const wf::ValueArray& args) {
  FloatText(textId, wf::Vector3(0, static_cast<float>(offsetY), 0), args);
}

void FloatTextMgr::FloatText(std::int32_t textId, wf::Vector3 offsetPos, const wf::ValueArray& args) {
  const std::string path = std::string(FLOAT_TEXT_PATH) + FloatTextName(textId) + ".prefab";
  // The load may end after the caller has returned, so the arguments are captured by copy and the
  // token is checked before the manager is used.
  FightAssets::LoadAssetAsync(path,
                              [this, alive = std::weak_ptr<bool>(alive_), textId, offsetPos, args](wf::Object* asset) {
                                if (alive.lock()) OnLoaded(textId, offsetPos, args, asset);
                              });
}

std::shared_ptr<FloatTextUnit> FloatTextMgr::TakeFromPool(std::int32_t textId) {
  auto found = CacheFloatTextDic.find(textId);
  if (found == CacheFloatTextDic.end()) return nullptr;
  Pool& pool = found->second;
  // Disposed units are dropped before the search, so neither branch below can return one.
  std::erase_if(pool, [](const auto& unit) { return unit->disposed; });
  for (auto& unit : pool)
    if (!unit->IsLife || IsSingleFloatText(textId)) return unit;
  return nullptr;
}

void FloatTextMgr::OnLoaded(std::int32_t textId, wf::Vector3 offsetPos, const wf::ValueArray& args, wf::Object* asset) {
  std::shared_ptr<FloatTextUnit> unit = TakeFromPool(textId);
  if (unit) {
    if (wf::Transform* t = unit->mTransform.Alive()) t->set_localPosition(offsetPos);
    // Clear has to precede Init here, as Init adds its tweens to whatever is there.
    if (textId == kReinitialisedId) {
      unit->Clear();
      unit->Init();
    }
  } else {
    wf::SceneObject* copy = InstantiateAsset(asset);
    if (!copy) return;
    SceneNodeHierarchy::ChangeParent(copy, FloatTextControl(), true);
    unit = GetFloatTextUnit(textId);
    unit->mgr = this;
    unit->OnAwake(copy);
    copy->transform().set_localPosition(offsetPos);
    unit->Init();
    // The unit joins the pool before it is filled, so one whose first SetFile throws is still kept
    // and still destroyed by Clear.
    CacheFloatTextDic[textId].push_back(unit);
  }
  // A panel that rejects its arguments ends only this show, with a warning that names the panel.
  try {
    unit->SetFile(args);
    unit->IsLife = true;
  } catch (const std::exception& e) {
    EDebug::LogWarning("FloatText " + FloatTextName(textId) + ": " + e.what());
  }
}

// Never null: an id that neither factory knows gets a plain base unit, and OnLoaded uses the
// result unchecked.
std::shared_ptr<FloatTextUnit> FloatTextMgr::GetFloatTextUnit(std::int32_t textId) {
  std::shared_ptr<FloatTextUnit> unit = MakeFloatPanel(textId);
  if (!unit) unit = MakeResultPanel(textId);
  return unit ? unit : std::make_shared<FloatTextUnit>();
}

void FloatTextMgr::ClearTeamTips() {
  for (std::int32_t id : kTeamTipIds)
    if (auto found = CacheFloatTextDic.find(id); found != CacheFloatTextDic.end())
      for (auto& unit : found->second) unit->Break();
}

void FloatTextMgr::Clear() {
  for (auto& [id, pool] : CacheFloatTextDic) {
    // OnDestroy runs while the pool still owns the unit, which the power counter needs for its
    // shared_from_this.
    for (auto it = pool.rbegin(); it != pool.rend(); ++it) (*it)->OnDestroy();
    pool.clear();
  }
  CacheFloatTextDic.clear();
}

// --- the float tween ---

const wf::TypeInfo& FloatTweener::Type() { return *wf::Lazy<FloatTweenerDescription>().info; }

// Number tweens have no node of their own, so they sit on one shared object that survives scene
// changes and is made again if it is gone.
wf::SceneObject* FloatTweener::placeholder() {
  wf::Ref<wf::SceneObject>& object = wf::Lazy<TweenerHelperState>().object;
  if (!object) {
    wf::SceneObject* made = wf::SceneObject::Create("TweenerHelper");
    wf::DontDestroyOnLoad(made);
    object = wf::Ref<wf::SceneObject>(made);
  }
  return object.Alive();
}

FloatTweener* FloatTweener::Execute(float from, float to, float duration, setValue fn, bool pingpong) {
  FloatTweener* tween = wf::UITweener::Begin<FloatTweener>(placeholder(), duration);
  tween->style = pingpong ? Style::PingPong : Style::Once;
  tween->from = from;
  tween->to = to;
  tween->fn = std::move(fn);
  return tween;
}

void FloatTweener::OnUpdate(float factor, bool isFinished) {
  // Keeps the value between from and to even if the factor overshoots. From 10 to 30, a factor of
  // 0.25 gives 15.
  const float f = std::clamp(factor, 0.0f, 1.0f);
  fn(from + (to - from) * f);
  // Removes the tween, not the shared object, so the pointer from Execute is not to be used after
  // the finish.
  if (isFinished) wf::Destroy(this);
}

}  // namespace game
