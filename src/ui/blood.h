// HP bars over units' heads and the lock-on marker. A bar is a UI object under "UI Root/UIBY3D/Blood" that follows
// its unit's head point on screen; its HP part hides five seconds of game time after the last HP change.
#pragma once

#include <string>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class UISprite;
class TypeInfo;
}  // namespace wf

namespace game {

class CombatEntity;

class Blood : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static wf::Vector3 offset() { return {0, 0.5f, 0}; }

  bool isHide = false;  // the unit is invisible: the HP part never shows
  wf::Ref<wf::Transform> targetTf;
  wf::Ref<wf::Transform> mTf;
  bool isvisible = true;
  wf::Ref<wf::UISprite> hp_sp;
  wf::Ref<wf::UISprite> dutytype_sp;
  float fiveSecond = 0;
  wf::Ref<wf::Transform> Obj_HP;
  wf::Ref<wf::Transform> focusTr;

  // Finds the bar's nodes; the manager calls it on a fresh copy, Awake on any other.
  void Bind();
  void Awake() override { Bind(); }
  void Update() override;

  void setDutyType(CombatEntity& unit);
  void SetHp(float ratio);
  bool visible() const { return isvisible; }
  void set_visible(bool value);
  void SetHpShow(bool isShow);
  void SetFocus(wf::Transform* tr) { focusTr = wf::Ref<wf::Transform>(tr); }
  void ShowFocus() { SetFocusActive(true); }
  void HideFocus() { SetFocusActive(false); }
  void Clear();

  // The duty icon of a monster by its duty type; empty hides the icon.
  static std::string DutySprite(std::int32_t dutytype);

 private:
  void SetFocusActive(bool active);
  void SetHpActive(bool active);
};

class BloodMgr {
 public:
  static BloodMgr& Instance();
  BloodMgr();
  ~BloodMgr();

  std::vector<wf::Ref<Blood>> bloodList;
  wf::SceneObject* parentGO();

  // A hidden bar for a unit being initialised; empty (after an error line) when its template is not loaded.
  wf::Ref<Blood> AddBlood(CombatEntity& unit);
  void RemoveBlood(const wf::Ref<Blood>& blood);
  // The template a unit's bar is made from.
  static std::string TemplatePath(const CombatEntity& unit);

 private:
  void OnSceneStartLoad(ZEvent& ev);
  wf::Ref<wf::SceneObject> parent_;
};

// The lock-on marker the script layer pins to a target; it follows on each physics step.
class suodingEff : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static wf::Vector3 offset() { return {0, 0.5f, 0}; }
  wf::Ref<wf::Transform> targetTf;
  wf::Ref<wf::Transform> mTf;
  void Awake() override { mTf = wf::Ref<wf::Transform>(&transform()); }
  void FixedUpdate() override;
};

}  // namespace game
