// Plays a model's named clips on every clip player under it at once: one-shot clips scaled to a play time and the
// unit's attack speed, the run clip at the run speed, a freeze while skills are frozen, and the fall-back to idle
// (or showidle on UI models) once a one-shot clip has run out. Each started clip is recorded for the replay.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/scene/scene_object.h"

namespace game {

class CombatEntity;

class AnimationRunner : public wf::Component {
 public:
  using wf::Component::Start;  // the lifecycle call stays visible beside the private clip start below

  // The standard clips; a clip's name is exactly its value's name.
  enum class AniType : std::int32_t {
    none = 0,
    win = 1,
    idle = 2,
    run = 3,
    attack = 4,
    attacked = 5,
    death = 6,
    active = 7,
    rise = 8,
    dump = 9,
    fly = 10,
    flying = 11,
    down = 12,
    Take001 = 13,
    rage = 14,
    reborn = 15,
    show = 16,
    qiyuan = 17,
    passive1 = 18,
    showidle = 19,
  };
  enum class AniState : std::int32_t { fighting = 0, show = 1 };

  // Every type's name, made once.
  static const std::map<AniType, std::string>& AniTypeDic();
  static const std::string& NameOf(AniType type);

  std::vector<wf::Ref<wf::Animation>> ani;
  std::string aniName = "none";
  std::string curAniName;
  wf::Ref<CombatEntity> unit;
  std::vector<std::string> nameList;
  float runSpeed = 1;
  bool isHaveAni = false;
  bool isSkillFrozen = false;

  AniState aniState() const { return aniState_; }
  void set_aniState(AniState s) { aniState_ = s; }
  float PlayTime() const { return _playTime; }
  void set_PlayTime(float v) { _playTime = v; }
  // The clip state last started, on the last clip player; null when none or its player is gone.
  wf::AnimationState* curstate() const;

  void Awake() override;
  void Update() override;

  void Play(const std::string& name, float playTime = 0, bool isSkill = false);
  void Play(const char* name, float playTime = 0, bool isSkill = false) { Play(std::string(name), playTime, isSkill); }
  void Play(AniType type, float playTime = 0, bool isSkill = false);
  // The camera-shot form: never restarts the running clip (but "attack"), leaves curAniName, may loop.
  void Play(bool isLoop, const std::string& name, float playTime);
  void SetRunSpeed(float speed);
  bool HasExistAni(const std::string& name) const;
  float GetActionTime(const std::string& name) const;
  float GetActionTime(AniType type) const;
  float GetActionTime() const;
  void SetActionTime(const std::string& name, float playTime);
  bool IsPlay(AniType type) const;
  float GetActionNormalizedTime(AniType type) const;
  void SetWrapModel(wf::AnimWrap mode);
  void Clear();
  void playOver();

 private:
  void Start(const std::string& name, float playTime, bool isSkill, bool camera, bool isLoop);
  AniState aniState_ = AniState::fighting;
  float _playTime = 0;
  wf::Ref<wf::Animation> curstateOwner_;
  wf::AnimationState* curstate_ = nullptr;
};

// Sets the playback speed of its object's default clip once, then removes itself.
class AniSpeed : public wf::Component {
 public:
  float speed = 1;
  wf::Ref<wf::Animation> ani;
  void Update() override;
};

}  // namespace game
