// The level-end patrol camera: an animated camera made from a template the script layer names takes the screen
// from every scene camera while it plays, and hands it back when its animation reports the end. The script layer
// makes the component and hands it to the fight driver, which plays it on a win.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "presentation/bam_cameras.h"

namespace game {

class CameraAnimationMgr : public wf::Component {
 public:
  static constexpr const char* PATH = "Misc/patrolCamera/{0}.prefab";
  static constexpr const char* CAMERA_PATROL_PLAY_END = "CAMERA_PATROL_PLAY_END";
  static constexpr const char* CAMERA_PATROL_PLAY_START = "CAMERA_PATROL_PLAY_START";

  // Takes `go` as the holder of the patrol camera made from the loaded template of `aniName`, and records the
  // scene's cameras as they are now.
  void OnAwake(wf::SceneObject* go, const std::string& aniName);
  // Without a patrol camera the end is reported at once, so the win goes on to its result.
  void Play();
  // Ends the animation and gives the scene cameras back.
  void Stop();
  bool IsPlaying() const { return isPlaying_; }

  void OnDestroy() override;

  wf::Ref<wf::SceneObject> holderObject;
  std::vector<BAMCameras> cameraList;
  wf::Ref<wf::SceneObject> objAnimator;

 private:
  bool isPlaying_ = false;
};

// On the patrol template: its animation calls this at its end.
class CameraAnimation : public wf::Component {
 public:
  void PlayAnimationEnd();
  const wf::TypeInfo* GetTypeInfo() const override;  // as clip events see it, once described
};

}  // namespace game
