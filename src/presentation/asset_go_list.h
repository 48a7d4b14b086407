// A component that lists object templates by index; the HUD's number and counter fonts come from such lists.
#pragma once

#include <vector>

#include "platform/scene/scene_object.h"

namespace wf {
class TypeInfo;
class UIFont;
}  // namespace wf

namespace game {

class AssetGOList : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::vector<wf::Ref<wf::SceneObject>> goList;

  // The entry at an index, null outside the list.
  wf::SceneObject* At(int index) const;
  // The bitmap font an entry carries (on its label), or null.
  static wf::UIFont* FontOf(const wf::SceneObject* entry);
  // The list on a loaded asset: on a scene object itself, or on a hidden copy of a template that outlives scenes.
  static AssetGOList* OfAsset(wf::Object* asset);
};

}  // namespace game
