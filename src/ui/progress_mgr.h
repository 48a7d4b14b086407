// Cast bars over the heads of casting units, under "UI Root/UIBY3D/Progress". A breakable cast tells the script
// layer through "PD_PROGRESS_SHOW" and "PD_PROGRESS_HIDE" with the bar's instance id.
#pragma once

#include <cstdint>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class UISprite;
class TypeInfo;
}  // namespace wf

namespace game {

class CombatEntity;

class ProgressBar : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  static wf::Vector3 offset() { return {0, 0.8f, 0}; }

  wf::Ref<wf::Transform> targetTf;
  wf::Ref<wf::UISprite> pb_sp;
  bool hide = false;
  bool showBreak = false;
  std::int32_t instanceID = 0;
  wf::Ref<wf::SceneObject> breakGO;

  void Bind();
  void Awake() override { Bind(); }
  void Update() override;

  void Init(bool isbreak);
  void SetPb(float ratio);
  void Hide();
  void Clear();
};

class ProgressMgr {
 public:
  static constexpr const char* PD_PROGRESS_SHOW = "PD_PROGRESS_SHOW";
  static constexpr const char* PD_PROGRESS_HIDE = "PD_PROGRESS_HIDE";
  static ProgressMgr& Instance();
  // Finds the bars' parent, "UI Root/UIBY3D/Progress"; the fight driver calls it when a fight scene has loaded.
  void Init();
  // A shown cast bar for the unit; empty (after an error line) when its template is not loaded.
  wf::Ref<ProgressBar> AddProgressBar(CombatEntity& unit, bool breakskill);

  wf::Ref<wf::SceneObject> parentGO;
};

}  // namespace game
