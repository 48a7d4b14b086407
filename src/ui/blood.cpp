/*
 * Shows, moves and frees the HP bars over units and moves the lock-on marker. AddBlood copies a
 * loaded template, binds its nodes, ties it to the unit's head point and leaves it hidden; a later
 * SetHp brings it on screen. Update then projects the head position to the UI and lets the HP part
 * time out. Bars end through RemoveBlood or when a scene starts to load, and both go through
 * Clear. The bars and the manager hold references whose object may already be gone, so the code
 * asks Alive() before using one.
 */
#include "ui/blood.h"

#include <algorithm>

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/scene_node.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_sprite.h"
#include "ui/ui3d_widget_mgr.h"
#include "ui/ui_assets.h"

namespace game {
namespace {

constexpr const char* kBarFolder = "Misc/abmisc_3dui/hpbar/";
constexpr const char* kFocusPath = "Misc/abmisc_3dui/hpbar/Focus.prefab";
constexpr const char* kBloodParent = "UI Root/UIBY3D/Blood";
constexpr float kHpShowSeconds = 5;

// Scripts hold scene objects rather than transforms: an anchor crosses as the object it moves, and takes either.
template <class C>
wf::FieldInfo AnchorField() {
  // The accessors receive an untyped pointer and cast it to C, so the field may only be registered
  // on the type C itself.
  wf::FieldInfo f;
  f.name = "targetTf";
  f.kind = wf::ValueKind::Object;
  // An anchor that is gone reads as an empty value.
  f.get = [](const void* self) {
    wf::Transform* anchor = static_cast<const C*>(self)->targetTf.Alive();
    return anchor ? wf::Value(wf::Ref<wf::SceneObject>(&anchor->gameObject())) : wf::Value();
  };
  // A transform is tried first, then a scene object. Any other value, or an object that is gone,
  // clears the anchor, and the bar or marker then stops following.
  f.set = [](void* self, const wf::Value& v) {
    wf::Ref<wf::Transform>& anchor = static_cast<C*>(self)->targetTf;
    if (auto tf = v.AsRef<wf::Transform>())
      anchor = tf;
    else if (wf::SceneObject* node = v.AsRef<wf::SceneObject>().Alive())
      anchor = wf::Ref<wf::Transform>(&node->transform());
    else
      anchor.Reset();
  };
  return f;
}

// The quoted names are what scripts use to reach these members, so renaming one here breaks the
// scripts that use it.
struct BloodDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<Blood>("Blood")
                                  .Field("isHide", &Blood::isHide)
                                  .CustomField(AnchorField<Blood>())
                                  .Method<&Blood::SetHp>("SetHp")
                                  .Method<&Blood::SetHpShow>("SetHpShow")
                                  .Method<&Blood::ShowFocus>("ShowFocus")
                                  .Method<&Blood::HideFocus>("HideFocus")
                                  .info();
};
struct SuodingDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<suodingEff>("suodingEff").CustomField(AnchorField<suodingEff>()).info();
};

wf::SceneObject* NodeOf(const wf::Ref<wf::Transform>& tr) {
  wf::Transform* alive = tr.Alive();
  return alive ? &alive->gameObject() : nullptr;
}

bool CameraShotRunning() { return CombatLink::Current().IsCameraShotRunning(); }

}  // namespace

const wf::TypeInfo& Blood::Type() { return *wf::Lazy<BloodDescription>().info; }
const wf::TypeInfo& suodingEff::Type() { return *wf::Lazy<SuodingDescription>().info; }

// mTf doubles as the sign that the bar is in use: SetHp and Clear do nothing without it. If
// "Obj_HP_go" is missing, the sprite references are not set, and the setters skip them.
void Blood::Bind() {
  mTf = wf::Ref<wf::Transform>(&transform());
  wf::Transform* hp = transform().Find("Obj_HP_go");
  Obj_HP = wf::Ref<wf::Transform>(hp);
  if (!hp) return;
  if (wf::Transform* fg = hp->Find("HPFG"))
    hp_sp = wf::Ref<wf::UISprite>(fg->gameObject().GetComponent<wf::UISprite>());
  if (wf::Transform* duty = hp->Find("dutytype"))
    dutytype_sp = wf::Ref<wf::UISprite>(duty->gameObject().GetComponent<wf::UISprite>());
}

