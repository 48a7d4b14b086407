/*
 * Routes touches, mouse hover and the wheel to scene objects. ProcessFrame asks Raycast for the
 * topmost object under a new touch and ties the finger to it; later drags, hover changes and the
 * release go to that object wherever the finger moves. Each event is delivered twice, first
 * through Send to the UIEventReceiver components and then by name through Message. Fingers, hover
 * and last position live in one shared RouterState, which is updated before the handlers run so
 * that they can query it.
 */
#include "platform/widgets/ui_events.h"

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_system.h"
#include "platform/widgets/ui_widget.h"

namespace wf {

namespace {

// One finger that is down. The pressed object may be empty when the touch hit nothing; the entry
// stays until release, so sliding onto an object later does not press it.
struct Finger {
  Ref<SceneObject> pressed;
  bool over = true;
  bool dragging = false;
  Vector2 start{0, 0};
};

struct RouterState {
  std::map<int, Finger> fingers;  // by finger id: an ordered map, so delivery order never depends on addresses
  Ref<SceneObject> hovered;
  int currentTouch = -1;
  Vector2 lastPosition{0, 0};
  float dragThreshold = 8;
};

RouterState& State() { return Lazy<RouterState>(); }

// What decides which of two hits is on top: the panel's place in the draw order, then the widget's depth, then
// tree order.
struct Rank {
  // The comparison follows the declaration order of the fields, so they must not be rearranged. A
  // widget of depth 0 in panel 2 beats one of depth 50 in panel 1.
  int panelOrder, widgetDepth;
  std::uint64_t order;
  auto operator<=>(const Rank&) const = default;
};

// Every event camera that has woken, until its memory is freed: finding the one a root uses walks none of its tree.
struct CameraRegistry {
  std::vector<UICamera*> cameras;
};

UICamera* ActiveEventCamera() {
  for (UIRoot* root : UIRoot::list())
    if (auto* cam = root->eventCamera()) return cam;
  return nullptr;
}

// With no event camera in use, all input is let through.
bool Allowed(int fingerId) {
  UICamera* cam = ActiveEventCamera();
  if (!cam) return true;
  return fingerId == Input::kMouseFinger ? cam->useMouse : cam->useTouch;
}

float ScaleAt(SceneObject* object) {
  UIRoot* root = object ? UIRoot::FindFor(object->transform()) : nullptr;
  const float s = root ? root->pixelScale() : 1.0f;
  // The result is used as a divisor, so zero or negative scales fall back to 1.
  return s > 0 ? s : 1.0f;
}

template <class F>
void Send(SceneObject* object, F&& call) {
  if (!object || !object->IsAlive()) return;
  // Collected up front because a handler may add or remove components while the event is
  // delivered. Each target is checked again just before its call, since an earlier handler may
  // have destroyed or disabled it.
  std::vector<Component*> targets;
  for (auto& c : object->components()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* r = dynamic_cast<UIEventReceiver*>(c)) {
      try {
        call(*r);
      } catch (const std::exception& e) {
        AppLog::Instance().Error(std::string("UI event on ") + object->name() + ": " + e.what());
      }
    }
  }
}

void Message(SceneObject* object, const char* name, const Value& argument = {}) {
  if (object && object->IsAlive()) object->SendMessage(name, argument, false);
}

}  // namespace

void UIEventListener::OnPress(bool pressed) { onPress(&gameObject(), pressed); }
void UIEventListener::OnClick() {
  // The sound is requested before the callback, which may destroy the object. An id of 0 means no
  // sound.
  if (clickSoundId != 0) clickSound()(clickSoundId);
  onClick(&gameObject());
}
void UIEventListener::OnDrag(Vector2 delta) { onDrag(&gameObject(), delta); }
void UIEventListener::OnHover(bool over) { onHover(&gameObject(), over); }

// One hook shared by all listeners, returned by reference so that the game can set it.
Delegate<void(int)>& UIEventListener::clickSound() {
  struct Hook {
    Delegate<void(int)> play;
  };
  return Lazy<Hook>().play;
}

// Repeated calls give the same listener, so handlers set on it earlier remain.
UIEventListener* UIEventListener::Get(SceneObject* object) {
  if (!object) return nullptr;
  if (auto* l = object->GetComponent<UIEventListener>()) return l;
  return object->AddComponent<UIEventListener>();
}

// Distance in screen pixels, returned by reference so that it can be changed.
float& UICamera::dragThreshold() { return State().dragThreshold; }

void UICamera::Awake() { Lazy<CameraRegistry>().cameras.push_back(this); }

