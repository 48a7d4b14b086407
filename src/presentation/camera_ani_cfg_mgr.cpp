#include "presentation/camera_ani_cfg_mgr.h"

#include "platform/base/application.h"

namespace game {

CameraAniCfgMgr& CameraAniCfgMgr::instance() { return wf::Lazy<CameraAniCfgMgr>(); }

bool CameraAniCfgMgr::inited() { return instance().inited_.load(); }

// The sample holds no camera-shot triggers yet, so there is nothing to read and the data is ready at once.
CameraAniCfgMgr::CameraAniCfgMgr() { inited_ = true; }

}  // namespace game
