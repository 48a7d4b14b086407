// The battle camera's components find their descriptions by name, so the scripts' registration stays apart.
#include "platform/base/type_info.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_mouse_move_pvp.h"
#include "presentation/camera_move.h"
#include "presentation/camera_shakes.h"
#include "presentation/camera_smooth_follow.h"
#include "presentation/target_motion_blur.h"
#include "presentation/tween_tool.h"

namespace game {

namespace {
// Looks the description up by text on each call and keeps nothing here. The names passed below
// must match the registered ones letter for letter, because the compiler cannot notice a
// misspelling.
const wf::TypeInfo* Named(std::string_view name) { return wf::TypeRegistry::Instance().Find(name); }
}  // namespace

// These overrides are the only link between the classes and their descriptions in this code, so
// renaming a class means changing its string and the registered name together.
const wf::TypeInfo* CameraHelper::GetTypeInfo() const { return Named("CameraHelper"); }
const wf::TypeInfo* CameraSmoothFollow::GetTypeInfo() const { return Named("CameraSmoothFollow"); }
const wf::TypeInfo* CameraMove::GetTypeInfo() const { return Named("CameraMove"); }
const wf::TypeInfo* ShakeCamera::GetTypeInfo() const { return Named("ShakeCamera"); }
const wf::TypeInfo* ScreenShake::GetTypeInfo() const { return Named("ScreenShake"); }
const wf::TypeInfo* TargetMotionBlur::GetTypeInfo() const { return Named("TargetMotionBlur"); }
const wf::TypeInfo* CameraMouseMove_PVP::GetTypeInfo() const { return Named("CameraMouseMove_PVP"); }
const wf::TypeInfo* TweenTool::GetTypeInfo() const { return Named("TweenTool"); }

}  // namespace game
