// The fight recorder and player. Recording is armed by the script layer before a fight against another player's
// team, runs from the battle start to the script layer's end call and ends with the record text packed on a
// background thread. Playback starts when the script layer hands a packed record back: the recorded checkpoint is
// entered in replay mode and, from its battle start, each unit's events run when their recorded time comes.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "combat/units/combat_link.h"
#include "core/event_bus.h"
#include "core/update_list.h"
#include "data/hero_unit.h"
#include "fight/replay_data.h"
#include "fight/update_tick.h"
#include "platform/base/object.h"

namespace game {

enum class ReplayPlayType : std::int32_t { None = 0, REC = 1, RECing = 2, PlayREC = 3 };

class ReplayMgr : public wf::Object, public IZUpdate {
 public:
  static constexpr const char* REC_COMPRESS = "REC_zipCOMPRESS";
  static constexpr const char* EnterCheckPoint = "EnterCheckPoint";
  static constexpr const char* OpenHurtInfo = "OpenHurtInfo";

  // The one manager; made on first use, when it starts hearing "GET_REPLAYDATA".
  static ReplayMgr& Instance();
  ReplayMgr();
  ~ReplayMgr() override;

  bool IsPlayREC() const { return playType == ReplayPlayType::PlayREC; }
  // The next fight will be recorded.
  void StartRecording() { playType = ReplayPlayType::REC; }
  // The fight scene has loaded.
  void StartREC();
  // The battle clock starts: the zero of every event's time, recording and playing alike.
  void ResetREC();
  void ExitREC();
  void EndREC(bool isWin);
  void AddData(ReplayExecuteType type, CombatEntity& entity, const wf::ValueArray& values);
  void AddData(ReplayExecuteType type, const wf::ValueArray& values);
  void ZUpdate() override;

  // Plays a record text; a playback already running ignores it. Throws wf::FormatError for a record that cannot
  // be read, leaving the state as it was.
  void PlayREC(const std::string& text);

  std::string GetMineName() const;
  float GetMinePower() const;
  std::string GetEnemyName() const;
  float GetEnemyPower() const;
  std::vector<std::int32_t> GetMineHeroIDList() const;
  std::vector<std::int32_t> GetEnemyHeroIDList() const;
  HeroUnitList GetMineCSHeroUnits() const;
  HeroUnitList GetEnemyCSHeroUnits() const;

  // The last finished record in transport form; stored on the main thread as "REC_zipCOMPRESS" is raised.
  std::string curJson() const;
  void set_curJson(std::string text);

  ReplayPlayType playType = ReplayPlayType::None;
  std::shared_ptr<ReplayData> replayData;
  ReplayData::EventMap* replayDataDics = nullptr;  // during playback: the events still to run
  float time = 0;                                  // real time since start-up when the clock started
  std::int32_t frameNum = 0;
  bool IsStartREC = false;
  std::vector<std::string> replayDicKeys;
  ReplayData::EventList* replayBaseList = nullptr;

 private:
  void ClearEnd();
  void PlayEndERC();
  void OnGetReplayData(ZEvent& e);
  void OnCombatHurt(ZEvent& e);
  void ShowNoRecord();
  template <auto Method>
  EventFunc<ZEvent> On() {
    return EventFunc<ZEvent>::Bind<Method>(this);
  }
  std::shared_ptr<ReplayOtherPlayer> MineSide() const;
  HeroUnitList SideUnits(const std::shared_ptr<ReplayOtherPlayer>& side) const;
  void Join();
  void Leave();

  mutable std::mutex curJsonLock_;
  std::string curJson_;
  std::shared_ptr<UpdateTick<ReplayMgr>> tick_;
  bool listeningHurt_ = false;
  bool joined_ = false;
};

}  // namespace game
