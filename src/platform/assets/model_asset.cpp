/*
 * Turns glTF bytes into a ModelAsset and builds scene objects from it. tinygltf parses the file,
 * Reader fetches numbers out of its buffers with bounds checks, and the Read functions fill the
 * model's lists, mirroring geometry, poses and keys into this engine's space on the way. The lists
 * refer to one another by index or pointer, so the order of the steps in FromGltf matters:
 * textures, materials and meshes come before nodes, and nodes before skins and clips. A check that
 * fails throws an Error naming the asset. Instantiate can then make an object tree that refers to
 * the model's own meshes and materials.
 */
#include "platform/assets/model_asset.h"

#include <tiny_gltf.h>

#include <cstring>
#include <functional>

#include "platform/base/error.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"

namespace wf {

namespace {

// Mirrors x: glTF's right-handed space into ours, keeping +y up and +z the way a model faces.
Vector3 Mirror(Vector3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps the x part of a rotation and reverses its y and z parts. A quarter turn about
// +y takes +z to +x; with y negated it takes +z to -x, which is the mirror image of the first
// result. The constructor takes w first.
Quaternion Mirror(Quaternion q) { return Quaternion(q.w, q.x, -q.y, -q.z); }
// The mirror is its own inverse, so s * m * s is the same transform expressed in mirrored space.
// Row 0 and column 0 change sign and their shared element changes twice, so it stays. A
// translation of (5, 0, 0) becomes (-5, 0, 0).
glm::mat4 Mirror(const glm::mat4& m) {
  glm::mat4 s(1.0f);
  s[0][0] = -1;
  return s * m * s;
}

// Typed, bounds-checked access to the accessors of one parsed model. It holds references to the
// model and the asset name, so both must outlive it.
class Reader {
 public:
  Reader(const tinygltf::Model& model, const std::string& asset) : m_(model), asset_(asset) {}

  [[noreturn]] void Fail(const std::string& why) const { throw Error("model " + asset_ + ": " + why); }

  // Reads `components` numbers per element as floats, whatever their stored type; checks every byte it touches.
  std::vector<float> Floats(int accessorIndex, int components) const {
    const auto& a = Accessor(accessorIndex);
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
      Fail("accessor " + std::to_string(accessorIndex) + " has the wrong shape");
    CheckSpan(a, components);  // before sizing the result from a count the file claims
    std::vector<float> out(a.count * static_cast<std::size_t>(components));
    ForEach(a, components, [&](std::size_t element, int c, const unsigned char* p) {
      float v = 0;
      // Normalized integers are scaled to 0..1 and others keep their value: a normalized byte 51
      // reads as 0.2, while a plain byte 7, such as a joint number, reads as 7. Wider types go
      // through memcpy because the file's offsets need not be aligned for them.
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(*p) / (a.normalized ? 255.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t u;
          std::memcpy(&u, p, 2);
          v = static_cast<float>(u) / (a.normalized ? 65535.0f : 1.0f);
          break;
        }
        default: Fail("accessor " + std::to_string(accessorIndex) + " has an unsupported number type");
      }
      // Elements lie one after another without gaps, whatever the stride in the file: component 1
      // of element 2 in a three-part accessor lands at 7.
      out[element * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
    });
    return out;
  }

  // Indices stay integers rather than passing through Floats, because a float holds whole numbers
  // exactly only up to 16777216 and larger indices could land on a neighbouring vertex.
  std::vector<std::uint32_t> Indices(int accessorIndex) const {
    const auto& a = Accessor(accessorIndex);
    CheckSpan(a, 1);
    std::vector<std::uint32_t> out(a.count);
    ForEach(a, 1, [&](std::size_t element, int, const unsigned char* p) {
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[element] = *p; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t u;
          std::memcpy(&u, p, 2);
          out[element] = u;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[element], p, 4); break;
        default: Fail("index accessor " + std::to_string(accessorIndex) + " is not of unsigned integers");
      }
    });
    return out;
  }

