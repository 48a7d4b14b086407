// One dropped pickup of a fight, on its own pooled object: after its show delay it shows its 3D effect, waits, and
// then reports itself as currency, flies to a hero with HP or rage, or lies on the ground until a hero comes near
// and then buffs the whole team. The drop manager takes it from its pool, places it and gets it back on Clear.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace game {

class CombatEntity;
class enemy_dropCfg;

class EnemyDropItem : public wf::Component {
 public:
  static constexpr std::int32_t kGroundBuffEffect = 461;

  bool isFree = true;
  bool IsCreatEffectFinish = false;
  std::uint32_t CreateEffectDelayId = 0;
  wf::Vector3 targetPos{0, 0, 0};
  enemy_dropCfg* _enemyDropCfg = nullptr;
  std::string _effect_name;
  wf::Ref<wf::SceneObject> _effect_3d;
  float _num = 0;
  std::map<std::string, wf::Ref<wf::SceneObject>> _effectDic;
  wf::Ref<CombatEntity> _hero_low_hp;
  wf::Ref<CombatEntity> _hero_main;
  bool _isPlay = false;
  bool _isParabola = false;
  std::int32_t _index = 1;
  float dis = 1;
  std::uint32_t _delayPlayId = 0;

  void Init(std::int32_t id, float num, wf::Ref<CombatEntity> akill, wf::Vector3 targetPos);
  void SetIndex(std::int32_t dex) { _index = dex; }
  void Creat3DEffect();
  void Play();
  void Update() override;
  void AddValue();
  void Clear();
  void OnDestroy() override;

 private:
  // Back to the pool without a shown effect: an unknown id, or a clear before the show.
  void Free();
  void OnEffectLoaded(wf::Object* asset, std::uint32_t load);
  void Fly(float dt);
  std::uint32_t load_ = 0;  // counts Init calls, so an effect arriving for an earlier use is not shown
};

}  // namespace game