UICamera::~UICamera() {
  // Looks the registry up without creating it, as it may already be gone when the application
  // shuts down.
  if (auto* registry = Application::Current().Find<CameraRegistry>()) std::erase(registry->cameras, this);
}

UICamera* UIRoot::eventCamera() const {
  UICamera* first = nullptr;
  auto* registry = Application::Current().Find<CameraRegistry>();
  if (registry && UIInActiveTree(*this))
    for (UICamera* cam : registry->cameras) {
      if (!UIInActiveTree(*cam)) continue;
      const Transform& t = cam->transform();
      // A camera counts when it sits on the root itself or anywhere below it. The registry is in
      // wake order, so the tree comparison below decides which comes first.
      if (&t != &transform() && !t.IsChildOf(transform())) continue;
      // Two cameras on one object: the first added is the one a walk meets first.
      if (!first || (&t != &first->transform() && UITreeOrderBefore(t, first->transform()))) first = cam;
    }
  return first;
}

SceneObject* UICamera::Raycast(Vector2 screen) {
  SceneObject* best = nullptr;
  Rank bestRank{};
  std::uint64_t order = 0;
  // Panels in the order they are drawn: the one drawn last is on top, also among panels of one depth.
  const std::vector<UIPanel*> drawn = UIPanel::list();
  // A panel not in the drawn list gets the list's size as its order, which the loop below uses to
  // rule out its hits.
  auto drawOrder = [&](const UIPanel* p) {
    return static_cast<int>(std::find(drawn.begin(), drawn.end(), p) - drawn.begin());
  };
  for (UIRoot* root : UIRoot::list()) {
    root->Refresh();
    for (BoxCollider* box : root->gameObject().GetComponentsInChildren<BoxCollider>()) {
      // Counted before the filters, so the number reflects tree order whatever gets skipped. It
      // differs for each box, which settles ties between equal depths in favour of the later one.
      ++order;
      if (!box->enabled() || !box->gameObject().activeInHierarchy()) continue;
      const Bounds b = box->bounds();
      const Vector3 lo = b.min(), hi = b.max();
      // Screen coordinates are compared directly with the collider's world box. Depth is ignored,
      // and the edges count as hits.
      if (screen.x < lo.x || screen.x > hi.x || screen.y < lo.y || screen.y > hi.y) continue;
      SceneObject& o = box->gameObject();
      UIWidget* w = o.GetComponent<UIWidget>();
      if (w && !w->enabled()) continue;  // a switched-off widget is not drawn, so it is not there to touch
      UIPanel* p = w ? w->panel() : nullptr;
      // A collider without a widget, or whose widget has no panel, takes the nearest panel from
      // its own object upwards. With none at all it ranks at -1, below everything in a panel.
      if (!p)
        for (Transform* t = &o.transform(); t && !p; t = t->parent()) p = t->gameObject().GetComponent<UIPanel>();
      const int panelOrder = p ? drawOrder(p) : -1;
      if (p && panelOrder == static_cast<int>(drawn.size())) continue;  // its panel is switched off: nothing drawn
      if (p && p->clipping == UIClipping::SoftClip) {
        int x, y, cw, ch;
        p->ScreenClip(x, y, cw, ch);
        if (cw <= 0 || ch <= 0 || screen.x < static_cast<float>(x) || screen.x > static_cast<float>(x + cw) ||
            screen.y < static_cast<float>(y) || screen.y > static_cast<float>(y + ch))
          continue;  // clipped away: what cannot be seen cannot be touched
      }
      const Rank rank{panelOrder, w ? w->depth() : 0, order};
      if (!best || rank > bestRank) best = &o, bestRank = rank;
    }
  }
  return best;
}

SceneObject* UICamera::hoveredObject() { return State().hovered.Alive(); }

bool UICamera::IsPressed(const SceneObject* object) {
  if (!object) return false;
  for (auto& [id, f] : State().fingers)
    if (f.pressed.Alive() == object) return true;
  return false;
}

// Fingers that went down on nothing stay in the map but are not counted.
int UICamera::touchCount() {
  int n = 0;
  for (auto& [id, f] : State().fingers)
    if (f.pressed) ++n;
  return n;
}

int UICamera::currentTouchID() { return State().currentTouch; }
Vector2 UICamera::lastTouchPosition() { return State().lastPosition; }

bool UICamera::isDragging() {
  for (auto& [id, f] : State().fingers)
    if (f.dragging) return true;
  return false;
}

