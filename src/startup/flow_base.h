// The start-up flow engine: steps that are activated once, ticked until they say they are complete and then told so,
// and the two containers that run their children side by side or one after the other. All flow timing is real time
// since start-up, never game time. The engine knows nothing of what a step does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/update_list.h"

namespace game {

class IFlowUpdate {
 public:
  virtual ~IFlowUpdate() = default;
  // One tick; `duringTime` is the real time since start-up at this tick.
  virtual void FlowUpdate(float duringTime) = 0;
};

class IFlowBase : public virtual IFlowUpdate {
 public:
  virtual void Activate() = 0;
  virtual void Destroy() = 0;
  virtual void OnComplete() = 0;
  virtual void Reset() = 0;
  virtual int id() const = 0;
  virtual void set_id(int value) = 0;
  virtual bool isActive() const = 0;
  virtual void set_isActive(bool value) = 0;
  virtual bool isComplete() const = 0;
  virtual void set_isComplete(bool value) = 0;
  virtual bool isDestroy() const = 0;
  virtual void set_isDestroy(bool value) = 0;
  virtual const std::string& name() const = 0;
  virtual void set_name(std::string value) = 0;
};

using FlowPtr = std::shared_ptr<IFlowBase>;

class IContainer : public virtual IFlowUpdate {
 public:
  virtual void AddFlow(FlowPtr flow) = 0;
  // The leaf steps below, depth first; containers themselves are left out.
  virtual std::vector<FlowPtr> GetChilds() const = 0;
  virtual void RemoveFlow(const FlowPtr& flow) = 0;
  virtual int NumChildren() const = 0;
};

class FlowBase : public IFlowBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;
  // Logged once per activation however often a container calls it.
  void OnComplete() override;
  void Destroy() override;
  void Reset() override {}
  int id() const override { return 0; }
  void set_id(int) override {}
  bool isActive() const override { return _isActive; }
  void set_isActive(bool value) override { _isActive = value; }
  bool isComplete() const override { return _isComplete; }
  void set_isComplete(bool value) override { _isComplete = value; }
  bool isDestroy() const override { return _isDestroy; }
  void set_isDestroy(bool value) override { _isDestroy = value; }
  const std::string& name() const override { return _name; }
  void set_name(std::string value) override { _name = std::move(value); }

  float _activeTime = 0;
  bool _isActive = false;
  bool _isComplete = false;
  bool _isOnComplete = false;
  bool _isDestroy = false;
  std::string _name;
  float passSATime = 0;

 protected:
  static float Now();
};

// A container is an every-frame item only as a root; its completion takes it off the list.
class FlowContainerBase : public FlowBase,
                          public IContainer,
                          public IZUpdate,
                          public std::enable_shared_from_this<FlowContainerBase> {
 public:
  void FlowUpdate(float duringTime) override;
  void OnComplete() override;
  void AddFlow(FlowPtr flow) override { childs.push_back(std::move(flow)); }
  std::vector<FlowPtr> GetChilds() const override;
  void RemoveFlow(const FlowPtr& flow) override;
  int NumChildren() const override { return static_cast<int>(childs.size()); }
  void ZUpdate() override { FlowUpdate(Now()); }

  std::vector<FlowPtr> childs;
  // The list entry a root leaves; when unset, the container's own shared owner.
  std::weak_ptr<IZUpdate> self;
};

// Runs every child from its own activation; complete in the first tick in which every child was complete already.
class FlowContainerAnd : public FlowContainerBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;
};

// Runs one child at a time; a child that completes is passed on at the line's next tick.
class FlowContainerLine : public FlowContainerBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;

  int currIndex = 0;
  // Cleared by the scene loader when a scene's assets start to preload; nothing in the flow reads it.
  static bool& isNext();
};

}  // namespace game
