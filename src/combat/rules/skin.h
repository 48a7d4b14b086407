// A monster's skin: its object template carries several textures, and the monster's skin id picks one for its
// skinned renderer. The component does its work once, at the monster's creation, and then removes itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/scene_object.h"

namespace wf {
class SkinnedMeshRenderer;
class Texture;
class TypeInfo;
}  // namespace wf

namespace game {

class Skin : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  std::vector<wf::Ref<wf::Texture>> skins;  // set on the object template
  wf::Ref<wf::SkinnedMeshRenderer> mrenderer;

  void Awake() override { set_enabled(false); }
  // Skin ids count from 1. The texture goes onto the renderer's own copy of its material: on the shared one every
  // monster drawn with it would wear the skin set last.
  void InitSkin(std::int32_t skinID, wf::SkinnedMeshRenderer* renderer);
};

}  // namespace game
