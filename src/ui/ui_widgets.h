// Small components of the script layer's screens and the loading screen: a typewriter label, a hold-to-repeat
// button, a counting label, frame, uv and sprite-sheet animations, a panel-depth setter, the UI root's fit to a
// 1920 x 1080 design, a full-screen mask and the list of loading pictures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/value.h"
#include "platform/scene/scene_object.h"

namespace wf {
class TypeInfo;
class UILabel;
class UISprite;
class UITexture;
class UIRoot;
class UIPanel;
class Texture;
}  // namespace wf

namespace game {

#define WF_UI_DESCRIBED              \
  static const wf::TypeInfo& Type(); \
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
// Types whose callbacks scripts set are described with the script bindings, under their own name.
#define WF_UI_SCRIPTED(name) \
  const wf::TypeInfo* GetTypeInfo() const override { return ScriptedType(name); }

const wf::TypeInfo* ScriptedType(const char* name);

class LabelWriteEffect : public wf::Component {
 public:
  WF_UI_SCRIPTED("LabelWriteEffect")
  float _time_way = 0.2f;
  std::string _text;
  float _time = 0;
  bool _isFirst = true;
  std::string _temString;
  std::vector<wf::Action> _functionList;
  int index = 0;
  int offset = 0;
  wf::Ref<wf::UILabel> _label;

  bool isPlaying() const { return isPlaying_; }
  void Play(const std::string& text, float time);
  void Stop();
  void AddFunctionList(wf::Action at) { _functionList.push_back(std::move(at)); }
  void ClearFunction() { _functionList.clear(); }
  float TimeLen() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Finish();
  bool isPlaying_ = false;
  std::u16string text16_;
};

class ButtonClickState : public wf::Component {
 public:
  WF_UI_SCRIPTED("ButtonClickState")
  using VoidDelegate = wf::Delegate<void(wf::SceneObject*, bool)>;
  std::string strNormal, strPress;
  float interval_max_time = 0.5f;
  float interval_min_time = 0.1f;
  float less_speed = 0.1f;
  float UsingSumTime = 0;
  float _using_time = 0;
  float _move_time = 0;
  bool _fun_enable = true;
  wf::Ref<wf::UISprite> _cur_sprite;
  VoidDelegate onClick;

  bool value() const { return _isClick; }
  void set_value(bool pressed);
  void OnClick();
  void OnPress(bool ispress);
  void OnHover(bool ishover);
  void SetFunctionState(const wf::Value& isactive) {
    _fun_enable = isactive.ToInt() != 0 || isactive.ToText() == "True";
  }
  void SetFunctionState(bool isactive) { _fun_enable = isactive; }
  // The wait before the next repeat of this press; every press starts again from interval_max_time.
  float currentInterval() const { return interval_; }

  void Update() override;
  void OnDestroy() override { onClick = {}; }

 private:
  bool _isClick = false;
  float interval_ = 0.5f;
};

class RollNumber : public wf::Component {
 public:
  WF_UI_SCRIPTED("RollNumber")
  bool _isPlay = false;
  float _time = 0;
  float _start = 0, _end = 0;
  float _delay = 0;
  float _speed = 0;
  bool _isAdd = true;
  wf::Ref<wf::UILabel> _label;
  wf::Action _callBack;
  float _temTime = 0;

  void MoveTo(float time, float delay, std::int32_t start, std::int32_t end, wf::Action call);
  void MoveTo(float time, std::int32_t start, std::int32_t end) { MoveTo(time, 0, start, end, {}); }
  void MoveTo(float time, float delay, std::int32_t start, std::int32_t end) { MoveTo(time, delay, start, end, {}); }
  void MoveTo(float time, std::int32_t start, std::int32_t end, wf::Action call) {
    MoveTo(time, 0, start, end, std::move(call));
  }
  void Update() override;

 private:
  void Show();
};

class UIFrameAni : public wf::Component {
 public:
  WF_UI_DESCRIBED
  wf::Ref<wf::UISprite> ui;
  std::vector<std::string> list;
  float time = 0;
  int index = 0;
  float spacetime = 0.1f;
  float lastTime = 0.1f;
  void Start() override;
  void Update() override;
};

class UIUVAni : public wf::Component {
 public:
  WF_UI_DESCRIBED
  enum class Axial : std::int32_t { X = 0, Y = 1 };
  wf::Ref<wf::UITexture> ui;
  float rectX = 0, rectY = 0, rectW = 1, rectH = 1;  // the uv rectangle
  float curTime = 0;
  Axial axial = Axial::Y;
  float max = 1, min = -1;
  float time = 0.5f;
  float gapTime = 1;
  bool isGap = false;
  void Start() override;
  void Update() override;

 private:
  bool FindWidget();
};

class UvTexAnimator : public wf::Component {
 public:
  WF_UI_DESCRIBED
  float tileX = 4, tileY = 6;
  float fps = 10;
  wf::Ref<wf::UITexture> tex;
  void Update() override;
  // The frame's rectangle (x, y, width, height) at a time; none for a sheet without tiles.
  static std::optional<std::array<float, 4>> FrameRect(float t, float tileX, float tileY, float fps);
};

class UIPnl : public wf::Component {
 public:
  WF_UI_DESCRIBED
  wf::Ref<wf::UIPanel> panel;
  int depth = 0;
  void Awake() override;
  void SetData(const wf::ValueArray& datas);
};

class UIRootScale : public wf::Component {
 public:
  WF_UI_DESCRIBED
  int aspectRatioHeight = 1080;
  int aspectRatioWidth = 1920;
  bool runOnlyOnce = false;
  wf::Ref<wf::UIRoot> mRoot;
  bool mStarted = false;
  wf::Ref<wf::UITexture> shang, xia;

  void Awake() override;
  void Start() override;
  void Update() override { Adapt(); }
  // The screen size changed.
  void OnResize();
  // The root's height in design units for a screen.
  static int ManualHeight(int designWidth, int designHeight, int screenWidth, int screenHeight);

 private:
  void Adapt();
};

class FullMask : public wf::Component {
 public:
  WF_UI_DESCRIBED
  void Start() override;
};

class TexturesStaticLoad : public wf::Component {
 public:
  WF_UI_DESCRIBED
  std::vector<wf::Ref<wf::Texture>> textureArr{wf::Ref<wf::Texture>()};
  bool isInit = false;
  int Length() const { return static_cast<int>(textureArr.size()); }
  wf::Texture* GetTexture(const std::string& name) const;
  wf::Texture* GetTexture(int index) const;
  wf::Texture* GetRandomTexture();
  void AddTextures(TexturesStaticLoad* texs);
  // Whether the leave-out list of "loading_cfg" drops a picture.
  static bool LeftOut(const std::string& cfg, const std::string& name);

 private:
  void FirstUse();
};

}  // namespace game
