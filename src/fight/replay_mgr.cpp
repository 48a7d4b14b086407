// Recording a fight's events and stepping a record's events back in time.
#include "fight/replay_mgr.h"

#include "combat/units/combat_entity.h"
#include "core/edebug.h"
#include "core/wait_main_thread.h"
#include "data/game_data_mgr.h"
#include "data/player_data.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/threads.h"
#include "presentation/effect_mgr.h"

namespace game {

namespace {
const char* StateName(ReplayPlayType type) {
  switch (type) {
    case ReplayPlayType::None: return "None";
    case ReplayPlayType::REC: return "REC";
    case ReplayPlayType::RECing: return "RECing";
    case ReplayPlayType::PlayREC: return "PlayREC";
  }
  return "None";
}
float Now() { return wf::Clock::Instance().realtimeSinceStartup(); }
}  // namespace

ReplayMgr& ReplayMgr::Instance() { return wf::Lazy<ReplayMgr>(); }

ReplayMgr::ReplayMgr() : tick_(std::make_shared<UpdateTick<ReplayMgr>>(this)) {
  ZEventCenter::AddEventListener("GET_REPLAYDATA", On<&ReplayMgr::OnGetReplayData>());
}

ReplayMgr::~ReplayMgr() {
  // The update list shares ownership of the tick, so the tick can outlive this manager; clearing
  // the owner leaves it no pointer to a destroyed object.
  tick_->owner = nullptr;
  ZEventCenter::RemoveEventListener("GET_REPLAYDATA", On<&ReplayMgr::OnGetReplayData>());
  if (listeningHurt_) ZEventCenter::RemoveEventListener("COMBATHURT", On<&ReplayMgr::OnCombatHurt>());
}

// The joined_ flag keeps AddUpdate and RemoveUpdate paired: ResetREC may run twice without a
// second entry, and ClearEnd may leave without having joined.
void ReplayMgr::Join() {
  if (!joined_) AllUpdate::AddUpdate(tick_);
  joined_ = true;
}

void ReplayMgr::Leave() {
  if (joined_) AllUpdate::RemoveUpdate(tick_);
  joined_ = false;
}

std::string ReplayMgr::curJson() const {
  std::lock_guard lock(curJsonLock_);
  return curJson_;
}

void ReplayMgr::set_curJson(std::string text) {
  std::lock_guard lock(curJsonLock_);
  curJson_ = std::move(text);
}

std::shared_ptr<ReplayOtherPlayer> ReplayMgr::MineSide() const {
  auto& data = CSGameDataMgr::Instance();
  auto side = std::make_shared<ReplayOtherPlayer>();
  side->roleId = data.playerData->ID;
  side->name = data.playerData->name;
  side->power = data.playerData->power;
  for (const auto& unit : data.heroData->GetFightingHeroUntis2()) {
    auto hero = std::make_shared<ReplayHeroUnit>();
    hero->id = unit->id();
    hero->hp = static_cast<float>(unit->hp);
    hero->lv = unit->lv;
    hero->movespeed = unit->movespeed;
    side->heroInfoList.push_back(std::move(hero));
  }
  return side;
}

// Turns an armed recorder (REC) into a running one (RECing). In any other state it only logs that
// state, so a second call during a recording keeps the record. Without a current opponent the
// state drops to None, and later ResetREC and AddData calls do nothing.
void ReplayMgr::StartREC() {
  EDebug::Log(std::string("回放录像模式:") + StateName(playType));
  if (playType != ReplayPlayType::REC) return;
  auto& opponent = CSGameDataMgr::Instance().playerData->currentOtherPlayer;
  if (!opponent) {
    EDebug::LogError("ReplayMgr: no current opponent in the player data, so this fight is not recorded");
    playType = ReplayPlayType::None;
    return;
  }
  // StartRecording can arm again while an earlier recording still listens; the flag then stops the
  // same listener being added twice.
  if (!listeningHurt_) ZEventCenter::AddEventListener("COMBATHURT", On<&ReplayMgr::OnCombatHurt>());
  listeningHurt_ = true;
  playType = ReplayPlayType::RECing;
  replayData = std::make_shared<ReplayData>(MineSide(), opponent->GetRECOtherPlayer());
  // AddData stays shut until ResetREC sets this, because until then the clock holds no start time
  // for this battle.
  IsStartREC = false;
}

void ReplayMgr::ResetREC() {
  if (playType == ReplayPlayType::None) return;
  IsStartREC = true;
  frameNum = 0;
  time = Now();
  Join();
}

// Takes events only between ResetREC and the end of a recording. Playback also has IsStartREC set,
// so the RECing check is what keeps replayed actions from being recorded again.
void ReplayMgr::AddData(ReplayExecuteType type, CombatEntity& entity, const wf::ValueArray& values) {
  if (!IsStartREC || playType != ReplayPlayType::RECing || !replayData) return;
  auto event = MakeReplayEvent(type, values);
  if (!event) return;
  event->doTime = Now() - time;
  event->replayType = static_cast<std::int32_t>(type);
  event->frameNum = frameNum;
  event->heroId = entity.id;
  event->IsEnemy = entity.unitCamp == UnitCamp::HOSTIL ? 1 : 0;
  const std::string key = ReplayData::UnitKey(event->heroId, event->IsEnemy);
  const auto* held = replayData->GetReplayDatas(key);
  // The id is the event's position in its key's list, read before the event is added: the first
  // gets 0, and with two already held the next gets 2. Units of one side with the same id share a
  // key and so one sequence.
  event->id = held ? static_cast<std::int32_t>(held->size()) : 0;
  replayData->AddReplayBase(key, std::move(event));
}

void ReplayMgr::AddData(ReplayExecuteType type, const wf::ValueArray& values) {
  if (!IsStartREC || playType != ReplayPlayType::RECing || !replayData) return;
  auto event = MakeReplayEvent(type, values);
  if (!event) return;
  event->doTime = Now() - time;
  event->replayType = static_cast<std::int32_t>(type);
  event->frameNum = frameNum;
  const std::string key = ReplayData::UnitKey(0, 0);
  const auto* held = replayData->GetReplayDatas(key);
  event->id = held ? static_cast<std::int32_t>(held->size()) : 0;
  replayData->AddReplayBase(key, std::move(event));
}

// Adds damage to one hero's total in the record. A hero id that is not an Int is ignored; arg1
// selects the own side only when it is a true Bool, otherwise the enemy; arg2 counts as 0 unless
// it is a Float.
void ReplayMgr::OnCombatHurt(ZEvent& e) {
  if (playType != ReplayPlayType::RECing || !replayData) return;
  if (e.arg.kind() != wf::ValueKind::Int) return;
  std::uint32_t id = static_cast<std::uint32_t>(e.arg.AsInt());
  bool mine = e.arg1.kind() == wf::ValueKind::Bool && e.arg1.AsBool();
  float damage = e.arg2.kind() == wf::ValueKind::Float ? e.arg2.AsFloat() : 0;
  const auto& side = mine ? replayData->mine : replayData->enemy;
  if (!side) return;
  if (auto hero = side->GetHeroUnit(id)) hero->hurt += damage;
}

// The common way back to None for recording and playback. replayDataDics and replayBaseList point
// into the record, so they are cleared along with it, and callers must take what they need from
// the record first. The text in curJson_ stays.
void ReplayMgr::ClearEnd() {
  if (playType == ReplayPlayType::RECing && listeningHurt_) {
    ZEventCenter::RemoveEventListener("COMBATHURT", On<&ReplayMgr::OnCombatHurt>());
    listeningHurt_ = false;
  }
  playType = ReplayPlayType::None;
  IsStartREC = false;
  replayData.reset();
  replayDataDics = nullptr;
  replayBaseList = nullptr;
  replayDicKeys.clear();
  Leave();
}

void ReplayMgr::EndREC(bool isWin) {
  std::string text;
  if (playType == ReplayPlayType::RECing && replayData) {
    // The result must be in the record before it is turned into text, and the text must be taken
    // before ClearEnd drops the record.
    replayData->isWin = isWin;
    replayData->SetJson();
    text = replayData->ToJson();
  }
  ClearEnd();
  // Until the main-thread step below runs, curJson() returns this unpacked text. With nothing
  // recorded the text is empty, yet the thread still runs and REC_COMPRESS is still raised.
  set_curJson(text);
  // Packing runs beside the game on its own copy; the result is stored on the main thread, just before it is
  // announced, so that a later ending cannot lose it or be overwritten by it halfway.
  wf::StartBackgroundThread("zipRec", [this, text = std::move(text), held = wf::HeldWork::Take()] {
    std::string packed;
    if (!text.empty()) {
      try {
        packed = ReplayData::ToTransport(text);
      } catch (const std::exception& e) {
        // After a failure packed stays empty, so the main-thread step stores an empty string and
        // still raises REC_COMPRESS.
        EDebug::LogError(std::string("replay record packing failed: ") + e.what(), true);
      }
    }
    WaitMainThread::Wait([this, packed = std::move(packed)] {
      set_curJson(packed);
      ZEventCenter::DispatchEvent(ZEvent(REC_COMPRESS));
    });
  });
}

void ReplayMgr::ExitREC() {
  ClearEnd();
  ZEventCenter::DispatchEvent(ZEvent(EnterCheckPoint, wf::Value(false)));
}

void ReplayMgr::PlayREC(const std::string& text) {
  if (IsPlayREC()) return;
  // The text is read into a local record, so a throw comes before ClearEnd and a recording under
  // way continues.
  auto record = std::make_shared<ReplayData>();
  record->Init(text);
  record->ParserJson();
  ClearEnd();  // a recording under way stops here: its clock and damage listener must not reach the playback
  replayData = std::move(record);
  replayDataDics = &replayData->GetReplayDataDics();
  // Set before the dispatch so that listeners entering the checkpoint already see IsPlayREC(). No
  // event runs yet: ClearEnd left the update list, and only ResetREC joins it again.
  playType = ReplayPlayType::PlayREC;
  ZEventCenter::DispatchEvent(ZEvent(EnterCheckPoint, wf::Value(true), wf::Value(replayData->checkPointId)));
}

void ReplayMgr::OnGetReplayData(ZEvent& e) {
  std::string transport = e.arg.IsNone() ? std::string() : e.arg.ToText();
  if (transport.empty()) return ShowNoRecord();
  // A record that cannot be read goes back to the raiser as an error; nothing plays.
  PlayREC(ReplayData::FromTransport(transport));
}

void ReplayMgr::ZUpdate() {
  ++frameNum;
  if (playType != ReplayPlayType::PlayREC || !replayData || !replayDataDics) return;
  const float elapsed = Now() - time;
  replayDicKeys.clear();
  // The keys are copied because finished lists are erased from the map during the walk, which
  // would upset iterating over it directly.
  for (const auto& [key, events] : *replayDataDics) replayDicKeys.push_back(key);
  for (const std::string& key : replayDicKeys) {
    auto entry =
        std::find_if(replayDataDics->begin(), replayDataDics->end(), [&](const auto& e) { return e.first == key; });
    if (entry == replayDataDics->end()) continue;
    replayBaseList = &entry->second;
    // Scans the whole list instead of stopping at the first event not yet due, so the list need
    // not be sorted by time. At 1.0 elapsed, events at 0.5, 2.0 and 0.4 run as 0.5 then 0.4 in the
    // same frame, leaving only 2.0.
    for (std::size_t i = 0; i < replayBaseList->size();) {
      std::shared_ptr<ReplayBase> event = (*replayBaseList)[i];
      if (event && event->doTime > elapsed) {
        ++i;
        continue;
      }
      // Removed before it runs, because Execute may end the playback and drop the list; the local
      // shared_ptr keeps the event alive meanwhile. The index stays put, since the next event has
      // moved into this place.
      replayBaseList->erase(replayBaseList->begin() + static_cast<std::ptrdiff_t>(i));
      if (event) event->Execute();
      if (!replayData || !replayDataDics) return;  // the event ended the playback
    }
    if (replayBaseList->empty()) {
      replayDataDics->erase(
          std::find_if(replayDataDics->begin(), replayDataDics->end(), [&](const auto& e) { return e.first == key; }));
    }
  }
  replayBaseList = nullptr;
  // A record that held no events ends here on its first update after the clock starts.
  if (replayDataDics->empty()) PlayEndERC();
}

// ClearEnd comes after both events, so their listeners can still ask this manager for the names,
// powers and heroes of the record.
void ReplayMgr::PlayEndERC() {
  const bool isWin = replayData && replayData->isWin;
  ZEventCenter::DispatchEvent(ZEvent(isWin ? "COMBAT_WIN" : "COMBAT_LOSE"));
  ZEventCenter::DispatchEvent(ZEvent(OpenHurtInfo, wf::Value(isWin), wf::Value(true)));
  ClearEnd();
  EffectMgr::Instance().Clear();
}

namespace {
// The held record's side; none, logged, when no record is held.
ReplayOtherPlayer* SideOf(const std::shared_ptr<ReplayData>& record, bool mine) {
  if (!record) {
    EDebug::LogWarning("没有回放数据，可能回放消息数据还没过来");
    return nullptr;
  }
  return (mine ? record->mine : record->enemy).get();
}
}  // namespace

std::string ReplayMgr::GetMineName() const {
  auto* side = SideOf(replayData, true);
  return side ? side->name : "";
}
std::string ReplayMgr::GetEnemyName() const {
  auto* side = SideOf(replayData, false);
  return side ? side->name : "";
}
float ReplayMgr::GetMinePower() const {
  auto* side = SideOf(replayData, true);
  return side ? static_cast<float>(side->power) : 0;
}
float ReplayMgr::GetEnemyPower() const {
  auto* side = SideOf(replayData, false);
  return side ? static_cast<float>(side->power) : 0;
}

namespace {
std::vector<std::int32_t> IdsOf(const ReplayOtherPlayer* side) {
  std::vector<std::int32_t> ids;
  if (side)
    for (const auto& hero : side->heroInfoList)
      if (hero) ids.push_back(static_cast<std::int32_t>(hero->id));
  return ids;
}
}  // namespace

std::vector<std::int32_t> ReplayMgr::GetMineHeroIDList() const { return IdsOf(SideOf(replayData, true)); }
std::vector<std::int32_t> ReplayMgr::GetEnemyHeroIDList() const { return IdsOf(SideOf(replayData, false)); }

HeroUnitList ReplayMgr::SideUnits(const std::shared_ptr<ReplayOtherPlayer>& side) const {
  HeroUnitList units;
  if (!side) return units;
  for (std::size_t i = 0; i < side->heroInfoList.size(); ++i) {
    const auto& hero = side->heroInfoList[i];
    if (!hero) continue;
    auto unit = std::make_shared<CSHeroUnit>(*hero);
    // The place is the index in the stored list plus one, and a null entry still uses up its
    // place: for A, null, B the units get 1 and 3, while IdsOf returns just two ids.
    unit->lineup = static_cast<HERO_LINEUP>(i + 1);
    units.push_back(std::move(unit));
  }
  return units;
}

HeroUnitList ReplayMgr::GetMineCSHeroUnits() const { return SideUnits(replayData ? replayData->mine : nullptr); }

HeroUnitList ReplayMgr::GetEnemyCSHeroUnits() const {
  if (!replayData) {
    EDebug::LogError("没有回放数据，可能回放消息数据还没过来");
    return {};
  }
  if (!replayData->enemy || replayData->enemy->heroInfoList.empty()) {
    EDebug::LogError("回放数据错误，没有敌方英雄数据");
    return {};
  }
  return SideUnits(replayData->enemy);
}

}  // namespace game