 private:
  const tinygltf::Accessor& Accessor(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size())
      Fail("accessor " + std::to_string(index) + " does not exist");
    const auto& a = m_.accessors[static_cast<std::size_t>(index)];
    // A sparse accessor replaces some of its base values from a second list. Reading only the base
    // would give wrong numbers silently, so it is refused.
    if (a.sparse.isSparse) Fail("sparse accessors are not supported");
    return a;
  }

  // Every offset and count comes from the file, so each sum is checked against what is left before it is made:
  // a huge count must not wrap round into a small span.
  void CheckSpan(const tinygltf::Accessor& a, int components) const {
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_.bufferViews.size())
      Fail("an accessor has no buffer view");
    const auto& view = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m_.buffers.size()) Fail("a view has no buffer");
    const std::size_t bytes = m_.buffers[static_cast<std::size_t>(view.buffer)].data.size();
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size <= 0) Fail("an accessor has an unknown number type");
    const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
    // A stride of zero means the elements are tightly packed.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    // The order of the tests matters: the view's offset is known to fit before it is subtracted
    // from the buffer size, and the accessor's offset is known to fit before room is computed from
    // it below.
    if (view.byteOffset > bytes || view.byteLength > bytes - view.byteOffset || a.byteOffset > view.byteLength)
      Fail("an accessor reaches beyond its buffer");
    // Has to come before the next test, where count - 1 would wrap for zero.
    if (a.count == 0) return;
    const std::size_t room = view.byteLength - a.byteOffset;
    // The last element needs only its own bytes, not a full stride. With room 40, element 12 and
    // stride 16, (40 - 12) / 16 is 1, so two elements fit; a third would end at byte 44.
    if (element > room || (a.count - 1) > (room - element) / stride) Fail("an accessor reaches beyond its buffer");
  }

  template <class F>
  void ForEach(const tinygltf::Accessor& a, int components, F&& visit) const {
    // Checked here as well, so no caller can walk a span that was not tested; the pointers handed
    // to visit rely on it.
    CheckSpan(a, components);
    const auto& view = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const auto& data = m_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    const std::size_t start = view.byteOffset + a.byteOffset;
    for (std::size_t i = 0; i < a.count; ++i)
      for (int c = 0; c < components; ++c)
        visit(i, c, data.data() + start + stride * i + static_cast<std::size_t>(c * size));
  }

  const tinygltf::Model& m_;
  const std::string& asset_;
};

