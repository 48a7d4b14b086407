// Floating combat numbers: damage, heals, dodges, rage, kills and buff icons pop up over units and fade. Numbers
// are pooled, paced per unit so they do not pile up, and keep the screen spot of the world point they spawned at.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "core/update_list.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class UIFont;
class UILabel;
class UISprite;
class TweenPosition;
class TweenScale;
class TweenAlpha;
}  // namespace wf

namespace game {

class HeadUpBloodMgr;

// One pooled number: `go` (a copy of the template) hangs under `parent`, which follows the spawn point.
class NumEffect : public wf::Object, public std::enable_shared_from_this<NumEffect> {
 public:
  enum class Motion { Rise, SidewaysFall, Pop, BuffIcon };

  wf::Ref<wf::SceneObject> go;
  wf::Ref<wf::SceneObject> parent;
  wf::Ref<wf::Transform> parentTr;
  wf::Vector3 pos3D{0, 0, 0};
  float sendTime = 0;
  wf::Ref<wf::Transform> tr;
  wf::Ref<wf::UILabel> label;
  wf::Ref<wf::UISprite> sprite;
  wf::Ref<wf::TweenPosition> tPos1, tPos2;
  wf::Ref<wf::TweenScale> ts1, ts2;
  wf::Ref<wf::TweenAlpha> ta1;
  wf::Ref<wf::TweenPosition> buffTp;
  wf::Vector3 scale{1, 1, 1};
  std::uint32_t delayID = 0;
  bool isbuff = false;
  std::int32_t labelType = 0;
  bool ishero = false;
  std::int32_t index = 0;

  void OnAwake(wf::SceneObject* copy);
  void SetData(wf::UIFont* font, const std::string& text, std::int32_t type, bool isHero);
  void SetData(const std::string& text, std::int32_t type, bool isHero, std::int32_t buffIndex);
  void Send();
  void OnUpdate();
  void OnEnd();
  void OnClear(ZEvent& ev);
  void Clear();

  static Motion MotionFor(std::int32_t type, bool isHero);

 private:
  void Listen(bool on);
  void OnStart();
  void DropReferences();
};

class HeadUpBloodMgr : public wf::Object {
 public:
  enum class LabelType : std::int32_t {
    Crit = 1,
    Withstand = 2,
    Normal = 3,
    AddBlood = 4,  // a heal
    Dodge = 5,
    ReduceRage = 6,
    AddHurt = 7,
    Resist = 8,
    buff = 9,
    debuff = 10,
    AddRage = 11,
    Kills = 12,
    SkillNormal = 13,
    SkillCrit = 14,
    BuffState = 15,
    shield = 16,
  };
  static constexpr const char* CLEAR_ALL = "CLEAR_ALL_BLOOD";
  static constexpr const char* kTemplatePath = "Font/DamageText.prefab";
  static constexpr const char* kFontsPath = "Font/NumFonts.prefab";

  static HeadUpBloodMgr& Instance();
  HeadUpBloodMgr();
  ~HeadUpBloodMgr() override;

  void Init();
  void AddBlood(bool isHero, const std::string& value, std::int32_t type, wf::Vector3 pos, std::int32_t id, bool isbuff,
                std::int32_t index);
  void Clear();
  std::shared_ptr<NumEffect> GetNumEffect();
  void ResetNumEffect(NumEffect& numEff);
  void ZUpdate();

  static std::string GetFontName(bool isHero, std::int32_t type);
  static std::string GetValueTxt(std::int32_t type, const std::string& value);
  wf::UIFont* GetFont(bool isHero, std::int32_t type) const;

  wf::Ref<wf::SceneObject> parentGO;
  std::map<std::string, wf::Ref<wf::UIFont>> fontDic;
  wf::Ref<wf::SceneObject> dtGO;
  std::vector<std::shared_ptr<NumEffect>> freeList;
  std::map<std::int32_t, float> ObjLastTime;
  std::vector<std::shared_ptr<NumEffect>> timesList;
  std::vector<std::shared_ptr<NumEffect>> updateList;

 private:
  void OnTemplateLoaded(wf::Object* asset);
  static wf::SceneObject* MakeNumberObject(wf::Object* asset);
  wf::Ref<wf::Object> dtSource;
  void Send(const std::shared_ptr<NumEffect>& num);
  std::shared_ptr<IZUpdate> tick_;
  std::uint64_t initSerial_ = 0;
  std::set<std::string> missingFonts_;  // each named once in the log
};

}  // namespace game
