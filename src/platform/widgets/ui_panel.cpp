// Panels: draw order, alpha and clipping, and the batches their widgets are drawn in. A batch holds the widgets of
// one panel that follow each other in depth and share a texture and shader; it is rebuilt only when one of them
// changed, moved or faded.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/application.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_device.h"
#include "platform/widgets/ui_system.h"
#include "platform/widgets/ui_widget.h"

namespace wf {

namespace {
// Holds the panels that are currently enabled, in the order they were enabled. The counter is
// raised before a number is handed out, so the first panel gets 1 and a panel's seq_ of 0 means it
// has none yet.
struct PanelRegistry {
  std::vector<UIPanel*> panels;
  std::uint64_t seq = 0;
};
}  // namespace

// Slots are reused from the front on each rebuild, so a batch keeps its mesh and material objects
// while its texture, shader and vertices are replaced.
struct UIPanel::Batch {
  Texture* texture = nullptr;
  Shader* shader = nullptr;
  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
  std::unique_ptr<Material> material;
  int renderQueue = 0;
};

// The entries record what the batches were built from. A new list that compares equal, in the same
// order, lets UpdateBatches keep the batches as they are.
struct UIPanel::Cache {
  struct Entry {
    UIWidget* widget;
    std::uint64_t version;
    // Compared as well as the version, so a move of the widget or of a parent shows up even when
    // its geometry stays the same.
    glm::mat4 matrix;
    float alpha;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  std::vector<Batch> batches;
  // False forces a rebuild even when the entries compare equal, as two empty lists do.
  bool valid = false;
};

UIPanel::UIPanel() : cache_(std::make_unique<Cache>()) {}

UIPanel::~UIPanel() {
  if (auto* r = Application::Current().Find<PanelRegistry>()) std::erase(r->panels, this);
}

void UIPanel::set_depth(int d) { depth_ = d; }

// The finite test comes first because clamp would let a NaN through; NaN and infinities give 0.
void UIPanel::set_alpha(float a) { alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f; }

// The nearest panel above multiplies in its own final alpha, which covers the rest of the chain.
// Panels of 0.5, 0.5 and 0.8 nested in each other give 0.2 for the innermost.
float UIPanel::finalAlpha() const {
  float a = alpha_;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (auto* p = t->gameObject().GetComponent<UIPanel>()) return a * p->finalAlpha();
  return a;
}

void UIPanel::set_clipOffset(Vector2 offset) {
  if (offset == clipOffset_) return;
  clipOffset_ = offset;
  // Called after the new offset is stored, so the handler reads the current value, and setting
  // that same value again from inside it returns early.
  if (onClipMove) onClipMove(*this);
}

// The result is centre x, centre y, width, height. Without clipping the screen size is divided by
// the root's pixel scale: 1920 pixels at scale 2 give a width of 960.
Vector4 UIPanel::finalClipRegion() const {
  if (clipping == UIClipping::None) {
    const float s = UIRoot::FindFor(transform()) ? UIRoot::FindFor(transform())->pixelScale() : 1.0f;
    return {clipOffset_.x, clipOffset_.y, static_cast<float>(Screen::width()) / s,
            static_cast<float>(Screen::height()) / s};
  }
  return {baseClipRegion.x + clipOffset_.x, baseClipRegion.y + clipOffset_.y, baseClipRegion.z, baseClipRegion.w};
}

Vector2 UIPanel::GetViewSize() const {
  const Vector4 r = finalClipRegion();
  return {r.z, r.w};
}

// Corners run bottom left, top left, top right, bottom right; ScreenClip relies on 0 and 2 being
// opposite. An unclipped panel gives the screen in pixels, without its transform.
std::array<Vector3, 4> UIPanel::worldCorners() const {
  if (clipping == UIClipping::None) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {Vector3{0, 0, 0}, Vector3{0, h, 0}, Vector3{w, h, 0}, Vector3{w, 0, 0}};
  }
  const Vector4 r = finalClipRegion();
  const float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f, y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
  std::array<Vector3, 4> c{Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
  for (auto& v : c) v = transform().TransformPoint(v);
  return c;
}

// Starts from the whole screen and cuts it down by this panel and each soft-clipped panel above
// it. The rectangle is filled in even when the result is false.
bool UIPanel::ScreenClip(int& x, int& y, int& w, int& h) const {
  float x0 = 0, y0 = 0, x1 = static_cast<float>(Screen::width()), y1 = static_cast<float>(Screen::height());
  bool clipped = false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    auto* p = t->gameObject().GetComponent<UIPanel>();
    if (!p || p->clipping != UIClipping::SoftClip) continue;
    auto c = p->worldCorners();
    x0 = std::max(x0, std::min(c[0].x, c[2].x)), x1 = std::min(x1, std::max(c[0].x, c[2].x));
    y0 = std::max(y0, std::min(c[0].y, c[2].y)), y1 = std::min(y1, std::max(c[0].y, c[2].y));
    clipped = true;
  }
  x = static_cast<int>(std::floor(x0)), y = static_cast<int>(std::floor(y0));
  // Edges round outwards so that partly covered pixels stay in: 10.2 to 20.5 gives x 10 and width
  // 11. Regions that don't overlap give a size of 0, not a negative one.
  w = std::max(0, static_cast<int>(std::ceil(x1)) - x), h = std::max(0, static_cast<int>(std::ceil(y1)) - y);
  return clipped;
}

bool UIPanel::IsVisible(const std::array<Vector3, 4>& corners) const {
  int x, y, w, h;
  ScreenClip(x, y, w, h);
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& c : corners)
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  // The comparisons are strict, so a box that only touches the clip's edge does not count as
  // visible.
  return maxX > static_cast<float>(x) && minX < static_cast<float>(x + w) && maxY > static_cast<float>(y) &&
         minY < static_cast<float>(y + h);
}

