// Effects that are rebuilt every frame: particle systems, trails behind moving objects, lines between points, and
// blob shadows under units. Each is a renderer whose mesh is made in world space for the camera that draws it.
// Particles draw from their own random stream, so effects never change what the game's dice roll.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/renderer.h"

namespace wf {

class Camera;

// A renderer whose mesh is rebuilt for each camera, in world space.
class DynamicRenderer : public Renderer {
 public:
  // The look a template names: a shader by name, a tint ("_Color") and a picture ("_MainTex"). A renderer that
  // was given no material draws with one made from them when it is first drawn; with no shader named it is
  // blended by alpha, so that overlapping particles keep their colour instead of burning to white.
  Ref<Shader> shader;
  Color tint{1, 1, 1, 1};
  Ref<Texture> texture;

  const Mesh* DrawnMesh() const override { return &mesh_; }
  bool worldSpace() const override { return true; }
  void PrepareForCamera(const Camera& camera) override;

 protected:
  // The shader of the look when the template names none; null leaves a renderer without a material undrawn.
  virtual Shader* DefaultShader() const;
  // Fills `out` with quads facing the camera.
  virtual void Build(const Camera& camera, Mesh& out) = 0;
  // A quad facing `toEye` at `centre`, `right` and `up` half-extents.
  static void AddQuad(Mesh& out, Vector3 centre, Vector3 right, Vector3 up, Color colour);
  static void AddRibbon(Mesh& out, const std::vector<Vector3>& points, const std::vector<float>& widths,
                        const std::vector<Color>& colours, Vector3 eye);

 private:
  void TakeLook();
  Mesh mesh_;
  std::unique_ptr<Material> look_;
};

enum class EmitShape : std::uint8_t { Point, Sphere, Cone };

class ParticleSystem : public DynamicRenderer {
 public:
  ParticleSystem();
  // Main module.
  float duration = 1;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.3f;
  float startRotation = 0;    // degrees each particle is turned by when it is born
  float simulationSpeed = 1;  // a share of the frame's time the system advances by
  Color startColor{1, 1, 1, 1};
  float gravity = 0;            // units a second squared, downwards
  float endSizeFactor = 1;      // size at the end of life, as a share of the start
  bool fadeOut = true;          // alpha falls to 0 over the life
  bool worldSimulation = true;  // particles stay where they were emitted when the object moves
  int maxParticles = 200;
  // Emission.
  float rateOverTime = 10;
  struct Burst {
    float time;
    int count;
  };
  std::vector<Burst> bursts;
  // Shape.
  EmitShape shape = EmitShape::Cone;
  float shapeRadius = 0.2f;
  float coneAngle = 25;  // degrees

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  bool IsAlive(bool withChildren = true) const;  // playing or with particles left
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void Emit(int count);
  // Advances the simulation; Update calls it with the frame's scaled time.
  void Simulate(float seconds);

  void Start() override;
  void Update() override;

 protected:
  void Build(const Camera& camera, Mesh& out) override;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size, rotation;
  };
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void Spawn();
  std::vector<Particle> particles_;
  std::mt19937 random_;
  float time_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool started_ = false;
};

// A ribbon along the recent path of its object.
class TrailRenderer : public DynamicRenderer {
 public:
  float time = 0.4f;  // seconds a point lives
  float startWidth = 0.4f;
  float endWidth = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void LateUpdate() override;

 protected:
  void Build(const Camera& camera, Mesh& out) override;

 private:
  struct Point {
    Vector3 at;
    float born;
  };
  std::vector<Point> points_;
  float clock_ = 0;
};

// A ribbon through given points (a lightning bolt, a tether).
class LineRenderer : public DynamicRenderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  void SetPosition(int index, Vector3 at);  // grows the list as needed

 protected:
  void Build(const Camera& camera, Mesh& out) override;
};

// A dark soft disc on the ground under its object.
class BlobShadow : public DynamicRenderer {
 public:
  float size = 1;
  float opacity = 0.6f;
  std::uint32_t groundMask = 0xffffffffu;
  float maxHeight = 20;  // no shadow when the ground is further below

 protected:
  Shader* DefaultShader() const override { return nullptr; }  // drawn only with the material it is given
  void Build(const Camera& camera, Mesh& out) override;
};

}  // namespace wf
