// The start-up flow's steps and the sequential container, as far as the update check builds on them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/update_list.h"

namespace game {

class IFlowBase {
 public:
  virtual ~IFlowBase() = default;
  virtual void Activate() = 0;
  virtual void FlowUpdate(float duringTime) = 0;
  virtual void OnComplete() = 0;
  virtual bool isComplete() const = 0;
  virtual void set_isComplete(bool complete) = 0;
};

class FlowBase : public IFlowBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;
  void OnComplete() override;
  void Destroy();
  bool isActive() const { return _isActive; }
  bool isComplete() const override { return _isComplete; }
  void set_isComplete(bool complete) override { _isComplete = complete; }
  const std::string& name() const { return _name; }
  void set_name(std::string name) { _name = std::move(name); }

  float _activeTime = 0;
  bool _isActive = false;
  bool _isComplete = false;
  bool _isOnComplete = false;
  bool _isDestroy = false;
  std::string _name;
  float passSATime = 0;
};

// Runs its children one after the other; as a root it is an every-frame item and leaves the list when done.
class FlowContainerLine : public FlowBase, public IZUpdate {
 public:
  void AddFlow(std::shared_ptr<IFlowBase> flow) { childs.push_back(std::move(flow)); }
  int NumChildren() const { return static_cast<int>(childs.size()); }
  void Activate() override;
  void FlowUpdate(float duringTime) override;
  void OnComplete() override;
  void ZUpdate() override;

  std::vector<std::shared_ptr<IFlowBase>> childs;
  int currIndex = 0;
  std::weak_ptr<IZUpdate> self;  // the list entry a root removes
};

}  // namespace game
