#include "presentation/camera_helper.h"

#include "platform/base/application.h"

namespace game {

namespace {
struct Live {
  wf::Ref<CameraHelper> helper;
};
}  // namespace

CameraHelper* CameraHelper::instance() { return wf::Lazy<Live>().helper.Alive(); }

void CameraHelper::Awake() { wf::Lazy<Live>().helper = wf::Ref<CameraHelper>(this); }

void CameraHelper::OnDestroy() {
  auto& live = wf::Lazy<Live>();
  if (live.helper.Alive() == this) live.helper = {};
}

}  // namespace game
