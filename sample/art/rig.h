// A low-poly figure: a joint tree in its bind pose, boxes riding on the joints, and clips as functions of time.
// Written out as a skinned glTF model, y up, facing +z in glTF's own (right-handed) space.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

struct Joint {
  std::string name;
  int parent = -1;
  Vec3 offset;  // from the parent joint, bind pose (no rotation)
};

// A box carried rigidly by one joint: centre relative to the joint, full size.
struct Part {
  int joint = 0;
  Vec3 centre;
  Vec3 size;
  Rgba colour;
  float taper = 1;  // scale of the top face against the bottom: <1 narrows upwards
};

// Pose of one frame: Euler degrees per joint (applied z, x, y) and translations.
struct Pose {
  std::vector<Vec3> rotation;
  std::vector<Vec3> shift;  // added to each joint's bind offset
  Vec3 rootShift;           // the whole figure's movement (added to the root)
};

struct Clip {
  std::string name;
  float length = 1;
  std::function<void(float t, Pose& pose)> sample;  // t in [0, length]
};

struct Figure {
  std::string name;
  std::vector<Joint> joints;
  std::vector<Part> parts;
  std::vector<Clip> clips;
  int FindJoint(const std::string& name) const;
};

// Writes the figure as a binary glTF (.glb); false with a message on failure.
bool WriteFigure(const Figure& figure, const std::string& path, std::string& error);

// A static mesh of coloured boxes, one node per named box.
struct StaticBox {
  std::string name;
  Vec3 centre;
  Vec3 size;
  Rgba colour;
  float yaw = 0;    // degrees about y
  float pitch = 0;  // degrees about x (slopes)
  int checker = 0;  // >0: split the top into a checker of this many cells a side
};
bool WriteStaticModel(const std::string& name, const std::vector<StaticBox>& boxes, const std::string& path,
                      std::string& error);

}  // namespace artgen
