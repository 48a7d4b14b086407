// Repeating timers in scaled game time, ticked every frame; the script layer keeps its periodic work here.
#pragma once

#include <memory>
#include <vector>

#include "fight/update_tick.h"
#include "platform/base/delegate.h"
#include "platform/base/object.h"

namespace game {

class TimeUpdateVo : public wf::Object {
 public:
  TimeUpdateVo() = default;
  // `delayMs` in milliseconds.
  TimeUpdateVo(double delayMs, wf::Action callback);

  // Restarts the count with a new period in milliseconds.
  void SetDelay(double delayMs);
  // Adds the frame's scaled time; once the period is reached the count starts again from 0 (the overshoot is
  // dropped) and the action runs.
  void Update();
  void Clear();

  wf::Action action;
  double delay = 0;    // seconds
  double curTime = 0;  // seconds counted
};

class TimeUpdateMgr : public wf::Object, public IZUpdate {
 public:
  static TimeUpdateMgr& Instance();
  // Joins the every-frame list.
  TimeUpdateMgr();
  ~TimeUpdateMgr() override;

  void AddTimeVo(const std::shared_ptr<TimeUpdateVo>& vo);
  void RemoveVo(const std::shared_ptr<TimeUpdateVo>& vo);
  void ZUpdate() override;
  // Leaves the every-frame list for good and drops every timer.
  void Clear();

  std::vector<std::shared_ptr<TimeUpdateVo>> timeVoList;

 private:
  std::shared_ptr<UpdateTick<TimeUpdateMgr>> tick_;
};

}  // namespace game
