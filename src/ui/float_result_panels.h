// The floating panels that report the results of the equipment and team screens: strengthen and its master board,
// fast strengthen, refine, copper exchange, the flying drop effect, the team summary board and the power counter.
// Each finds its nodes by path when it is made and fills them from its arguments at every show; a show whose
// arguments do not fit the nodes (more items than slots, a wrong kind) is abandoned before it shows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/update_list.h"
#include "ui/float_text_mgr.h"

namespace wf {
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
class ParticleSystem;
}  // namespace wf

namespace game {

// What a result panel hands on, as it ends, to the strengthen master board: the right, left and added columns and
// the title, the master level and the text key of the level captions.
struct MasterHandOff {
  std::array<std::string, 4> floatMasterArr;
  std::int32_t masterlv = 0;
  std::int32_t StrKey = 0;
  bool isMaster = false;

  void Reset();
  void Show(FloatTextUnit& from) const;
};

class Float_equip_streng : public FloatTextUnit {
 public:
  static constexpr float MOVE_WIDTH_LENGTH = 400;
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_equip_streng); }
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void Init() override;
  void SetFile(const wf::ValueArray& args) override;
  void Death() override;
  void PlayBaojiEffect();

  wf::Ref<wf::SceneObject> masterBoard, resultBox;
  wf::Ref<wf::UILabel> critLabel, typeLabel, numberLabel, valueLabel, awakenLabel;
  wf::Ref<wf::ParticleSystem> critEffect;
  MasterHandOff master;
  wf::Vector3 typeLabelPos{0, 0, 0};

 private:
  void ZeroScales();
};

class Float_equip_streng_master : public FloatTextUnit {
 public:
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_equip_streng_master); }
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void Init() override;
  void SetFile(const wf::ValueArray& args) override;
  void OnClickClose(wf::SceneObject* go);
  void PlayEffect();

  std::vector<wf::Ref<wf::UILabel>> leftLabels, rightLabels, addLabels;
  wf::Ref<wf::UILabel> tileLabel, tile1Label, tile2Label;
  std::vector<wf::Ref<wf::UITweener>> headTweens;  // restarted first, in this order
  std::vector<wf::Ref<wf::UITweener>> columnTweens;
  std::vector<wf::Ref<wf::UITweener>> tailTweens;
  std::vector<wf::Ref<wf::UITweener>> arrowTweens;  // one a row
  std::vector<wf::Ref<wf::SceneObject>> upMarks;    // one a row
  wf::Ref<wf::UITweener> addPositionTween;
  wf::Ref<wf::SceneObject> effectNode, closeArea;
  std::int32_t masterLv = 0;
  bool isCanClose = false;
  std::uint32_t delayID = 0;

 private:
  void PlayMasterTween();
  void SetLeftValue(const std::string& text);
  void SetRightValue(const std::string& text);
  void SetAddValue(const std::string& text);
  void AllowClose() { isCanClose = true; }
};

class Float_equip_fast_streng : public FloatTextUnit {
 public:
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_equip_fast_streng); }
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void Init() override;
  void SetFile(const wf::ValueArray& args) override;
  void Death() override;

  // A value label and the template tweens that fly it off.
  struct Flight {
    wf::Ref<wf::UILabel> label;
    wf::Ref<wf::TweenPosition> position;
    wf::Ref<wf::UITweener> scale, alpha;
  };
  wf::Ref<wf::SceneObject> masterBoard;
  wf::Ref<wf::UILabel> masterTitle, addCrit, costCopper;
  wf::Ref<wf::UIWidget> background;
  wf::Ref<wf::SceneObject> effectHolder;
  Flight strengLeft, strengRight, masterLeft, masterRight;

 private:
  void SetStrengValue(const std::string& text);
  void SetMasterValue(const std::string& text);
  void FloatPos();
  void MarkItems(const std::vector<std::string>& items, int firstChild);
};

