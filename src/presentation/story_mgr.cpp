#include "presentation/story_mgr.h"

#include <algorithm>

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/event_bus_exists.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/story_cfg.h"
#include "platform/base/clock.h"
#include "presentation/story_stage.h"

namespace game {
namespace {

constexpr const char* kLock = "LS_STORY";
constexpr const char* kSceneLoadOK = "SCENE_LOAD_OK";
constexpr const char* kSceneStartLoad = "SCENE_START_LOAD";
constexpr const char* kJumpStory = "JUMP_STORY";
constexpr const char* kPlotEnd = "PLOT_END";
constexpr const char* kCameraMoveComplete = "Camera_MOVE_COMPLETE";
constexpr std::int32_t kDemoBigType = 11;

template <auto Method>
EventFunc<ZEvent> On(StoryMgr* self) {
  return EventFunc<ZEvent>::Bind<Method>(self);
}

// What a running story hears, in the order it starts listening.
struct RunEvent {
  const char* name;
  EventFunc<ZEvent> (*make)(StoryMgr*);
};
constexpr RunEvent kRunEvents[] = {
    {StoryMgr::WAIT_COMPLETE, &On<&StoryMgr::OnWaitComplete>},
    {StoryMgr::GUIDE_COMPLETE, &On<&StoryMgr::OnGuideComplete>},
    {kPlotEnd, &On<&StoryMgr::OnPlotEnd>},
    {kCameraMoveComplete, &On<&StoryMgr::OnCameraMoveComplete>},
    {StoryMgr::START_ANI_COMPLETE, &On<&StoryMgr::OnStartAniComplete>},
    {kSceneStartLoad, &On<&StoryMgr::OnSceneStartLoad>},
};

}  // namespace

StoryMgr::StoryMgr() {
  ZEventCenter::AddEventListener(kSceneLoadOK, On<&StoryMgr::OnSceneLoadOK>(this));
  ZEventCenter::AddEventListener(kJumpStory, On<&StoryMgr::OnJumpStory>(this));
}

// The locator that owns the story can outlive the event bus when the whole game is torn down.
StoryMgr::~StoryMgr() {
  if (!EventBusExists()) return;
  ZEventCenter::RemoveEventListener(kSceneLoadOK, On<&StoryMgr::OnSceneLoadOK>(this));
  ZEventCenter::RemoveEventListener(kJumpStory, On<&StoryMgr::OnJumpStory>(this));
  ListenRun(false);
}

// ---- Loading and starting. ----

void StoryMgr::OnSceneLoadOK(ZEvent&) {
  StoryStage& stage = CinemaStage();
  if (stage.CurSceneName() == "init") return;
  checkpointCfg* checkpoint = stage.LoadedCheckpoint();
  if (!checkpoint || checkpoint->bigType != kDemoBigType) return;
  if (!BuildQueue()) return;
  Start();
}

bool StoryMgr::BuildQueue() {
  auto& rows = CSDatacfgManager::Instance().GetdemoStoryCfgDic();
  if (rows.empty()) return false;
  std::vector<StoryPtr> queue;
  queue.reserve(rows.size());
  for (const auto& [id, row] : rows) {
    if (!row) continue;
    queue.push_back(std::make_shared<StoryVO>(*row));
    if (!queue.back()->broken.empty())
      EDebug::LogError("demo story row " + std::to_string(id) + " does not read: " + queue.back()->broken);
  }
  std::sort(queue.begin(), queue.end(), [](const StoryPtr& a, const StoryPtr& b) { return a->id < b->id; });
  storyQueue = std::move(queue);
  hasStory = true;
  return true;
}

void StoryMgr::Start() {
  isRunning = true;
  ListenRun(true);
  StoryStage& stage = CinemaStage();
  stage.Lock3DTouchEvent(kLock);
  stage.CallScript("OpenStartAni", {wf::Value(std::int32_t{1})});
}

void StoryMgr::ListenRun(bool on) {
  for (const RunEvent& e : kRunEvents) {
    if (on)
      ZEventCenter::AddEventListener(e.name, e.make(this));
    else
      ZEventCenter::RemoveEventListener(e.name, e.make(this));
  }
}

// ---- The step loop. ----

void StoryMgr::OnComplete() {
  // Steps that go on at once run in this loop rather than by recursion, so a long run of them stays flat.
  while (true) {
    if (storyQueue.empty()) return End();
    StoryPtr step = storyQueue.front();
    storyQueue.erase(storyQueue.begin());
    curStory = step;
    EDebug::Log(EString::EFormat("开始执行剧情 id ：{0} {1}", step->id, wf::Clock::Instance().frameCount()), false);
    Next next = Next::Stop;
    try {
      next = RunStep(*step);
    } catch (const std::exception& error) {
      EDebug::LogError(EString::EFormat("剧情异常抛出 id ：{0}  ,exception: {1}", step->id, error.what()), false);
      return End();
    }
    if (next != Next::AtOnce) return;
    if (curStory != step) return;  // the step itself moved the story on (a nested skip or end)
  }
}

void StoryMgr::ResumeOn(FunType kind) {
  if (curStory && curStory->funType == kind) OnComplete();
}

void StoryMgr::OnStartAniComplete(ZEvent&) {
  ZEventCenter::RemoveEventListener(START_ANI_COMPLETE, On<&StoryMgr::OnStartAniComplete>(this));
  OnComplete();
}

void StoryMgr::OnGuideComplete(ZEvent&) { ResumeOn(FunType::guide); }

void StoryMgr::OnCameraMoveComplete(ZEvent&) { ResumeOn(FunType::moveCamera); }

void StoryMgr::OnWaitComplete(ZEvent&) { ResumeOn(FunType::wait); }

void StoryMgr::OnPlotEnd(ZEvent&) {
  if (!curStory || curStory->funType != FunType::playPlot) return;
  if (curStory->isPauseFB) {
    plotFrozen_ = false;
    CinemaStage().UnLockNpcBehaviour();
  }
  OnComplete();
}

// ---- Ending, skipping and leaving. ----

void StoryMgr::End() {
  ListenRun(false);
  isRunning = false;
  StoryStage& stage = CinemaStage();
  stage.UnLock3DTouchEvent(kLock);
  stage.CallScript("OpenStartAni", {wf::Value(std::int32_t{2})});
}

void StoryMgr::OnJumpStory(ZEvent&) {
  if (!hasStory) return;  // no story yet in this run: nothing to skip
  // A skipped plot never sends its end, so the units it froze are let go here.
  if (plotFrozen_) {
    plotFrozen_ = false;
    CinemaStage().UnLockNpcBehaviour();
  }
  if (storyQueue.size() > 1) storyQueue.erase(storyQueue.begin(), storyQueue.end() - 1);
  OnComplete();
}

void StoryMgr::ReleaseFreezes() {
  StoryStage& stage = CinemaStage();
  if (plotFrozen_) stage.UnLockNpcBehaviour();
  if (idleFrozen_) stage.UnLockNpcBehaviourIdle();
  plotFrozen_ = idleFrozen_ = false;
}

// The scene that goes ends the story: whatever it holds is given back before the next scene starts.
void StoryMgr::OnSceneStartLoad(ZEvent&) {
  if (!isRunning) return;
  storyQueue.clear();
  BehaviourUtil::StopRoutine(waitCall_);
  waitCall_ = 0;
  ReleaseFreezes();
  if (timeScaleSet_) CinemaStage().RestoreKeyedTimeScale();
  timeScaleSet_ = false;
  End();
}

}  // namespace game
