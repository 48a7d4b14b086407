#include "core/global_object.h"
#include "data/misc_cfg.h"
#include "fight/sound_channels.h"

namespace game {

BGSound::BGSound() { Source(); }

wf::AudioSource* BGSound::Source() {
  if (auto* s = audioSource.Alive()) return s;
  auto* s = GlobalObject::GlobalObj()->AddComponent<wf::AudioSource>();
  s->playOnAwake = false;
  s->loop = true;
  s->mute = mute_;
  s->volume = volume_;
  audioSource = wf::Ref<wf::AudioSource>(s);
  return s;
}

wf::AudioSource* BGSound::Play(const SoundCfg& soundCfg, wf::AudioClip* clip) {
  wf::AudioSource* s = Source();
  if (soundCfg.id != curID) {
    curID = soundCfg.id;
    s->Stop();
    s->clip = wf::Ref<wf::AudioClip>(clip);
    s->Play();
    s->pitch = 1;
    isPlaying = true;
    s->priority = 256;  // the music gives way to every other voice
    s->volume = volume_ * soundCfg.volume;
  } else if (!isPlaying) {
    s->clip = wf::Ref<wf::AudioClip>(clip);
    RePlay();
  }
  return s;
}

// A paused track counts as playing, so that asking for it again does not restart it; RePlay resumes it.
void BGSound::Pause() {
  wf::AudioSource* s = Source();
  if (!s->clip) return;
  s->Pause();
  isPlaying = true;
}

void BGSound::RePlay() {
  wf::AudioSource* s = Source();
  if (!s->clip) return;
  s->Play();
  isPlaying = true;
}

void BGSound::SetPitch(float pitch, std::int32_t /*id*/) {
  wf::AudioSource* s = Source();
  if (s->clip) s->pitch = pitch;
}

void BGSound::Stop() {
  Source()->Stop();
  isPlaying = false;
}

void BGSound::StopByID(std::int32_t /*id*/) { Stop(); }

void BGSound::set_mute(bool value) {
  mute_ = value;
  Source()->mute = value;
}

void BGSound::set_volume(float value) {
  volume_ = value;
  Source()->volume = value;
}

}  // namespace game