// Joins all primitives of a glTF mesh into one Mesh with shared vertex arrays. Positions are
// required and set the vertex count that the primitive's normals, colours and skin data must
// match.
void ReadMesh(const Reader& r, const tinygltf::Model& gm, const tinygltf::Mesh& source, Mesh& mesh) {
  mesh.name = source.name;
  for (const auto& prim : source.primitives) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) r.Fail("mesh " + source.name + " is not triangles");
    auto attribute = [&](const char* key) {
      auto it = prim.attributes.find(key);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    int pos = attribute("POSITION");
    if (pos < 0) r.Fail("mesh " + source.name + " has no positions");
    // Each primitive counts its indices from zero, so they are shifted by the vertices already
    // stored. With 4 vertices present, the triangle 0, 1, 2 is stored as 4, 6, 5, the last two
    // swapped for the winding.
    const std::uint32_t base = static_cast<std::uint32_t>(mesh.vertices.size());
    auto p = r.Floats(pos, 3);
    std::size_t n = p.size() / 3;
    for (std::size_t i = 0; i < n; ++i) mesh.vertices.push_back(Mirror(Vector3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2])));
    if (int a = attribute("NORMAL"); a >= 0) {
      auto v = r.Floats(a, 3);
      if (v.size() != n * 3) r.Fail("mesh " + source.name + " has a normal count unlike its vertex count");
      for (std::size_t i = 0; i < n; ++i) mesh.normals.push_back(Mirror(Vector3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2])));
    }
    if (int a = attribute("COLOR_0"); a >= 0) {
      // The accessor is looked up directly to learn whether colours have three or four parts, so
      // its index is checked here, before Reader gets to check it.
      if (static_cast<std::size_t>(a) >= gm.accessors.size())
        r.Fail("mesh " + source.name + " names a missing colour accessor");
      int comps =
          tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(gm.accessors[static_cast<std::size_t>(a)].type));
      if (comps != 3 && comps != 4) r.Fail("mesh " + source.name + " has colours of neither three nor four parts");
      auto v = r.Floats(a, comps);
      if (v.size() != n * static_cast<std::size_t>(comps))
        r.Fail("mesh " + source.name + " has a colour count unlike its vertex count");
      for (std::size_t i = 0; i < n; ++i) {
        const float* c = &v[i * static_cast<std::size_t>(comps)];
        // Colours with three parts are opaque.
        mesh.colors.push_back({c[0], c[1], c[2], comps == 4 ? c[3] : 1.0f});
      }
    }
    if (int a = attribute("TEXCOORD_0"); a >= 0) {
      auto v = r.Floats(a, 2);
      for (std::size_t i = 0; i < n && i * 2 + 1 < v.size(); ++i) mesh.uv.push_back({v[i * 2], v[i * 2 + 1]});
    }
    // Skinning needs both joints and weights; one without the other is ignored and the primitive
    // adds no bone data.
    if (int j = attribute("JOINTS_0"), w = attribute("WEIGHTS_0"); j >= 0 && w >= 0) {
      auto jv = r.Floats(j, 4), wv = r.Floats(w, 4);
      if (jv.size() != n * 4 || wv.size() != n * 4)
        r.Fail("mesh " + source.name + " has skin data unlike its vertices");
      for (std::size_t i = 0; i < n; ++i) {
        // These numbers count within the skin's joint list, not among the nodes. They come back
        // from Floats as floats, which hold each byte or short value exactly.
        std::array<std::uint16_t, 4> bones{};
        for (int k = 0; k < 4; ++k)
          bones[static_cast<std::size_t>(k)] =
              static_cast<std::uint16_t>(SaturateToInt(jv[i * 4 + static_cast<std::size_t>(k)]));
        mesh.boneIndices.push_back(bones);
        mesh.boneWeights.push_back({wv[i * 4], wv[i * 4 + 1], wv[i * 4 + 2], wv[i * 4 + 3]});
      }
    }
    // Without an index accessor the vertices are taken in order, three to a triangle.
    std::vector<std::uint32_t> indices;
    if (prim.indices >= 0)
      indices = r.Indices(prim.indices);
    else
      for (std::uint32_t i = 0; i < n; ++i) indices.push_back(i);
    // Compared with this primitive's own count, not the size of the joined array: a larger index
    // would, once shifted by base, point at a later primitive's vertices or past the end.
    for (std::uint32_t index : indices)
      if (index >= n)
        r.Fail("mesh " + source.name + " has index " + std::to_string(index) + " beyond its " + std::to_string(n) +
               " vertices");
    // The loop below reads three indices at a time and would run past the end on a remainder.
    if (indices.size() % 3) r.Fail("mesh " + source.name + " has an index count that is not a multiple of three");
    // Faces wind counter-clockwise in glTF and clockwise here; the mirror keeps how they look, so each triangle
    // turns round.
    for (std::size_t i = 0; i < indices.size(); i += 3)
      mesh.triangles.insert(mesh.triangles.end(), {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
  }
  mesh.MarkChanged();
}

std::vector<float> KeyTimes(const Reader& r, int accessor) { return r.Floats(accessor, 1); }

