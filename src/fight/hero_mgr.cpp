/*
 * Sets up the hero team for a fight, spawns heroes from records or level data, and chooses what
 * the camera watches. Init loads the level's hero config, spawns the team, picks the captain and
 * places everyone before it aims the camera, because each step reads what the earlier ones stored.
 * Spawned heroes go into herolist, which the captain, camera and battle methods walk. The entries
 * are weak in effect: a unit may be gone, so each walk tests Alive() first. Clear empties the
 * list, and it has to run between two fights because spawning only appends.
 */
#include "fight/hero_mgr.h"

#include <string>

#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_link.h"
#include "combat/units/hero.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "data/map_data.pb.h"
#include "data/player_data.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "fight/game_mgr.h"
#include "fight/replay_mgr.h"
#include "fight/target_mgr.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "platform/render/camera.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_smooth_follow.h"

namespace game {

namespace {

// Also the start value of heroIndex: records 0 to 3 are the team, so record 4 is the first
// reserve.
constexpr std::int32_t kTeamSize = 4;
constexpr std::int32_t kAppearEffect = 366;
constexpr float kGuideBattleDelay = 0.8f;

PassType CurrentPassType() { return CombatLink::Current().passType(); }

// The pass types that spawn every record given, whatever its state.
bool SpawnsAllRecords(PassType pass) {
  return pass == PassType::PT_AutoFight_pvp || pass == PassType::PT_Fight_pvp ||
         pass == PassType::PT_Fight_pvp_InterService;
}

std::string UnitTemplatePath(const std::string& name) { return EString::EFormat("CombatUnit/{0}.prefab", name); }

// The devil data may carry the word "null" where a list has nothing; it is no skill id nor level.
std::string WithoutNull(const std::optional<std::string>& text) {
  // An absent value and the bare word both end up as empty text. The word is cut out wherever it
  // stands, so "null,12" becomes ",12"; the caller skips entries that are left empty.
  return wf::ReplaceAll(text.value_or(""), "null", "");
}

// A split that yields nothing becomes an empty list, so callers can loop over the result without a
// test.
std::vector<std::string> SkillTexts(const std::string& text) {
  auto parts = Util::SplitStr(text, ",");
  return parts ? *parts : std::vector<std::string>{};
}

}  // namespace

HeroMgr& HeroMgr::instance() { return wf::Lazy<HeroMgr>(); }

// Needs the level of GameMgr to be set already. Without a GameMgr or a loaded LevelConfigManager
// herosCfg stays null, which the formation code reads as no stand points and a spacing of 0.
void HeroMgr::Init() {
  killMonsterCount = 0;
  deadHeroNum = 0;
  herosMaxHp = 0;
  herosCfg = nullptr;
  isLeaveBattleOnWin = false;
  GameMgr* mgr = GameMgr::instance();
  if (mgr && LevelConfigManager::inited()) herosCfg = LevelConfigManager::instance().GetHeroConfig(mgr->level);
  // Looked up before CreateHeros, which hangs each new hero under this container. If the scene has
  // none, the heroes are simply not re-parented.
  heroContainer = wf::SceneObject::Find("Heros");

  heroUnits = CSGameDataMgr::Instance().heroData->GetFightingHeroUntis(0);
  CreateHeros(heroUnits, kTeamSize);
  heroIndex = kTeamSize;
  if (herolist.empty()) EDebug::LogError("the hero team has no fighting hero");

  // Read after spawning, since GetCaptain searches herolist, and before the camera step below,
  // since GetCameraTarger returns null without a captain.
  captain = GetCaptain();
  curRound = static_cast<std::int32_t>(herolist.size());
  SetHeroPos();
  biaocheMaxHp = 0;
  friendsNpcMaxHp = 0;
  if (CameraHelper* helper = CameraHelper::instance())
    if (game::CameraSmoothFollow* follow = helper->csf()) follow->ChangeTarget(GetCameraTarger());
  const PassType pass = CurrentPassType();
  if (pass != PassType::PT_AutoFight_pvp && pass != PassType::PT_Fight_pvp && mgr && mgr->isAuto) EnterAutoMode(false);
}

// The first record is the one spawned as captain. If it is empty or not fighting, no hero gets the
// captain type here and GetCaptain falls back to the first living hero.
void HeroMgr::CreateHeros(const HeroUnitList& heroUnitList, std::int32_t count) {
  const PassType pass = CurrentPassType();
  // A record rebuilt from a replay carries no state: it fought when it was recorded.
  const bool replay = ReplayMgr::Instance().IsPlayREC();
  for (std::size_t i = 0; i < heroUnitList.size(); ++i) {
    const HeroUnitPtr& record = heroUnitList[i];
    if (!record) continue;
    if (SpawnsAllRecords(pass)) {
      // The limit applies to the position in the list, not to the heroes spawned: with count 4 and
      // an empty record 1, records 0, 2 and 3 are spawned and record 4 is not.
      if (static_cast<std::int32_t>(i) < count) CreateHero(record, i == 0);
    } else if (replay || record->state == HERO_STATE::HS_FIGHTING) {
      CreateHero(record, i == 0);
    }
  }
  if (pass == PassType::PT_Fight_GadSkill) CreateGadCompanion();
}

// Returns an empty reference, and leaves herolist untouched, when the record, its config row or
// the prefab is lacking. On success the hero is already in herolist, so callers must not add it
// again.
wf::Ref<Hero> HeroMgr::CreateHero(const HeroUnitPtr& unit, bool isCatain) {
  if (!unit || !unit->config()) {
    EDebug::LogError(EString::EFormat("hero {0}: no heros row; the hero is not spawned", unit ? unit->id() : 0));
    return {};
  }
  const std::string path = UnitTemplatePath(unit->ResourcesName());
  wf::SceneObject* go = CombatLink::Current().InstantiateLoaded(path);
  if (!go) {
    EDebug::LogError(EString::EFormat("无法找到路径{0}的资源", path));
    return {};
  }
  if (auto* container = heroContainer.Alive()) SceneNodeHierarchy::ChangeParent(go, container, true);
  auto* hero = go->AddComponent<Hero>();
  hero->Create(unit);
  herolist.emplace_back(hero);
  hero->set_unitType(isCatain ? UnitType::Captain : UnitType::Hero);
  return hero;
}

// Builds the companion from the config row and the player's devil skills. It is kept in gadHero
// and not in herolist, so the loops over the team, the captain search and the count of survivors
// pass it by.
void HeroMgr::CreateGadCompanion() {
  auto* go = wf::SceneObject::Create("Gad");
  if (auto* container = heroContainer.Alive()) SceneNodeHierarchy::ChangeParent(go, container, true);
  game::herosCfg* row = CSDatacfgManager::Instance().GetherosCfg(GADHEROID);
  if (!row) {
    EDebug::LogError(EString::EFormat("hero {0}: no heros row; the Gad companion is not made", GADHEROID));
    return wf::Destroy(go);
  }
  auto& devil = CSGameDataMgr::Instance().playerData->devilSkillData;
  // Writes into the config row itself, not a copy, and must come before Create, which is handed
  // that row.
  row->skills = WithoutNull(devil ? devil->skills : std::nullopt);
  const auto ids = SkillTexts(row->skills);
  const auto lvs = SkillTexts(WithoutNull(devil ? devil->skillLvs : std::nullopt));
  std::vector<std::shared_ptr<CSSkillData>> skills;
  // Ids and levels pair up by position and the shorter list sets the end: ids "11,12,13" with
  // levels "2,5" give two skills. A pair with an empty or unreadable half is dropped without
  // shifting the others.
  for (std::size_t i = 0; i < std::min(ids.size(), lvs.size()); ++i) {
    std::uint32_t id = 0, lv = 0;
    if (ids[i].empty() || lvs[i].empty() || !wf::TryParseUInt(ids[i], id) || !wf::TryParseUInt(lvs[i], lv)) continue;
    skillCfg* skill = CSDatacfgManager::Instance().GetskillCfg(static_cast<std::int32_t>(id));
    // Level 1 sits at upgrade_begin and each further level one higher: begin 100 and level 5 give
    // 104. Level 0 also gives 100, as the subtraction would otherwise land at 99. An unknown skill
    // counts from 0.
    const std::int32_t begin = skill ? skill->upgrade_begin : 0;
    skills.push_back(
        std::make_shared<CSSkillData>(id, lv, 1, lv == 0 ? begin : begin + static_cast<std::int32_t>(lv) - 1));
  }
  auto* hero = go->AddComponent<Hero>();
  hero->Create(*row, JSCLevelHeroPointConfig(), &skills);
  hero->set_unitType(UnitType::Gad);
  hero->GadInit();
  gadHero = hero;
}

// ---- Tutorial heroes. ----

void HeroMgr::CreatGuideNpcs(std::int32_t round) {
  GameMgr* mgr = GameMgr::instance();
  const JSCLevelHeroConfig* guide =
      mgr && LevelConfigManager::inited() ? LevelConfigManager::instance().GetGuideHeroConfig(mgr->level) : nullptr;
  // The round indexes both lists, so it must lie within each; a level with three ids but two
  // points serves rounds 0 and 1 only.
  if (!guide || round < 0 || round >= guide->idlist_size() || round >= guide->pointlist_size()) {
    EDebug::LogError(EString::EFormat("guide hero {0}: the level places none there", round));
    return;
  }
  CreatGuideHeroNpc(guide->idlist(round), guide->pointlist(round));
}

// Spawns a hero straight from a config row, with no player record. It joins herolist at once but
// enters battle only after the delay.
wf::Ref<Hero> HeroMgr::CreatGuideHeroNpc(std::int32_t id, const JSCLevelHeroPointConfig& pointConfig) {
  game::herosCfg* row = CSDatacfgManager::Instance().GetherosCfg(id);
  if (!row) {
    EDebug::LogError(EString::EFormat("mapid:{0}在hero表未找到...这是致命性错误", id));
    return {};
  }
  const std::string path = UnitTemplatePath(row->icon);
  wf::SceneObject* go = CombatLink::Current().InstantiateLoaded(path);
  if (!go) {
    EDebug::LogError(EString::EFormat("无法找到路径{0}的资源", path));
    return {};
  }
  if (auto* container = heroContainer.Alive()) SceneNodeHierarchy::ChangeParent(go, container, true);
  auto* hero = go->AddComponent<Hero>();
  hero->Create(*row, pointConfig, nullptr);
  hero->OnTriggerFun(kAppearEffect);
  AddHero(hero);
  wf::Ref<Hero> ref(hero);
  // The callback holds a reference that is tested again when it fires, so a hero destroyed during
  // the delay is skipped. The delay's id is handed to the hero.
  hero->AddDelayId(BehaviourUtil::DelayCall(kGuideBattleDelay, [ref] {
    auto* h = ref.Alive();
    if (!h) return;
    HeroMgr::instance().EnterHeroBattle(*h);
    ZEventCenter::DispatchEvent(ZEvent(CREAT_NPC_HERO, wf::Value(static_cast<CombatEntity*>(h))));
  }));
  return ref;
}

// Entities that are gone or are not a Hero are ignored, which keeps other combat units out of the
// team list.
void HeroMgr::AddHero(const EntityRef& entity) {
  if (auto* u = entity.Alive(); u && dynamic_cast<Hero*>(u)) herolist.push_back(entity);
}

// ---- Captain and camera. ----

wf::Ref<Hero> HeroMgr::GetCaptain() const {
  for (auto& ref : herolist)
    if (auto* u = ref.Alive(); u && u->unitType() == UnitType::Captain) return dynamic_cast<Hero*>(u);
  for (auto& ref : herolist)
    if (auto* u = ref.Alive()) return dynamic_cast<Hero*>(u);
  return {};
}

// Promotes the first living hero in list order. With none left, captain keeps its old value.
void HeroMgr::ChangeCaptain() {
  for (auto& ref : herolist) {
    auto* first = dynamic_cast<Hero*>(ref.Alive());
    if (!first) continue;
    first->set_unitType(UnitType::Captain);
    // Set before the camera call, which measures the camera point from captain's position.
    captain = first;
    SetCameraTargetObjPoint(*first, false);
    return;
  }
}

namespace {
// A unit that is not a Hero, null included, counts as ranged; a Hero without a template or config
// row does not.
bool IsRangedHero(const CombatEntity* unit) {
  auto* hero = dynamic_cast<const Hero*>(unit);
  if (!hero) return true;
  game::herosCfg* row = hero->tpl ? hero->tpl->config() : nullptr;
  return row && row->atktype == 1;
}
}  // namespace

// The camera point exists only after SetCameraTargetObjPoint has run once; until then even a
// ranged captain is followed by its own transform.
wf::Transform* HeroMgr::GetCameraTarger() {
  Hero* c = captain.Alive();
  if (!c) return nullptr;
  if (IsRangedHero(c) && cameraTargetObj.Alive()) {
    SetCameraTargetObjPoint(*c, false);
    return &cameraTargetObj->transform();
  }
  return &c->transform();
}

game::CameraSmoothFollow* HeroMgr::CameraSmoothFollow() {
  if (!cameraSmoothFollow_.Alive())
    if (wf::Camera* main = wf::Camera::main())
      cameraSmoothFollow_ =
          wf::Ref<game::CameraSmoothFollow>(main->gameObject().GetComponent<game::CameraSmoothFollow>());
  return cameraSmoothFollow_.Alive();
}

// The strict comparison from 0 means a hero standing exactly on the given unit is not picked, so
// the result is empty when no other hero stands apart from it.
wf::Ref<Hero> HeroMgr::GetHeroByMaxDaistance(CombatEntity& catainHero) const {
  wf::Ref<Hero> best;
  float bestDistance = 0;
  for (auto& ref : herolist) {
    auto* hero = dynamic_cast<Hero*>(ref.Alive());
    if (!hero || hero->unitType() == UnitType::Captain) continue;
    const float d = wf::Distance(hero->position(), catainHero.position());
    if (d > bestDistance) best = hero, bestDistance = d;
  }
  return best;
}

// Moving, the camera follows the captain itself. Fighting, a ranged captain is watched from a point toward the
// farthest hero, at most the checkpoint's reach and never past half way; a combo skill keeps the camera it chose.
void HeroMgr::SetCameraTargetObjPoint(CombatEntity& catainHero, bool isFollowHero) {
  game::CameraSmoothFollow* follow = CameraSmoothFollow();
  if (isFollowHero) {
    if (follow) follow->ChangeTarget(&catainHero.transform());
    return;
  }
  auto far = GetHeroByMaxDaistance(catainHero);
  if (!cameraTargetObj.Alive()) cameraTargetObj = wf::SceneObject::Create("cameraTargetObj");
  Hero* f = far.Alive();
  // With nobody to look toward, the point rests on the captain itself.
  if (!f || f == &catainHero) {
    cameraTargetObj->transform().set_position(catainHero.position());
  } else {
    auto* cp = CombatLink::Current().checkpoint();
    const wf::Vector3 from = captain.Alive() ? captain->position() : catainHero.position();
    cameraTargetObj->transform().set_position(
        TargetMgr::FromAndToCenterlinePoint(from, f->position(), cp ? cp->Camera_MoveMax : 0));
  }
  // The point has been moved by now even if the camera is not retargeted, so it is up to date when
  // the combo skill ends.
  if (!follow || TeamSkillMgr::Instance().isUseingSkill) return;
  wf::Transform* watched = IsRangedHero(&catainHero) ? &cameraTargetObj->transform() : &catainHero.transform();
  // ChangeTarget is called only on a real change, so repeated calls with the same target merely
  // move the point.
  if (follow->target() != watched) follow->ChangeTarget(watched);
}

void HeroMgr::Clear() {
  isLeaveBattleOnWin = false;
  UnregisterLeaveTick();
  // Walks a copy, so a unit that alters herolist while it is being cleared cannot invalidate the
  // loop. The list itself is emptied afterwards.
  for (auto& ref : EntityList(herolist))
    if (auto* u = ref.Alive()) u->Clear();
  herolist.clear();
  heroUnits.clear();
  isAutoMode = false;
}

}  // namespace game
