// Small engine components of the core: a base with time accessors, the keyboard-shortcut hook, a turning effect,
// two vertex-colour animators, the frame-rate switch, and the message stub of one channel's iOS SDK.
#pragma once

#include <string>

#include "platform/scene/scene_object.h"

namespace wf {
class Mesh;
}

namespace game {

class ScriptComponentBase : public wf::Component {
 public:
  bool ignoreTimeScale = false;  // for subclasses (DelayDestroy)
  // Scaled seconds since the game started, and of the last frame.
  static float time();
  static float deltaTime();
};

// The hook for keyboard shortcuts; the fight driver calls it every frame.
class ShortcutsHelper {
 public:
  static ShortcutsHelper& instance();
  void UpdateInputMessage() {}
};

// Turns its object about its own axes, in degrees a second of real time, so it keeps turning in a paused game.
class EffectRotate : public wf::Component {
 public:
  float SpeedX = 0, SpeedY = 0, SpeedZ = 0;
  void Awake() override;
  void Update() override;

 private:
  wf::Ref<wf::Transform> mTransform;
};

// Cycles the vertex colours of its object's mesh through a rainbow that drifts with the object's distance from
// the origin (ColorChanger) or each vertex's distance from the mesh's centre (ColorChangerVertex).
class ColorChanger : public wf::Component {
 public:
  void Start() override;
  void Update() override;

 protected:
  virtual float Distance(const wf::Mesh& mesh, std::size_t vertex) const;
  wf::Ref<wf::Mesh> mesh;
  std::vector<wf::Color> meshColors;
};

class ColorChangerVertex : public ColorChanger {
 protected:
  float Distance(const wf::Mesh& mesh, std::size_t vertex) const override;
};

// Raises the whole game's target frame rate to 60 when it starts.
class Set60Fps : public wf::Component {
 public:
  void Start() override;
};

// The message stub of one channel's iOS SDK: every operation does nothing.
class AnQuIOSSDKMsg {
 public:
  static AnQuIOSSDKMsg& Instance();
  void chuShiHua() {}
  void openDengLu() {}
  void zhuXiaoDengLu() {}
  void zhiFu(const std::string& /*amount*/, const std::string& /*name*/, const std::string& /*Level*/,
             const std::string& /*ID*/, const std::string& /*s_id*/, const std::string& /*s_name*/,
             const std::string& /*subject*/) {}
  void chuangJieJueSe(const std::string& /*roleID*/, const std::string& /*roleName*/, const std::string& /*roleLevel*/,
                      const std::string& /*serverID*/, const std::string& /*serverName*/,
                      const std::string& /*balance*/, const std::string& /*vip*/) {}
  void jinRuFuWuQiEvent(const std::string& /*roleID*/, const std::string& /*roleName*/,
                        const std::string& /*roleLevel*/, const std::string& /*serverID*/,
                        const std::string& /*serverName*/, const std::string& /*balance*/, const std::string& /*vip*/) {
  }
  void jueSeShengJi(const std::string& /*roleID*/, const std::string& /*roleName*/, const std::string& /*roleLevel*/,
                    const std::string& /*serverID*/, const std::string& /*serverName*/, const std::string& /*balance*/,
                    const std::string& /*vip*/) {}
};

}  // namespace game