// Sorts a copy, leaving the registry in its own order. Ties in depth go to sortingOrder, then to
// which panel was first enabled earlier.
std::vector<UIPanel*> UIPanel::list() {
  auto out = Lazy<PanelRegistry>().panels;
  std::erase_if(out, [](UIPanel* p) { return !p->IsAlive() || !p->isActiveAndEnabled(); });
  std::stable_sort(out.begin(), out.end(), [](const UIPanel* a, const UIPanel* b) {
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->seq_ < b->seq_;
  });
  return out;
}

void UIPanel::OnEnable() {
  UISystem::Instance();
  auto& r = Lazy<PanelRegistry>();
  // Given once and kept through later disabling and enabling, so panels that tie on depth don't
  // swap places.
  if (seq_ == 0) seq_ = ++r.seq;
  if (std::find(r.panels.begin(), r.panels.end(), this) == r.panels.end()) r.panels.push_back(this);
  cache_->valid = false;  // draw afresh
}

void UIPanel::OnDisable() {
  if (auto* r = Application::Current().Find<PanelRegistry>()) std::erase(r->panels, this);
}

namespace {
// Widgets that belong to this panel: active ones below it, not below a nested panel.
void CollectWidgets(Transform& t, const UIPanel& owner, std::vector<UIWidget*>& out) {
  SceneObject& o = t.gameObject();
  if (!o.activeSelf()) return;
  // The owner carries a UIPanel itself, so without the first test the walk would stop at its root.
  if (&t != &owner.transform() && o.GetComponent<UIPanel>()) return;
  for (UIWidget* w : o.GetComponents<UIWidget>())
    if (w->enabled()) out.push_back(w);
  for (int i = 0; i < t.childCount(); ++i) CollectWidgets(*t.GetChild(i), owner, out);
}
// A quad whose four corners are fully transparent: under the plain UI shader, whose alpha is the vertex colour's
// times the rest, it blends to exactly what lies below, so it is left out of the batch. A screen-sized one (a fade
// mask at rest) would otherwise cost a blended pass over every pixel of every frame.
bool ClearQuad(const UIGeometry& g, std::size_t first, float panelAlpha) {
  // Written as a negated test so that a NaN alpha counts as visible and the quad is kept.
  for (std::size_t k = 0; k < 4; ++k)
    if (!(g.colors[first + k].a * panelAlpha <= 0)) return false;
  return true;
}
}  // namespace

