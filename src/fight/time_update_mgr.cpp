/*
 * Counts every listed timer up by the frame's scaled time and runs its action once its period is
 * reached. The manager joins the every-frame list through a forwarder, and its destructor clears
 * the forwarder's owner so that a later tick does nothing.
 */
#include "fight/time_update_mgr.h"

#include <algorithm>

#include "platform/base/application.h"
#include "platform/base/clock.h"

namespace game {

TimeUpdateVo::TimeUpdateVo(double delayMs, wf::Action callback) : action(std::move(callback)), delay(delayMs / 1000) {}

void TimeUpdateVo::SetDelay(double delayMs) {
  delay = delayMs / 1000;
  curTime = 0;
}

void TimeUpdateVo::Update() {
  curTime += wf::Clock::Instance().deltaTime();
  // With a period of 0.5 s and frames of 0.2 s the action runs on the third frame, at 0.6, and
  // counting resumes from 0, not 0.1. A delay of 0 fires on every frame.
  if (curTime < delay) return;
  curTime = 0;
  if (action) action();
}

void TimeUpdateVo::Clear() {
  delay = 0;
  curTime = 0;
  action = nullptr;
}

TimeUpdateMgr& TimeUpdateMgr::Instance() { return wf::Lazy<TimeUpdateMgr>(); }

TimeUpdateMgr::TimeUpdateMgr() : tick_(std::make_shared<UpdateTick<TimeUpdateMgr>>(this)) {
  AllUpdate::AddUpdate(tick_);
}

TimeUpdateMgr::~TimeUpdateMgr() { tick_->owner = nullptr; }

void TimeUpdateMgr::AddTimeVo(const std::shared_ptr<TimeUpdateVo>& vo) { timeVoList.push_back(vo); }

void TimeUpdateMgr::RemoveVo(const std::shared_ptr<TimeUpdateVo>& vo) {
  auto it = std::find(timeVoList.begin(), timeVoList.end(), vo);
  if (it != timeVoList.end()) timeVoList.erase(it);
}

void TimeUpdateMgr::ZUpdate() {
  // By index over the live count: a timer's action may add or remove timers.
  for (std::size_t i = 0; i < timeVoList.size(); ++i) {
    std::shared_ptr<TimeUpdateVo> vo = timeVoList[i];  // kept while it runs, even if removed meanwhile
    if (vo) vo->Update();
  }
}

void TimeUpdateMgr::Clear() {
  AllUpdate::RemoveUpdate(tick_);
  timeVoList.clear();
}

}  // namespace game
