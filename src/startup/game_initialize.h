// The entry component of the first scene. When the engine creates it, it prepares logging, preferences and the
// frame rate, builds the start-up tree, hands its root to the every-frame list, activates it and removes itself.
#pragma once

#include <memory>

#include "platform/scene/scene_object.h"
#include "startup/flow_base.h"

namespace game {

class GameInitialize : public wf::Component {
 public:
  static constexpr const char* kFlowKeys[] = {"FLOW_HOTUPDATE_START", "FLOW_FIRSTDOWNLOAD_START", "FLOW_HOTUPDATE_END",
                                              "FLOW_FIRSTDOWNLOAD_END", "FLOW_LOGIN"};
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Awake() override;

  // The start-up tree: the notice, the main line and the interpreter registrations side by side.
  static std::shared_ptr<FlowContainerAnd> BuildTree();
  // The root of the last tree this component built, for the program's progress line and tests.
  static std::weak_ptr<FlowContainerAnd>& lastRoot();
  static void LocationDataCheck();
};

}  // namespace game
