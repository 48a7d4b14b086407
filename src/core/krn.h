// The service locator: the one place the client keeps its long-lived managers. It is made on first use, builds
// every manager in a fixed order, and hands each out for the rest of the run. It also owns the logout sequence
// that brings the client back to the login checkpoint 99. A component on the persistent global object, disabled at
// once so that it takes no frame calls. Its header only names the managers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "platform/scene/scene_object.h"

namespace game {

class CameraShotMgr;
class CaptureScreenshotMgr;
class CSDatacfgManager;
class CSGameDataMgr;
class EffectMgr;
class FloatTextMgr;
class GameQutilyCtr;
class GlobalGOMgr;
class GooglePayMgr;
class PelkoPayMgr;
class PluginsSdkMgr;
class ProductsCfgMgr;
class SceneMgr;
class SoundMgr;
class StoryMgr;
class SubAssetMgr;
class TeamSkillMgr;
class TimeMgr;
class TimeUpdateMgr;
class UIEffectMgr;
class ZiShiYingMgr;

class KRN : public wf::Component {
 public:
  KRN();
  ~KRN() override;

  // True while no locator exists; never makes one.
  static bool isNull();
  static game::GlobalGOMgr* GlobalGOMgr();
  static game::SceneMgr* SceneMgr();
  static game::TimeMgr* TimeMgr();
  static game::TimeUpdateMgr* TimeUpdateMgr();
  static game::EffectMgr* EffectMgr();
  static game::SoundMgr* SoundMgr();
  static game::TeamSkillMgr* TeamSkillMgr();
  static game::UIEffectMgr* UIEffectMgr();
  static game::FloatTextMgr* FloatTextMgr();
  static game::CSGameDataMgr* CSGameDataMgr();
  static game::StoryMgr* StoryMgr();
  static game::CSDatacfgManager* CfgDataMgr();
  static game::ZiShiYingMgr* ZiShiYingMgr();
  static game::SubAssetMgr* SubAssetMgr();
  static game::GameQutilyCtr* GameQutilyCtr();
  static game::PluginsSdkMgr* PluginsSdkMgr();
  static game::CameraShotMgr* CameraShotMgr();
  static game::ProductsCfgMgr* ProductsCfgMgr();
  static game::PelkoPayMgr* PelkoPayMgr();
  static game::GooglePayMgr* GooglePayMgr();
  static game::CaptureScreenshotMgr* CaptureScreenshotMgr();

  // From the login checkpoint with no load running: only `call` runs. Otherwise every delayed call and routine
  // stops, the screen fades, and 0.01 s later the script layer logs out and checkpoint 99 loads.
  static void Logout(std::function<void()> call = nullptr);

  // The managers' names in the order they were made, for the start-up log and its tests.
  std::vector<std::string> buildOrder;
  bool isInit = false;

 private:
  static KRN& krn();
  void Init();
  void ReturnToLogin();
  void StartLoadScene(ZEvent& ev);
  EventFunc<ZEvent> StartLoadListener();

  game::CSDatacfgManager* csDatacfgMgr = nullptr;  // the config cache's own instance
  game::CSGameDataMgr* csGameDataMgr = nullptr;    // the data holder's own instance
  std::unique_ptr<game::GlobalGOMgr> globalGOMgr;
  std::shared_ptr<game::SceneMgr> sceneMgr;
  // Managers the fight and presentation code reach as singletons too: the locator makes them in its order and
  // hands out those same objects.
  game::TimeMgr* timeMgr = nullptr;
  game::TimeUpdateMgr* timeUpdateMgr = nullptr;
  game::EffectMgr* effectMgr = nullptr;
  game::SoundMgr* soundMgr = nullptr;
  game::TeamSkillMgr* teamSkillMgr = nullptr;
  std::unique_ptr<game::UIEffectMgr> uiEffectMgr;
  std::unique_ptr<game::FloatTextMgr> floatTextMgr;
  std::unique_ptr<game::StoryMgr> storyMgr;
  std::unique_ptr<game::ZiShiYingMgr> ziShiYingMgr;
  std::shared_ptr<game::SubAssetMgr> subAssetMgr;
  game::GameQutilyCtr* gameQutilyCtr = nullptr;
  game::PluginsSdkMgr* pluginsSdkMgr = nullptr;  // the SDK manager's own instance
  game::CameraShotMgr* cameraShotMgr = nullptr;
  std::unique_ptr<game::ProductsCfgMgr> productsCfgMgr;
  std::unique_ptr<game::PelkoPayMgr> pelkoPayMgr;
  std::unique_ptr<game::GooglePayMgr> googlePayMgr;
  std::unique_ptr<game::CaptureScreenshotMgr> captureScreenshotMgr;
};

// Fits the two main cameras to the screen's shape whenever the UI root or a loaded scene says the size changed.
class ZiShiYingMgr {
 public:
  ~ZiShiYingMgr();
  // Subscribes to "Screen_Size_Changed"; the game set-up step calls it once.
  void Init();
  void upDataFengBianLv(ZEvent& go);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
