// A unit's fight talk: short lines in a speech bubble over its head, played when fight events ("TRIGGER_PLOT")
// meet the conditions of the unit's Story rows. A line that has been shown raises the event again, so lines chain.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/update_list.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace wf {
class TypeInfo;
class UILabel;
}  // namespace wf

namespace game {

class CombatEntity;
class StoryCfg;
class ZEvent;

// The bubble: follows a head point on the UI layer and hides itself when its show time is over.
class PlotFightTalk : public wf::Component {
 public:
  static constexpr const char* ASSET_NAME = "UI/GuideUI/Plot_fight_talk.prefab";
  static constexpr float SCALE_TO_TIME = 0.5f;
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  std::int32_t ID = 0;
  wf::Vector3 offset{0, 1.5f, 0};
  wf::Ref<wf::Transform> target;
  wf::Ref<wf::UILabel> label;
  float startTime = 0;
  float leftTime = 0;
  bool isFirst = false;

  void Awake() override;
  void Update() override;
  void Init(wf::Transform* follow, std::int32_t id, const std::string& text, float showTime);
};

class PlotFightTalkMgr : public wf::Object, public IZUpdate {
 public:
  static constexpr const char* TRIGGER_PLOT = "TRIGGER_PLOT";

  enum class TestingType : std::int32_t {
    TT_start_game = 1,
    TT_npc_active = 2,
    TT_kill_npc = 3,
    TT_play_plot = 4,
    TT_using_skill = 5,
    TT_npc_birth_1min = 6,
    TT_npc_receive = 7,
  };

  // The argument of "TRIGGER_PLOT"; scripts make and fill them too, so every field stays public.
  class PlotTermParam : public wf::Object {
   public:
    TestingType type = TestingType::TT_start_game;
    std::int32_t sceneId = 0;
    std::vector<std::int32_t> activeNpcs;
    std::vector<std::int32_t> teamHeros;
    std::int32_t dieNpcId = 0;
    std::int32_t storyId = 0;
    std::int32_t skillId = 0;
    std::int32_t userId = 0;
    std::int32_t aiId = 0;
    wf::Ref<CombatEntity> npc;
  };

  struct plotData {
    StoryCfg* cfg = nullptr;
    std::int32_t term = 0;  // bits of the tests still open; bit 0 (an empty slot) never clears
    std::int32_t curCount = 0;
    bool IsFinish() const;
  };

  explicit PlotFightTalkMgr(CombatEntity* owner);
  ~PlotFightTalkMgr() override;
  PlotFightTalkMgr(const PlotFightTalkMgr&) = delete;
  PlotFightTalkMgr& operator=(const PlotFightTalkMgr&) = delete;

  void OnTrigger(ZEvent& ev);
  void Clear();
  // The repeat step of a row with a repeat period; nothing lists the manager for it, so it stays still.
  void ZUpdate() override;

  // The mask of the tests of the row that the event passes; 0 for an unknown event kind.
  std::int32_t SpliteTermValue(const plotData& row, const PlotTermParam& param) const;
  static bool IsHaveNpc(const std::vector<std::int32_t>& listed, const std::vector<std::int32_t>& wanted);
  static bool IsNoHaveNpc(const std::vector<std::int32_t>& listed, const std::vector<std::int32_t>& wanted);

  // Raises "TRIGGER_PLOT" with the argument; the others fill one for the fight's own raisers.
  static void Trigger(const std::shared_ptr<PlotTermParam>& param);
  static void TriggerNpcActive(std::int32_t sceneId, std::vector<std::int32_t> activeNpcs,
                               std::vector<std::int32_t> teamHeros);
  static void TriggerKill(std::int32_t dieNpcId, std::int32_t userId);
  static void TriggerSkill(std::int32_t userId, std::int32_t skillId);
  // Kinds 6 (a monster's lifetime prompt) and 7 (a revival): about one unit.
  static void TriggerUnit(TestingType type, std::int32_t sceneId, CombatEntity& npc);

  wf::Ref<CombatEntity> entity;
  wf::Ref<wf::Transform> headPoint;
  wf::Ref<wf::Transform> bubbleParent;
  wf::Ref<PlotFightTalk> curFightTalk;
  std::vector<plotData> plotList;
  std::vector<std::uint32_t> beUtilKeyList;
  const plotData* pData = nullptr;
  float doTime = 0;
  float time = 0;

 private:
  void Play(const plotData& row);
  bool MakeBubble();
  wf::Transform* BubbleParent();
  void StopListening();
  bool listening_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the delayed bubble calls test it
};

}  // namespace game
