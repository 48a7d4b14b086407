#include "sdk/plugins_sdk_mgr.h"

#include "platform/base/application.h"
#include "platform/base/type_info.h"

namespace game {

namespace {

struct SdkMgrDescription {
  const wf::TypeInfo* info;
  SdkMgrDescription()
      : info(&wf::TypeBuilder<PluginsSdkMgr>("PluginsSdkMgr")
                  .Method<&PluginsSdkMgr::OnDialogOK>("OnDialogOK")
                  .Method<&PluginsSdkMgr::OnDialogCancel>("OnDialogCancel")
                  .info()) {}
};

constexpr const char* kObjectName = "sdks";

}  // namespace

const wf::TypeInfo& PluginsSdkMgr::Type() { return *wf::Lazy<SdkMgrDescription>().info; }

PluginsSdkMgr& PluginsSdkMgr::Instance() {
  wf::SceneObject* holder = wf::SceneObject::Find(kObjectName);
  if (!holder) {
    holder = wf::SceneObject::Create(kObjectName);
    wf::DontDestroyOnLoad(holder);
  }
  if (auto* found = holder->GetComponent<PluginsSdkMgr>()) return *found;
  return *holder->AddComponent<PluginsSdkMgr>();
}

wf::JavaRef PluginsSdkMgr::java() {
  if (!androidJavaObject && wf::Java().HasHost()) androidJavaObject = wf::Java().CurrentActivity();
  return androidJavaObject;
}

void PluginsSdkMgr::ShowDialog(const std::string& title, const std::string& content, bool cancelable,
                               const std::string& okText, const std::string& cancelText, Action OnOK, Action OnCancel) {
  onOK_ = std::move(OnOK);
  onCancel_ = std::move(OnCancel);
  auto host = java();
  if (!host) throw wf::Error("no host app to show the dialog \"" + title + "\"");
  wf::Java().CallVoid(
      *host, "MakeDialog",
      {wf::Value(title), wf::Value(content), wf::Value(cancelable ? 1 : 0), wf::Value(okText), wf::Value(cancelText)});
}

// The actions are taken out before one runs, so an action that shows the dialog again keeps its new ones.
void PluginsSdkMgr::OnDialogOK() {
  Action ok = std::move(onOK_);
  onOK_ = nullptr;
  onCancel_ = nullptr;
  if (ok) ok();
}

void PluginsSdkMgr::OnDialogCancel() {
  Action cancel = std::move(onCancel_);
  onOK_ = nullptr;
  onCancel_ = nullptr;
  if (cancel) cancel();
}

}  // namespace game
