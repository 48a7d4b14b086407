/*
 * Turns reported damage, heals and status changes into pooled numbers over points in the world.
 * AddBlood picks a font and text, takes a number from freeList or builds one from the template,
 * then shows it at once or queues it in timesList. ZUpdate, driven by the tick that Init
 * registers, advances the shown numbers and releases queued ones that are due; ResetNumEffect
 * moves a number from updateList back to freeList. Init must run and its template load must finish
 * before a first number can be built, and Clear empties everything until the next Init.
 */
#include "ui/head_up_blood_mgr.h"

#include <algorithm>

#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/scene_node.h"
#include "data/checkpoint_cfg.h"
#include "fight/fight_assets.h"
#include "fight/update_tick.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/scene/scene_template.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_font.h"
#include "presentation/asset_go_list.h"
#include "ui/ui3d_widget_mgr.h"
#include "ui/ui_assets.h"

namespace game {
namespace {

// Seconds between two numbers of one unit. Once a unit's last slot lies more than kCrowdedBacklog
// seconds ahead, further ones are spaced by kCrowdedPace, so a burst drains faster.
constexpr float kPace = 0.1f;
constexpr float kCrowdedPace = 0.03f;
constexpr float kCrowdedBacklog = 0.6f;
constexpr std::int32_t kDemoStoryBigType = 11;

using LT = HeadUpBloodMgr::LabelType;

LT Kind(std::int32_t type) { return static_cast<LT>(type); }

// The checkpoint being fought is the one the scene loader entered.
bool InDemoStory() {
  checkpointCfg* row = CombatLink::Current().checkpoint();
  return row && row->bigType == kDemoStoryBigType;
}

}  // namespace

HeadUpBloodMgr& HeadUpBloodMgr::Instance() { return wf::Lazy<HeadUpBloodMgr>(); }

HeadUpBloodMgr::HeadUpBloodMgr() : tick_(std::make_shared<UpdateTick<HeadUpBloodMgr>>(this)) {}

// The tick is shared with the update list and may outlive the manager, so its back pointer is cut
// here.
HeadUpBloodMgr::~HeadUpBloodMgr() { static_cast<UpdateTick<HeadUpBloodMgr>*>(tick_.get())->owner = nullptr; }

// Only crits and normal hits have separate fonts per side: a hero's crit gives "benrenbaoji", the
// other side's "duidibaoji". The types drawn in "wenzi" are those for which GetValueTxt returns a
// single letter.
std::string HeadUpBloodMgr::GetFontName(bool isHero, std::int32_t type) {
  const std::string side = isHero ? "benren" : "duidi";
  switch (Kind(type)) {
    case LT::Crit: return side + "baoji";
    case LT::Withstand: return "gedang";
    case LT::Normal: return side + "putong";
    case LT::AddBlood: return "jiaxue";
    case LT::Dodge:
    case LT::AddHurt:
    case LT::Resist:
    case LT::Kills:
    case LT::shield: return "wenzi";
    case LT::ReduceRage:
    case LT::AddRage: return "jianu";
    case LT::SkillNormal:
    case LT::SkillCrit: return "jinengbaoji";
    default: return side;
  }
}

// A normal hit of "120" becomes "-120" and a crit "@-120". A dodge reads its value as a variant:
// "2" gives "B", while anything but one digit from 1 to 5 gives "C".
std::string HeadUpBloodMgr::GetValueTxt(std::int32_t type, const std::string& value) {
  switch (Kind(type)) {
    case LT::Crit:
    case LT::Withstand:
    case LT::SkillCrit: return "@-" + value;
    case LT::Normal:
    case LT::SkillNormal: return "-" + value;
    case LT::AddBlood: return "+" + value;
    case LT::Dodge: {
      static constexpr const char* kLetters[] = {"A", "B", "C", "D", "E"};
      if (value.size() == 1 && value[0] >= '1' && value[0] <= '5') return kLetters[value[0] - '1'];
      return "C";
    }
    case LT::ReduceRage: return "@" + value;
    case LT::AddHurt: return "F";
    case LT::Resist: return "G";
    case LT::AddRage: return "@+" + value;
    case LT::Kills: return "H";
    case LT::shield: return "I";
    default: return value;
  }
}

wf::UIFont* HeadUpBloodMgr::GetFont(bool isHero, std::int32_t type) const {
  auto it = fontDic.find(GetFontName(isHero, type));
  return it == fontDic.end() ? nullptr : it->second.Alive();
}

void HeadUpBloodMgr::Init() {
  AllUpdate::AddUpdate(tick_);
  if (AssetGOList* fonts = AssetGOList::OfAsset(FightAssets::GetLoadedAsset(kFontsPath))) {
    // Fonts are filed under their object names, so those names must match what GetFontName returns
    // or the lookup in AddBlood fails.
    for (auto& entry : fonts->goList)
      if (wf::SceneObject* font = entry.Alive())
        if (wf::UIFont* bitmap = AssetGOList::FontOf(font)) fontDic[font->name()] = wf::Ref<wf::UIFont>(bitmap);
  } else {
    EDebug::LogError(std::string("HeadUpBloodMgr: the number fonts are not loaded: ") + kFontsPath);
  }
  parentGO = wf::Ref<wf::SceneObject>(wf::SceneObject::Find("UI Root/UIBY3D/HeadUpBlood"));
  if (!parentGO) EDebug::LogError("HeadUpBloodMgr: no number parent UI Root/UIBY3D/HeadUpBlood");
  // The load may answer after a Clear or a newer Init. Both raise initSerial_, so a late answer no
  // longer matches and is ignored; life is tested first because the manager itself may be gone by
  // then.
  const std::uint64_t serial = ++initSerial_;
  FightAssets::LoadAssetAsync(kTemplatePath, [this, serial, life = life()](wf::Object* asset) {
    if (life->alive && serial == initSerial_) OnTemplateLoaded(asset);
  });
}

// A template of an earlier fight is destroyed: its pooled copies went with that fight's Clear.
void HeadUpBloodMgr::OnTemplateLoaded(wf::Object* asset) {
  wf::SceneObject* made = MakeNumberObject(asset);
  if (!made) {
    EDebug::LogError(std::string("HeadUpBloodMgr: the number template is missing: ") + kTemplatePath);
    return;
  }
  if (wf::SceneObject* old = dtGO.Alive()) wf::Destroy(old);
  wf::DontDestroyOnLoad(made);
  made->set_name("DamageText");
  made->SetActive(false);
  dtGO = wf::Ref<wf::SceneObject>(made);
  dtSource = wf::Ref<wf::Object>(asset);
}

// A copy of the template with the number's five tweens; copies are made from the template itself, since the
// toolkit's widgets are rebuilt from its description.
wf::SceneObject* HeadUpBloodMgr::MakeNumberObject(wf::Object* asset) {
  wf::SceneObject* made = InstantiateAsset(asset);
  if (!made) return nullptr;
  // The tweens start disabled so that nothing moves before the number is sent.
  made->AddComponent<wf::TweenPosition>()->set_enabled(false);
  made->AddComponent<wf::TweenPosition>()->set_enabled(false);
  made->AddComponent<wf::TweenScale>()->set_enabled(false);
  made->AddComponent<wf::TweenScale>()->set_enabled(false);
  made->AddComponent<wf::TweenAlpha>()->set_enabled(false);
  return made;
}

std::shared_ptr<NumEffect> HeadUpBloodMgr::GetNumEffect() {
  // The number that has rested longest is reused first; it was hidden when it went back to the
  // pool, so it is switched on again.
  if (!freeList.empty()) {
    std::shared_ptr<NumEffect> num = freeList.front();
    freeList.erase(freeList.begin());
    if (wf::SceneObject* go = num->go.Alive()) go->SetActive(true);
    return num;
  }
  // dtGO only tells that a template has loaded; the copy itself is made from dtSource.
  if (!dtGO) return nullptr;
  wf::SceneObject* made = MakeNumberObject(dtSource.Alive());
  if (!made) return nullptr;
  made->set_name("DamageText");
  auto num = std::make_shared<NumEffect>();
  num->OnAwake(made);
  return num;
}

void HeadUpBloodMgr::ResetNumEffect(NumEffect& numEff) {
  if (wf::SceneObject* go = numEff.go.Alive()) go->SetActive(false);
  // The pool takes its reference before updateList drops its own, so numEff stays alive
  // throughout. A number that is not in updateList is hidden but not pooled.
  for (auto& num : updateList)
    if (num.get() == &numEff) {
      freeList.push_back(num);
      break;
    }
  std::erase_if(updateList, [&](const auto& n) { return n.get() == &numEff; });
}

void HeadUpBloodMgr::Send(const std::shared_ptr<NumEffect>& num) {
  num->Send();
  updateList.push_back(num);
}

void HeadUpBloodMgr::AddBlood(bool isHero, const std::string& value, std::int32_t type, wf::Vector3 pos,
                              std::int32_t id, bool isbuff, std::int32_t index) {
  const float now = wf::Clock::Instance().time();
  // A unit seen for the first time starts at 0, so its first number normally passes the pace test
  // below and goes out at once. The reference stays valid because map entries do not move.
  float& last = ObjLastTime.try_emplace(id, 0.0f).first->second;
  // In the demo story a number that comes too soon after the unit's last one is dropped instead of
  // queued.
  if (last > now - kPace && InDemoStory()) return;

  wf::UIFont* font = isbuff ? nullptr : GetFont(isHero, type);
  if (!isbuff && !font) {
    if (missingFonts_.insert(GetFontName(isHero, type)).second)
      EDebug::LogError("HeadUpBloodMgr: no number font " + GetFontName(isHero, type));
    return;
  }
  std::shared_ptr<NumEffect> num = GetNumEffect();
  wf::SceneObject* parent = parentGO.Alive();
  if (!num || !parent || !num->go || !num->parent) {
    if (!num) EDebug::LogError("HeadUpBloodMgr: a number was asked for before its template loaded");
    if (num && !parent) freeList.push_back(num);
    return;
  }
  SceneNodeHierarchy::ChangeParent(num->parent.Alive(), parent, true);
  SceneNodeHierarchy::ChangeParent(num->go.Alive(), num->parent.Alive(), true);
  num->pos3D = pos;
  num->parentTr = wf::Ref<wf::Transform>(&num->parent->transform());
  num->parent->transform().set_position(UI3DWidgetMgr::WorldToUI(pos));

  wf::Transform& t = num->go->transform();
  t.set_localPosition({0, 0, 0});
  float s = 1;
  if (isHero) s = 0.8f;
  // These types override the hero scale: a hero's crit is drawn at 0.7, a hero's normal hit at
  // 0.8, and the other side's normal hit at 1.
  if (type == 1 || type == 13 || type == 14) s = 0.7f;
  t.set_localScale({s, s, s});

  if (isbuff)
    num->SetData(value, type, isHero, index);
  else
    num->SetData(font, GetValueTxt(type, value), type, isHero);

  if (last < now - kPace) {
    last = now;
    Send(num);
    return;
  }
  // Here last is the latest slot given out, possibly in the future. With three numbers at time
  // 10.0, the first shows at once, the second is due at 10.1 and the third at 10.2; when last has
  // passed 10.6, the next slot is only 0.03 later.
  last += last > now + kCrowdedBacklog ? kCrowdedPace : kPace;
  num->sendTime = last;
  timesList.push_back(num);
}

void HeadUpBloodMgr::ZUpdate() {
  // Works on a copy, since a number that ends during its OnUpdate can leave updateList through
  // ResetNumEffect.
  const std::vector<std::shared_ptr<NumEffect>> shown = updateList;
  for (auto& num : shown) num->OnUpdate();
  const float now = wf::Clock::Instance().time();
  // At most one queued number is released per tick, the earliest queued among those due. Leaving
  // the loop right after the erase also means the invalidated iterator is not used again.
  for (auto it = timesList.begin(); it != timesList.end(); ++it)
    if ((*it)->sendTime <= now) {
      std::shared_ptr<NumEffect> num = *it;
      timesList.erase(it);
      Send(num);
      break;
    }
}

void HeadUpBloodMgr::Clear() {
  // Sent while the lists are still filled, so a shown number that hands itself back on this event
  // lands in freeList and is cleared with the rest below.
  ZEventCenter::DispatchEvent(ZEvent(CLEAR_ALL));
  AllUpdate::RemoveUpdate(tick_);
  fontDic.clear();
  missingFonts_.clear();
  ObjLastTime.clear();
  timesList.clear();
  updateList.clear();
  for (auto& num : freeList) num->Clear();
  freeList.clear();
  ++initSerial_;
}

}  // namespace game
