// The replay record: one recorded fight as one text. It carries the two sides and, per fighting unit, the timed list
// of events the recorder collected. The text has no escaping; writer and reader agree field for field, and records
// written by older clients (shorter Blood, Dead, Move, StopMove and UnitState records) stay readable. For transport
// the text travels LZMA-packed and in Base64.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/units/combat_link.h"
#include "data/replay_records.h"
#include "platform/base/maths.h"
#include "platform/base/value.h"

namespace game {

class CombatEntity;

// One event of one unit. Each kind writes the base fields, then its own, all joined by ",".
class ReplayBase {
 public:
  virtual ~ReplayBase() = default;

  std::int32_t replayType = 0;  // a ReplayExecuteType value
  std::int32_t id = 0;          // index in its unit's list when recorded
  std::int32_t frameNum = 0;    // the recorder's frame counter
  float doTime = 0;             // real seconds since recording began
  std::int32_t heroId = 0;      // the unit's config id; 0 for an event of no unit
  std::int32_t IsEnemy = 0;     // 1 when the unit is hostile
  wf::Vector3 currentPoint{};   // zero: the record carries no position
  wf::Ref<CombatEntity> unit;   // found on first use in playback; not in the text

  // Reads the base fields of a record text and hands back its pieces for the kind's own fields.
  virtual std::vector<std::string> ParserJsonStr(const std::string& text);
  virtual std::string GetJsonStr() const;
  // Plays the event back.
  virtual void Execute() {}

