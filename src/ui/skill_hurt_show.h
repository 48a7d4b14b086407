// The combo skill's damage summary panel of a fight.
#pragma once

#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace game {

class SkillHurtShow : public wf::Object {
 public:
  // Binds the summary to its loaded panel object.
  void OnAwake(wf::SceneObject* panel);
  // Drops the panel and everything the summary holds.
  void OnDestroy();

  wf::Ref<wf::SceneObject> gameObject;
};

}  // namespace game
