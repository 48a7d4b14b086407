// The fight HUD's damage counter: while a hero's ultimate or a team skill runs, every hit it deals (or heal it
// gives) is summed, and the total counts up on screen with a pulse, then shrinks away. Owned by the fight driver.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/event_bus.h"
#include "core/update_list.h"
#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace wf {
class UILabel;
class UISprite;
class UIPanel;
class TweenScale;
}  // namespace wf

namespace game {

class CombatEntity;
class AssetGOList;

class SkillHurtShow : public wf::Object {
 public:
  static constexpr const char* kFontsPath = "Font/Combat_sum_hurt.prefab";
  static constexpr std::int32_t kAuraUnitId = 9000002;

  SkillHurtShow();
  ~SkillHurtShow() override;

  // Binds the counter to its loaded panel object.
  void OnAwake(wf::SceneObject* panel);
  // Drops the panel and everything the counter holds; a font load still on its way is ignored when it lands.
  void OnDestroy();

  void StartUsingSkill(ZEvent& ev);
  void AddSkillHurt(CombatEntity* hero, CombatEntity* monster, std::int32_t hurt, std::int32_t skillId);
  void AddSkillHurt(CombatEntity* entiy, CombatEntity* monster, std::int32_t hurt);
  void RemoveShootSkillChild(CombatEntity* hero, std::int32_t skillId);
  void Play(CombatEntity* hero, std::int32_t type, std::int32_t skillId, bool isLast);
  void Play(CombatEntity* hero, std::int32_t teamSkillType, std::int32_t timeType);
  void ClearSkillShow(std::int32_t heroid, std::int32_t skillid);
  void SetHurtNum(std::int32_t hurt);
  void ZUpdate();

  bool isUsing() const { return isUsing_; }
  void set_isUsing(bool v) { isUsing_ = v; }

  wf::Ref<wf::SceneObject> gameObject;
  wf::Ref<wf::Transform> mTransform;
  wf::Ref<wf::UILabel> _labelHurt;
  wf::Ref<wf::UISprite> _sprite_font;
  wf::Ref<wf::UIPanel> _panel;
  wf::Ref<wf::UISprite> _spriteBg;
  std::vector<wf::Ref<wf::TweenScale>> spriteBgTs;
  std::int32_t _heroId = 0;
  std::int32_t _skillId = 0;
  std::int32_t _skillType = 0;
  float _showHurt = 0;
  float _showSumHurt = 0;
  std::int32_t _sumHurt = 0;
  bool _isPlay = false;
  std::int32_t _shootSkillChildNum = 0;
  float _lastTime = 1;
  wf::Ref<AssetGOList> fontList;
  std::int32_t funType = 0;
  std::int32_t teamSkillType = 0;
  std::int32_t palyTimes = 0;

 private:
  void Listen(bool on);
  void ShowPanel();
  void Close();
  void PulseTween(std::size_t which, float from, float to, float duration, float delay, bool pingpong, bool reset);
  bool IsTracked(const CombatEntity* hero, std::int32_t skillId) const;
  bool isUsing_ = false;
  std::shared_ptr<IZUpdate> tick_;
};

}  // namespace game
