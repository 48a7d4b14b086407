#include "startup/flow_base.h"

#include <algorithm>

#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"

namespace game {

float FlowBase::Now() { return wf::Clock::Instance().realtimeSinceStartup(); }

void FlowBase::Activate() {
  _isActive = true;
  _isComplete = false;
  _isOnComplete = false;
  _activeTime = Now();
  EDebug::Debug(EString::EFormat("flow {0} start", _name));
}

void FlowBase::FlowUpdate(float duringTime) { passSATime = duringTime - _activeTime; }

void FlowBase::OnComplete() {
  if (_isOnComplete) return;
  _isOnComplete = true;
  float elapsed = passSATime > 0 ? passSATime : Now() - _activeTime;
  EDebug::Debug(EString::EFormat("flow {0} complete passSATime {1}", _name, elapsed));
}

void FlowBase::Destroy() {
  _isComplete = true;
  _isDestroy = true;
}

void FlowContainerBase::FlowUpdate(float) {
  if (_isComplete) OnComplete();
}

void FlowContainerBase::OnComplete() {
  FlowBase::OnComplete();
  // Only a root is listed; the list drops it at its next tick, so the tree may finish inside its own tick.
  ZUpdateItem entry = self.lock();
  if (!entry) entry = std::static_pointer_cast<IZUpdate>(weak_from_this().lock());
  if (entry) AllUpdate::RemoveUpdate(entry);
}

std::vector<FlowPtr> FlowContainerBase::GetChilds() const {
  std::vector<FlowPtr> leaves;
  for (const auto& child : childs) {
    if (auto* container = dynamic_cast<const IContainer*>(child.get())) {
      auto below = container->GetChilds();
      leaves.insert(leaves.end(), below.begin(), below.end());
    } else {
      leaves.push_back(child);
    }
  }
  return leaves;
}

void FlowContainerBase::RemoveFlow(const FlowPtr& flow) {
  auto it = std::find(childs.begin(), childs.end(), flow);
  if (it != childs.end()) childs.erase(it);
}

void FlowContainerAnd::Activate() {
  for (const auto& child : childs) child->Activate();
  FlowBase::Activate();
}

void FlowContainerAnd::FlowUpdate(float duringTime) {
  if (_isComplete) return;
  passSATime = duringTime - _activeTime;
  _isComplete = true;
  // Indexed: a child's tick may not grow the list, but a copy would keep a removed child running.
  for (std::size_t i = 0; i < childs.size(); ++i) {
    FlowPtr child = childs[i];
    _isComplete = _isComplete && child->isComplete();
    if (!child->isComplete()) child->FlowUpdate(duringTime);
    if (child->isComplete()) child->OnComplete();
  }
  if (_isComplete) OnComplete();
}

void FlowContainerLine::Activate() {
  FlowBase::Activate();
  if (childs.empty()) {
    _isComplete = true;
    return;
  }
  currIndex = 0;
  childs[0]->Activate();
}

void FlowContainerLine::FlowUpdate(float duringTime) {
  if (_isComplete) {
    OnComplete();
    return;
  }
  passSATime = duringTime - _activeTime;
  FlowPtr child = childs.at(static_cast<std::size_t>(currIndex));
  if (child->isComplete()) {
    child->OnComplete();
    ++currIndex;
    if (currIndex == NumChildren()) {
      _isComplete = true;
      OnComplete();
      return;
    }
    childs.at(static_cast<std::size_t>(currIndex))->Activate();
  } else {
    child->FlowUpdate(duringTime);
  }
  if (_isComplete) OnComplete();
}

bool& FlowContainerLine::isNext() {
  struct Flag {
    bool value = false;
  };
  return wf::Lazy<Flag>().value;
}

}  // namespace game
