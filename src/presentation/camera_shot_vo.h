// One step of a camera shot, parsed from its "cameraShot" row, and the kinds of steps and of the fight events that
// start a shot. A row's eight parameters are texts whose meaning depends on the step kind: lists split at ":",
// vectors at ",", pairs at "_", numbers in the invariant form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/maths.h"
#include "presentation/camera_shot_mgr.h"

namespace game {

class cameraShotCfg;

enum class FunType : std::int32_t {
  cameraShot = 0,
  playPlot = 1,
  SetGameSpeed = 2,
  PlayAction = 3,
  PlaySkill = 4,
  HeroMove = 5,
  wait = 6,
  AddNpc = 7,
  isLockNpc = 8,
  isCloseFightCtrlUpdate = 9,
  isStopCameraShot = 10,
  clearAniShow = 11,
  isStartCircle = 12,
  effect = 13,
  bright = 14,
  shootEffect = 15,
  isTruth = 16,
  line = 17,
  infoTxt = 18,
};

// The kind's name as the log shows it ("cameraShot", "wait" ...); a value outside the kinds gives its number.
std::string FunTypeName(FunType type);

// The fight events a trigger record answers (its eventType).
enum class triggerType : std::int32_t {
  heroDeath = 0,
  monsterDeath = 1,
  seriesMonsterDeath = 2,
  openSence = 3,
  passGame = 4,
};

// A parameter that does not parse as its kind expects throws wf::Error naming the row: the step is a data error,
// which the player logs and completes. Lists hold one entry per ":"-separated element; fields a kind does not fill
// keep their zero, empty or initial value.
struct CameraShotMgr::CameraShotVO {
  explicit CameraShotVO(const cameraShotCfg& cfg);

  std::int32_t id = 0;
  FunType funType = FunType::cameraShot;
  std::int32_t isNextWith = 0;
  std::int32_t preId = 0;
  std::vector<wf::Vector3> paths;
  std::vector<wf::Vector3> rotations;
  std::vector<float> speeds;           // milliseconds
  std::vector<std::int32_t> focusIds;  // -1: no focus
  std::vector<std::int32_t> isHeros;
  std::vector<float> smooths;
  std::vector<float> views;
  std::vector<float> brights;
  std::vector<float> rotSpeed;  // milliseconds
  std::vector<std::int32_t> isClockWise;
  std::vector<std::int32_t> isConstant;
  std::vector<float> orthograhics;  // -1: perspective
  std::int32_t storyId = 0;
  float gameSpeed = 0;
  float fromNormalTime = 0;
  float toNormalTime = 0;
  std::int32_t heroOrNpcId = 0;
  std::int32_t isHero = 0;
  std::string actionName;
  float actionTime = 0;
  std::int32_t isLoop = 0;
  std::int32_t skillId = 0;
  wf::Vector3 targetPoint{0, 0, 0};
  std::int32_t npcType = 0;
  std::int32_t npcRoundIndex = 0;
  std::int32_t npcId = 0;
  std::optional<std::vector<std::int32_t>> clearAniShow_I;  // none: every show unit
  float waitTime = 0;
  std::int32_t isLockNpc = 0;
  std::int32_t isCloseFightCtrlUpdate = 0;
  std::int32_t isStopCameraShot = 0;
  std::int32_t clearAniShow = 0;
  std::int32_t isCircle = 0;
  std::int32_t circle_TargetId = -1;
  wf::Vector3 circle_TargetPos{0, 0, 0};
  float circle_Speed = 0;
  float circle_Distance = 0;
  float circle_High = 0;
  float circle_Angle = 0;
  std::int32_t isRight = 0;
  std::string boneName;
  std::int32_t effectId = 0;
  wf::Vector3 effectPos{0, 0, 0};
  float lifeTime = 0;
  std::int32_t hostId = 0;
  std::int32_t isShowInBack = 0;
  float playSpeed = 0;
  std::int32_t brightId = 0;
  std::int32_t isatk = 0;
  std::int32_t tag = 0;
  std::int32_t isTruth = 0;
  std::optional<std::vector<std::int32_t>> specialInTruth;  // none: every show unit
  std::string remark;
  float dis = 0;
  float time = 0;
  std::int32_t isDamp = 0;
  std::int32_t type = 0;

  // The parameter encodings.
  static std::vector<wf::Vector3> SpliteToVector3(std::string_view text);
  static std::vector<float> SpliteToFloat(std::string_view text);
  static std::vector<float> SpliteToFloat(std::string_view text, bool isFocus);
  static std::vector<std::int32_t> SpliteToInt(std::string_view text, bool isFocus);
  // None for an empty text.
  static std::optional<std::vector<std::int32_t>> SpliteToInt(std::string_view text);
  static std::vector<float> SpliteToFloatSP(std::string_view text, bool isFirst);
  static std::vector<std::int32_t> SpliteToIntSP(std::string_view text, bool isFirst);
  static std::vector<std::string> SpliteToString(std::string_view text, bool isFirst);
  static bool isV3(std::string_view text);

 private:
  void ParseCameraPath(const cameraShotCfg& cfg);
  void ParseCircle(const cameraShotCfg& cfg);
  void ParseEffects(const cameraShotCfg& cfg);
};

}  // namespace game
