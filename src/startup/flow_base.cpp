/*
 * Gives a step its life cycle and drives a line of steps one at a time. Activate resets the flags
 * and notes the start time, FlowUpdate is polled until the step reads complete, and OnComplete
 * then logs the elapsed time once. The line polls its current child and, when that is complete,
 * notifies it and activates the next.
 */
#include "startup/flow_base.h"

#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/clock.h"

namespace game {

namespace {
float Now() { return wf::Clock::Instance().realtimeSinceStartup(); }
}  // namespace

void FlowBase::Activate() {
  _isActive = true;
  _isComplete = false;
  _isOnComplete = false;
  _activeTime = Now();
  EDebug::Debug(EString::EFormat("flow {0} start", _name));
}

// The argument is the time since start-up, not a frame delta: activated at 4.0 and updated at 6.5,
// a step has passed 2.5.
void FlowBase::FlowUpdate(float duringTime) { passSATime = duringTime - _activeTime; }

void FlowBase::OnComplete() {
  if (_isOnComplete) return;
  _isOnComplete = true;
  // A step that completes inside Activate may never have been updated, so the clock stands in.
  float elapsed = passSATime > 0 ? passSATime : Now() - _activeTime;
  EDebug::Debug(EString::EFormat("flow {0} complete passSATime {1}", _name, elapsed));
}

void FlowBase::Destroy() {
  _isComplete = true;
  _isDestroy = true;
}

void FlowContainerLine::Activate() {
  FlowBase::Activate();
  currIndex = 0;
  if (childs.empty())
    _isComplete = true;
  else
    childs[0]->Activate();
}

void FlowContainerLine::FlowUpdate(float duringTime) {
  // Past the last child, or with no children, currIndex is no valid position, so this return must
  // precede the lookup.
  if (_isComplete) return OnComplete();
  passSATime = duringTime - _activeTime;
  auto child = childs[static_cast<std::size_t>(currIndex)];
  if (child->isComplete()) {
    child->OnComplete();
    if (++currIndex == NumChildren()) {
      _isComplete = true;
      OnComplete();
      return;
    }
    // The new child is first examined on the next update, so even children that complete in
    // Activate take one update each.
    childs[static_cast<std::size_t>(currIndex)]->Activate();
  } else {
    child->FlowUpdate(duringTime);
  }
  if (_isComplete) OnComplete();
}

void FlowContainerLine::OnComplete() {
  FlowBase::OnComplete();
  // A nested line has no list entry of its own: with self unset, the lock yields null and nothing
  // is removed.
  if (auto entry = self.lock()) AllUpdate::RemoveUpdate(entry);
}

void FlowContainerLine::ZUpdate() { FlowUpdate(Now()); }

}  // namespace game
