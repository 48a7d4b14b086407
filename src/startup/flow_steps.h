// The concrete steps of the start-up tree. Each starts a piece of work that another part performs, mirrors that
// work's progress on the loading board and marks itself complete when the work reports done. Steps have no
// failure paths of their own: a step whose work never reports done keeps the main line there.
#pragma once

#include <memory>

#include "core/event_bus.h"
#include "startup/flow_base.h"

namespace game {

// The anti-addiction notice: fully visible until 1.5 s after the host has hidden its logo, then it fades out
// over one second; the step completes one tick after the fade.
class FlowAntiAddictSystem : public FlowBase, public std::enable_shared_from_this<FlowAntiAddictSystem> {
 public:
  static constexpr const char* OnHideedLogo = "OnHideedLogo";
  void Activate() override;
  void FlowUpdate(float duringTime) override;
  void OnComplete() override { FlowBase::OnComplete(); }
  void OnLogoHidden(ZEvent& ev);

  float time = 0;
  float alpha = 1;
  bool isAlphaCom = false;
  bool isShow = false;

 private:
  EventFunc<ZEvent> LogoListener();
};

// The interpreter's one-time registrations, before the module loads.
class FlowInitScriptRuntime : public FlowBase {
 public:
  void Activate() override;
};

// Starts copying packaged files; nothing waits for the copy here.
class FlowUnzipAsset : public FlowBase {
 public:
  void Activate() override;
};

class FlowLoadILAssets : public FlowBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;
};

// The catalogue bundles, the config bundle among them.
class FlowLoadCFG : public FlowBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;
  void OnComplete() override { FlowBase::OnComplete(); }
};

// Starts the config loaders now that the config bundle is in; complete once all three are done.
class FlowInitCFG : public FlowBase {
 public:
  void Activate() override;
  void FlowUpdate(float duringTime) override;
  void OnComplete() override { FlowBase::OnComplete(); }
};

class FlowAssetMgrInit : public FlowBase {
 public:
  void Activate() override;
  void OnComplete() override;
};

// Sets the game up and enters the script layer; when notified, loads the login scene and closes the board once
// it has loaded. It outlives the tree through its own listeners until then.
class FlowGameInit : public FlowBase, public std::enable_shared_from_this<FlowGameInit> {
 public:
  static constexpr const char* kEntryType = "JS.Src.JSFlowGameInit";
  void Activate() override;
  void OnComplete() override;
  void OnLoadUpdate(ZEvent& ev);
  void OnSceneLoaded(ZEvent& ev);

 private:
  EventFunc<ZEvent> ProgressListener();
  EventFunc<ZEvent> LoadedListener();
  bool notified_ = false;
};

// Not placed in the tree.
class FlowLogin : public FlowBase {
 public:
  void Activate() override {}
  void OnComplete() override {}
};

}  // namespace game