class Float_equip_refine : public FloatTextUnit {
 public:
  static constexpr float MOVE_LENGTH = 405;
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_equip_refine); }
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void SetFile(const wf::ValueArray& args) override;
  void Death() override;

  wf::Ref<wf::SceneObject> refineBoard, masterBoard;
  wf::Ref<wf::UILabel> refineTitle, refineValue, masterTitle, masterValue;
  MasterHandOff master;
  std::uint32_t dealyID = 0;

 private:
  void ShowMasterBoard();
  void EndCall() { Death(); }
};

class Float_exchange_copper : public FloatTextUnit {
 public:
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_exchange_copper); }
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void Init() override;
  void SetFile(const wf::ValueArray& args) override;
  void OnClickBG(wf::SceneObject* go);

  wf::Ref<wf::SceneObject> one, ten, normalTile, critTile, background;
  wf::Ref<wf::UISprite> critCount;
  wf::Ref<wf::UILabel> oneCopper, tenCopper, tenCritCount;
};

class Float_3d_drop_effect : public FloatTextUnit {
 public:
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_3d_drop_effect); }
  void OnDestroy() override;
  void SetFile(const wf::ValueArray& args) override;
  void Play() override;
  void Death() override;

  std::string effectName;
  std::string loadedName;  // the effect the panel carries, empty while it has none
  wf::Ref<wf::SceneObject> effect;
  wf::Vector3 target{0, 0, 0};
  float time = 0;
  wf::Ref<wf::TweenPosition> flight;

 private:
  void OnEffectLoaded(const std::string& name, wf::Object* asset);
  void FlightDone() { Death(); }
};

class Float_Team_Put : public FloatTextUnit {
 public:
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_Team_Put); }
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void Init() override;
  void SetFile(const wf::ValueArray& args) override;

  wf::Ref<wf::UIWidget> background;
  wf::Ref<wf::SceneObject> fateSprite, suitBlock, suitSeparator, masterBlock, masterSeparator;
  wf::Ref<wf::UILabel> fateName, suitTile1, suit1A, suit1B, suitTile2Label, suit2A, suit2B, strengTile, refineTile,
      attLabel;
  std::int32_t YPos = 0;

 private:
  void SetFate(const std::string& name, const std::string& info);
  void SetSuit(const std::string& tileA, const std::string& valueA, const std::string& tileB,
               const std::string& valueB);
  void SetMaster(const std::string& streng, const std::string& refine);
  void SetAtt(std::string att);
  void SetBG();
};

class Float_Fighting_tips : public FloatTextUnit,
                            public IZUpdate,
                            public std::enable_shared_from_this<Float_Fighting_tips> {
 public:
  std::int32_t FloatID() const override { return static_cast<std::int32_t>(FLOAT_TEXT_ID::Float_Fighting_tips); }
  void OnAwake(wf::SceneObject* viewGO) override;
  void OnDestroy() override;
  void Init() override;
  void SetFile(const wf::ValueArray& args) override;
  void Death() override;
  void ZUpdate() override;

  // The k-th decimal digit of v from the right.
  static std::int32_t GetPlaceNum(std::int64_t v, int k);

  std::vector<wf::Ref<wf::UISprite>> digits;
  std::vector<wf::Ref<wf::UITexture>> rolls;
  wf::Ref<wf::SceneObject> arrows;
  wf::Ref<wf::UISprite> arrow;
  wf::Ref<wf::UILabel> little;
  wf::Ref<wf::UITweener> littleAlpha, littleScale;
  std::int32_t beforNum = 0, curNum = 0;
  int n = 0, playIndex = 0, endIndex = 0;
  float playTime = 0, endTime = 0, upRate = 0;
  std::optional<float> lastShow;

 private:
  void SetNum(std::int32_t num);
  void SetUV(int slot);
  void SetEnd(int slot);
  int DigitCount() const;
};

// A unit of the panel class of an id handled here; null for the others.
std::shared_ptr<FloatTextUnit> MakeResultPanel(std::int32_t textId);

}  // namespace game
