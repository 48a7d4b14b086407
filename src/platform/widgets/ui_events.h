// Input for the 2D toolkit: each finger (the mouse is finger 0) is routed to the topmost widget object with a box
// collider under it, by panel depth and then widget depth. That object's components hear of presses, drags,
// clicks, hovers and wheel turns: components that implement UIEventReceiver directly, described (script) types
// through messages of the same names.
#pragma once

#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {

class UIEventReceiver {
 public:
  virtual ~UIEventReceiver() = default;
  virtual void OnPress(bool pressed) { (void)pressed; }
  virtual void OnClick() {}
  virtual void OnDrag(Vector2 delta) { (void)delta; }  // design units since the last drag notice
  virtual void OnHover(bool over) { (void)over; }
  virtual void OnScroll(float delta) { (void)delta; }
};

// Callbacks on one object, for code that does not own a component there.
class UIEventListener : public Component, public UIEventReceiver {
 public:
  using ObjectHandler = Delegate<void(SceneObject*)>;
  using BoolHandler = Delegate<void(SceneObject*, bool)>;
  using VectorHandler = Delegate<void(SceneObject*, Vector2)>;
  ObjectHandler onClick;
  BoolHandler onPress;
  BoolHandler onHover;
  VectorHandler onDrag;
  // Played through UIEventListener::clickSound on each click when not 0.
  int clickSoundId = 0;
  static Delegate<void(int)>& clickSound();

  static UIEventListener* Get(SceneObject* object);

  void OnPress(bool pressed) override;
  void OnClick() override;
  void OnDrag(Vector2 delta) override;
  void OnHover(bool over) override;
};

class UICamera : public Component {
 public:
  // Switches of the event camera; with none in the scene every kind of input is on.
  bool useMouse = true;
  bool useTouch = true;
  bool useKeyboard = true;
  bool useController = true;
  // Screen pixels a finger travels before a press becomes a drag.
  static float& dragThreshold();

  // The topmost UI object with a collider at a screen point, or null.
  static SceneObject* Raycast(Vector2 screen);
  static bool IsOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
  static SceneObject* hoveredObject();
  static bool IsPressed(const SceneObject* object);
  // Fingers down on the UI.
  static int touchCount();
  static int currentTouchID();
  static Vector2 lastTouchPosition();
  static bool isDragging();

  // Routes this frame's input; the toolkit's frame hook runs it.
  static void ProcessFrame();

  ~UICamera() override;
  void Awake() override;
};

// Drag to spin: turns a target (a model on show) about its up axis as the finger drags sideways.
class UIDragSpin : public Component, public UIEventReceiver {
 public:
  Ref<Transform> target;  // this object when unset
  float speed = 1;        // degrees per design unit dragged
  void OnDrag(Vector2 delta) override;
};

}  // namespace wf
