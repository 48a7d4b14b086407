// Sound: MP3 clips played by sources on scene objects. A source's position in its clip follows the game clock, not
// the sound card, so a fixed-step run sounds and ends the same with or without a device; with none (no card, or a
// headless run) everything plays on in silence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace wf {

class AudioClip : public Object {
 public:
  std::string name;
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  std::int64_t samples() const { return channels_ ? static_cast<std::int64_t>(pcm_.size()) / channels_ : 0; }
  float length() const { return frequency_ ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0; }
  const std::vector<std::int16_t>& pcm() const { return pcm_; }  // interleaved

  // Decodes MP3 (or WAV, OGG) bytes; throws wf::Error naming `assetName` when they are not a sound.
  void Load(const std::vector<std::uint8_t>& bytes, const std::string& assetName);
  void SetData(std::vector<std::int16_t> pcm, int channels, int frequency);

 private:
  std::vector<std::int16_t> pcm_;
  int channels_ = 0;
  int frequency_ = 0;
};

class AudioSource : public Component {
 public:
  ~AudioSource() override;
  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  int priority = 128;  // 0 is the most important; the device drops the least important when it runs out of voices
  bool mute = false;
  bool playOnAwake = false;
  float spatialBlend = 0;  // 0: flat, 1: placed in the world by its object's position

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once beside whatever the source plays, without changing its clip.
  void PlayOneShot(AudioClip* shot, float volumeScale = 1);
  // A paused source keeps its place and reads as not playing; Play then resumes it, while after Stop it restarts.
  bool isPlaying() const { return playing_ && !paused_; }
  float time() const { return time_; }
  void set_time(float seconds);

  void Start() override;
  void Update() override;
  void OnDisable() override;

  struct Voice;
  struct Shot {
    Ref<AudioClip> clip;
    float volume;
    float time;
  };
  const std::vector<Shot>& shots() const { return shots_; }

 private:
  friend class AudioDevice;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  std::vector<Shot> shots_;
};

class AudioListener : public Component {
 public:
  static AudioListener* main();
};

// The sound card, opened on demand. Disabled, or with no card, it stays silent.
class AudioDevice {
 public:
  static AudioDevice& Instance();
  AudioDevice();
  ~AudioDevice();
  // Off in headless runs: no device is opened and nothing is heard.
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  // True when a card is open.
  bool isOpen() const;
  float masterVolume = 1;

  // Brings the card's voices to what the sources play; the frame loop calls it each frame.
  void Sync();

  struct Impl;

 private:
  bool enabled_ = true;
  bool tried_ = false;
  bool hooked_ = false;
  Impl* impl_ = nullptr;
  friend class AudioSource;
  void Hook();
};

}  // namespace wf