void UICamera::ProcessFrame() {
  RouterState& s = State();
  const Input& input = Input::Instance();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch t = input.GetTouch(i);
    if (!Allowed(t.fingerId)) {
      // Input switched off mid-press still ends the press, with no click, so no finger stays down for ever.
      auto held = s.fingers.find(t.fingerId);
      if (held == s.fingers.end() || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)) continue;
      SceneObject* pressed = held->second.pressed.Alive();
      s.fingers.erase(held);
      Send(pressed, [](UIEventReceiver& r) { r.OnPress(false); });
      Message(pressed, "OnPress", Value(false));
      continue;
    }
    // Set before any event goes out, because receivers such as the slider read the position from
    // here instead of from their arguments.
    s.currentTouch = t.fingerId;
    s.lastPosition = t.position;
    if (t.phase == TouchPhase::Began) {
      SceneObject* hit = Raycast(t.position);
      // Recorded before the event is sent, so IsPressed already holds inside the OnPress handler.
      s.fingers[t.fingerId] = Finger{Ref<SceneObject>(hit), true, false, t.position};
      Send(hit, [](UIEventReceiver& r) { r.OnPress(true); });
      Message(hit, "OnPress", Value(true));
      continue;
    }
    auto it = s.fingers.find(t.fingerId);
    // A finger whose start was not recorded, for instance because input was switched off then, is
    // ignored until it touches down again.
    if (it == s.fingers.end()) continue;
    Finger& f = it->second;
    SceneObject* pressed = f.pressed.Alive();
    if (t.phase == TouchPhase::Moved && pressed) {
      // Once set, dragging lasts until release, even if the finger returns to its start. With a
      // threshold of 8, a distance of 8 is not yet a drag.
      if (!f.dragging && glm::distance(t.position, f.start) > s.dragThreshold) f.dragging = true;
      if (f.dragging) {
        // Converts pixels to design units: at a scale of 2, a move of 10 pixels becomes 5 units.
        const Vector2 delta = t.deltaPosition / ScaleAt(pressed);
        Send(pressed, [&](UIEventReceiver& r) { r.OnDrag(delta); });
        Message(pressed, "OnDrag", Value(Vector3{delta.x, delta.y, 0}));
      }
      // Cast after the drag was delivered, so it sees any movement the handler made. Only changes
      // are reported, and a press starts as over, so the first report is that the finger has left.
      const bool over = Raycast(t.position) == pressed;
      if (over != f.over) {
        f.over = over;
        Send(pressed, [&](UIEventReceiver& r) { r.OnHover(over); });
        Message(pressed, "OnHover", Value(over));
      }
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // Decided before the release is sent, since that handler may move or hide the object. A drag
      // that ends over the same object still clicks, while a cancelled touch does not.
      const bool click = t.phase == TouchPhase::Ended && pressed && Raycast(t.position) == pressed;
      // Removed first, so handlers find the finger already up. The iterator and the Finger
      // reference must not be used after this.
      s.fingers.erase(it);
      Send(pressed, [](UIEventReceiver& r) { r.OnPress(false); });
      Message(pressed, "OnPress", Value(false));
      // The release handler may have destroyed the object.
      if (click && pressed->IsAlive()) {
        Send(pressed, [](UIEventReceiver& r) { r.OnClick(); });
        Message(pressed, "OnClick");
      }
    }
  }
  // Hover follows the mouse while no button is down.
  UICamera* cam = ActiveEventCamera();
  if ((!cam || cam->useMouse) && input.touchCount() == 0) {
    SceneObject* now = Raycast(input.pointerPosition());
    SceneObject* was = s.hovered.Alive();
    if (now != was) {
      // Stored before the events, so hoveredObject() gives the new object in both handlers; the
      // old object hears first. One that was destroyed reads as null and gets no leaving event.
      s.hovered = Ref<SceneObject>(now);
      Send(was, [](UIEventReceiver& r) { r.OnHover(false); });
      Message(was, "OnHover", Value(false));
      Send(now, [](UIEventReceiver& r) { r.OnHover(true); });
      Message(now, "OnHover", Value(true));
    }
  }
  if (float wheel = input.wheelDelta(); wheel != 0)
    if (SceneObject* at = Raycast(input.pointerPosition())) {
      // The wheel goes to the topmost object alone and does not climb to its parents, which is why
      // children of a scroll view need UIDragScrollView to pass it on.
      Send(at, [&](UIEventReceiver& r) { r.OnScroll(wheel); });
      Message(at, "OnScroll", Value(wheel));
    }
}

void UIDragSpin::OnDrag(Vector2 delta) {
  Transform* t = target.Alive();
  if (!t) t = &transform();
  // Dragging right turns the target the negative way about y: a delta of 10 at speed 1 gives -10.
  // Vertical movement is ignored.
  t->Rotate({0, -delta.x * speed, 0}, false);
}

}  // namespace wf