// Parses either form of glTF. Bytes that begin with the binary magic go to the binary loader and
// everything else is treated as JSON text.
tinygltf::Model ParseGltf(const std::vector<std::uint8_t>& bytes, const std::string& assetName) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model gm;
  std::string error, warning;
  // External files are never read: a model from a bundle must carry its own buffers and images.
  tinygltf::FsCallbacks refuse{};
  // Both the existence test and the read itself refuse, so a file reference fails even when the
  // file is there. Data embedded in the model does not go through these callbacks.
  refuse.FileExists = [](const std::string&, void*) { return false; };
  refuse.ExpandFilePath = [](const std::string& path, void*) { return path; };
  refuse.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err = "external file " + path + " refused";
    return false;
  };
  refuse.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "writing refused";
    return false;
  };
  loader.SetFsCallbacks(refuse);
  // The size test comes first, so that memcmp never reads past a buffer shorter than the magic.
  bool ok = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0
                ? loader.LoadBinaryFromMemory(&gm, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()))
                : loader.LoadASCIIFromString(&gm, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<unsigned>(bytes.size()), "");
  if (!ok) throw Error("model " + assetName + " cannot be read: " + (error.empty() ? "not glTF" : error));
  return gm;
}

// Makes one texture for each image in file order, so an image's index is also its index in
// model.textures, which ReadMaterials relies on. A bad image therefore fails the load; skipping it
// would shift all later ones.
void ReadTextures(const Reader& r, const tinygltf::Model& gm, ModelAsset& model) {
  for (const auto& image : gm.images) {
    auto texture = std::make_unique<Texture2D>();
    texture->name = image.name;
    // Only four channels of one byte each pass: a 4 by 2 image must hold 32 bytes, and the same
    // image with 16-bit channels holds 64 and is refused.
    if (image.width > 0 && image.height > 0 && image.component == 4 &&
        image.image.size() == static_cast<std::size_t>(image.width) * image.height * 4)
      texture->SetPixels(image.image, image.width, image.height);
    else
      r.Fail("image " + image.name + " has no pixels");
    model.textures.push_back(std::move(texture));
  }
}

void ReadMaterials(const tinygltf::Model& gm, ModelAsset& model) {
  for (const auto& gmat : gm.materials) {
    auto material = std::make_unique<Material>(nullptr);
    material->name = gmat.name;
    const auto& f = gmat.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4)
      material->set_color(
          {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])});
    // A material names a texture and the texture names an image, so two lookups lead to the
    // Texture2D. A reference out of range at either step leaves the material without a texture and
    // does not fail the load. The model owns the textures; the material gets a plain pointer.
    int tex = gmat.pbrMetallicRoughness.baseColorTexture.index;
    if (tex >= 0 && static_cast<std::size_t>(tex) < gm.textures.size()) {
      int source = gm.textures[static_cast<std::size_t>(tex)].source;
      if (source >= 0 && static_cast<std::size_t>(source) < model.textures.size())
        material->set_mainTexture(model.textures[static_cast<std::size_t>(source)].get());
    }
    model.materials.push_back(std::move(material));
  }
}

