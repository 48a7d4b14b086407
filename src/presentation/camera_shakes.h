// The two skill shakes of the battle camera: a vertical bob of the camera's parent (a position tween that freezes
// while the game is paused and pauses the follow camera while it runs), and a jitter of the camera's viewport.
#pragma once

#include "platform/scene/scene_object.h"
#include "platform/tween/tweener.h"

namespace wf {
class Camera;
class TypeInfo;
}  // namespace wf

namespace game {

class ShakeCamera : public wf::TweenPosition {
 public:
  const wf::TypeInfo* GetTypeInfo() const override;
  // True while a shake runs; the follow camera stands still meanwhile.
  static bool isshake();
  static void set_isshake(bool value);
  // The scene's one shake component, or null.
  static ShakeCamera* shakeCamera();

  // A bob of `strength` up over `time` seconds of game time. A weaker shake never cuts a stronger one short.
  static void StartShake(float strength, float time);

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  void OnShakeFinished();
};

class ScreenShake : public wf::Component {
 public:
  const wf::TypeInfo* GetTypeInfo() const override;
  float shakeTime = 0;
  float fps = 90;
  float shakeDelta = 0.008f;
  wf::Ref<wf::Camera> cam;
  bool isshakeCamera = false;
  float frameTime = 0;

  void StartShake(float _fps, float _shakeTime, wf::Camera* _cam);
  void StartShake(float _fps, float _shakeTime, wf::Camera* _cam, float _shakeDelta);

  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
