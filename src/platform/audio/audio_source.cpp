/*
 * Keeps the play position of a sound source in seconds, moved on in Update by the unscaled frame
 * step times pitch. The main clip runs on playing_, paused_ and time_, while one-shots carry their
 * own times in shots_. Play sets the position back to 0 unless it resumes a pause, so a start
 * position has to be set after it.
 */
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/scene/scene.h"

namespace wf {

namespace {
struct ListenerList {
  std::vector<Ref<AudioListener>> listeners;
};
}  // namespace

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
  if (playing_ && paused_) {
    paused_ = false;
    return;
  }
  playing_ = clip && clip->length() > 0;
  paused_ = false;
  time_ = 0;
  AudioDevice::Instance().Hook();
}

void AudioSource::Stop() {
  playing_ = paused_ = false;
  time_ = 0;
  shots_.clear();
}

void AudioSource::Pause() { paused_ = playing_; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (!shot || shot->length() <= 0) return;
  shots_.push_back({Ref<AudioClip>(shot), volumeScale, 0});
  AudioDevice::Instance().Hook();
}

void AudioSource::set_time(float seconds) {
  float len = clip ? clip->length() : 0;
  // Negative positions become 0 and those past the end wrap: 7 s in a 3 s clip gives 1 s.
  time_ = len > 0 ? std::fmod(std::fmax(seconds, 0.0f), len) : 0;
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

// Sound runs in real time, so a paused game (time scale 0) still finishes its sounds.
void AudioSource::Update() {
  float step = Clock::Instance().unscaledDeltaTime() * std::fmax(pitch, 0.0f);
  if (playing_ && !paused_) {
    float len = clip ? clip->length() : 0;
    time_ += step;
    if (len <= 0)
      playing_ = false;
    else if (time_ >= len) {
      // The overshoot is carried into the next round, so a 2 s clip at 2.1 s goes on from 0.1 s.
      if (loop)
        time_ = std::fmod(time_, len);
      else
        playing_ = false, time_ = 0;
    }
  }
  // Pause sets paused_ only while the main clip plays, so one-shots on an otherwise idle source
  // run on through it.
  if (paused_) return;
  for (Shot& s : shots_) s.time += step;
  std::erase_if(shots_, [](const Shot& s) { return !s.clip || s.time >= s.clip->length(); });
}

void AudioSource::OnDisable() { Stop(); }

AudioListener* AudioListener::main() {
  auto& world = SceneWorld::Instance();
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (SceneObject* root : scene->GetRootGameObjects())
      if (auto* listener = root->GetComponentInChildren<AudioListener>()) return listener;
  return nullptr;
}

}  // namespace wf