// Nodes in tree order, parents first, from the default scene's roots. Returns where each of the file's nodes
// stands in the model's list, -1 for a node outside the scene.
std::vector<int> ReadNodes(const Reader& r, const tinygltf::Model& gm, ModelAsset& model) {
  std::vector<int> order, parentOf;
  // Also marks visited nodes. If root 3 of four nodes has children 0 and 2, order becomes 3, 0, 2,
  // parentOf becomes -1, 0, 0 and position becomes 1, -1, 2, 0.
  std::vector<int> position(gm.nodes.size(), -1);
  std::function<void(int, int)> visit = [&](int node, int parent) {
    // A node met a second time has two parents or is its own ancestor. Its position is set before
    // its children are visited, so a cycle stops here and does not recurse for ever.
    if (node < 0 || static_cast<std::size_t>(node) >= gm.nodes.size() || position[static_cast<std::size_t>(node)] >= 0)
      r.Fail("the node tree is broken at node " + std::to_string(node));
    position[static_cast<std::size_t>(node)] = static_cast<int>(order.size());
    order.push_back(node);
    parentOf.push_back(parent);
    int self = position[static_cast<std::size_t>(node)];
    for (int child : gm.nodes[static_cast<std::size_t>(node)].children) visit(child, self);
  };
  // Without a default scene the first one is used. A file with no scenes yields no nodes, and
  // Instantiate then makes a single object named after the asset.
  int sceneIndex = gm.defaultScene >= 0 ? gm.defaultScene : 0;
  if (!gm.scenes.empty() && static_cast<std::size_t>(sceneIndex) < gm.scenes.size())
    for (int root : gm.scenes[static_cast<std::size_t>(sceneIndex)].nodes) visit(root, -1);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& gn = gm.nodes[static_cast<std::size_t>(order[i])];
    ModelAsset::Node n;
    // The file's node number keeps unnamed siblings apart, which matters because clips find their
    // bones by a path of names.
    n.name = gn.name.empty() ? "node" + std::to_string(order[i]) : gn.name;
    n.parent = parentOf[i];
    if (gn.translation.size() == 3)
      n.position = Mirror(Vector3(gn.translation[0], gn.translation[1], gn.translation[2]));
    // glTF stores x, y, z, w, while the constructor takes w first.
    if (gn.rotation.size() == 4)
      n.rotation = Mirror(Quaternion(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                                     static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2])));
    // Scale is not mirrored: it lies on the matrix diagonal, where the two sign changes cancel
    // out.
    if (gn.scale.size() == 3) n.scale = Vector3(gn.scale[0], gn.scale[1], gn.scale[2]);
    if (gn.mesh >= 0) {
      // model.meshes holds one mesh for each mesh of the file, in the same order, so this test
      // also covers the gm.meshes lookup below.
      if (static_cast<std::size_t>(gn.mesh) >= model.meshes.size()) r.Fail("node " + n.name + " names a missing mesh");
      n.mesh = gn.mesh;
      for (const auto& prim : gm.meshes[static_cast<std::size_t>(gn.mesh)].primitives)
        if (prim.material >= 0 && static_cast<std::size_t>(prim.material) < model.materials.size()) {
          n.materials.push_back(prim.material);
          break;  // one material a mesh: the renderer draws it whole
        }
    }
    if (gn.skin >= 0) {
      // Compared with the file's list because model.skins is still empty at this point. ReadSkins
      // adds one skin per file entry in order, so the index stays valid.
      if (static_cast<std::size_t>(gn.skin) >= gm.skins.size()) r.Fail("node " + n.name + " names a missing skin");
      n.skin = gn.skin;
    }
    model.nodes.push_back(std::move(n));
  }
  return position;
}

void ReadSkins(const Reader& r, const tinygltf::Model& gm, const std::vector<int>& position, ModelAsset& model) {
  for (const auto& gs : gm.skins) {
    ModelAsset::Skin skin;
    for (int joint : gs.joints) {
      // Joints are stored as places in model.nodes, not as file node numbers, so a joint that
      // ReadNodes did not reach has no place to store and fails the load.
      if (joint < 0 || static_cast<std::size_t>(joint) >= gm.nodes.size() ||
          position[static_cast<std::size_t>(joint)] < 0)
        r.Fail("skin " + gs.name + " names a joint outside the scene");
      skin.joints.push_back(position[static_cast<std::size_t>(joint)]);
    }
    // Identity matrices stand in when the file gives no inverse bind matrices.
    std::vector<glm::mat4> bindposes(skin.joints.size(), glm::mat4(1));
    if (gs.inverseBindMatrices >= 0) {
      auto m = r.Floats(gs.inverseBindMatrices, 16);
      if (m.size() != skin.joints.size() * 16) r.Fail("skin " + gs.name + " has too few bind matrices");
      for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        glm::mat4 mat;
        // 64 bytes are the 16 floats of one matrix. glTF and glm both store columns first, so no
        // transpose is needed.
        std::memcpy(&mat[0][0], &m[j * 16], 64);
        bindposes[j] = Mirror(mat);
      }
    }
    // Every mesh a node skins with this skin gets its bind poses.
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].skin == static_cast<int>(model.skins.size()) && model.nodes[i].mesh >= 0)
        model.meshes[static_cast<std::size_t>(model.nodes[i].mesh)]->bindposes = bindposes;
    // Added only after the loop above, which uses model.skins.size() as the index of the current
    // skin. Adding it earlier would match the nodes of the next skin.
    model.skins.push_back(std::move(skin));
  }
}

