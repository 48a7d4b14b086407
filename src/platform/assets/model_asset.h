// A model read from glTF 2.0 (binary or text): meshes, materials, textures and clips, owned by the asset, and a
// node tree that Instantiate turns into scene objects. glTF is right-handed; the import mirrors x, so a model
// stands in this engine's left-handed space with +y up, facing +z as it faced +z in the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace wf {

class SceneObject;

class ModelAsset : public Object {
 public:
  struct Node {
    std::string name;
    int parent = -1;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    int mesh = -1;  // index into meshes
    int skin = -1;  // index into skins
    std::vector<int> materials;
  };
  struct Skin {
    std::vector<int> joints;  // node indices, in the mesh's bone order
    int skeleton = -1;
  };

  std::string name;
  std::vector<Node> nodes;  // parents before children
  std::vector<Skin> skins;
  std::vector<std::unique_ptr<Mesh>> meshes;
  std::vector<std::unique_ptr<Material>> materials;
  std::vector<std::unique_ptr<Texture2D>> textures;
  std::vector<std::unique_ptr<AnimationClip>> clips;

  // Reads glTF bytes; throws wf::Error naming the asset when they are not a valid model (bad JSON, an accessor
  // beyond its buffer, an index beyond its vertices, a missing image).
  static std::unique_ptr<ModelAsset> FromGltf(const std::vector<std::uint8_t>& bytes, const std::string& assetName);

  // A new scene object tree: one object per node under a root named after the model, with renderers, and an
  // Animation on the root holding every clip. The model asset must outlive what it makes.
  SceneObject* Instantiate() const;
};

}  // namespace wf
