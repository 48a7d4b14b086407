/*
 * Turns one configuration row into a typed step. The constructor switches on the row's kind and
 * reads its text columns into the fields that kind uses; path, orbit and effect rows go through
 * parse methods of their own. Lists are split at ":", the pairs inside them at "_" and vectors at
 * ",". The small helpers throw on missing parts, and the constructor turns each such failure into
 * one error naming the row and its kind, so no half-read step comes out. The last function
 * computes the row id at which a shot's chain begins.
 */
#include "presentation/camera_shot_vo.h"

#include <exception>

#include "core/edebug.h"
#include "core/estring.h"
#include "data/story_cfg.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace game {
namespace {

using VO = CameraShotMgr::CameraShotVO;

// A list's elements; an empty text is an empty list.
std::vector<std::string> Elements(std::string_view text) {
  // Returning early keeps the number parsers from being handed an empty element for an empty
  // column.
  if (text.empty()) return {};
  return wf::SplitKeepEmpty(text, ":");
}

// "12_1" gives "12" or "1". A plain "12" is accepted when the first part is wanted and throws when
// the second is; parts after the second are ignored.
std::string PairPart(std::string_view element, bool first) {
  auto parts = wf::SplitKeepEmpty(element, "_");
  if (!first && parts.size() < 2) throw wf::Error("\"" + std::string(element) + "\" is no pair");
  return parts[first ? 0 : 1];
}

// Needs at least three components and ignores further ones: "1,2,3,4" gives (1, 2, 3).
wf::Vector3 Vector(std::string_view element) {
  auto parts = wf::SplitKeepEmpty(element, ",");
  if (parts.size() < 3) throw wf::Error("\"" + std::string(element) + "\" is no vector");
  return {wf::ParseFloat(parts[0]), wf::ParseFloat(parts[1]), wf::ParseFloat(parts[2])};
}

// The whole list is parsed although only its first vector is used, so a malformed later element
// fails as well.
wf::Vector3 FirstVector(std::string_view text) {
  auto vectors = VO::SpliteToVector3(text);
  if (vectors.empty()) throw wf::Error("no vector given");
  return vectors.front();
}

// The first pair of a list, split.
std::pair<std::string, std::string> FirstPair(std::string_view text) {
  // "8_0:9_1" gives "8" and "0"; later pairs are not looked at. Both halves must be present.
  auto elements = Elements(text);
  if (elements.empty()) throw wf::Error("no pair given");
  return {PairPart(elements.front(), true), PairPart(elements.front(), false)};
}

// No list stands for every unit. "-1" gives that, and so does an empty text through SpliteToInt;
// "3:4" gives exactly those two ids.
std::optional<std::vector<std::int32_t>> UnitList(const std::string& text) {
  if (text == "-1") return std::nullopt;
  return VO::SpliteToInt(text);
}

}  // namespace

std::vector<wf::Vector3> VO::SpliteToVector3(std::string_view text) {
  std::vector<wf::Vector3> out;
  for (const auto& element : Elements(text)) out.push_back(Vector(element));
  return out;
}

std::vector<float> VO::SpliteToFloat(std::string_view text) {
  std::vector<float> out;
  // Only the number before a comma counts: "5,0,0:7" gives 5 and 7.
  for (const auto& element : Elements(text)) out.push_back(wf::ParseFloat(wf::SplitKeepEmpty(element, ",")[0]));
  return out;
}

// Despite its name, the flag just picks the half of each pair: true the first, false the second.
std::vector<float> VO::SpliteToFloat(std::string_view text, bool isFocus) {
  std::vector<float> out;
  for (const auto& element : Elements(text)) out.push_back(wf::ParseFloat(PairPart(element, isFocus)));
  return out;
}

std::vector<std::int32_t> VO::SpliteToInt(std::string_view text, bool isFocus) {
  std::vector<std::int32_t> out;
  for (const auto& element : Elements(text)) out.push_back(wf::ParseInt(PairPart(element, isFocus)));
  return out;
}

// Unlike the other list readers, this one returns no list for an empty text instead of an empty
// list, a difference UnitList relies on.
std::optional<std::vector<std::int32_t>> VO::SpliteToInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<std::int32_t> out;
  for (const auto& element : Elements(text)) out.push_back(wf::ParseInt(element));
  return out;
}

// With isFirst false the text is only counted: the result has one zero per element. For "2_1:3_0",
// true gives 2 and 3, false gives 0 and 0.
std::vector<float> VO::SpliteToFloatSP(std::string_view text, bool isFirst) {
  std::vector<float> out;
  for (const auto& element : Elements(text)) out.push_back(isFirst ? wf::ParseFloat(PairPart(element, true)) : 0.0f);
  return out;
}

