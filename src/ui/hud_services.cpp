// The parts of the HUD services that the fight flow drives. Their full behaviour belongs to the HUD chapters; what
// is here keeps their anchors so the fight can run on them.
#include "platform/base/application.h"
#include "ui/head_up_blood_mgr.h"
#include "ui/progress_mgr.h"
#include "ui/skill_hurt_show.h"

namespace game {

HeadUpBloodMgr& HeadUpBloodMgr::Instance() { return wf::Lazy<HeadUpBloodMgr>(); }
void HeadUpBloodMgr::Init() { parent = wf::Ref<wf::SceneObject>(wf::SceneObject::Find("UI Root/UIBY3D")); }
void HeadUpBloodMgr::Clear() { parent.Reset(); }

ProgressMgr& ProgressMgr::Instance() { return wf::Lazy<ProgressMgr>(); }
void ProgressMgr::Init() { parent = wf::Ref<wf::SceneObject>(wf::SceneObject::Find("UI Root/UIBY3D/Progress")); }

void SkillHurtShow::OnAwake(wf::SceneObject* panel) { gameObject = wf::Ref<wf::SceneObject>(panel); }
void SkillHurtShow::OnDestroy() { gameObject.Reset(); }

}  // namespace game
