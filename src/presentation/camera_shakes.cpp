#include "presentation/camera_shakes.h"

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"

namespace game {

namespace {
// Class-level state of the shake: it outlives the scene's component, so it lives with the application.
struct ShakeState {
  bool isshake = false;
  wf::Ref<ShakeCamera> instance;
};
ShakeState& State() { return wf::Lazy<ShakeState>(); }
}  // namespace

bool ShakeCamera::isshake() { return State().isshake; }
void ShakeCamera::set_isshake(bool value) { State().isshake = value; }
ShakeCamera* ShakeCamera::shakeCamera() { return State().instance.Alive(); }

void ShakeCamera::Awake() {
  set_isshake(false);
  State().instance = wf::Ref<ShakeCamera>(this);
  SetOnFinished(wf::Action::Bind<&ShakeCamera::OnShakeFinished>(this));
  set_enabled(false);  // idle until a skill starts a shake
}

void ShakeCamera::OnDestroy() {
  auto& state = State();
  if (state.instance.Alive() != this) return;
  // Gone mid-shake, it must not leave the next scene's follow camera waiting for a finish that never comes.
  state.instance = {};
  state.isshake = false;
}

void ShakeCamera::StartShake(float strength, float time) {
  if (strength <= 0 || time <= 0) return;
  ShakeCamera* shake = shakeCamera();
  if (!shake) return;  // a scene without the shake has nothing to bob, and the follow camera must not wait
  set_isshake(true);
  if (shake->enabled() && shake->to.y > strength) return;
  shake->ignoreTimeScale = false;
  shake->from = {0, 0, 0};
  shake->to = wf::Vector3{0, 1, 0} * strength;
  shake->duration = time;
  shake->set_enabled(true);
  shake->ResetToBeginning();
}

void ShakeCamera::OnUpdate(float factor, bool isFinished) {
  if (wf::Clock::Instance().timeScale() > 0) TweenPosition::OnUpdate(factor, isFinished);
}

void ShakeCamera::OnShakeFinished() {
  set_isshake(false);
  transform().set_localPosition(from);
}

void ScreenShake::StartShake(float _fps, float _shakeTime, wf::Camera* _cam) {
  StartShake(_fps, _shakeTime, _cam, 0.008f);
}

void ScreenShake::StartShake(float _fps, float _shakeTime, wf::Camera* _cam, float _shakeDelta) {
  fps = _fps;
  shakeTime = _shakeTime;
  cam = wf::Ref<wf::Camera>(_cam);
  shakeDelta = _shakeDelta;
  isshakeCamera = true;
}

void ScreenShake::Update() {
  if (!isshakeCamera) return;
  const float dt = wf::Clock::Instance().deltaTime();
  shakeTime -= dt;
  wf::Camera* camera = cam.Alive();
  if (shakeTime > 0) {
    frameTime += dt;
    if (static_cast<double>(frameTime) > 1.0 / static_cast<double>(fps)) {
      frameTime = 0;
      auto& random = wf::Random::Instance();
      const float a = random.value(), b = random.value();
      if (camera) camera->rect = {shakeDelta * (2 * a - 1), shakeDelta * (2 * b - 1), 1, 1};
    }
    return;
  }
  if (camera) camera->rect = {0, 0, 1, 1};
  isshakeCamera = false;
}

void ScreenShake::OnDestroy() {
  if (wf::Camera* camera = cam.Alive(); camera && isshakeCamera) camera->rect = {0, 0, 1, 1};
}

}  // namespace game