// The mirror image of SpliteToFloatSP: here false reads the second halves, 1 and 0 for "2_1:3_0",
// and true gives zeros.
std::vector<std::int32_t> VO::SpliteToIntSP(std::string_view text, bool isFirst) {
  std::vector<std::int32_t> out;
  for (const auto& element : Elements(text)) out.push_back(isFirst ? 0 : wf::ParseInt(PairPart(element, false)));
  return out;
}

std::vector<std::string> VO::SpliteToString(std::string_view text, bool isFirst) {
  std::vector<std::string> out;
  for (const auto& element : Elements(text)) out.push_back(PairPart(element, isFirst));
  return out;
}

// A comma is enough to tell a position such as "1,0,2" from a pair such as "12_head".
bool VO::isV3(std::string_view text) { return text.find(',') != std::string_view::npos; }

// The kind is cast without a range check; the default branch below deals with unknown numbers.
VO::CameraShotVO(const cameraShotCfg& cfg)
    : id(cfg.id),
      funType(static_cast<FunType>(cfg.funType)),
      isNextWith(cfg.isNextWith),
      preId(cfg.preId),
      remark(cfg.remark) {
  try {
    switch (funType) {
      case FunType::cameraShot: ParseCameraPath(cfg); break;
      case FunType::playPlot: storyId = wf::ParseInt(cfg.param1); break;
      case FunType::SetGameSpeed:
        // The speed must be read before the hold, which uses it: speed 0.5 and hold 2 store a
        // waitTime of 1.
        gameSpeed = wf::ParseFloat(cfg.param1);
        fromNormalTime = wf::ParseFloat(cfg.param2);
        // The hold is multiplied by the target speed: it is counted in scaled time.
        waitTime = wf::ParseFloat(cfg.param3) * gameSpeed;
        toNormalTime = wf::ParseFloat(cfg.param4);
        break;
      case FunType::PlayAction:
        heroOrNpcId = wf::ParseInt(cfg.param1);
        isHero = wf::ParseInt(cfg.param2);
        actionName = cfg.param3;
        actionTime = wf::ParseFloat(cfg.param4);
        isLoop = wf::ParseInt(cfg.param5);
        break;
      case FunType::PlaySkill:
        heroOrNpcId = wf::ParseInt(cfg.param1);
        isHero = wf::ParseInt(cfg.param2);
        skillId = wf::ParseInt(cfg.param3);
        hostId = wf::ParseInt(cfg.param4);
        effectId = wf::ParseInt(cfg.param5);
        break;
      case FunType::HeroMove:
        heroOrNpcId = wf::ParseInt(cfg.param1);
        isHero = wf::ParseInt(cfg.param2);
        targetPoint = FirstVector(cfg.param3);
        break;
      case FunType::wait: waitTime = wf::ParseFloat(cfg.param1); break;
      case FunType::AddNpc:
        npcType = wf::ParseInt(cfg.param1);
        npcRoundIndex = wf::ParseInt(cfg.param2);
        npcId = wf::ParseInt(cfg.param3);
        break;
      case FunType::isLockNpc: isLockNpc = wf::ParseInt(cfg.param1); break;
      case FunType::isCloseFightCtrlUpdate: isCloseFightCtrlUpdate = wf::ParseInt(cfg.param1); break;
      case FunType::isStopCameraShot: isStopCameraShot = wf::ParseInt(cfg.param1); break;
      case FunType::clearAniShow:
        clearAniShow = wf::ParseInt(cfg.param1);
        // The list is parsed even when the flag is not 1, so it must be well formed in either
        // case.
        clearAniShow_I = UnitList(cfg.param2);
        break;
      case FunType::isStartCircle: ParseCircle(cfg); break;
      case FunType::effect:
      case FunType::shootEffect: ParseEffects(cfg); break;
      case FunType::bright:
        brightId = wf::ParseInt(cfg.param1);
        waitTime = wf::ParseFloat(cfg.param2);
        break;
      case FunType::isTruth:
        isTruth = wf::ParseInt(cfg.param1);
        specialInTruth = UnitList(cfg.param2);
        break;
      case FunType::line:
        heroOrNpcId = wf::ParseInt(cfg.param1);
        isHero = wf::ParseInt(cfg.param2);
        targetPoint = FirstVector(cfg.param3);
        dis = wf::ParseFloat(cfg.param4);
        time = wf::ParseFloat(cfg.param5);
        isDamp = wf::ParseInt(cfg.param6);
        break;
      case FunType::infoTxt: type = wf::ParseInt(cfg.param1); break;
      // Logged, not thrown, so a row of an unknown kind still becomes a step with its common
      // fields set.
      default: EDebug::Log(EString::EFormat("该剧情功能点没有实现 funType:{0}", cfg.funType)); break;
    }
  } catch (const std::exception& e) {
    // Numbers that do not parse and missing parts alike.
    throw wf::Error("camera-shot step " + std::to_string(cfg.id) + " (kind " + std::to_string(cfg.funType) +
                    "): " + e.what());
  }
}

