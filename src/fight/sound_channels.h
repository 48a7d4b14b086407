// The sound channels: one looping background-music source and a pool of effect voices. Their audio sources sit on
// the persistent global object, so they survive scene loads.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/base/object.h"

namespace game {

class SoundCfg;

enum class SoundTypeID : std::int32_t { TYPE_BG = 1, TYPE_2D = 2, TYPE_3D = 3 };
enum class SoundStatus : std::int32_t { loading = 1, playing = 2, stop = 3 };

class ISound {
 public:
  virtual ~ISound() = default;
  virtual void OnSceneLoaded() {}
  virtual void Pause() = 0;
  // The audio source used, or none.
  virtual wf::AudioSource* Play(const SoundCfg& soundCfg, wf::AudioClip* clip) = 0;
  virtual void RePlay() = 0;
  virtual void SetPitch(float pitch, std::int32_t id) = 0;
  virtual void Stop() = 0;
  virtual void StopByID(std::int32_t id) = 0;
  virtual void Tick() = 0;
  virtual void StopLoopSound() = 0;
  virtual bool mute() const { return mute_; }
  virtual void set_mute(bool value) = 0;
  virtual float volume() const { return volume_; }
  virtual void set_volume(float value) = 0;

 protected:
  bool mute_ = false;
  float volume_ = 1;
};

class BGSound : public ISound {
 public:
  BGSound();
  void Pause() override;
  wf::AudioSource* Play(const SoundCfg& soundCfg, wf::AudioClip* clip) override;
  void RePlay() override;
  void SetPitch(float pitch, std::int32_t id) override;
  void Stop() override;
  void StopByID(std::int32_t id) override;
  void Tick() override {}
  void StopLoopSound() override {}
  void set_mute(bool value) override;
  void set_volume(float value) override;

  wf::Ref<wf::AudioSource> audioSource;
  std::int32_t curID = -1;
  bool isPlaying = false;

 private:
  wf::AudioSource* Source();
};

class SoundObj {
 public:
  wf::Ref<wf::AudioSource> audioSource;
  std::int32_t id = 0;
  std::int32_t replacetype = 0;
};

class Effect2DSound : public ISound {
 public:
  void Pause() override;
  wf::AudioSource* Play(const SoundCfg& soundCfg, wf::AudioClip* clip) override;
  void RePlay() override;
  void SetPitch(float pitch, std::int32_t id) override;
  void Stop() override;
  void StopByID(std::int32_t id) override;
  // Frees the voices whose one-shot has finished.
  void Tick() override;
  void StopLoopSound() override;
  void set_mute(bool value) override;
  void set_volume(float value) override { volume_ = value; }  // for voices started later
  // Silences the hero voices (replace group 10).
  void StopHero();
  bool IsPlaying(std::int32_t id) const;

  std::vector<SoundObj> workAudioList;
  std::vector<SoundObj> idleAudioList;
  std::vector<std::int32_t> loopList;  // ids of the looping grouped rows started, oldest first

 private:
  SoundObj TakeVoice();
  void Release(std::size_t workIndex);
};

}  // namespace game