 protected:
  explicit ReplayBase(ReplayExecuteType type) : replayType(static_cast<std::int32_t>(type)) {}
};

struct HitTarget {
  std::int32_t id = 0;
  std::int32_t IsEnemy = 0;
  std::string GetJsonStr() const { return std::to_string(id) + "_" + std::to_string(IsEnemy); }
};

// Each kind is made empty (for reading) or from the value list its sender hands the recorder.
class ReplayGameSpeed : public ReplayBase {
 public:
  ReplayGameSpeed() : ReplayBase(ReplayExecuteType::GameSpeed) {}
  explicit ReplayGameSpeed(const wf::ValueArray& values);
  float gameSpeed = 0;
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayAnimation : public ReplayBase {
 public:
  ReplayAnimation() : ReplayBase(ReplayExecuteType::Animation) {}
  explicit ReplayAnimation(const wf::ValueArray& values);
  std::string aniType;
  float playTime = 0;
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayMove : public ReplayBase {
 public:
  ReplayMove() : ReplayBase(ReplayExecuteType::Move) {}
  explicit ReplayMove(const wf::ValueArray& values);
  float posX = 0, posY = 0, posZ = 0;
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayStopMove : public ReplayBase {
 public:
  ReplayStopMove() : ReplayBase(ReplayExecuteType::StopMove) {}
  explicit ReplayStopMove(const wf::ValueArray& values);
  std::int32_t isPlayAnim = 0;
  float rotX = 0, rotY = 0, rotZ = 0;
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayUnitState : public ReplayBase {
 public:
  ReplayUnitState() : ReplayBase(ReplayExecuteType::UnitState) {}
  explicit ReplayUnitState(const wf::ValueArray& values);
  std::int32_t skillId = 0;
  float rotX = 0, rotY = 0, rotZ = 0;
  std::vector<HitTarget> hitTargets;
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayEffect : public ReplayBase {
 public:
  ReplayEffect() : ReplayBase(ReplayExecuteType::Effect) {}
  explicit ReplayEffect(const wf::ValueArray& values);
  std::int32_t isPlayShoot = 0;  // 1: a projectile
  std::int32_t effectid = 0;
  std::int32_t srcId = 0, srcIsEnemy = 0;
  float lifetime = 0;
  float posX = 0, posY = 0, posZ = 0;
  std::int32_t hostId = 0, hostIsEnemy = 0;  // a projectile's target
  float speed = 0;
  std::int32_t isatk = 0;  // 1: the projectile deals damage
  std::int32_t tag = 0;    // a UnitTag value
  std::int32_t skillID = 0;
  wf::Ref<CombatEntity> srcUnit, hostUnit;  // found on first use in playback
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayBlood : public ReplayBase {
 public:
  ReplayBlood() : ReplayBase(ReplayExecuteType::Blood) {}
  explicit ReplayBlood(const wf::ValueArray& values);
  std::int32_t isReduce = 0;  // 1: damage, 0: heal
  float delta = 0;
  std::int32_t srcId = 0, srcIsEnemy = 0;
  std::int32_t damageType = 0;  // an EDamageType value
  std::int32_t type = 0;        // written 0, read and not used
  std::int32_t NearDeathProtect = 0;
  std::int32_t buffId = 0;
  wf::Ref<CombatEntity> srcUnit;  // found on first use in playback
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayDead : public ReplayBase {
 public:
  ReplayDead() : ReplayBase(ReplayExecuteType::Dead) {}
  explicit ReplayDead(const wf::ValueArray& values);
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayHeroAttr : public ReplayBase {
 public:
  ReplayHeroAttr() : ReplayBase(ReplayExecuteType::HeroAttr) {}
  explicit ReplayHeroAttr(const wf::ValueArray& values);
  std::string key;  // "atkSpeed", "runSpeed" or "modelScale"
  float value = 0;
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

class ReplayRage : public ReplayBase {
 public:
  ReplayRage() : ReplayBase(ReplayExecuteType::Rage) {}
  explicit ReplayRage(const wf::ValueArray& values);
  float delta = 0;
  std::vector<std::string> ParserJsonStr(const std::string& text) override;
  std::string GetJsonStr() const override;
};

// An event of that kind from its sender's values; null for a kind that has no record.
std::shared_ptr<ReplayBase> MakeReplayEvent(ReplayExecuteType type, const wf::ValueArray& values);
// An empty event of a kind read from a text; null for a kind outside 1 to 10.
std::shared_ptr<ReplayBase> MakeEmptyReplayEvent(std::int32_t kind);

// One recorded fight.
class ReplayData {
 public:
  using EventList = std::vector<std::shared_ptr<ReplayBase>>;
  using EventMap = std::vector<std::pair<std::string, EventList>>;  // keys in the order they were first added

  ReplayData() = default;
  // A record to fill: the two sides and the current checkpoint.
  ReplayData(std::shared_ptr<ReplayOtherPlayer> mine, std::shared_ptr<ReplayOtherPlayer> enemy);

  // The map key of a unit's events: "12_1" for the hostile unit of config id 12; "0_0" gathers events of no unit.
  static std::string UnitKey(std::int32_t heroId, std::int32_t isEnemy);

  void AddReplayBase(const std::string& key, std::shared_ptr<ReplayBase> item);
  // The key's list; null when the key is absent.
  const EventList* GetReplayDatas(const std::string& key) const;
  const EventMap& GetReplayDataDics() const { return replayDataDics; }
  const std::shared_ptr<ReplayOtherPlayer>& GetMine() const { return mine; }
  const std::shared_ptr<ReplayOtherPlayer>& GetEnemy() const { return enemy; }

  // Writing: the sides' texts and the events line, once per record, then the six lines.
  void SetJson();
  std::string ToJson() const;
  // Reading: the six lines, the first three read at once; then the sides and the events from the kept lines.
  // Both throw wf::FormatError on a text that cannot be read.
  void Init(const std::string& text);
  void ParserJson();

  // The transport form: the text's UTF-8 bytes LZMA-packed (LZMA-alone, no end marker) in padded Base64, and back.
  static std::string ToTransport(const std::string& text);
  static std::string FromTransport(const std::string& transport);

  std::int32_t id = 0;  // nothing in the client sets it
  std::int32_t checkPointId = 0;
  bool isWin = false;
  std::string mineJson, enemyJson, replayDataJson;
  std::shared_ptr<ReplayOtherPlayer> mine, enemy;

 private:
  EventList* Find(const std::string& key);
  EventMap replayDataDics;
};

}  // namespace game