// Runs after ReadSkins, the last step that writes into the meshes, so that the bind poses are in
// place when each mesh is checked.
void ValidateMeshes(const Reader& r, ModelAsset& model) {
  for (auto& mesh : model.meshes) try {
      mesh->Validate();
    } catch (const Error& e) {
      r.Fail(e.what());  // said with the asset's name, as the mesh's own name may be empty
    }
}

// Skinned meshes draw with the skinning variant of the lit shader; a model without materials gets a plain one.
void ShadeNodes(ModelAsset& model) {
  // Guarantees that index 0 exists, which the next loop gives to each mesh node without a
  // material. That has to happen before the shader is set, so that a skinned node's fallback
  // material gets the skinning shader too.
  if (model.materials.empty()) model.materials.push_back(std::make_unique<Material>(nullptr));
  for (ModelAsset::Node& n : model.nodes) {
    if (n.mesh >= 0 && n.materials.empty()) n.materials.push_back(0);
    if (n.skin >= 0)
      for (int m : n.materials)
        model.materials[static_cast<std::size_t>(m)]->set_shader(Shader::Find(shaders::kLitSkinned));
  }
}

// Clips: bone paths relative to the model's root object (the first node).
void ReadClips(const Reader& r, const tinygltf::Model& gm, const std::vector<int>& position, ModelAsset& model) {
  // Climbs from the node to the model's root, putting each name in front. The loop stops at
  // position 0, whose name is left out, and at parent -1. With root 0, hips 1 and leg 2 below one
  // another, the leg gives "hips/leg" and the root gives an empty path. A further root gives just
  // its own name, matching Instantiate, which hangs it under the first.
  auto pathOf = [&](int node) {
    std::string path;
    for (int n = node; n > 0; n = model.nodes[static_cast<std::size_t>(n)].parent)
      path = model.nodes[static_cast<std::size_t>(n)].name + (path.empty() ? "" : "/" + path);
    return path;
  };
  for (const auto& ga : gm.animations) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = ga.name;
    for (const auto& ch : ga.channels) {
      if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= ga.samplers.size())
        r.Fail("clip " + ga.name + " names a missing sampler");
      if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= gm.nodes.size() ||
          position[static_cast<std::size_t>(ch.target_node)] < 0)
        continue;  // a node outside the scene moves nothing we show
      const auto& sampler = ga.samplers[static_cast<std::size_t>(ch.sampler)];
      std::string path = pathOf(position[static_cast<std::size_t>(ch.target_node)]);
      // Channels for rotation, translation and scale of one node arrive separately and are
      // gathered in one curve per path.
      auto it =
          std::find_if(clip->curves.begin(), clip->curves.end(), [&](const BoneCurve& c) { return c.path == path; });
      if (it == clip->curves.end()) {
        clip->curves.push_back({});
        clip->curves.back().path = path;
        // push_back may move the curves and leave the old iterator dangling, so it is taken
        // afresh.
        it = clip->curves.end() - 1;
      }
      auto times = KeyTimes(r, sampler.input);
      // The clip lasts until the latest key of its channels. Channels with a target path not
      // handled below still count towards the length.
      for (float t : times) clip->length = std::max(clip->length, t);
      if (ch.target_path == "rotation") {
        auto v = r.Floats(sampler.output, 4);
        // Exactly one value per key is expected. Cubic spline samplers store three per key, with
        // tangents around the value, so a channel with keys of that kind is refused here.
        if (v.size() != times.size() * 4) r.Fail("clip " + ga.name + " has keys unlike its times");
        it->rotationTimes = times;
        for (std::size_t k = 0; k < times.size(); ++k)
          it->rotations.push_back(
              Mirror(glm::normalize(Quaternion(v[k * 4 + 3], v[k * 4], v[k * 4 + 1], v[k * 4 + 2]))));
      } else if (ch.target_path == "translation" || ch.target_path == "scale") {
        auto v = r.Floats(sampler.output, 3);
        if (v.size() != times.size() * 3) r.Fail("clip " + ga.name + " has keys unlike its times");
        // Translation and scale share the key layout, but only translation is mirrored, as in
        // ReadNodes.
        bool translation = ch.target_path == "translation";
        (translation ? it->positionTimes : it->scaleTimes) = times;
        for (std::size_t k = 0; k < times.size(); ++k) {
          Vector3 value(v[k * 3], v[k * 3 + 1], v[k * 3 + 2]);
          (translation ? it->positions : it->scales).push_back(translation ? Mirror(value) : value);
        }
      }
    }
    model.clips.push_back(std::move(clip));
  }
}

}  // namespace

