#include "platform/widgets/ui_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/base/application.h"
#include "platform/base/maths.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_system.h"

namespace wf {

void UIGeometry::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color colour) {
  positions.insert(positions.end(), {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
  uvs.insert(uvs.end(), {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}});
  colors.insert(colors.end(), 4, colour);
}

void UIGeometry::AddFan(const std::vector<Vector2>& corners, const std::vector<Vector2>& cornerUvs, Color colour) {
  // Quads of (centre, a, b, b) keep every piece four corners long, as the batcher expects.
  if (corners.size() < 3) return;
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    for (std::size_t k : {std::size_t{0}, i, i + 1, i + 1}) {
      positions.push_back({corners[k].x, corners[k].y, 0});
      uvs.push_back(cornerUvs[k]);
      colors.push_back(colour);
    }
  }
}

// ---- root

namespace {
// Every root that has woken, until its memory is freed. The drawer, input and every conversion to screen space ask
// for the roots, many times a frame: a walk of the whole scene each time cost more than the frame's game rules.
struct RootRegistry {
  std::vector<UIRoot*> roots;
};

// A transform's place in a depth-first walk of the loaded scenes: its scene (the active one first), then its
// sibling index at every level from its root down.
std::vector<int> TreePath(const Transform& t) {
  std::vector<int> path;
  for (const Transform* p = &t; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
  path.push_back(t.gameObject().scene() == &SceneWorld::Instance().activeScene() ? 0 : 1);
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

bool UITreeOrderBefore(const Transform& a, const Transform& b) { return TreePath(a) < TreePath(b); }

bool UIInActiveTree(const Component& c) {
  // A destroyed object leaves its tree with all it holds, so a live one on an active object hangs below a live root.
  if (!c.IsAlive() || !c.gameObject().IsAlive() || !c.gameObject().activeInHierarchy()) return false;
  const Scene* scene = c.gameObject().scene();
  auto& world = SceneWorld::Instance();
  return scene == &world.activeScene() || scene == &world.persistentScene();
}

int UIRoot::activeHeight() const { return manualHeight; }

float UIRoot::pixelScale() const {
  const int h = activeHeight();
  return h > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(h) : 1.0f;
}

void UIRoot::Refresh() {
  const float s = pixelScale();
  Transform& t = transform();
  const Vector3 position{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0};
  if (t.parent() == nullptr) {
    if (t.localPosition() != position) t.set_localPosition(position);
    if (t.localScale() != Vector3(s, s, s)) t.set_localScale({s, s, s});
  }
}

void UIRoot::Awake() {
  UISystem::Instance();
  Lazy<RootRegistry>().roots.push_back(this);
  Refresh();
}

UIRoot::~UIRoot() {
  if (auto* registry = Application::Current().Find<RootRegistry>()) std::erase(registry->roots, this);
}

std::vector<UIRoot*> UIRoot::list() {
  std::vector<UIRoot*> out;
  if (auto* registry = Application::Current().Find<RootRegistry>())
    for (UIRoot* r : registry->roots)
      if (UIInActiveTree(*r)) out.push_back(r);
  if (out.size() > 1)
    std::stable_sort(out.begin(), out.end(), [](const UIRoot* a, const UIRoot* b) {
      return UITreeOrderBefore(a->transform(), b->transform());
    });
  return out;
}

UIRoot* UIRoot::FindFor(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    if (auto* r = p->gameObject().GetComponent<UIRoot>()) return r;
  return nullptr;
}

// ---- widget

void UIWidget::set_depth(int d) {
  if (d == depth_) return;
  depth_ = d;
  MarkAsChanged();
}

void UIWidget::set_width(int w) { SetDimensions(w, height_); }
void UIWidget::set_height(int h) { SetDimensions(width_, h); }

void UIWidget::SetDimensions(int w, int h) {
  w = std::max(0, w), h = std::max(0, h);  // a negative size from data draws as nothing, not inside out
  if (w == width_ && h == height_) return;
  width_ = w, height_ = h;
  OnDimensionsChanged();
  ResizeCollider();
  MarkAsChanged();
}

void UIWidget::set_pivot(Pivot p) {
  if (p == pivot_) return;
  pivot_ = p;
  MarkAsChanged();
}

Vector2 UIWidget::pivotOffset() const {
  static constexpr float kX[] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
  static constexpr float kY[] = {1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0};
  const auto i = static_cast<std::size_t>(pivot_);
  return {kX[i], kY[i]};
}

void UIWidget::set_color(Color c) {
  if (c == color_) return;
  color_ = c;
  MarkAsChanged();
}

void UIWidget::set_alpha(float a) {
  Color c = color_;
  c.a = std::isfinite(a) ? a : 0;
  set_color(c);
}

float UIWidget::finalAlpha() const {
  UIPanel* p = panel();
  return color_.a * (p ? p->finalAlpha() : 1.0f);
}

void UIWidget::MarkAsChanged() { ++version_; }

const UIGeometry& UIWidget::geometry() {
  if (filled_ != version_) {
    geometry_.Clear();
    if (width_ > 0 && height_ > 0) OnFill(geometry_);
    filled_ = version_;
  }
  return geometry_;
}

std::array<Vector3, 4> UIWidget::localCorners() const {
  const Vector2 p = pivotOffset();
  const float x0 = -p.x * static_cast<float>(width_), y0 = -p.y * static_cast<float>(height_);
  const float x1 = x0 + static_cast<float>(width_), y1 = y0 + static_cast<float>(height_);
  return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
  auto c = localCorners();
  for (auto& v : c) v = transform().TransformPoint(v);
  return c;
}

UIPanel* UIWidget::panel() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* p = t->gameObject().GetComponent<UIPanel>()) return p;
  return nullptr;
}

Shader* UIWidget::shader() const { return Shader::Find(shaders::kUI); }

void UIWidget::ResizeCollider() {
  if (!autoResizeBoxCollider) return;
  if (auto* box = gameObject().GetComponent<BoxCollider>()) {
    const Vector2 p = pivotOffset();
    box->center = {(0.5f - p.x) * static_cast<float>(width_), (0.5f - p.y) * static_cast<float>(height_), 0};
    box->set_size({static_cast<float>(width_), static_cast<float>(height_), 0});
  }
}

bool UIWidget::isAnchored() const {
  return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
}

void UIWidget::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
  Ref<Transform> t(target);
  leftAnchor = {t, 0, left};
  rightAnchor = {t, 1, right};
  bottomAnchor = {t, 0, bottom};
  topAnchor = {t, 1, top};
  UpdateAnchors();
}