// Three columns are read twice, once per half of their pairs: param4 "3_1:0_0" gives focusIds 3
// and 0 and isHeros 1 and 0. Each element of param3, param4 and param7 therefore needs its "_";
// the other columns do not.
void VO::ParseCameraPath(const cameraShotCfg& cfg) {
  paths = SpliteToVector3(cfg.param1);
  rotations = SpliteToVector3(cfg.param2);
  speeds = SpliteToFloatSP(cfg.param3, true);
  isConstant = SpliteToIntSP(cfg.param3, false);
  focusIds = SpliteToInt(cfg.param4, true);
  smooths = SpliteToFloat(cfg.param5);
  views = SpliteToFloat(cfg.param6);
  rotSpeed = SpliteToFloatSP(cfg.param7, true);
  isClockWise = SpliteToIntSP(cfg.param7, false);
  orthograhics = SpliteToFloat(cfg.param8);
  isHeros = SpliteToInt(cfg.param4, false);
}

void VO::ParseCircle(const cameraShotCfg& cfg) {
  isCircle = wf::ParseInt(cfg.param1);
  // A position is accepted in each mode and leaves the target id and the bone name unset.
  if (isV3(cfg.param2)) {
    circle_TargetPos = FirstVector(cfg.param2);
  } else if (isCircle == -2) {
    // An effect id; the second part is not read.
    circle_TargetId = wf::ParseInt(PairPart(Elements(cfg.param2).at(0), true));
  } else {
    // A unit target needs its bone part: "12_head" gives id 12 and bone "head", while "12" alone
    // throws.
    auto [target, bone] = FirstPair(cfg.param2);
    circle_TargetId = wf::ParseInt(target);
    boneName = bone;
  }
  // Read in each mode, so even a row that ends an orbit with mode 0 needs readable numbers here.
  circle_Speed = wf::ParseFloat(cfg.param3);
  circle_Distance = wf::ParseFloat(cfg.param4);
  circle_High = wf::ParseFloat(cfg.param5);
  circle_Angle = wf::ParseFloat(cfg.param6);
  isHero = wf::ParseInt(cfg.param7);
  isRight = wf::ParseInt(cfg.param8);
}

// Both kinds begin with the effect id, but from the second column on their layouts differ, hence
// the early return.
void VO::ParseEffects(const cameraShotCfg& cfg) {
  effectId = wf::ParseInt(cfg.param1);
  if (funType == FunType::effect) {
    effectPos = FirstVector(cfg.param2);
    heroOrNpcId = wf::ParseInt(cfg.param3);
    isHero = wf::ParseInt(cfg.param4);
    lifeTime = wf::ParseFloat(cfg.param5);
    hostId = wf::ParseInt(cfg.param6);
    isShowInBack = wf::ParseInt(cfg.param7);
    playSpeed = wf::ParseFloat(cfg.param8);
    return;
  }
  heroOrNpcId = wf::ParseInt(cfg.param2);
  isHero = wf::ParseInt(cfg.param3);
  hostId = wf::ParseInt(cfg.param4);
  // "1.5_3" means play speed 1.5 and lifetime 3; the plain effect has a column for each.
  auto [speed, life] = FirstPair(cfg.param5);
  playSpeed = wf::ParseFloat(speed);
  lifeTime = wf::ParseFloat(life);
  isatk = wf::ParseInt(cfg.param6);
  effectPos = FirstVector(cfg.param7);
  // "2_1001" gives tag 2 and skill 1001.
  auto [unitTag, skill] = FirstPair(cfg.param8);
  tag = wf::ParseInt(unitTag);
  skillId = wf::ParseInt(skill);
}

// Checkpoint 12, shot 3 gives 1200000 + 3000 + 1 = 1203001. Each shot has room for 1000 row ids
// and each checkpoint for shots 0 to 99; shot 100 would get the same id as shot 0 of the next
// checkpoint.
std::int32_t CameraShotMgr::GetCameraShotId(std::int32_t mapId, std::int32_t cameraShotId) {
  // Unsigned so that an id beyond the range wraps instead of being undefined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(mapId) * 100000u +
                                   static_cast<std::uint32_t>(cameraShotId) * 1000u + 1u);
}

}  // namespace game