std::unique_ptr<ModelAsset> ModelAsset::FromGltf(const std::vector<std::uint8_t>& bytes, const std::string& assetName) {
  const tinygltf::Model gm = ParseGltf(bytes, assetName);
  Reader r(gm, assetName);
  auto model = std::make_unique<ModelAsset>();
  model->name = assetName;
  ReadTextures(r, gm, *model);
  ReadMaterials(gm, *model);
  // Each mesh is kept, even one that no node uses, so that mesh indices in the file hold for
  // model.meshes.
  for (const auto& gmesh : gm.meshes) {
    auto mesh = std::make_unique<Mesh>();
    ReadMesh(r, gm, gmesh, *mesh);
    model->meshes.push_back(std::move(mesh));
  }
  const std::vector<int> position = ReadNodes(r, gm, *model);
  ReadSkins(r, gm, position, *model);
  ValidateMeshes(r, *model);
  ShadeNodes(*model);
  ReadClips(r, gm, position, *model);
  return model;
}

SceneObject* ModelAsset::Instantiate() const {
  std::vector<SceneObject*> made;
  // The root stands for the first node when there is one, so clip paths, which leave that node
  // out, start from this object.
  auto* root = new SceneObject(nodes.empty() ? name : nodes[0].name);
  for (const Node& n : nodes) {
    // The file's first root is the model itself; further roots hang under it too.
    SceneObject* object = made.empty() ? root : new SceneObject(n.name);
    // Nodes are listed parents first, so made already holds the parent when a child needs it.
    if (!made.empty())
      object->transform().SetParent(&(n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)] : root)->transform(),
                                    false);
    object->transform().set_localPosition(n.position);
    object->transform().set_localRotation(n.rotation);
    object->transform().set_localScale(n.scale);
    made.push_back(object);
  }
  // A second pass, because a skin may name joints that come later in the list than the node it
  // deforms; all objects must exist before bones are linked.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    if (n.mesh < 0) continue;
    Mesh* mesh = meshes[static_cast<std::size_t>(n.mesh)].get();
    Renderer* renderer;
    if (n.skin >= 0) {
      auto* skinned = made[i]->AddComponent<SkinnedMeshRenderer>();
      skinned->sharedMesh = Ref<Mesh>(mesh);
      // The order is kept, since a mesh's bone indices and bind poses both count along this joint
      // list.
      for (int joint : skins[static_cast<std::size_t>(n.skin)].joints)
        skinned->bones.emplace_back(&made[static_cast<std::size_t>(joint)]->transform());
      renderer = skinned;
    } else {
      made[i]->AddComponent<MeshFilter>()->sharedMesh = Ref<Mesh>(mesh);
      renderer = made[i]->AddComponent<MeshRenderer>();
    }
    for (int m : n.materials) renderer->sharedMaterials.emplace_back(materials[static_cast<std::size_t>(m)].get());
    // ShadeNodes gives each mesh node a material, so this acts only on a model whose lists were
    // filled some other way.
    if (renderer->sharedMaterials.empty() && !materials.empty())
      renderer->sharedMaterials.emplace_back(materials[0].get());
  }
  if (!clips.empty()) {
    auto* animation = root->AddComponent<Animation>();
    for (auto& clip : clips) animation->AddClip(clip.get());
    // Nothing plays until the caller starts a clip.
    animation->playAutomatically = false;
  }
  return root;
}

}  // namespace wf
