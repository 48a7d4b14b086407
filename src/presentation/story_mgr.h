// The demo story: a scripted run of steps inside the fight of a demo checkpoint (big type 11), read from the
// "demoStory" rows. Most steps act and go straight on; guides, camera glides, waits and plots wait for their
// event. The story holds the scene-tap lock from its start to its end and tells the script layer both. One for the
// whole run, made by the service locator.
//   story_mgr.cpp     loading, the step loop, the end, skipping and leaving the scene
//   story_steps.cpp   parsing a row and what each kind of step does
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace game {

class ZEvent;
class CombatEntity;
class demoStoryCfg;

class StoryMgr : public wf::Object {
 public:
  static constexpr const char* WAIT_COMPLETE = "Story_WAIT_COMPLETE";
  static constexpr const char* GUIDE_COMPLETE = "Story_GUIDE_COMPLETE";
  static constexpr const char* START_ANI_COMPLETE = "Story_START_ANI_COMPLETE";

  enum class FunType : std::int32_t {
    guide = 1,
    moveCamera = 2,
    playAction = 3,
    wait = 4,
    userSkill = 5,
    playPlot = 6,
    scale = 7,
    addMonster = 8,
    timeScale = 9,
    addBuff = 10,
    addRage = 11,
    trigger = 12,
    reduceHP = 13,
    changeCamTar = 14,
    pause = 15,
    addSkill = 16,
    LockView = 17,
    UnLockView = 18,
    rotate = 19,
    screenShake = 20,
    addTeamSkillRage = 21,
    setPos = 22,
  };

  // One parsed step; a step fills only the fields of its kind.
  struct StoryVO {
    StoryVO() = default;
    explicit StoryVO(const demoStoryCfg& row);
    std::int32_t id = 0;
    FunType funType = static_cast<FunType>(0);
    std::int32_t guideID = 0;
    bool isHero = false;
    std::int32_t tempID = 0;
    std::int32_t skillID = 0;
    std::string actionName;
    float actionTime = 0;
    float rotY = 0, rotX = 0, dis = 0, fov = 0;
    std::string objName;
    bool isMove = false;
    float moveTime = 0, scaleTime = 0, formScale = 0, toScale = 0, ssFps = 0, ssTime = 0, hpValue = 0, timeScale = 0;
    std::int32_t npcID = 0, initBuffID = 0, buffID = 0, effID = 0, rage = 0;
    float waitTime = 0;
    std::int32_t plotID = 0;
    bool isPauseFB = false;
    wf::Vector3 pos{0, 0, 0};
    std::string broken;  // why the row's texts did not read; such a step fails when it is reached
  };
  using StoryPtr = std::shared_ptr<StoryVO>;

  static bool IsKnownKind(std::int32_t kind) { return kind >= 1 && kind <= 22; }

  StoryMgr();
  ~StoryMgr() override;
  StoryMgr(const StoryMgr&) = delete;
  StoryMgr& operator=(const StoryMgr&) = delete;

  // Runs the next step; the end when none is left.
  void OnComplete();

  StoryPtr curStory;                 // the step run last; kept after the story ends
  std::vector<StoryPtr> storyQueue;  // the steps still to run, by ascending id
  bool hasStory = false;             // a story has been loaded in this run
  bool isRunning = false;            // from its start to its end

  // Events heard for the whole run.
  void OnSceneLoadOK(ZEvent& e);
  void OnJumpStory(ZEvent& e);
  void OnSceneStartLoad(ZEvent& e);
  // Events heard while a story runs.
  void OnStartAniComplete(ZEvent& e);
  void OnGuideComplete(ZEvent& e);
  void OnPlotEnd(ZEvent& e);
  void OnCameraMoveComplete(ZEvent& e);
  void OnWaitComplete(ZEvent& e);

 private:
  enum class Next { AtOnce, Waits, Stop };
  bool BuildQueue();
  void Start();
  void End();
  void ListenRun(bool on);
  void ResumeOn(FunType kind);
  Next RunStep(StoryVO& step);
  Next RunUnitStep(StoryVO& step, CombatEntity& unit);
  CombatEntity& UnitOf(const StoryVO& step);
  void AddMonster(const StoryVO& step, CombatEntity& summoner);
  void ReleaseFreezes();

  std::uint32_t waitCall_ = 0;  // the pending wait's delayed call
  bool plotFrozen_ = false;     // a plot step froze the units
  bool idleFrozen_ = false;     // a pause step froze them in their idle pose
  bool timeScaleSet_ = false;   // a step set the time scale straight
};

}  // namespace game
