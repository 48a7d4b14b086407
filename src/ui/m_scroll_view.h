// The paging carousel: a swipe or a button moves a strip one page, a registered callback may veto the move, and
// the strip glides to its page. A child's drags reach the carousel through MDragScrollView.
#pragma once

#include <cstdint>
#include <map>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"
#include "platform/widgets/ui_events.h"

namespace wf {
class TypeInfo;
}

namespace game {

class MScrollView : public wf::Component, public wf::UIEventReceiver {
 public:
  // Described with the script bindings, which set its callbacks.
  const wf::TypeInfo* GetTypeInfo() const override;
  enum class MoveWay : std::int32_t { center = 0, left = 1, right = 2 };
  using OnMoveCallBackFun = wf::Delegate<bool()>;

  wf::Ref<wf::Transform> DragTarge;
  float FingerDragDistance = 0.5f;
  float MoveDistanceUnit = 0;
  float MoveSumTime = 5;
  int Index = 0;
  int Size = 0;
  std::map<MoveWay, OnMoveCallBackFun> dicMovefunc;
  float curTime = 0;
  wf::Vector3 initPosition{0, 0, 0};
  bool isTouch = false, isRight = false, isLeft = false, isOnDrag = false;

  void Register(MoveWay key, OnMoveCallBackFun call);
  void unRegister(MoveWay key) { dicMovefunc.erase(key); }
  void OnDrag(wf::Vector2 delta) override;
  void OnPress(bool pressed) override;
  void OnClick() override;
  void MoveLeft();
  void MoveRight();
  void SetTargePosition(int index, bool isAim);
  void Reste();

  void Awake() override;
  void Update() override;

 private:
  wf::Transform& Strip() const;
  void ToLeft();
  void ToRight();
  bool Allowed(MoveWay way);
  void PlaceAt(float x);
};

class MDragScrollView : public wf::Component, public wf::UIEventReceiver {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  wf::Ref<MScrollView> ParScrollView;
  void Start() override;
  void OnDrag(wf::Vector2 delta) override;
  void OnPress(bool pressed) override;
};

}  // namespace game
