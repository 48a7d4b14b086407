/*
 * Plays sound effects over a pool of audio sources on the global object. Play takes a voice from
 * the idle list or makes one and puts it in the work list; Tick, the Stop calls and replacement
 * send it back through Release, which leaves it disabled for a later Play. A voice is in one list
 * at a time. Tick has to run regularly, since it is what returns sounds that ended by themselves.
 */
#include <algorithm>

#include "core/global_object.h"
#include "data/misc_cfg.h"
#include "fight/sound_channels.h"

namespace game {

namespace {
constexpr std::int32_t kHeroVoices = 10;
}

wf::AudioSource* Effect2DSound::Play(const SoundCfg& soundCfg, wf::AudioClip* clip) {
  if (mute_) return nullptr;  // a muted channel starts nothing, and unmuting brings nothing back
  // One voice per replace group: the same sound already playing wins, another one gives way.
  for (std::size_t i = workAudioList.size(); i-- > 0;) {
    const SoundObj& voice = workAudioList[i];
    if (voice.replacetype == 0 || voice.replacetype != soundCfg.replacetype) continue;
    // With sound 7 of group 3 playing, asking for 7 again starts nothing, while asking for 9 of
    // group 3 releases 7 first.
    if (voice.id == soundCfg.id) return nullptr;
    Release(i);
  }
  wf::AudioSource* source = nullptr;
  // A playtype 1 sound rewinds its live voice instead of taking a second one, and keeps the clip
  // and volume set when that voice was taken.
  if (soundCfg.playtype == 1) {
    auto it = std::find_if(workAudioList.begin(), workAudioList.end(),
                           [&](const SoundObj& v) { return v.id == soundCfg.id && v.audioSource; });
    if (it != workAudioList.end()) {
      source = it->audioSource.Alive();
      source->set_time(0);
    }
  }
  if (!source) {
    SoundObj voice = TakeVoice();
    voice.id = soundCfg.id;
    voice.replacetype = soundCfg.replacetype;
    source = voice.audioSource.Alive();
    source->clip = wf::Ref<wf::AudioClip>(clip);
    source->loop = soundCfg.loop;
    source->mute = mute_;
    source->volume = volume_ * soundCfg.volume;
    workAudioList.push_back(std::move(voice));
  }
  source->pitch = 1;
  source->Play();
  if (soundCfg.loop && soundCfg.replacetype != 0) loopList.push_back(soundCfg.id);
  return source;
}

SoundObj Effect2DSound::TakeVoice() {
  // Sources destroyed while idle are dropped here and the search goes on to the next one.
  while (!idleAudioList.empty()) {
    SoundObj voice = std::move(idleAudioList.front());
    idleAudioList.erase(idleAudioList.begin());
    if (auto* s = voice.audioSource.Alive()) {
      s->set_enabled(true);
      return voice;
    }
  }
  SoundObj voice;
  auto* s = GlobalObject::GlobalObj()->AddComponent<wf::AudioSource>();
  s->playOnAwake = false;
  voice.audioSource = wf::Ref<wf::AudioSource>(s);
  return voice;
}

void Effect2DSound::Release(std::size_t workIndex) {
  SoundObj voice = std::move(workAudioList[workIndex]);
  // Erasing shifts later voices down by one, so the callers walk the list from its end.
  workAudioList.erase(workAudioList.begin() + static_cast<std::ptrdiff_t>(workIndex));
  auto* s = voice.audioSource.Alive();
  if (!s) return;  // its object went with a scene: nothing left to reuse
  s->Stop();
  s->clip = nullptr;
  s->set_enabled(false);
  s->set_time(0);
  idleAudioList.push_back(std::move(voice));
}

void Effect2DSound::Tick() {
  for (std::size_t i = workAudioList.size(); i-- > 0;) {
    auto* s = workAudioList[i].audioSource.Alive();
    // A sound paused midway keeps its voice, because its time is not 0.
    if (!s || (s->time() == 0 && !s->isPlaying() && !s->loop)) Release(i);
  }
}

void Effect2DSound::Stop() {
  for (std::size_t i = workAudioList.size(); i-- > 0;) Release(i);
}

void Effect2DSound::StopByID(std::int32_t id) {
  for (std::size_t i = workAudioList.size(); i-- > 0;)
    if (workAudioList[i].id == id) Release(i);
}

void Effect2DSound::StopHero() {
  for (std::size_t i = workAudioList.size(); i-- > 0;)
    if (workAudioList[i].replacetype == kHeroVoices) Release(i);
}

void Effect2DSound::StopLoopSound() {
  // loopList may hold an id twice, or one whose voice has already ended; StopByID then finds
  // nothing to release.
  for (std::size_t i = loopList.size(); i-- > 0;) StopByID(loopList[i]);
  loopList.clear();
}

void Effect2DSound::Pause() {
  for (auto& v : workAudioList)
    if (auto* s = v.audioSource.Alive()) s->Pause();
}

void Effect2DSound::RePlay() {
  for (auto& v : workAudioList)
    if (auto* s = v.audioSource.Alive(); s && !s->isPlaying()) s->Play();
}

void Effect2DSound::SetPitch(float pitch, std::int32_t id) {
  for (auto& v : workAudioList)
    if (auto* s = v.audioSource.Alive(); s && v.id == id) s->pitch = pitch;
}

void Effect2DSound::set_mute(bool value) {
  if (value == mute_) return;
  mute_ = value;
  for (auto& v : workAudioList)
    if (auto* s = v.audioSource.Alive()) s->mute = value;
}

// A voice counts from Play until its Release, so a paused sound still counts as playing.
bool Effect2DSound::IsPlaying(std::int32_t id) const {
  return std::any_of(workAudioList.begin(), workAudioList.end(), [id](const SoundObj& v) { return v.id == id; });
}

}  // namespace game
