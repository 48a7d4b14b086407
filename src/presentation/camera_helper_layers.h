// The named scene layers the battle camera moves objects between and draws; an unnamed layer is left alone.
#pragma once

#include <cstdint>

#include "core/scene_node.h"
#include "platform/scene/scene.h"

namespace game::camera_layers {

inline std::uint32_t Bit(std::string_view name) {
  const int layer = wf::Layers::NameToLayer(name);
  return layer < 0 ? 0u : 1u << layer;
}

inline void PutTree(wf::SceneObject* object, std::string_view name) {
  const int layer = wf::Layers::NameToLayer(name);
  if (object && layer >= 0) TransformExtension::SetLayerOfTree(*object, layer);
}

}  // namespace game::camera_layers