std::string Blood::DutySprite(std::int32_t dutytype) {
  switch (dutytype) {
    case 1: return "gongjibiaoshi";
    case 2: return "fangyubiaoshi";
    case 3: return "zhiliaobiaoshi";
    default: return "";
  }
}

// A world boss gets no bar: isvisible goes false, so later SetHp calls do not bring it back. Units
// other than monsters are left as they are. For a monster, duty type 2 shows "fangyubiaoshi",
// while 7 has no sprite and hides the icon.
void Blood::setDutyType(CombatEntity& unit) {
  if (unit.unitType() == UnitType::WorldBoss) {
    isvisible = false;
    gameObject().SetActive(false);
    return;
  }
  if (unit.unitType() != UnitType::Monster) return;
  if (wf::UISprite* icon = dutytype_sp.Alive()) {
    std::string sprite = DutySprite(unit.dutytype);
    icon->gameObject().SetActive(!sprite.empty());
    if (!sprite.empty()) icon->set_spriteName(sprite);
  }
  gameObject().SetActive(true);
}

void Blood::SetHpActive(bool active) {
  if (wf::SceneObject* hp = NodeOf(Obj_HP)) hp->SetActive(active);
}

// The fill is set before the visibility check, so a hidden bar already has the right length when
// it is shown again.
void Blood::SetHp(float ratio) {
  if (wf::UISprite* fill = hp_sp.Alive()) fill->set_fillAmount(ratio);
  if (!isvisible || isHide || !IsAlive() || !mTf.Alive()) return;
  SetHpActive(true);
  // Holds the time of the last change, not a countdown. A hit at 12.0 keeps the HP part until the
  // first Update after 17.0.
  fiveSecond = wf::Clock::Instance().time();
  gameObject().SetActive(true);
}

// Switches only the HP part, not the bar's root, and does not restart the five seconds: if the
// last change is older than that, the next Update hides it again.
void Blood::set_visible(bool value) {
  isvisible = value;
  SetHpActive(value && !isHide);
}

// Unlike set_visible this leaves isvisible alone, so a later SetHp can show the part again.
void Blood::SetHpShow(bool isShow) { SetHpActive(isShow && !isHide); }

void Blood::SetFocusActive(bool active) {
  if (wf::SceneObject* focus = NodeOf(focusTr)) focus->SetActive(active);
}

void Blood::Update() {
  // The offset is added in world space before projection: a head at height 1.8 puts the bar at the
  // screen point of 2.3. With the target gone the bar stays where it was, but the timeout below
  // still runs.
  if (wf::Transform* target = targetTf.Alive())
    transform().set_position(UI3DWidgetMgr::WorldToUI(target->position() + offset()));
  // Only the HP part goes: a focus marker under the root stays on screen.
  if (wf::Clock::Instance().time() - fiveSecond > kHpShowSeconds) SetHpActive(false);
}

// Resetting mTf makes a second call return at once, so a bar is destroyed only once. The focus
// marker made by AddBlood is a child of the bar and goes with it.
void Blood::Clear() {
  if (!mTf.Alive()) return;
  focusTr.Reset();
  hp_sp.Reset();
  dutytype_sp.Reset();
  // Fetched first, because gameObject() is a call on the component that is about to be destroyed.
  wf::SceneObject* bar = &gameObject();
  mTf.Reset();
  wf::Destroy(this);
  wf::Destroy(bar);
}

void suodingEff::FixedUpdate() {
  wf::Transform* target = targetTf.Alive();
  if (!target) return;
  transform().set_position(UI3DWidgetMgr::WorldToUI(target->position() + offset()));
}

BloodMgr& BloodMgr::Instance() { return wf::Lazy<BloodMgr>(); }

