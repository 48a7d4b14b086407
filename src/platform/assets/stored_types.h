// The engine components that stored scenes and templates may carry, described once so that their JSON can name
// them: cameras, the light, colliders, path seekers, shown models, particles, trails and lines, and the path graph's
// scan.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_object.h"

namespace wf {

// Builds the path graph from the colliders on the named layers when it is made; a scene lists it after its
// ground and walls.
class NavGraphScanner : public Component {
 public:
  std::vector<std::string> layers;  // none: every layer
  void Awake() override;
};

// Registers them, and the kinds a template names loaded objects by: "shader", "font", "atlas" and "texture".
void RegisterStoredTypes();

// A bitmap font by its asset name: one loaded before (fonts outlive their bundle, since the labels of a template copy
// made later still name them), else from the open bundles; null when none holds it.
Object* FindFont(std::string_view assetName);
// A sprite atlas by its asset name, kept and found as fonts are.
Object* FindAtlas(std::string_view assetName);
// A picture by its asset name, kept once a template has named it; null when no open bundle holds one.
Object* FindTexture(std::string_view assetName);

}  // namespace wf
