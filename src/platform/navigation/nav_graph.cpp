/*
 * Turns collider geometry into a tiled Detour navigation mesh by way of Recast, and answers path
 * searches on it. Scan gathers the triangles, lays out the tile grid and builds the tiles;
 * UpdateGraphs gathers again but rebuilds just the tiles near a box, on the grid of the last Scan.
 * Seeker::StartPath queues a path with NavGraph, and ProcessPending, run as a frame hook, searches
 * it and hands it to the seeker's callbacks. The triangles, mesh, query and queue are shared
 * through NavGraph::Impl, and a search fails until a scan has made a mesh.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace wf {

namespace {

// A corridor of more polygons is cut to its first 512; the last one kept is then not the end's, so
// Search marks the path partial.
constexpr int kMaxPolys = 512;
constexpr int kMaxWaypoints = 256;
constexpr unsigned short kWalkableFlag = 1;
// How far from the mesh (horizontally, and up or down) a point may be and still count as on it.
constexpr float kOnMesh = 0.5f;
// Half sizes: the search box reaches 4 to each side and 6 up and down from the point.
constexpr float kSearchExtents[3] = {4.0f, 6.0f, 4.0f};

// World triangles, walkable side up where there is one.
struct Soup {
  // The arrays run in step: tris has three vertex indices per triangle and blocked has one entry
  // per triangle, so both must grow together.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<bool> blocked;  // never walkable, whatever its slope (the inside of a solid)
  Bounds bounds;
  bool empty() const { return tris.empty(); }
  void Add(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, bool solidInside = false) {
    blocked.push_back(solidInside);
    // Swapping two corners turns the normal round, and Recast takes a triangle as ground only when
    // its normal points up. For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is
    // (0,-1,0); against an outward of (0,1,0) that gives -1, so b and c change places.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    int base = static_cast<int>(verts.size() / 3);
    for (Vector3 v : {a, b, c}) {
      verts.insert(verts.end(), {v.x, v.y, v.z});
      // The very first vertex sets the bounds; growing the default ones instead would draw in a
      // place with no geometry.
      if (base == 0 && verts.size() == 3)
        bounds.center = v, bounds.extents = Vector3(0);
      else
        bounds.Encapsulate(v);
    }
    tris.insert(tris.end(), {base, base + 1, base + 2});
  }
};

void AddCollider(Collider& c, Soup& soup, float fillStep) {
  glm::mat4 m = c.transform().localToWorldMatrix();
  auto world = [&](Vector3 local) { return Vector3(m * glm::vec4(local + c.center, 1)); };
  if (auto* mc = dynamic_cast<MeshCollider*>(&c)) {
    const Mesh* mesh = mc->sharedMesh().Alive();
    if (!mesh) return;
    for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
      std::uint32_t ia = mesh->triangles[i], ib = mesh->triangles[i + 1], ic = mesh->triangles[i + 2];
      // A triangle with an index past the vertex list is dropped, and the others are still used.
      if (ia >= mesh->vertices.size() || ib >= mesh->vertices.size() || ic >= mesh->vertices.size()) continue;
      // The helper adds the collider's centre, which mesh vertices must not get, so it is taken
      // off beforehand.
      Vector3 a = world(mesh->vertices[ia] - c.center), b = world(mesh->vertices[ib] - c.center),
              d = world(mesh->vertices[ic] - c.center);
      soup.Add(a, b, d, {0, 1, 0});  // either side of a surface may be stood on
    }
    return;
  }
  // Every other shape stands in as its box.
  Bounds local;
  if (auto* box = dynamic_cast<BoxCollider*>(&c))
    local.extents = glm::abs(box->size()) * 0.5f;
  else {
    Bounds b = c.bounds();
    Vector3 s = glm::abs(c.transform().lossyScale());
    // The matrix applies the scale again later, so it is divided out here: an extent of 2 under a
    // scale of 4 becomes 0.5. The tiny lower limit avoids a division by zero on a flattened axis.
    local.extents = b.extents / glm::max(s, Vector3(1e-6f));
  }
  Vector3 e = local.extents;
  Vector3 corner[8];
  // The bits of the index choose the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 is
  // therefore (+x, -y, +z), and corners 0, 1, 4 and 5 form the bottom.
  for (int i = 0; i < 8; ++i)
    corner[i] = world(Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z));
  Vector3 middle = world(Vector3(0));
  // Each face lists its corners in order round the edge, so that the two triangles made below
  // cover it without crossing. The turning direction varies from face to face; Add puts it right
  // from the outward vector.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (auto& f : faces) {
    Vector3 centre = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f;
    Vector3 outward = centre - middle;
    soup.Add(corner[f[0]], corner[f[1]], corner[f[2]], outward);
    soup.Add(corner[f[0]], corner[f[2]], corner[f[3]], outward);
  }
  // The mesh is built from surfaces, so a tall box would be hollow: slabs inside it leave no room to stand.
  float height = Distance(corner[0], corner[2]);
  int slabs = fillStep > 0 ? static_cast<int>(height / fillStep) : 0;
  for (int k = 1; k <= slabs; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(slabs + 1);
    Vector3 q[4];
    // Both lists go round in the same order, so each top corner lies over its bottom corner and
    // the slab follows a tilted box.
    const int bottom[4] = {0, 1, 5, 4}, top[4] = {2, 3, 7, 6};
    for (int i = 0; i < 4; ++i) q[i] = corner[bottom[i]] + (corner[top[i]] - corner[bottom[i]]) * t;
    soup.Add(q[0], q[1], q[2], {0, 1, 0}, true);
    soup.Add(q[0], q[2], q[3], {0, 1, 0}, true);
  }
}

}  // namespace

struct NavGraph::Impl {
  // Null until a scan succeeds, which is what isScanned reports and the queries test first.
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtQueryFilter filter;
  Soup soup;
  float origin[3] = {0, 0, 0};
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0;
  struct Pending {
    std::shared_ptr<Path> path;
    Ref<Seeker> seeker;
  };
  std::vector<Pending> pending;

  Impl() { filter.setIncludeFlags(kWalkableFlag); }
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  void Gather(std::uint32_t mask, float fillStep) {
    // Starts from nothing each time, so colliders that have moved or gone leave no triangles or
    // bounds behind.
    soup = {};
    // Character controllers are skipped so that walkers do not shape the mesh they walk on. The
    // layer is cut to 0..31 to keep the shift valid; a mask of 4 takes layer 2 alone.
    for (Collider* c : Physics::AllColliders())
      if (!c->isTrigger && !dynamic_cast<CharacterController*>(c) && ((mask >> (c->gameObject().layer() & 31)) & 1u))
        AddCollider(*c, soup, fillStep);
  }

  bool BuildTile(const NavSettings& s, int tx, int tz) {
    // Detour refuses a tile where one already stands, so the old one goes first. If the new build
    // then yields no polygons, the place stays empty and the result is false, which is normal for
    // a tile without ground.
    if (mesh->getTileAt(tx, tz, 0)) mesh->removeTile(mesh->getTileRefAt(tx, tz, 0), nullptr, nullptr);
    const rcConfig cfg = TileConfig(s, tx, tz);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    const bool added =
        BuildPolyMesh(cfg, *pmesh, *dmesh) && pmesh->npolys > 0 && AddTile(s, tx, tz, cfg, *pmesh, *dmesh);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    return added;
  }

  // A tile's cells and agent in cell units, over the tile and a border wide enough for the agent to erode.
  rcConfig TileConfig(const NavSettings& s, int tx, int tz) const {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius are rounded up and climb down, so that rounding to cells does not let the
    // agent through where it would not fit.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 20;
    // Six is also the most corners Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileCells;
    // With the default settings the radius is ceil(0.3 / 0.25) = 2 cells, so the border is 5 and
    // the grid 64 + 10 = 74 cells wide. Tile 0 then spans -1.25 to 17.25 from the origin, although
    // the tile itself is 16 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    Vector3 lo = soup.bounds.min(), hi = soup.bounds.max();
    cfg.bmin[0] = origin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = lo.y - 1;
    cfg.bmin[2] = origin[2] + static_cast<float>(tz) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = origin[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    // The room above the highest surface lets an agent standing there fit inside the field.
    cfg.bmax[1] = hi.y + s.agentHeight + 1;
    cfg.bmax[2] = origin[2] + static_cast<float>(tz + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    return cfg;
  }

  // The soup rasterised into the tile's cells, filtered to where the agent fits, and cut into polygons.
  bool BuildPolyMesh(const rcConfig& cfg, rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh) {
    rcContext ctx(false);
    const int nv = static_cast<int>(soup.verts.size() / 3), nt = static_cast<int>(soup.tris.size() / 3);
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    bool built = false;
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    if (rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
      rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(), nt, areas.data());
      // This has to come after the slope test, which would mark the slabs walkable, and before
      // rasterising, which copies the areas into the cells.
      for (int i = 0; i < nt; ++i)
        if (soup.blocked[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
      rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), areas.data(), nt, *hf, cfg.walkableClimb);
      // This filter can make cells walkable again, so it runs before the two that take walkability
      // away.
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
      // Each stage reads what the one before it made, and the first failure ends the chain; the
      // working buffers are freed below either way.
      built = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
              rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
              rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) &&
              rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
              rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, pmesh) &&
              rcBuildPolyMeshDetail(&ctx, pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh);
    }
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    return built;
  }

  // The polygons as the mesh's tile (tx, tz); false when the tile cannot be made or added.
  bool AddTile(const NavSettings& s, int tx, int tz, const rcConfig& cfg, rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh) {
    // Recast leaves the flags at zero, and the query filter accepts only polygons that carry this
    // flag, so without the loop no search would find any ground.
    for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    dtNavMeshCreateParams p{};
    p.verts = pmesh.verts;
    p.vertCount = pmesh.nverts;
    p.polys = pmesh.polys;
    p.polyAreas = pmesh.areas;
    p.polyFlags = pmesh.flags;
    p.polyCount = pmesh.npolys;
    p.nvp = pmesh.nvp;
    p.detailMeshes = dmesh.meshes;
    p.detailVerts = dmesh.verts;
    p.detailVertsCount = dmesh.nverts;
    p.detailTris = dmesh.tris;
    p.detailTriCount = dmesh.ntris;
    // World units here, unlike the cell counts of the same names in the Recast configuration.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    p.tileX = tx;
    p.tileY = tz;
    // The bounds come from the polygon mesh, where Recast has already taken the border off; those
    // in cfg still include it and would not match the tile's place in the grid.
    std::memcpy(p.bmin, pmesh.bmin, sizeof p.bmin);
    std::memcpy(p.bmax, pmesh.bmax, sizeof p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return false;
    // On success the mesh owns the data and frees it with the tile; on failure it is still ours to
    // free.
    const bool added = dtStatusSucceed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr));
    if (!added) dtFree(data);
    return added;
  }
};

NavGraph& NavGraph::Instance() { return Lazy<NavGraph>(); }
NavGraph::NavGraph() : impl_(std::make_unique<Impl>()) {}
NavGraph::~NavGraph() {
  // The hook is bound to this object's address, so it must be gone before the object is.
  if (hooked_ && Application::Current().Find<SceneWorld>())
    SceneWorld::Instance().RemoveFrameHook(Action::Bind<&NavGraph::ProcessPending>(this));
}

bool NavGraph::isScanned() const { return impl_->mesh != nullptr; }

// The old mesh is dropped before anything else, so a scan that finds no geometry leaves the graph
// unscanned and later searches fail with an error.
void NavGraph::Scan() {
  Impl& d = *impl_;
  dtFreeNavMesh(d.mesh);
  d.mesh = nullptr;
  d.Gather(settings.layerMask, settings.agentHeight * 0.5f);
  if (d.soup.empty()) return;
  // This size and the origin stay fixed until the next Scan, so a change to tileCells or cellSize
  // needs a full scan: UpdateGraphs would otherwise build tiles that do not fit the grid.
  d.tileWorld = static_cast<float>(settings.tileCells) * settings.cellSize;
  Vector3 lo = d.soup.bounds.min(), hi = d.soup.bounds.max();
  d.origin[0] = lo.x, d.origin[1] = lo.y, d.origin[2] = lo.z;
  // Rounded up so that the far edge is covered: 40 units at 16 per tile make 3 tiles. Geometry
  // with no width still gets one.
  d.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / d.tileWorld)));
  d.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / d.tileWorld)));
  dtNavMeshParams params{};
  std::memcpy(params.orig, d.origin, sizeof params.orig);
  params.tileWidth = params.tileHeight = d.tileWorld;
  params.maxTiles = d.tilesX * d.tilesZ;
  // Up to 16384 polygons per tile. With 32-bit references Detour packs tile, polygon and a salt of
  // at least ten bits into one number, which leaves 8 bits for tiles, so init fails beyond 256 of
  // them.
  params.maxPolys = 1 << 14;
  d.mesh = dtAllocNavMesh();
  if (!dtStatusSucceed(d.mesh->init(&params))) {
    dtFreeNavMesh(d.mesh);
    d.mesh = nullptr;
    AppLog::Instance().Error("the navigation mesh cannot be made");
    return;
  }
  for (int z = 0; z < d.tilesZ; ++z)
    for (int x = 0; x < d.tilesX; ++x) d.BuildTile(settings, x, z);
  // The query keeps a pointer to the mesh, so it must be set up again for every new one. The 4096
  // search nodes limit how far a search spreads; when they run out, the result is a partial path.
  d.query->init(d.mesh, 4096);
}

void NavGraph::UpdateGraphs(const Bounds& bounds) {
  Impl& d = *impl_;
  if (!d.mesh) {
    Scan();
    return;
  }
  // The whole soup is gathered again, not just the part in the box, because a rebuilt tile needs
  // all the geometry that touches it.
  d.Gather(settings.layerMask, settings.agentHeight * 0.5f);
  Vector3 lo = bounds.min(), hi = bounds.max();
  // With the defaults the pad is 1.05, so for an origin of 0 a box that starts at 16.5 reaches
  // back to 15.45 and rebuilds tile 0 as well as tile 1.
  float pad = settings.agentRadius + 3 * settings.cellSize;  // tiles whose border reaches the box change too
  auto tile = [&](float v, float o, int count) {
    // Clamping keeps the indices inside the grid; a box wholly outside it rebuilds the nearest
    // edge tiles.
    return std::clamp(static_cast<int>(std::floor((v - o) / d.tileWorld)), 0, count - 1);
  };
  for (int z = tile(lo.z - pad, d.origin[2], d.tilesZ); z <= tile(hi.z + pad, d.origin[2], d.tilesZ); ++z)
    for (int x = tile(lo.x - pad, d.origin[0], d.tilesX); x <= tile(hi.x + pad, d.origin[0], d.tilesX); ++x)
      d.BuildTile(settings, x, z);
}

NearestNode NavGraph::GetNearest(Vector3 point) const {
  NearestNode out;
  out.position = point;
  const Impl& d = *impl_;
  if (!d.mesh) return out;
  dtPolyRef ref = 0;
  float at[3] = {point.x, point.y, point.z}, nearest[3];
  if (!dtStatusSucceed(d.query->findNearestPoly(at, kSearchExtents, &d.filter, &ref, nearest)) || !ref) return out;
  out.position = {nearest[0], nearest[1], nearest[2]};
  Vector3 off = out.position - point;
  // The position is given even when this is false. With the default climb a point 0.8 above the
  // floor still counts, since the limit there is 1.0, but one 0.8 to the side of the edge does
  // not.
  out.walkable = std::hypot(off.x, off.z) <= kOnMesh && std::fabs(off.y) <= settings.agentClimb + kOnMesh;
  return out;
}

void NavGraph::Search(Path& path) const {
  const Impl& d = *impl_;
  path.vectorPath.clear();
  // Set before the checks, so a failed search also ends as Done, with the error set and the
  // waypoint list empty.
  path.state = PathState::Done;
  if (path.error) return;  // failed while it waited
  auto fail = [&](const char* why) {
    path.error = true;
    path.errorLog = why;
  };
  if (!d.mesh) return fail("no navigation mesh has been scanned");
  float start[3] = {path.originalStartPoint.x, path.originalStartPoint.y, path.originalStartPoint.z};
  float end[3] = {path.originalEndPoint.x, path.originalEndPoint.y, path.originalEndPoint.z};
  dtPolyRef startRef = 0, endRef = 0;
  float s[3], e[3];
  d.query->findNearestPoly(start, kSearchExtents, &d.filter, &startRef, s);
  if (!startRef) return fail("the start is not near the navigation mesh");
  // An end off the mesh is taken to the nearest point on it, searching wider before giving up.
  const float wide[3] = {kSearchExtents[0] * 8, kSearchExtents[1] * 4, kSearchExtents[2] * 8};
  d.query->findNearestPoly(end, kSearchExtents, &d.filter, &endRef, e);
  if (!endRef) d.query->findNearestPoly(end, wide, &d.filter, &endRef, e);
  if (!endRef) return fail("the end is not near the navigation mesh");
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  dtStatus status = d.query->findPath(startRef, endRef, s, e, &d.filter, polys, &count, kMaxPolys);
  if (dtStatusFailed(status) || count == 0) return fail("no path was found");
  path.partial = polys[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
  // The last polygon reached takes the place of the wanted one: e moves to its point closest to
  // the requested end, and the waypoints and endPoint finish there.
  if (path.partial) d.query->closestPointOnPoly(polys[count - 1], end, e, nullptr);
  float straight[kMaxWaypoints * 3];
  int waypoints = 0;
  // Pulls the polygon corridor tight into its corner points, with the start first.
  d.query->findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &waypoints, kMaxWaypoints);
  for (int i = 0; i < waypoints; ++i)
    // NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): i * 3 < kMaxWaypoints * 3, an int
    path.vectorPath.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  path.startPoint = {s[0], s[1], s[2]};
  path.endPoint = {e[0], e[1], e[2]};
}

void NavGraph::Enqueue(std::shared_ptr<Path> path, Ref<Seeker> seeker) {
  impl_->pending.push_back({std::move(path), std::move(seeker)});
  // Hooked once, at the first request; a second hook would run the queue twice a frame.
  if (!hooked_) {
    hooked_ = true;
    SceneWorld::Instance().AddFrameHook(Action::Bind<&NavGraph::ProcessPending>(this));
  }
}

void NavGraph::ProcessPending() {
  // Requests made by the callbacks below wait for the next pass, a frame later.
  auto batch = std::move(impl_->pending);
  impl_->pending.clear();
  for (auto& p : batch) {
    // Looked up afresh for each entry, because a callback run for an earlier one may have removed
    // this seeker or started a newer search on it.
    Seeker* seeker = p.seeker.Alive();
    if (!seeker || seeker->current_ != p.path) continue;  // superseded, or the walker is gone
    // A path that failed while it waited comes through here too, so its callbacks still hear of
    // the error.
    Search(*p.path);
    seeker->Complete(p.path);
  }
}

void Path::Claim(const void* owner) { claimedBy_.push_back(owner); }

// Takes off one claim: an owner that claimed twice must release twice, and an unknown owner
// changes nothing. The count does not decide the path's lifetime, which rests with its shared
// pointers.
void Path::Release(const void* owner) {
  auto it = std::find(claimedBy_.begin(), claimedBy_.end(), owner);
  if (it != claimedBy_.end()) claimedBy_.erase(it);
}

void Path::Fail(std::string why) {
  error = true;
  errorLog = std::move(why);
}

void Seeker::AddPathCallback(const PathCallback& callback) { callbacks_.push_back(callback); }

// Removes the first equal callback only, so one added twice is still called once.
void Seeker::RemovePathCallback(const PathCallback& callback) {
  auto it = std::find(callbacks_.begin(), callbacks_.end(), callback);
  if (it != callbacks_.end()) callbacks_.erase(it);
}

std::shared_ptr<Path> Seeker::StartPath(Vector3 start, Vector3 end) {
  auto path = std::make_shared<Path>();
  path->originalStartPoint = start;
  path->originalEndPoint = end;
  path->state = PathState::Pending;
  // Replacing current_ is what drops the earlier search: ProcessPending skips a path that is no
  // longer current, and that path stays Pending for whoever still holds it.
  current_ = path;
  NavGraph::Instance().Enqueue(path, Ref<Seeker>(this));
  return path;
}

void Seeker::Complete(const std::shared_ptr<Path>& path) {
  // The callbacks as they stood when the search completed: one added or removed meanwhile takes effect next time.
  auto callbacks = callbacks_;
  // The caller's queue entry keeps the path alive here, even when a callback starts a new search
  // and so replaces current_.
  for (auto& callback : callbacks) callback(path.get());
}

void Seeker::OnDisable() {
  // Only the error is set. The state stays Pending until ProcessPending reaches the path, and a
  // search that is already done keeps its result.
  if (current_ && current_->state == PathState::Pending) current_->Fail("the seeker was disabled");
}

}  // namespace wf
