/*
 * Plays a unit's story lines in answer to fight events. The constructor turns the owner's story
 * ids into rows, each with a mask of open tests, and starts listening; the static Trigger methods
 * raise the events. OnTrigger clears the bits of the tests an event passes, and a row left with
 * only bit 0 goes to Play, which shows its text in the one shared bubble after a delay. Tests that
 * concern a single unit compare the event's userId or npc with the owner, since an event is not
 * addressed to one manager.
 */
#include "combat/rules/plot_fight_talk_mgr.h"

#include <algorithm>

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/story_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"

namespace game {

namespace {

using Param = PlotFightTalkMgr::PlotTermParam;
using TT = PlotFightTalkMgr::TestingType;

EventFunc<ZEvent> Listener(PlotFightTalkMgr* m) { return EventFunc<ZEvent>::Bind<&PlotFightTalkMgr::OnTrigger>(m); }

// A list cell of ids; a piece that is not a number names no unit, so it is left out rather than ending the walk.
std::vector<std::int32_t> Ids(const std::string& text) {
  std::vector<std::int32_t> ids;
  auto parts = Util::SplitStr(text, ",");
  if (!parts) return ids;
  for (const auto& part : *parts) {
    std::int32_t v = 0;
    if (wf::TryParseInt(part, v)) ids.push_back(v);
  }
  return ids;
}

// The shift count is cut to 0..31, because a larger or negative shift would be undefined. Test 4
// gives 16, and 32 wraps round to bit 0.
std::int32_t Bit(std::int32_t test) {
  return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(test) & 31u));
}

std::int32_t Conditions(const StoryCfg& cfg, std::int32_t i) {
  const std::int32_t slots[] = {cfg.condition1, cfg.condition2,  cfg.condition3,  cfg.condition4,
                                cfg.condition5, cfg.condition6,  cfg.condition7,  cfg.condition8,
                                cfg.condition9, cfg.condition10, cfg.condition11, cfg.condition12};
  return slots[i];
}

// Slots naming the same test share one bit, and an empty slot (0) sets bit 0. Conditions 1 and 4
// with ten empty slots give 2 + 16 + 1 = 19.
std::int32_t InitialTerm(const StoryCfg& cfg) {
  std::int32_t term = 0;
  for (std::int32_t i = 0; i < 12; ++i) term |= Bit(Conditions(cfg, i));
  return term;
}

bool KindIn(TT kind, std::initializer_list<TT> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// One test of a row against an event: whether the event's kind can pass it, and whether it does.
bool Passes(std::int32_t test, const StoryCfg& cfg, const Param& p, const CombatEntity& unit) {
  switch (test) {
    case 1: return KindIn(p.type, {TT::TT_start_game, TT::TT_npc_active}) && p.sceneId == cfg.parameter1;
    case 2: return KindIn(p.type, {TT::TT_start_game, TT::TT_npc_active}) && p.sceneId != cfg.parameter2;
    case 3: return p.type == TT::TT_npc_active && PlotFightTalkMgr::IsHaveNpc(p.activeNpcs, Ids(cfg.parameter3));
    case 4:
      return KindIn(p.type, {TT::TT_start_game, TT::TT_npc_active}) &&
             PlotFightTalkMgr::IsHaveNpc(p.teamHeros, Ids(cfg.parameter4));
    case 5: return p.type == TT::TT_npc_active && PlotFightTalkMgr::IsNoHaveNpc(p.activeNpcs, Ids(cfg.parameter5));
    case 6:
      return KindIn(p.type, {TT::TT_start_game, TT::TT_npc_active}) &&
             PlotFightTalkMgr::IsNoHaveNpc(p.teamHeros, Ids(cfg.parameter6));
    case 7: {
      if (p.type != TT::TT_kill_npc || unit.id != p.userId) return false;
      if (p.dieNpcId == cfg.parameter7) return true;
      // A parameter of 0 names no particular victim and accepts any elite one; any other value
      // must match the dead unit's id.
      if (cfg.parameter7 != 0) return false;
      auto* dead = CombatLink::Current().GetNpc(p.dieNpcId).Raw();
      return dead && dead->elite;
    }
    case 8: return p.type == TT::TT_kill_npc && unit.id == p.userId && p.dieNpcId == cfg.parameter8;
    case 9: return p.type == TT::TT_play_plot && p.storyId == cfg.parameter9;
    case 10: return p.type == TT::TT_using_skill && unit.id == p.userId && p.skillId == cfg.parameter10;
    // Compares the unit itself rather than its id, so units sharing an id are kept apart.
    case 11: return p.type == TT::TT_npc_birth_1min && p.npc.Raw() == &unit;
    case 12: return p.type == TT::TT_npc_receive && p.npc.Raw() == &unit;
    default: return false;
  }
}

bool TalkSwitchedOn() {
  auto* checkpoint = CombatLink::Current().checkpoint();
  return checkpoint && checkpoint->Plot_off != 0;
}

}  // namespace