BloodMgr::BloodMgr() {
  ZEventCenter::AddEventListener("SCENE_START_LOAD", EventFunc<ZEvent>::Bind<&BloodMgr::OnSceneStartLoad>(this));
}

// Removes the same binding the constructor added; otherwise a later scene load would call into a
// destroyed manager.
BloodMgr::~BloodMgr() {
  ZEventCenter::RemoveEventListener("SCENE_START_LOAD", EventFunc<ZEvent>::Bind<&BloodMgr::OnSceneStartLoad>(this));
}

// The path is searched only when the remembered parent is gone. The result is null if the scene
// has no such node, and AddBlood then gives up.
wf::SceneObject* BloodMgr::parentGO() {
  if (wf::SceneObject* alive = parent_.Alive()) return alive;
  parent_ = wf::Ref<wf::SceneObject>(wf::SceneObject::Find(kBloodParent));
  return parent_.Alive();
}

// Camp is tested before elite, so an elite friend still gets "HeroHPBar" or "FriendHPBar". An
// elite on another camp gives "Misc/abmisc_3dui/hpbar/JingyingMonsterHPBar.prefab".
std::string BloodMgr::TemplatePath(const CombatEntity& unit) {
  const char* name = "MonsterHPBar";
  if (unit.unitCamp == UnitCamp::FRIEND)
    name = unit.unitType() == UnitType::FriendNpc ? "FriendHPBar" : "HeroHPBar";
  else if (unit.elite)
    name = "JingyingMonsterHPBar";
  return std::string(kBarFolder) + name + ".prefab";
}

wf::Ref<Blood> BloodMgr::AddBlood(CombatEntity& unit) {
  wf::SceneObject* parent = parentGO();
  if (!parent) {
    EDebug::LogError(std::string("BloodMgr: no HP bar parent ") + kBloodParent);
    return {};
  }
  // May be null when the unit has no such node; the bar is still made but does not follow.
  wf::Transform* head = unit.transform().Find("headpoint");
  wf::SceneObject* bar = InstantiateLoaded(TemplatePath(unit), "BloodMgr");
  if (!bar) return {};
  SceneNodeHierarchy::ChangeParent(bar, parent, true);
  Blood* blood = bar->GetComponent<Blood>();
  if (!blood) blood = bar->AddComponent<Blood>();
  // Must come before setDutyType, which needs the icon reference found here.
  blood->Bind();
  bar->set_name(unit.gameObject().name());
  blood->targetTf = wf::Ref<wf::Transform>(head);
  blood->setDutyType(unit);
  bloodList.emplace_back(blood);
  // Must come after setDutyType, which switches a monster's bar on.
  bar->SetActive(false);
  if (unit.isAim) {
    // The marker hangs under the bar's root, beside the HP part, so the timeout does not hide it.
    // If its template is not loaded, the bar is returned without one.
    if (wf::SceneObject* focus = InstantiateLoaded(kFocusPath, "BloodMgr")) {
      SceneNodeHierarchy::ChangeParent(focus, bar, true);
      blood->focusTr = wf::Ref<wf::Transform>(&focus->transform());
    }
  }
  return wf::Ref<Blood>(blood);
}

// During a camera shot the call does nothing: the bar stays listed and alive until a later call or
// the next scene load.
void BloodMgr::RemoveBlood(const wf::Ref<Blood>& blood) {
  if (CameraShotRunning()) return;
  std::erase(bloodList, blood);
  if (Blood* bar = blood.Alive()) bar->Clear();
}

// Calls Clear directly, so a running camera shot does not keep bars alive across scenes. Clear
// does not touch bloodList, which is why the loop can walk it. Dropping the parent makes the next
// AddBlood search for it again.
void BloodMgr::OnSceneStartLoad(ZEvent&) {
  for (auto& bar : bloodList)
    if (Blood* alive = bar.Alive()) alive->Clear();
  bloodList.clear();
  parent_.Reset();
}

}  // namespace game
