/*
 * Turns jointed figures and lists of plain boxes into binary glTF files. Both writers gather box
 * geometry in a MeshData, whose Emit hands the arrays to a ModelBuilder; the builder packs them
 * into one shared buffer and returns the accessor numbers that the rest of the model refers to. A
 * figure becomes one skinned mesh with a node per joint, and its clips are sampled into keyframes;
 * a static model gets one mesh and one node per box instead. Nearly all links are plain indices
 * into the model's lists, so the order in which nodes, materials and meshes are appended matters.
 */
#include <cmath>
#include <cstring>

#include <tiny_gltf.h>

#include "rig.h"

namespace artgen {

// Linear search by exact name. The first match wins if a name occurs twice, and an unknown name
// gives -1, so check the result before indexing with it.
int Figure::FindJoint(const std::string& jointName) const {
  for (std::size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == jointName) return static_cast<int>(i);
  return -1;
}

namespace {

constexpr float kPi = 3.14159265358979f;
// Keys per second when a clip's function is turned into keyframes; players interpolate linearly
// between them.
constexpr float kSampleRate = 15;

// Defaults to the identity rotation. The fields stand in the x, y, z, w order that glTF uses for
// rotation keys.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
};

// The product a * b turns by b first and then by a, so the order of the arguments matters.
Quat Mul(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Axis 0 is x, 1 is y and any other value is z. A quaternion holds half the angle, hence 360
// rather than 180: 90 degrees gives h = pi / 4 and w of about 0.707.
Quat Axis(float degrees, int axis) {
  float h = degrees * kPi / 360.0f;
  Quat q{0, 0, 0, std::cos(h)};
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(h);
  return q;
}

// Applied z, then x, then y, as the engine reads Euler angles.
Quat FromEuler(Vec3 e) { return Mul(Axis(e.y, 1), Mul(Axis(e.x, 0), Axis(e.z, 2))); }

// Collects vertex and index data and appends typed accessors to one buffer.
class ModelBuilder {
 public:
  tinygltf::Model model;

  // Accessor appends to buffer 0, so that buffer has to exist before anything else is added.
  ModelBuilder() {
    model.buffers.emplace_back();
    model.asset.version = "2.0";
    model.asset.generator = "Wavefall sample art generator";
  }

  // Copies the bytes, so the caller's array may go away afterwards. Each call makes its own buffer
  // view and returns the new accessor's index. The bytes must equal count times the element size,
  // which is not checked here. A target of 0 means data that is neither vertices nor indices, such
  // as keyframes or matrices.
  int Accessor(const void* data, std::size_t bytes, int componentType, int type, std::size_t count, int target,
               std::vector<double> min = {}, std::vector<double> max = {}) {
    // glTF wants data aligned to its component size. Padding to 4 covers floats as well as 16-bit
    // values: after 6 bytes of indices, two zero bytes follow and the next view starts at 8.
    auto& buffer = model.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    if (target) view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    accessor.minValues = std::move(min);
    accessor.maxValues = std::move(max);
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
  }

  bool Write(const std::string& path, std::string& error) {
    tinygltf::TinyGLTF writer;
    // The flags are embed images, embed buffers, pretty print and write binary; only the last is
    // on, which gives a .glb container.
    if (!writer.WriteGltfSceneToFile(&model, path, false, false, false, true)) {
      error = "could not write " + path;
      return false;
    }
    return true;
  }
};

// Parallel arrays with one entry per vertex: 3 floats of position and normal, 4 of colour, 4 joint
// numbers and 4 weights. Emit derives a single vertex count from the positions, so every array
// must grow together, as AddQuad makes them do.
struct MeshData {
  std::vector<float> positions, normals, colours;
  std::vector<std::uint16_t> joints;
  std::vector<float> weights;
  std::vector<std::uint16_t> indices;
  // The bounds start inverted so that the first vertex replaces both. glTF requires min and max on
  // the position accessor.
  float min[3] = {1e9f, 1e9f, 1e9f}, max[3] = {-1e9f, -1e9f, -1e9f};

  // Each quad gets four vertices of its own, because neighbouring faces differ in normal and
  // shade. A box therefore takes 24 vertices, and the 16-bit indices hold up to 2730 boxes in one
  // mesh.
  void AddQuad(const Vec3 (&corner)[4], Vec3 normal, Rgba colour, int joint) {
    auto base = static_cast<std::uint16_t>(positions.size() / 3);
    for (const Vec3& c : corner) {
      positions.insert(positions.end(), {c.x, c.y, c.z});
      float v[3] = {c.x, c.y, c.z};
      for (int k = 0; k < 3; ++k) min[k] = std::min(min[k], v[k]), max[k] = std::max(max[k], v[k]);
      normals.insert(normals.end(), {normal.x, normal.y, normal.z});
      colours.insert(colours.end(), {colour.r, colour.g, colour.b, colour.a});
      // Each vertex follows exactly one joint with full weight, so parts move rigidly; the other
      // three slots are unused and have weight 0.
      joints.insert(joints.end(), {static_cast<std::uint16_t>(joint), 0, 0, 0});
      weights.insert(weights.end(), {1, 0, 0, 0});
    }
    // Two triangles that share the diagonal from corner 0 to corner 2. With base 4 the indices are
    // 4, 5, 6 and 4, 6, 7, which keeps the winding of the corners.
    indices.insert(indices.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                   base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
  }

  // A box, optionally tapered towards its top, turned by yaw and pitch about its centre. Faces shade a little
  // darker away from the light so figures read as solid even unlit.
  void AddBox(Vec3 centre, Vec3 size, Rgba colour, int joint, float taper = 1, float yaw = 0, float pitch = 0) {
    float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    // Each argument picks the low (0) or high (1) side of an axis. Taper narrows x and z at the
    // top only: a width of 2 with taper 0.5 runs from -1 to 1 below and from -0.5 to 0.5 above.
    // Pitch about x comes before yaw about y, and the centre is added last. A negative pitch
    // raises the +z end.
    auto corner = [&](int ix, int iy, int iz) {
      float s = iy ? taper : 1.0f;
      Vec3 p{(ix ? hx : -hx) * s, iy ? hy : -hy, (iz ? hz : -hz) * s};
      float cp = std::cos(pitch * kPi / 180), sp = std::sin(pitch * kPi / 180);
      Vec3 q{p.x, p.y * cp - p.z * sp, p.y * sp + p.z * cp};
      float cy = std::cos(yaw * kPi / 180), sy = std::sin(yaw * kPi / 180);
      return Vec3{centre.x + q.x * cy + q.z * sy, centre.y + q.y, centre.z - q.x * sy + q.z * cy};
    };
    auto shade = [&](float f) { return Rgba{colour.r * f, colour.g * f, colour.b * f, colour.a}; };
    // The normal is the cross product of the edges leaving corner a, so it follows the taper and
    // the turn and points outwards only if the corners keep their winding. The shade belongs to
    // the box's own side and turns with it.
    auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, float f) {
      Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{d.x - a.x, d.y - a.y, d.z - a.z};
      Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
      float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      // A taper of 0 shrinks the top to a point, where the length is 0; the check avoids dividing
      // by it.
      if (len > 0) n = {n.x / len, n.y / len, n.z / len};
      const Vec3 quad[4] = {a, b, c, d};
      AddQuad(quad, n, shade(f), joint);
    };
    // Counter-clockwise seen from outside, in glTF's right-handed space.
    face(corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0), 1.00f);  // top
    face(corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1), 0.55f);  // bottom
    face(corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), 0.90f);  // front +z
    face(corner(1, 0, 0), corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), 0.70f);  // back
    face(corner(1, 0, 1), corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), 0.80f);  // +x
    face(corner(0, 0, 0), corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), 0.75f);  // -x
  }

  // Byte sizes are element counts times 4 for floats and times 2 for 16-bit values. Joints and
  // weights are left out for unskinned meshes, although AddQuad has filled them.
  tinygltf::Primitive Emit(ModelBuilder& b, bool skinned) const {
    tinygltf::Primitive prim;
    std::size_t n = positions.size() / 3;
    prim.attributes["POSITION"] =
        b.Accessor(positions.data(), positions.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n,
                   TINYGLTF_TARGET_ARRAY_BUFFER, {min[0], min[1], min[2]}, {max[0], max[1], max[2]});
    prim.attributes["NORMAL"] = b.Accessor(normals.data(), normals.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                           TINYGLTF_TYPE_VEC3, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["COLOR_0"] = b.Accessor(colours.data(), colours.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                            TINYGLTF_TYPE_VEC4, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (skinned) {
      prim.attributes["JOINTS_0"] = b.Accessor(joints.data(), joints.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                               TINYGLTF_TYPE_VEC4, n, TINYGLTF_TARGET_ARRAY_BUFFER);
      prim.attributes["WEIGHTS_0"] = b.Accessor(weights.data(), weights.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                TINYGLTF_TYPE_VEC4, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    prim.indices = b.Accessor(indices.data(), indices.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                              TINYGLTF_TYPE_SCALAR, indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    // Relies on the caller having added the vertex colour material as the model's first.
    prim.material = 0;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    return prim;
  }
};

// glTF multiplies the base colour factor by the vertex colour, so white lets the box colours
// through unchanged.
void AddVertexColourMaterial(tinygltf::Model& model, const std::string& name) {
  tinygltf::Material material;
  material.name = name;
  material.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
  material.pbrMetallicRoughness.metallicFactor = 0;
  material.pbrMetallicRoughness.roughnessFactor = 0.8;
  model.materials.push_back(material);
}

// Sums the offsets from the root down, which is enough because the joints have no rotation at
// rest. A parent must come before its children in the list, as its own sum is read here: a root at
// height 1 and a child offset of 0.5 give 1.5.
std::vector<Vec3> GlobalJointPositions(const Figure& f) {
  std::vector<Vec3> out(f.joints.size());
  for (std::size_t i = 0; i < f.joints.size(); ++i) {
    Vec3 p = f.joints[i].offset;
    if (f.joints[i].parent >= 0) {
      const Vec3& q = out[static_cast<std::size_t>(f.joints[i].parent)];
      p = {p.x + q.x, p.y + q.y, p.z + q.z};
    }
    out[i] = p;
  }
  return out;
}

void AddClip(ModelBuilder& b, const Figure& f, const Clip& clip, int firstJointNode) {
  // One extra key closes the clip, so a length of 1 second gives 16 keys. A length of 0.5 rounds
  // 7.5 up to 8 steps and gives 9 keys, 0.0625 apart. The minimum of two keeps the division by
  // frames - 1 below valid.
  int frames = std::max(2, static_cast<int>(std::ceil(clip.length * kSampleRate)) + 1);
  std::vector<float> times(static_cast<std::size_t>(frames));
  std::vector<std::vector<float>> rotations(f.joints.size());
  std::vector<std::vector<float>> translations(f.joints.size());
  std::vector<bool> moves(f.joints.size(), false);
  // The root gets a translation channel even if it stays still; other joints get one only if a
  // sampled shift is not zero.
  moves[0] = true;
  for (int k = 0; k < frames; ++k) {
    float t = clip.length * static_cast<float>(k) / static_cast<float>(frames - 1);
    times[static_cast<std::size_t>(k)] = t;
    Pose pose;
    // The pose starts from zero at each key, so nothing carries over from the key before, and the
    // lists already have a slot for each joint when the clip fills them.
    pose.rotation.assign(f.joints.size(), Vec3{});
    pose.shift.assign(f.joints.size(), Vec3{});
    clip.sample(t, pose);
    // The figure's overall shift has no node of its own, so it is folded into the root joint.
    pose.shift[0] = {pose.shift[0].x + pose.rootShift.x, pose.shift[0].y + pose.rootShift.y,
                     pose.shift[0].z + pose.rootShift.z};
    for (std::size_t j = 0; j < f.joints.size(); ++j) {
      Quat q = FromEuler(pose.rotation[j]);
      rotations[j].insert(rotations[j].end(), {q.x, q.y, q.z, q.w});
      const Vec3& o = f.joints[j].offset;
      const Vec3& d = pose.shift[j];
      if (d.x != 0 || d.y != 0 || d.z != 0) moves[j] = true;
      // An animated translation replaces the node's own, so the rest offset must be part of each
      // key. Values are kept for still joints too, since a shift may first show up in a later key.
      translations[j].insert(translations[j].end(), {o.x + d.x, o.y + d.y, o.z + d.z});
    }
  }
  tinygltf::Animation anim;
  anim.name = clip.name;
  // All channels of the clip share this one list of key times, so every output needs exactly one
  // value per frame.
  int input = b.Accessor(times.data(), times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR,
                         times.size(), 0, {0.0}, {static_cast<double>(clip.length)});
  auto channel = [&](int node, const char* path, const std::vector<float>& values, int type) {
    tinygltf::AnimationSampler sampler;
    sampler.input = input;
    sampler.output = b.Accessor(values.data(), values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, type,
                                static_cast<std::size_t>(frames), 0);
    sampler.interpolation = "LINEAR";
    anim.samplers.push_back(sampler);
    tinygltf::AnimationChannel ch;
    ch.sampler = static_cast<int>(anim.samplers.size()) - 1;
    ch.target_node = node;
    ch.target_path = path;
    anim.channels.push_back(ch);
  };
  for (std::size_t j = 0; j < f.joints.size(); ++j)
    channel(firstJointNode + static_cast<int>(j), "rotation", rotations[j], TINYGLTF_TYPE_VEC4);
  for (std::size_t j = 0; j < f.joints.size(); ++j)
    if (moves[j]) channel(firstJointNode + static_cast<int>(j), "translation", translations[j], TINYGLTF_TYPE_VEC3);
  b.model.animations.push_back(anim);
}

}  // namespace

bool WriteFigure(const Figure& f, const std::string& path, std::string& error) {
  if (f.joints.empty() || f.joints[0].parent != -1) {
    error = f.name + ": the first joint must be the root";
    return false;
  }
  ModelBuilder b;
  AddVertexColourMaterial(b.model, f.name + "_mat");
  std::vector<Vec3> global = GlobalJointPositions(f);

  MeshData mesh;
  for (const Part& part : f.parts) {
    const Vec3& j = global[static_cast<std::size_t>(part.joint)];
    // Part centres are relative to their joint, while the mesh is built in the figure's rest pose.
    // A part 0.2 above a joint at height 1.5 is therefore centred at 1.7.
    mesh.AddBox({j.x + part.centre.x, j.y + part.centre.y, j.z + part.centre.z}, part.size, part.colour, part.joint,
                part.taper);
  }
  tinygltf::Mesh gmesh;
  gmesh.name = f.name + "_mesh";
  gmesh.primitives.push_back(mesh.Emit(b, true));
  b.model.meshes.push_back(gmesh);

  // Nodes: 0 the figure, 1 its skinned body, 2.. the joints in figure order.
  const int firstJoint = 2;
  tinygltf::Node root;
  root.name = f.name;
  // The body and the root joint are siblings under the figure's node. These numbers must match the
  // order of the appends below.
  root.children = {1, firstJoint};
  b.model.nodes.push_back(root);
  tinygltf::Node body;
  body.name = "body";
  body.mesh = 0;
  body.skin = 0;
  b.model.nodes.push_back(body);
  for (std::size_t i = 0; i < f.joints.size(); ++i) {
    tinygltf::Node node;
    node.name = f.joints[i].name;
    node.translation = {f.joints[i].offset.x, f.joints[i].offset.y, f.joints[i].offset.z};
    b.model.nodes.push_back(node);
  }
  // Starts at 1 because the root joint already hangs under node 0. Each later joint needs a parent
  // index of 0 or more, since it is added to firstJoint to find the parent's node.
  for (std::size_t i = 1; i < f.joints.size(); ++i)
    b.model.nodes[static_cast<std::size_t>(firstJoint + f.joints[i].parent)].children.push_back(firstJoint +
                                                                                                static_cast<int>(i));

  std::vector<float> inverseBind;
  tinygltf::Skin skin;
  skin.name = f.name + "_skin";
  skin.skeleton = firstJoint;
  for (std::size_t i = 0; i < f.joints.size(); ++i) {
    skin.joints.push_back(firstJoint + static_cast<int>(i));
    const Vec3& g = global[i];
    // Stored column by column, so the translation sits in elements 12 to 14. It takes a vertex
    // from the rest pose back to its joint's space: the part centred at 1.7 on a joint at 1.5
    // returns to 0.2.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -g.x, -g.y, -g.z, 1};
    inverseBind.insert(inverseBind.end(), m, m + 16);
  }
  skin.inverseBindMatrices = b.Accessor(inverseBind.data(), inverseBind.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                        TINYGLTF_TYPE_MAT4, f.joints.size(), 0);
  b.model.skins.push_back(skin);

  for (const Clip& clip : f.clips) AddClip(b, f, clip, firstJoint);

  tinygltf::Scene scene;
  scene.name = f.name;
  scene.nodes = {0};
  b.model.scenes.push_back(scene);
  b.model.defaultScene = 0;
  return b.Write(path, error);
}

bool WriteStaticModel(const std::string& name, const std::vector<StaticBox>& boxes, const std::string& path,
                      std::string& error) {
  ModelBuilder b;
  AddVertexColourMaterial(b.model, name + "_mat");
  tinygltf::Node root;
  root.name = name;
  b.model.nodes.push_back(root);
  // Each box keeps its own named node. Its vertices are built around the origin and the node's
  // translation puts it in place, while yaw and pitch are baked into the vertices.
  for (const StaticBox& box : boxes) {
    MeshData mesh;
    if (box.checker > 0) {
      // A checker of slightly different tones reads as ground rather than as one flat slab.
      float cw = box.size.x / static_cast<float>(box.checker), cd = box.size.z / static_cast<float>(box.checker);
      // The tiles fill the box's x and z extent in one mesh. A width of 48 with a checker of 12
      // gives tiles 4 wide, the first centred at -24 + 2 = -22. Yaw, pitch and the colour's alpha
      // are not used on this path.
      for (int i = 0; i < box.checker; ++i)
        for (int k = 0; k < box.checker; ++k) {
          float f = ((i + k) % 2) ? 0.92f : 1.0f;
          Rgba c{box.colour.r * f, box.colour.g * f, box.colour.b * f, 1};
          Vec3 centre{-box.size.x / 2 + cw * (static_cast<float>(i) + 0.5f), 0,
                      -box.size.z / 2 + cd * (static_cast<float>(k) + 0.5f)};
          mesh.AddBox(centre, {cw, box.size.y, cd}, c, 0);
        }
    } else {
      mesh.AddBox({0, 0, 0}, box.size, box.colour, 0, 1, box.yaw, box.pitch);
    }
    tinygltf::Mesh gmesh;
    gmesh.name = box.name;
    gmesh.primitives.push_back(mesh.Emit(b, false));
    b.model.meshes.push_back(gmesh);
    tinygltf::Node node;
    node.name = box.name;
    node.mesh = static_cast<int>(b.model.meshes.size()) - 1;
    node.translation = {box.centre.x, box.centre.y, box.centre.z};
    b.model.nodes.push_back(node);
    // The root is reached by index because appending to the node list can move its elements.
    b.model.nodes[0].children.push_back(static_cast<int>(b.model.nodes.size()) - 1);
  }
  tinygltf::Scene scene;
  scene.name = name;
  scene.nodes = {0};
  b.model.scenes.push_back(scene);
  b.model.defaultScene = 0;
  return b.Write(path, error);
}

}  // namespace artgen
