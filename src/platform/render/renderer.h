// What draws a mesh: a renderer component with its materials. A skinned renderer poses its mesh by its bones'
// transforms; skinning is paid only when it is drawn or baked.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"

namespace wf {

class Renderer : public Component {
 public:
  ~Renderer() override;
  // Shared materials: changes reach every renderer that uses them.
  std::vector<Ref<Material>> sharedMaterials;
  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].Alive(); }
  void set_sharedMaterial(Material* m);
  // This renderer's own copies, made on first use (as changing one renderer's look requires).
  Material* material();
  std::vector<Material*> materials();
  int sortingOrder = 0;
  bool castShadows = false;

  virtual const Mesh* DrawnMesh() const = 0;
  // True when the mesh is already in world space (effects); the object's pose is then not applied.
  virtual bool worldSpace() const { return false; }
  // Called by the device before this renderer is drawn for a camera.
  virtual void PrepareForCamera(const class Camera& camera) { (void)camera; }
  // World bounds of what it draws.
  Bounds bounds() const;

 private:
  std::vector<std::unique_ptr<Material>> instances_;
};

class MeshFilter : public Component {
 public:
  Ref<Mesh> sharedMesh;
  Mesh* mesh();  // an own copy, made on first use

 private:
  std::unique_ptr<Mesh> instance_;
};

class MeshRenderer : public Renderer {
 public:
  const Mesh* DrawnMesh() const override;
};

class SkinnedMeshRenderer : public Renderer {
 public:
  Ref<Mesh> sharedMesh;
  std::vector<Ref<Transform>> bones;  // one per bind pose
  Ref<Transform> rootBone;
  const Mesh* DrawnMesh() const override { return sharedMesh.Alive(); }

  // Bone matrices (bone to world x bind pose), in the mesh's bone order.
  void ComputeSkinMatrices(std::vector<glm::mat4>& out) const;
  // The posed mesh in this renderer's local space, for afterimages and hit tests.
  void BakeMesh(Mesh& out) const;
};

}  // namespace wf
