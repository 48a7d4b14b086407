// One pooled combat effect: a scene object made from the effect's template, its "effect" row, and the small
// behaviour components that decide how it lives and when it ends. The effect manager takes instances from its
// pool, places them and starts them; every way an instance ends hands it back through the manager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/event_bus.h"
#include "core/update_list.h"
#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace wf {
class Animation;
class ParticleSystem;
class TrailRenderer;
}  // namespace wf

namespace game {

class effectCfg;
class EffectCtrl;
class ActorBullet;
class ActorLine;
class LoopEffect;
class TimeEffect;

class IEffComponent {
 public:
  virtual ~IEffComponent() = default;
  EffectCtrl* effCtrl() const { return effCtrl_; }
  void set_effCtrl(EffectCtrl* owner) { effCtrl_ = owner; }

  virtual void Init(wf::SceneObject* effGO) { (void)effGO; }
  virtual void Update() {}
  virtual void Play() {}
  virtual void Stop() {}
  virtual void Reset() {}
  virtual void Clear() {}

 private:
  EffectCtrl* effCtrl_ = nullptr;  // null once the instance is cleared
};

class EffectCtrl : public IZUpdate, public std::enable_shared_from_this<EffectCtrl> {
 public:
  EffectCtrl();
  ~EffectCtrl() override;

  std::int32_t CacheId = 0;  // the effect row's id, the pool key
  bool isFree = true;        // idle in the pool
  effectCfg* effectVO = nullptr;
  std::int32_t instanceID = 0;  // the source unit's transform id for this play; 0 when none
  float startTime = 0;          // game time the play started
  std::vector<std::unique_ptr<IEffComponent>> effComList;
  float targetScale = 1;  // the particle scale of this play
  std::uint32_t soundDelayID = 0;
  float playSpeed = 1;
  float curPlaySpeed = 1;  // playSpeed, or 0 while paused
  std::vector<wf::Ref<wf::ParticleSystem>> particleSystems;
  bool hasParticleSystems = false;  // false once cleared
  wf::Ref<wf::Animation> animation;
  bool isTrail = false;
  float trailtime = 0;
  wf::Ref<wf::Transform> trailTr;
  wf::Ref<wf::TrailRenderer> trailrendere;

  ActorLine* actorLine() const { return actorLine_; }
  ActorBullet* actorBullet() const { return actorBullet_; }
  LoopEffect* loopEffect() const { return loopEffect_; }
  TimeEffect* timeEffect() const { return timeEffect_; }
  wf::SceneObject* effGO() const { return effGO_.Alive(); }
  wf::Transform* effTr() const;

  template <class T>
  T* AddComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    raw->set_effCtrl(this);
    raw->Init(effGO());
    effComList.push_back(std::move(component));
    return raw;
  }

  // Builds the instance around its object; once, after CacheId, isFree and effectVO are set.
  void Init(wf::SceneObject* go);
  void StartPlay();
  void SetPlaySpeed();
  void SetPause();
  void SetCancelPause();
  void Stop();
  void SoundClear();
  void ZUpdate() override;
  void ScrDeadReset(ZEvent& e);
  // Back to the pool state.
  void Reset();
  // Drops the instance's bindings for good.
  void Clear();

 private:
  EventFunc<ZEvent> DeathListener();
  void Unlisten();
  ActorLine* actorLine_ = nullptr;
  ActorBullet* actorBullet_ = nullptr;
  LoopEffect* loopEffect_ = nullptr;
  TimeEffect* timeEffect_ = nullptr;
  wf::Ref<wf::SceneObject> effGO_;
  float appliedSpeed_ = 1;  // the speed last pushed to the animations and particles
  bool listening_ = false;
};

// Ends the instance after `lasttime` seconds of effect time, which stands still while the instance is paused.
class TimeEffect : public IEffComponent {
 public:
  float lasttime = 0;
  float curtime = 0;
  void Play() override { curtime = 0; }
  void Update() override;
};

// Ends the instance when a "REMOVE_LOOP_EFF" names its row and source.
class LoopEffect : public IEffComponent {
 public:
  std::int32_t id = 0;
  std::int32_t instanceID = 0;
  void Play() override;
  void Stop() override { Unlisten(); }
  void Reset() override { Unlisten(); }
  void Clear() override { Unlisten(); }
  void OnRemove(ZEvent& ev);

 private:
  EventFunc<ZEvent> Listener();
  void Unlisten();
  bool listening_ = false;
};

}  // namespace game