namespace {
// A target's corners (0 bottom left, 2 top right) in world space: a widget's box, a panel's view, else the screen.
std::array<Vector3, 4> TargetCorners(Transform& target) {
  if (auto* w = target.gameObject().GetComponent<UIWidget>()) return w->worldCorners();
  if (auto* p = target.gameObject().GetComponent<UIPanel>()) return p->worldCorners();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {Vector3{0, 0, 0}, Vector3{0, h, 0}, Vector3{w, h, 0}, Vector3{w, 0, 0}};
}
}  // namespace

Vector3 UIWidget::ScreenShape() const {
  UIRoot* root = UIRoot::FindFor(transform());
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), root ? root->pixelScale() : 1};
}

void UIWidget::UpdateAnchors() {
  if (!isAnchored()) return;
  anchoredFor_ = ScreenShape();
  Transform* parent = transform().parent();
  auto toParent = [&](Vector3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
  const Vector3 pos = transform().localPosition();
  const Vector3 scale = transform().localScale();
  const Vector2 pv = pivotOffset();
  float left = pos.x - pv.x * static_cast<float>(width_) * scale.x;
  float bottom = pos.y - pv.y * static_cast<float>(height_) * scale.y;
  float right = left + static_cast<float>(width_) * scale.x;
  float top = bottom + static_cast<float>(height_) * scale.y;
  auto side = [&](const UIAnchorPoint& a, bool horizontal, float& out) {
    Transform* target = a.target.Alive();
    if (!target || target == &transform()) return;
    auto c = TargetCorners(*target);
    const Vector3 lo = toParent(c[0]), hi = toParent(c[2]);
    out = horizontal ? lo.x + (hi.x - lo.x) * a.relative : lo.y + (hi.y - lo.y) * a.relative;
    out += static_cast<float>(a.absolute);
  };
  side(leftAnchor, true, left);
  side(rightAnchor, true, right);
  side(bottomAnchor, false, bottom);
  side(topAnchor, false, top);
  const float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
  const int w = static_cast<int>(std::lround(std::max(0.0f, right - left) / sx));
  const int h = static_cast<int>(std::lround(std::max(0.0f, top - bottom) / sy));
  const Vector3 newPos{left + pv.x * (right - left), bottom + pv.y * (top - bottom), pos.z};
  if (newPos != pos) transform().set_localPosition(newPos);
  SetDimensions(w, h);
}

void UIWidget::OnEnable() {
  ResizeCollider();
  MarkAsChanged();
  if (updateAnchors == UIAnchorUpdate::OnEnable) UpdateAnchors();
}

void UIWidget::OnDisable() { drawCallQueue_ = -1; }

void UIWidget::Start() {
  if (!anchorsDone_ && updateAnchors != UIAnchorUpdate::OnUpdate) UpdateAnchors();
  anchorsDone_ = true;
}

void UIWidget::Update() {
  if (updateAnchors == UIAnchorUpdate::OnUpdate)
    UpdateAnchors();
  else if (anchorsDone_ && isAnchored() && ScreenShape() != anchoredFor_) {
    // Anchored once, to the screen or a panel: a new screen shape moves what they tie to. The root is placed for
    // the new shape first, whichever of the two this frame updates first.
    if (UIRoot* root = UIRoot::FindFor(transform())) root->Refresh();
    UpdateAnchors();
  }
}

}  // namespace wf