// A row that has not been shown is never finished, whatever its count. With a count of 3 it
// finishes at the third showing; a count of 0 works like 1, as the first showing ends it.
bool PlotFightTalkMgr::plotData::IsFinish() const { return curCount != 0 && curCount >= (cfg ? cfg->count : 0); }

PlotFightTalkMgr::PlotFightTalkMgr(CombatEntity* owner) : entity(owner) {
  if (!owner) return;
  headPoint = wf::Ref<wf::Transform>(owner->transform().Find("headpoint"));
  EDebug::Log(EString::EFormat("[{0}]战斗剧情id组{1}", owner->gameObject().name(), owner->storyId));
  if (owner->storyId.empty()) {
    EDebug::Log("武将关联了战斗剧情，但战斗剧情id组为空");
    // A unit without story ids never registers for the event.
    return;
  }
  auto ids = Util::SplitStr(owner->storyId, ",");
  for (const auto& text : ids ? *ids : std::vector<std::string>{}) {
    std::int32_t id = 0;
    // An id that is not a number, or has no story row, is skipped and the rest of the list still
    // counts.
    if (!wf::TryParseInt(text, id)) continue;
    StoryCfg* cfg = CSDatacfgManager::Instance().GetStoryCfg(id);
    if (!cfg) continue;
    // Play keeps a pointer to a row in this vector, so the list must not grow or shrink while
    // pData is in use.
    plotList.push_back({cfg, InitialTerm(*cfg), 0});
  }
  ZEventCenter::AddEventListener(TRIGGER_PLOT, Listener(this));
  listening_ = true;
}

// Destroying alive_ along with the manager expires the weak pointers held by delayed bubble calls,
// so a late call gives up.
PlotFightTalkMgr::~PlotFightTalkMgr() {
  *alive_ = false;
  StopListening();
}

// The flag lets Clear and the destructor both call this; the second call does nothing.
void PlotFightTalkMgr::StopListening() {
  if (!listening_) return;
  listening_ = false;
  ZEventCenter::RemoveEventListener(TRIGGER_PLOT, Listener(this));
}

std::int32_t PlotFightTalkMgr::SpliteTermValue(const plotData& row, const PlotTermParam& param) const {
  const CombatEntity* unit = entity.Raw();
  const std::int32_t kind = static_cast<std::int32_t>(param.type);
  if (!row.cfg || !unit || kind < 1 || kind > 7) return 0;
  std::int32_t passing = 0;
  for (std::int32_t test = 1; test <= 12; ++test)
    if (Passes(test, *row.cfg, param, *unit)) passing |= Bit(test);
  return passing;
}

// Counts matching pairs and compares the number with the size of wanted. Listed {5, 7, 9} against
// wanted {7, 5} gives 2 and passes; against {5, 4} it gives 1 and fails. An empty wanted list
// passes when no pair can match.
bool PlotFightTalkMgr::IsHaveNpc(const std::vector<std::int32_t>& listed, const std::vector<std::int32_t>& wanted) {
  std::size_t pairs = 0;
  for (std::int32_t have : listed) pairs += static_cast<std::size_t>(std::count(wanted.begin(), wanted.end(), have));
  return pairs == wanted.size();
}

// One shared id is enough to fail; an empty list on either side passes.
bool PlotFightTalkMgr::IsNoHaveNpc(const std::vector<std::int32_t>& listed, const std::vector<std::int32_t>& wanted) {
  for (std::int32_t have : listed)
    if (std::find(wanted.begin(), wanted.end(), have) != wanted.end()) return false;
  return true;
}

void PlotFightTalkMgr::OnTrigger(ZEvent& ev) {
  // The payload's kind is tested first because the event argument is a general value that need not
  // hold an object.
  auto* param = ev.arg.kind() == wf::ValueKind::Object ? ev.arg.As<PlotTermParam>() : nullptr;
  if (!param) return;
  auto* unit = entity.Alive();
  if (!unit || unit->isHide() || !TalkSwitchedOn()) return;
  for (std::size_t i = 0; i < plotList.size(); ++i) {
    plotData& row = plotList[i];
    if (row.IsFinish()) continue;
    const std::int32_t saved = row.term;
    // Progress adds up over several events. A term of 19 drops to 17 when test 1 passes, and a
    // later event that passes test 4 brings it to 1, which plays the row. Bit 0 survives because
    // no test has number 0.
    row.term = saved & ~SpliteTermValue(row, *param);
    if (row.term != 1) continue;
    ++row.curCount;
    const bool keepReady = row.IsFinish() || param->type == TestingType::TT_start_game;
    // Putting back the term from before this event lets the row play again once the last tests are
    // met again: in the 19, 17, 1 case it returns to 17 and waits for test 4. A finished row is
    // skipped by IsFinish, so its term no longer matters.
    if (!keepReady) row.term = saved;
    Play(row);
    // One event plays at most one row. Rows earlier in the list have already recorded their
    // progress from it; later ones do not see it.
    return;
  }
}

