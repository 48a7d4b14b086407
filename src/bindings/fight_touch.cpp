// The fight's touch control under the names scripts know it by.
#include "bindings/bindings.h"
#include "fight/gestures_mgr.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {
wf::Ref<GesturesMgr> TouchInstance() { return wf::Ref<GesturesMgr>(GesturesMgr::instance()); }
// Scripts hand screen points over as 3D vectors; the depth is not used.
void TapAt(GesturesMgr* m, wf::Vector3 pos) { m->OnTap({pos.x, pos.y}); }
}  // namespace

void RegisterFightTouch() {
  wf::TypeBuilder<GesturesMgr>("GesturesMgr")
      .Method<&TouchInstance>("instance")
      .Field("zoomSpeed", &GesturesMgr::zoomSpeed)
      .Field("minZoomAmount", &GesturesMgr::minZoomAmount)
      .Field("maxZoomAmount", &GesturesMgr::maxZoomAmount)
      .Field("SmoothSpeed", &GesturesMgr::SmoothSpeed)
      .Field("isAllowPinch", &GesturesMgr::isAllowPinch)
      .Field("isDoubleClick", &GesturesMgr::isDoubleClick)
      .Field("isPinch", &GesturesMgr::isPinch)
      .Property<&GesturesMgr::ZoomAmount, &GesturesMgr::set_ZoomAmount>("ZoomAmount")
      .Property<&GesturesMgr::IdealZoomAmount, &GesturesMgr::set_IdealZoomAmount>("IdealZoomAmount")
      .Property<&GesturesMgr::ZoomPercent>("ZoomPercent")
      .Property<&GesturesMgr::DefaultFov, &GesturesMgr::set_DefaultFov>("DefaultFov")
      .MethodOf<&TapAt>("OnTap")
      .Method<&GesturesMgr::SetPinch>("SetPinch")
      .Method<&GesturesMgr::SetZoomAmount>("SetZoomAmount");
}

}  // namespace game::bindings
