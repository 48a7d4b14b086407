/*
 * Starts clips by name on the clip players found under the object and falls back to an idle clip
 * when their time is up. Awake collects the players and clip names, and must run before a Play
 * call can have an effect. The Play forms meet in the private Start, which sets the speed and
 * PlayTime, records the clip and starts it. Update then counts PlayTime down through playOver,
 * which calls Play again at zero; aniName is the shared record of what runs now.
 */
#include "combat/units/animation_runner.h"

#include <algorithm>

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"

namespace game {

namespace {

struct AniTypeNames {
  std::map<AnimationRunner::AniType, std::string> names;
  // The position in kNames is the enum value, so index 3, "run", becomes AniType::run. A new type
  // needs its name at the matching place.
  AniTypeNames() {
    static constexpr const char* kNames[] = {"none",   "win",    "idle", "run",    "attack",   "attacked", "death",
                                             "active", "rise",   "dump", "fly",    "flying",   "down",     "Take001",
                                             "rage",   "reborn", "show", "qiyuan", "passive1", "showidle"};
    for (std::size_t i = 0; i < std::size(kNames); ++i)
      names.emplace(static_cast<AnimationRunner::AniType>(i), kNames[i]);
  }
};

}  // namespace

const std::map<AnimationRunner::AniType, std::string>& AnimationRunner::AniTypeDic() {
  return wf::Lazy<AniTypeNames>().names;
}

const std::string& AnimationRunner::NameOf(AniType type) {
  const auto& dic = AniTypeDic();
  // A type outside the table yields "none", which Start ignores.
  auto it = dic.find(type);
  static const std::string none = "none";
  return it == dic.end() ? none : it->second;
}

// curstate_ is a raw pointer into its player, so it is handed out only while the player is alive.
wf::AnimationState* AnimationRunner::curstate() const { return curstateOwner_ ? curstate_ : nullptr; }

void AnimationRunner::Awake() {
  AniTypeDic();
  ani.clear();
  for (auto* a : gameObject().GetComponentsInChildren<wf::Animation>()) ani.emplace_back(a);
  if (ani.empty()) {
    EDebug::Log(EString::EFormat("{0}没有动作组件", gameObject().name()));
    isHaveAni = false;
    return;
  }
  isHaveAni = true;
  nameList.clear();
  for (auto& a : ani)
    for (auto& state : a->states()) nameList.push_back(state->name());
  runSpeed = 1;
}

bool AnimationRunner::HasExistAni(const std::string& name) const {
  return std::find(nameList.begin(), nameList.end(), name) != nameList.end();
}

void AnimationRunner::Play(AniType type, float playTime, bool isSkill) { Play(NameOf(type), playTime, isSkill); }

void AnimationRunner::Play(const std::string& name, float playTime, bool isSkill) {
  Start(name, playTime, isSkill, false, false);
}

void AnimationRunner::Play(bool isLoop, const std::string& name, float playTime) {
  wf::AppLog::Instance().Info("AnimationRunner camera play " + name);
  Start(name, playTime, false, true, isLoop);
}

void AnimationRunner::Start(const std::string& name, float playTime, bool isSkill, bool camera, bool isLoop) {
  if (!isHaveAni || name == "none" || !HasExistAni(name)) return;
  // A play time of 0 means the clip's own length, taken from the first player.
  set_PlayTime(playTime != 0 ? playTime : GetActionTime(name));
  if (name == "run") {
    for (auto& a : ani)
      if (auto* s = a.Alive() ? a->GetState(name) : nullptr) s->speed = runSpeed;
  } else if (playTime > 0) {
    // Runners of UI models have no unit; they play at their own speed.
    float atkSpeed = unit.Alive() ? unit->atkSpeed : 1;
    // The unit's atkSpeed multiplies the time: 0.8 with atkSpeed 0.5 asks for 0.4 seconds, and a
    // clip 1.2 long then runs at speed 3.
    SetActionTime(name, atkSpeed * playTime);
  }
  // Speed and PlayTime are already renewed here, so asking again for the running clip prolongs it
  // without a restart or a second replay record. Skills and "attack" go on and restart.
  if (!isSkill && name == aniName && name != "attack") return;
  if (auto* u = unit.Alive())
    CombatLink::Current().AddData(ReplayExecuteType::Animation, *u, {wf::Value(name), wf::Value(playTime)});
  aniName = name;
  if (!camera) curAniName = name;
  for (auto& a : ani) {
    auto* player = a.Alive();
    if (!player) continue;
    if (camera && isLoop) player->wrapMode = wf::AnimWrap::Loop;
    player->CrossFade(name);
    curstateOwner_ = a;
    curstate_ = player->GetState(name);
    player->Rewind(name);
    player->Play(name);
  }
}

void AnimationRunner::SetRunSpeed(float speed) { runSpeed = speed; }

float AnimationRunner::GetActionTime(const std::string& name) const {
  if (ani.empty() || !ani.front()) return 0;
  auto* s = ani.front()->GetState(name);
  return s ? s->length() : 0;
}

float AnimationRunner::GetActionTime(AniType type) const {
  if (ani.empty()) return 0;
  return GetActionTime(NameOf(type));
}

float AnimationRunner::GetActionTime() const { return GetActionTime(aniName); }

void AnimationRunner::SetActionTime(const std::string& name, float playTime) {
  // playTime must not be 0, as it is the divisor; Start calls this with positive times only.
  for (auto& a : ani)
    if (auto* s = a.Alive() ? a->GetState(name) : nullptr) s->speed = s->length() / playTime;
}

bool AnimationRunner::IsPlay(AniType type) const {
  const std::string& name = NameOf(type);
  return std::any_of(ani.begin(), ani.end(), [&](auto& a) { return a && a->IsPlaying(name); });
}

float AnimationRunner::GetActionNormalizedTime(AniType type) const {
  if (ani.empty() || !ani.front()) return 0;
  const std::string& name = NameOf(type);
  auto* s = ani.front()->GetState(name);
  // A clip that is not the last one started reports 0; the last one reports 1 once it has stopped
  // playing.
  if (!s || name != aniName) return 0;
  return ani.front()->IsPlaying(name) ? s->normalizedTime() : 1;
}

void AnimationRunner::SetWrapModel(wf::AnimWrap mode) {
  if (auto* s = curstate()) s->wrapMode = mode;
}

// With no current name, the next Play of the same clip is no longer taken for a repeat and starts
// it afresh.
void AnimationRunner::Clear() { aniName = "none"; }

void AnimationRunner::Update() {
  auto* s = curstate();
  if (ani.empty() || !s) return;
  // The early return also stops the countdown, so a frozen clip keeps its remaining PlayTime.
  if (isSkillFrozen) {
    s->enabled = false;  // the pose holds where it is
    return;
  }
  if (!s->enabled) s->enabled = true;
  playOver();
}

void AnimationRunner::playOver() {
  auto* s = curstate();
  if (ani.empty()) return;
  if (s) {
    // A state on Default follows its player's wrap mode. A looping clip never times out and runs
    // until another is played.
    wf::AnimWrap mode = s->wrapMode == wf::AnimWrap::Default ? curstateOwner_->wrapMode : s->wrapMode;
    if (mode == wf::AnimWrap::Loop) return;
  }
  if (PlayTime() > 0) set_PlayTime(PlayTime() - wf::Clock::Instance().deltaTime());
  // "death" is left in its final pose. When idle itself runs out, this Play finds it current and
  // merely refills PlayTime.
  if (PlayTime() <= 0 && aniName != "death")
    Play(aniState() == AniState::fighting ? AniType::idle : AniType::showidle, 0, false);
}

void AniSpeed::Update() {
  if (!ani) ani = gameObject().GetComponent<wf::Animation>();
  // Without a default clip name the player's own clip is used.
  if (auto* a = ani.Alive())
    if (auto* clip = a->clip())
      if (auto* s = a->GetState(a->defaultClipName.empty() ? clip->name : a->defaultClipName)) s->speed = speed;
  wf::Destroy(this);
}

}  // namespace game
