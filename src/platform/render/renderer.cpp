/*
 * Works out which mesh and materials a renderer draws, the world box around them, and the posed
 * vertices of a skinned mesh. Private copies are made lazily: materials() and MeshFilter::mesh()
 * copy the shared data, then point the shared reference at the copy, so code that reads the shared
 * side sees the private one. DrawnMesh feeds bounds(), which accepts a null mesh, and
 * ComputeSkinMatrices feeds BakeMesh, which throws without one.
 */
#include "platform/render/renderer.h"

#include "platform/base/error.h"
#include "platform/render/builtin_shaders.h"

namespace wf {

Renderer::~Renderer() = default;

void Renderer::set_sharedMaterial(Material* m) {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  sharedMaterials[0] = Ref<Material>(m);
  // Emptying the copies makes the size check in materials() fail, so its next call copies the new
  // material instead of returning the old copy.
  instances_.clear();
}

std::vector<Material*> Renderer::materials() {
  if (instances_.size() != sharedMaterials.size()) {
    instances_.clear();
    for (auto& shared : sharedMaterials) {
      auto copy = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
      instances_.push_back(std::move(copy));
    }
    for (std::size_t i = 0; i < instances_.size(); ++i) sharedMaterials[i] = Ref<Material>(instances_[i].get());
  }
  std::vector<Material*> out;
  for (auto& m : instances_) out.push_back(m.get());
  return out;
}

Material* Renderer::material() {
  // Without a slot, materials() would return an empty list and all[0] would read past its end.
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  auto all = materials();
  return all[0];
}

Bounds Renderer::bounds() const {
  const Mesh* mesh = DrawnMesh();
  Bounds out;
  if (!mesh) {
    out.center = transform().position();
    return out;
  }
  const Bounds& local = mesh->bounds();
  glm::mat4 m = transform().localToWorldMatrix();
  bool first = true;
  // The bits of i pick the signs of a corner: 5 is binary 101, so +x, -y, +z. All eight are needed
  // because a rotation can make any of them the outermost.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = local.center + Vector3((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1) * local.extents;
    Vector3 world = Vector3(m * glm::vec4(corner, 1));
    if (first)
      out.center = world, first = false;
    else
      out.Encapsulate(world);
  }
  return out;
}

Mesh* MeshFilter::mesh() {
  if (!instance_) {
    instance_ = std::make_unique<Mesh>();
    if (sharedMesh) {
      const Mesh& s = *sharedMesh;
      instance_->name = s.name;
      instance_->vertices = s.vertices, instance_->normals = s.normals, instance_->colors = s.colors;
      instance_->uv = s.uv, instance_->triangles = s.triangles;
      instance_->boneIndices = s.boneIndices, instance_->boneWeights = s.boneWeights;
      instance_->bindposes = s.bindposes;
      instance_->MarkChanged();
    }
    sharedMesh = Ref<Mesh>(instance_.get());
  }
  return instance_.get();
}

const Mesh* MeshRenderer::DrawnMesh() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh.Alive() : nullptr;
}

void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<glm::mat4>& out) const {
  out.clear();
  const Mesh* mesh = sharedMesh.Alive();
  if (!mesh) return;
  // A matrix needs both a bone entry and a bind pose: 30 bones with 28 bind poses give 28
  // matrices, before the cap at kMaxBones.
  std::size_t count = std::min(bones.size(), mesh->bindposes.size());
  if (count > static_cast<std::size_t>(kMaxBones)) count = kMaxBones;
  out.resize(count, glm::mat4(1));
  // Read right to left: the bind pose takes a vertex from mesh space to bone space, then the bone
  // takes it to world space. An unset bone follows the renderer's own transform.
  for (std::size_t i = 0; i < count; ++i)
    out[i] = (bones[i] ? bones[i]->localToWorldMatrix() : transform().localToWorldMatrix()) * mesh->bindposes[i];
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  const Mesh* mesh = sharedMesh.Alive();
  if (!mesh) throw Error("skinned renderer on " + gameObject().name() + " has no mesh to bake");
  std::vector<glm::mat4> skin;
  ComputeSkinMatrices(skin);
  // Skin matrices end in world space, so this inverse brings the result back to the renderer's
  // space. For unskinned vertices it cancels localToWorldMatrix.
  glm::mat4 toLocal = transform().worldToLocalMatrix();
  out.name = mesh->name + " (baked)";
  out.vertices.resize(mesh->vertices.size());
  out.normals.resize(mesh->normals.size());
  for (std::size_t v = 0; v < mesh->vertices.size(); ++v) {
    glm::mat4 m(0.0f);
    if (v < mesh->boneIndices.size() && !skin.empty()) {
      for (int k = 0; k < 4; ++k) {
        std::size_t bone = mesh->boneIndices[v][static_cast<std::size_t>(k)];
        // Weights 0.75 and 0.25 blend to 0.75 of one bone's matrix plus 0.25 of the other's.
        // boneWeights must be as long as boneIndices, whose size is the one tested above.
        float w = mesh->boneWeights[v][k];
        if (w > 0 && bone < skin.size()) m += skin[bone] * w;
      }
    } else {
      m = transform().localToWorldMatrix();
    }
    m = toLocal * m;
    out.vertices[v] = Vector3(m * glm::vec4(mesh->vertices[v], 1));
    // The 0 keeps translation out of the normal, and normalizing undoes the length change that
    // blending or scaling brings.
    if (v < mesh->normals.size()) out.normals[v] = Normalized(Vector3(m * glm::vec4(mesh->normals[v], 0)));
  }
  out.colors = mesh->colors;
  out.uv = mesh->uv;
  out.triangles = mesh->triangles;
  out.MarkChanged();
}

}  // namespace wf
