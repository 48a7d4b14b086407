// A clip written out in a template rather than exported with a model: the keys of one transform at or below its
// object, and the named moments it passes. When the copy is made it gives the clip to the object's Animation
// (adding one when there is none), so that an animated camera's path and the call at its end are content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"

namespace wf {

class KeyedClip : public Component {
 public:
  std::string clipName = "Take";
  std::string path;                // the animated child, "a/b"; empty for the object itself
  std::vector<float> times;        // seconds, rising
  std::vector<Vector3> positions;  // local positions, one a time, or none
  std::vector<Vector3> rotations;  // local Euler degrees, one a time, or none
  std::vector<float> eventTimes;   // the moments, one a function name
  std::vector<std::string> eventFunctions;

  void Awake() override;
  AnimationClip* clip() const { return clip_.get(); }

 private:
  std::unique_ptr<AnimationClip> clip_;
};

}  // namespace wf
