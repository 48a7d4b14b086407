// The channel SDK manager as start-up uses it: the host app's splash logo, the SDK switches, and the host app's
// Java object. A component of the scene object "sdks", which receives the host app's answers by method name.
#pragma once

#include <string>

#include "platform/java/java_bridge.h"
#include "platform/scene/scene_object.h"

namespace game {

class PluginsSdkMgr : public wf::Component {
 public:
  static constexpr const char* OnHideedLogoEvent = "OnHideedLogo";

  // Found on "sdks", or made there on first read; it survives scene loads.
  static PluginsSdkMgr& Instance();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  // Keeps the host activity as the target of every host call and asks it, 0.5 s later, to hide its logo.
  void LoadLogo();
  // The host's answer: raises "OnHideedLogo".
  void OnHideedLogo(const std::string& message);
  // Reads the SDK switches from the built-in text resource "sdk_switch".
  void Init();
  // The host app's Java object: the current activity.
  wf::JavaRef java();

  bool IsLoginClick = false;
  bool isHideOldSever = false;
  bool IsOpenVizi = false;
  bool isInit = false;
  wf::JavaRef androidJavaObject;
};

}  // namespace game
