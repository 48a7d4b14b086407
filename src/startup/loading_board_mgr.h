// The loading board: the one screen of start-up and content downloads. A progress bar with a line of text (what
// is happening and how far it is), a version label, a small network dialog, and the anti-addiction notice that
// covers the screen at launch. Everyone writes to it; nothing reads its state back. A widget the templates lack
// is left unbound and the calls that would use it skip it. The board's object is made
// from the built-in template "Panel_update" under "UI Root/Camera"; the notice is found in the first scene.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/object.h"

namespace wf {
class SceneObject;
class Transform;
class UISlider;
class UISprite;
class UILabel;
class UIPanel;
class TweenAlpha;
}  // namespace wf

namespace game {

class LoadingBoardMgr {
 public:
  static constexpr const char* checkUpdate = "Checking for updates...";
  static constexpr const char* update = "Updating...";
  static constexpr const char* unzipAss = "Resources being processed...";
  static constexpr const char* moveAss = "Resources being processed...";
  static constexpr const char* loadJs = "Load the JS engine...";
  static constexpr const char* initAss = "Loading in resources...";
  static constexpr const char* loadCfg = "Loading in resources...";
  static constexpr const char* initCfg = "Initializes local data...";
  static constexpr const char* AssetMgrInit = "Initializes local data...";
  static constexpr const char* versionMsg = "The version number:{0}";
  static constexpr const char* readCfg = "Reading data...";
  static constexpr const char* downError =
      "The current network status is not good, please switch the network, click continue to download";
  static constexpr const char* downing = "Downloading...";

  // Built on first use; rebuilt on the first use after Clear.
  static LoadingBoardMgr& Instance();
  // Whether the board exists, without building it.
  static bool Exists();

  void OnAwake(wf::SceneObject* viewGO);
  void OnAwakeAAS(wf::SceneObject* viewGO);
  void Show();
  // Hides the board and forgets the description and progress; the label keeps its text until the next update.
  void Close();
  void Reset();
  void SetDepth(int depth);
  void SetDescri(const std::string& value);
  // `value` 0 to 1; a non-empty `msg` is shown in place of the percentage.
  void SetPercent(float value, const std::string& msg = {});
  void SetVer(const std::string& ver);
  // Shows the network dialog; `call` runs once when its button is pressed. A second call replaces the action.
  void OpenDialog(std::function<void()> call);
  void ShowAAS();
  void SetAASAlpha(float alpha);
  void ShowAASEnd();
  void OnDestroy();
  void Clear();

  bool isCleared = false;
  std::optional<std::string> _des;  // none: not set
  std::string _per = "0 %";
  // What the bar and the version label show, kept also when the board has no widgets to show them on (a run
  // without the built-in UI, tests).
  float percent = 0;
  std::string verText;
  wf::Ref<wf::SceneObject> go;
  wf::Ref<wf::SceneObject> AASgo;
  wf::Ref<wf::UISlider> ProgressBar_sdr;
  wf::Ref<wf::UISprite> ForeGround_sp;
  wf::Ref<wf::UISprite> Thumb_sp;
  wf::Ref<wf::UILabel> Percent_txt;
  wf::Ref<wf::UILabel> ClientVer_txt;
  wf::Ref<wf::Transform> mTransform;
  wf::Ref<wf::UIPanel> dialogPnl;
  wf::Ref<wf::UILabel> dialogText;
  wf::Ref<wf::SceneObject> dialogBtn;
  wf::Ref<wf::Transform> anitTransform;
  wf::Ref<wf::TweenAlpha> BGTweenAlpha;
  std::function<void()> dialgCallBack;

  LoadingBoardMgr();

 private:
  void Init();
  void UpdateDP();
  void OnDialogBtn(wf::SceneObject* clicked);
};

}  // namespace game