void PlotFightTalkMgr::Play(const plotData& row) {
  pData = &row;
  StoryCfg* cfg = row.cfg;
  if (!cfg || !MakeBubble()) return;
  // The delayed call captures copies and a weak token, never the manager itself, so it can run
  // after the manager or the bubble is gone and simply return.
  std::weak_ptr<bool> alive = alive_;
  wf::Ref<PlotFightTalk> bubble = curFightTalk;
  wf::Ref<wf::Transform> head = headPoint;
  const std::int32_t id = cfg->id;
  const std::string content = cfg->content;
  const float showTime = cfg->lefeTime;
  beUtilKeyList.push_back(BehaviourUtil::DelayCall(cfg->delay_time, [alive, bubble, head, id, content, showTime] {
    auto* talk = bubble.Alive();
    if (alive.expired() || !talk) return;
    talk->Init(head.Alive(), id, content, showTime);
  }));
  if (cfg->OnRunTime > 0) doTime = cfg->OnRunTime;
}

wf::Transform* PlotFightTalkMgr::BubbleParent() {
  // The parent found by path is remembered, and looked up again only when it no longer lives.
  if (auto* parent = bubbleParent.Alive()) return parent;
  auto* parent = wf::SceneObject::Find("UI Root/UIBY3D/Plot");
  bubbleParent = wf::Ref<wf::Transform>(parent ? &parent->transform() : nullptr);
  return bubbleParent.Alive();
}

bool PlotFightTalkMgr::MakeBubble() {
  if (curFightTalk.Alive()) return true;
  wf::SceneObject* bubble = CombatLink::Current().InstantiateLoaded(PlotFightTalk::ASSET_NAME);
  if (!bubble) {
    EDebug::LogWarning(EString::EFormat("{0} is not loaded", PlotFightTalk::ASSET_NAME));
    return false;
  }
  if (auto* parent = BubbleParent()) SceneNodeHierarchy::ChangeParent(bubble, &parent->gameObject(), true);
  auto* talk = bubble->GetComponent<PlotFightTalk>();
  if (!talk) talk = bubble->AddComponent<PlotFightTalk>();
  curFightTalk = talk;
  // The new bubble stays hidden until the delayed Init fills in its text and activates it.
  bubble->SetActive(false);
  return true;
}

void PlotFightTalkMgr::ZUpdate() {
  if (!pData || doTime <= 0) return;
  time += wf::Clock::Instance().deltaTime();
  if (time < doTime) return;
  time = 0;
  Play(*pData);
}

void PlotFightTalkMgr::Clear() {
  StopListening();
  // pData points into plotList, so it is dropped before the rows are.
  pData = nullptr;
  plotList.clear();
  auto* bubble = curFightTalk.Alive();
  // Without a living bubble there is nothing to stop, as each waiting call tests its bubble before
  // using it.
  if (!bubble) return;
  for (std::uint32_t key : beUtilKeyList) BehaviourUtil::StopRoutine(key);
  beUtilKeyList.clear();
  wf::Destroy(&bubble->gameObject());
  curFightTalk.Reset();
}

void PlotFightTalkMgr::Trigger(const std::shared_ptr<PlotTermParam>& param) {
  if (!param) return;
  ZEvent ev(TRIGGER_PLOT, wf::Value(param));
  ZEventCenter::DispatchEvent(ev);
}

void PlotFightTalkMgr::TriggerNpcActive(std::int32_t sceneId, std::vector<std::int32_t> activeNpcs,
                                        std::vector<std::int32_t> teamHeros) {
  auto param = std::make_shared<PlotTermParam>();
  param->type = TestingType::TT_npc_active;
  param->sceneId = sceneId;
  param->activeNpcs = std::move(activeNpcs);
  param->teamHeros = std::move(teamHeros);
  Trigger(param);
}

// Tests 7 and 8 compare userId with the listening unit's own id, so it must name the killer and
// dieNpcId the victim.
void PlotFightTalkMgr::TriggerKill(std::int32_t dieNpcId, std::int32_t userId) {
  auto param = std::make_shared<PlotTermParam>();
  param->type = TestingType::TT_kill_npc;
  param->dieNpcId = dieNpcId;
  param->userId = userId;
  Trigger(param);
}

void PlotFightTalkMgr::TriggerSkill(std::int32_t userId, std::int32_t skillId) {
  auto param = std::make_shared<PlotTermParam>();
  param->type = TestingType::TT_using_skill;
  param->userId = userId;
  param->skillId = skillId;
  Trigger(param);
}

// Tests 11 and 12 look only at the kind and at npc; the scene id is not read for these two kinds.
void PlotFightTalkMgr::TriggerUnit(TestingType type, std::int32_t sceneId, CombatEntity& npc) {
  auto param = std::make_shared<PlotTermParam>();
  param->type = type;
  param->sceneId = sceneId;
  param->npc = wf::Ref<CombatEntity>(&npc);
  Trigger(param);
}

}  // namespace game
