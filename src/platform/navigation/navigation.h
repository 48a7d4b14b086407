// Path-finding: a navigation mesh scanned from the scene's colliders, path searches answered between frames, and a
// seeker component per walker. A search never answers inside the request; every request made during a frame is
// answered before the next frame's updates, so a walker that asks every frame is never starved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"

namespace wf {

class Seeker;

enum class PathState : std::uint8_t { Created, Pending, Done };

// A start-to-end path. Whoever keeps one claims it and releases it when done; the waypoint list belongs to the
// path and callers may change it.
class Path {
 public:
  std::vector<Vector3> vectorPath;
  bool error = false;
  std::string errorLog;
  Vector3 originalStartPoint{0, 0, 0};  // as asked for
  Vector3 originalEndPoint{0, 0, 0};
  Vector3 startPoint{0, 0, 0};  // on the mesh
  Vector3 endPoint{0, 0, 0};    // on the mesh; the nearest reachable point when the end cannot be reached
  bool partial = false;         // the end could not be reached
  PathState state = PathState::Created;
  bool IsDone() const { return state == PathState::Done; }

  void Claim(const void* owner);
  void Release(const void* owner);
  int claims() const { return static_cast<int>(claimedBy_.size()); }
  // Marks a pending search as failed; it then completes with the error and no waypoints.
  void Fail(std::string why);

 private:
  std::vector<const void*> claimedBy_;
};

struct NearestNode {
  Vector3 position{0, 0, 0};  // the nearest point on the mesh, or the query point when there is none near
  bool walkable = false;      // false: the point is off the mesh or blocked (inside a closed gate, off the ground)
};

struct NavSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
  float agentHeight = 1.8f;
  float agentRadius = 0.3f;
  float agentClimb = 0.5f;
  float maxSlope = 45;                    // degrees
  int tileCells = 64;                     // cells along a tile's side
  std::uint32_t layerMask = 0xffffffffu;  // colliders on these layers shape the mesh
};

class NavGraph {
 public:
  static NavGraph& Instance();
  NavGraph();
  ~NavGraph();

  NavSettings settings;

  // Builds the whole mesh from the enabled colliders on the settings' layers.
  void Scan();
  // Rebuilds only the tiles that meet the box (a gate closing or opening).
  void UpdateGraphs(const Bounds& bounds);
  bool isScanned() const;

  NearestNode GetNearest(Vector3 point) const;
  // The path now, for tools and tests; game code asks a Seeker.
  void Search(Path& path) const;

  // Answers every pending search; the frame loop runs it once per frame.
  void ProcessPending();
  void Enqueue(std::shared_ptr<Path> path, Ref<Seeker> seeker);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool hooked_ = false;
};

class Seeker : public Component {
 public:
  using PathCallback = Delegate<void(Path*)>;
  // Called in order of adding when a search completes. A callback may add or remove callbacks while it runs; the
  // change counts from the next completion.
  void AddPathCallback(const PathCallback& callback);
  void RemovePathCallback(const PathCallback& callback);

  // Starts a search; it supersedes this seeker's pending one, which then never completes.
  std::shared_ptr<Path> StartPath(Vector3 start, Vector3 end);
  std::shared_ptr<Path> GetCurrentPath() const { return current_; }
  bool IsDone() const { return !current_ || current_->IsDone(); }

  void OnDisable() override;

 private:
  friend class NavGraph;
  void Complete(const std::shared_ptr<Path>& path);
  std::vector<PathCallback> callbacks_;
  std::shared_ptr<Path> current_;
};

// Companions a walker may carry. Movement code asks whether they are there (a walker with a local-avoidance
// controller stands 0.5 above its feet) and switches the avoidance controller's own turning off.
class LocalAvoidanceController : public Component {
 public:
  float radius = 0.5f;
  bool enableRotation = true;
};

class NavmeshController : public Component {
 public:
  float speed = 3;
};

}  // namespace wf