void UIPanel::UpdateBatches() {
  std::vector<UIWidget*> widgets;
  CollectWidgets(transform(), *this, widgets);
  // Stable, so widgets of equal depth keep hierarchy order: a parent before its children, and
  // siblings by index.
  std::stable_sort(widgets.begin(), widgets.end(), [](UIWidget* a, UIWidget* b) { return a->depth() < b->depth(); });
  const float panelAlpha = finalAlpha();
  std::vector<Cache::Entry> entries;
  entries.reserve(widgets.size());
  for (UIWidget* w : widgets) {
    w->geometry();  // fills now, so the version read below is the one drawn
    entries.push_back({w, w->version(), w->transform().localToWorldMatrix(), panelAlpha});
  }
  if (cache_->valid && entries == cache_->entries) return;
  cache_->valid = true;
  cache_->entries = std::move(entries);
  ++rebuilds_;
  auto& batches = cache_->batches;
  const Shader* const plainUI = Shader::Find(shaders::kUI);
  std::size_t used = 0;
  Batch* current = nullptr;
  for (UIWidget* w : widgets) {
    const UIGeometry& g = w->geometry();
    if (g.empty()) {
      // A widget with nothing to draw takes the queue of the batch before it, or -1 if there is
      // none, and doesn't split that batch.
      w->set_drawCallRenderQueue(current ? current->renderQueue : -1);
      continue;
    }
    Texture* tex = w->mainTexture();
    Shader* sh = w->shader();
    // Only neighbours in depth order are merged. Textures A, A, B, A under one shader make three
    // batches, since joining the last A to the first would draw it beneath B.
    if (!current || current->texture != tex || current->shader != sh) {
      if (used == batches.size()) batches.emplace_back();
      // Set again straight after the vector may have grown, because growing can move the batches
      // and leave the old pointer dangling.
      current = &batches[used];
      current->texture = tex;
      current->shader = sh;
      current->renderQueue = startingRenderQueue + static_cast<int>(used);
      current->mesh->vertices.clear(), current->mesh->uv.clear(), current->mesh->colors.clear();
      current->mesh->triangles.clear();
      if (!current->material) current->material = std::make_unique<Material>(sh);
      current->material->set_shader(sh);
      current->material->set_mainTexture(tex);
      current->material->set_renderQueue(current->renderQueue);
      ++used;
    }
    w->set_drawCallRenderQueue(current->renderQueue);
    const glm::mat4 m = w->transform().localToWorldMatrix();
    Mesh& mesh = *current->mesh;
    // Positions come in fours, one quad each; leftover vertices at the end are ignored.
    for (std::size_t i = 0; i + 4 <= g.positions.size(); i += 4) {
      if (sh == plainUI && ClearQuad(g, i, panelAlpha)) continue;
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      for (std::size_t k = 0; k < 4; ++k) {
        const glm::vec4 p = m * glm::vec4(g.positions[i + k], 1);
        mesh.vertices.push_back({p.x, p.y, 0});
        mesh.uv.push_back(g.uvs[i + k]);
        Color c = g.colors[i + k];
        // The panel's alpha is baked into the vertex colours, which is why it is part of the cache
        // entry.
        c.a *= panelAlpha;
        mesh.colors.push_back(c);
      }
      // Two triangles share the diagonal from the first corner to the third: the second quad, with
      // base 4, adds 4, 5, 6 and 4, 6, 7.
      mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  // Drops batches left from a longer earlier build, which Draw would otherwise still draw.
  batches.resize(used);
  for (Batch& b : batches) {
    b.mesh->normals.assign(b.mesh->vertices.size(), Vector3{0, 0, -1});
    b.mesh->MarkChanged();
  }
}

// Counts the batches of the last UpdateBatches, including one whose quads were all left out as
// transparent.
int UIPanel::drawCallCount() const { return static_cast<int>(cache_->batches.size()); }

// Draws what UpdateBatches last built and rebuilds nothing itself. The clip rectangle is worked
// out afresh here and is not in the cache entries, so shifting the clip region alone needs no new
// batches.
void UIPanel::Draw(const glm::mat4& viewProj) {
  if (finalAlpha() <= 0) return;
  int x, y, w, h;
  const bool clipped = ScreenClip(x, y, w, h);
  const ScreenRect clip{x, y, w, h};
  auto& device = RenderDevice::Instance();
  for (Batch& b : cache_->batches) device.DrawOverlayMesh(*b.mesh, *b.material, viewProj, clipped ? &clip : nullptr);
}

}  // namespace wf
