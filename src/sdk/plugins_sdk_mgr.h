// The channel SDK manager as the start-up and update steps use it: the switches the version configuration reads
// and writes, the host app's Java object, and the host's native dialog. It is a component of the scene object
// "sdks", which receives the host app's answers by method name.
#pragma once

#include <functional>
#include <string>

#include "platform/java/java_bridge.h"
#include "platform/scene/scene_object.h"

namespace game {

class PluginsSdkMgr : public wf::Component {
 public:
  using Action = std::function<void()>;

  // Found on "sdks", or made there on first read; it survives scene loads.
  static PluginsSdkMgr& Instance();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  // Shows the host's dialog; the stored actions replace any stored before and run when the host answers.
  void ShowDialog(const std::string& title, const std::string& content, bool cancelable, const std::string& okText,
                  const std::string& cancelText, Action OnOK, Action OnCancel);
  void OnDialogOK();
  void OnDialogCancel();
  // The host app's Java object: the current activity.
  wf::JavaRef java();

  bool IsLoginClick = false;
  bool isHideOldSever = false;
  bool IsOpenVizi = false;
  wf::JavaRef androidJavaObject;

 private:
  Action onOK_, onCancel_;
};

}  // namespace game
