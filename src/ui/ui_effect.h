// Keeps particles and meshes inside a UI panel drawing in that panel's order: after each frame's updates every
// material below the widget takes the render queue of the widget's draw call.
#pragma once

#include <vector>

#include "platform/scene/scene_object.h"

namespace wf {
class Material;
class UIWidget;
class TypeInfo;
}  // namespace wf

namespace game {

class UIEffect : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  wf::Ref<wf::UIWidget> uiWid;
  std::vector<wf::Ref<wf::Material>> matList;

  void Awake() override;
  // Collects the materials again (an effect was added below).
  void Init();
  void LateUpdate() override;

 private:
  void Collect();
  void ApplyQueue();
};

}  // namespace game
