// The floating panels whose content is a text, a sprite name, a fixed banner or an effect. They share one frame;
// what differs per id (nodes, arguments, tweens) is a row of one table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/float_text_mgr.h"

namespace wf {
class UILabel;
class UISprite;
}  // namespace wf

namespace game {

class UIEffect;

struct FloatPanelSpec;

class SimpleFloatPanel : public FloatTextUnit {
 public:
  explicit SimpleFloatPanel(const FloatPanelSpec& spec) : spec_(spec) {}
  std::int32_t FloatID() const override;
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void SetFile(const wf::ValueArray& args) override;
  void Init() override;
  void Death() override;

  wf::Ref<wf::UILabel> label;
  std::vector<wf::Ref<wf::UILabel>> labels;
  wf::Ref<wf::UISprite> sprite;
  wf::Ref<wf::UISprite> sprite2;
  wf::Ref<UIEffect> uiEffect;
  std::string effectName;
  wf::Ref<wf::SceneObject> effect;

  // The build's ownership notice that a toast shows for a marker holding "101"; empty when the setting is unset.
  static std::string OwnershipNotice();
  static int ToastWidth(const std::string& text);
  static std::string getSpriteName(std::int32_t grade);

 private:
  void ShowToast(const wf::ValueArray& args);
  void ShowTitles(const wf::ValueArray& args);
  void ShowTexts(const wf::ValueArray& args);
  void LoadEffect(const wf::ValueArray& args);
  void OnEffectLoaded(wf::Object* asset);
  const FloatPanelSpec& spec_;
};

// A unit of the panel class of an id handled here; null for the others.
std::shared_ptr<FloatTextUnit> MakeFloatPanel(std::int32_t textId);

}  // namespace game
