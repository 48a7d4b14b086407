// The one sound front: everything that makes a sound asks to play a row of the table "Sound" by id. The row's clip
// is loaded from the bundles and handed to the channel of its sound type. The manager also changes the music with
// the scenes and the fight result, mutes, pauses and resumes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/event_bus.h"
#include "fight/sound_channels.h"
#include "fight/update_tick.h"
#include "platform/base/object.h"

namespace game {

class SoundMgr : public wf::Object, public IZUpdate {
 public:
  static constexpr const char* SOUND_PATH = "Sound/{0}.mp3";
  static constexpr std::int32_t WIN_MUSIC = 244;
  static constexpr std::int32_t LOSE_MUSIC = 247;

  static SoundMgr& Instance();
  // Makes both channels, hears the scene and result events and joins the every-frame list.
  SoundMgr();
  ~SoundMgr() override;

  void PlaySound(std::int32_t id);
  void StopSound();
  void StopSound(SoundTypeID soundType);
  // Only ids that have a status (background music) are affected.
  void StopSound(std::int32_t id);
  void StopSoundByID(std::int32_t id);
  void StopLoopSound();
  void Pause(const std::string& typeKey = {});
  void RePlay(const std::string& typeKey = {});
  // Every channel but the music: the battle camera's zoom pauses and resumes the effect voices.
  void SetBlackPause();
  void SetBlackCancelPause();
  void SetMute(bool mute, SoundTypeID soundType);
  bool mute() const { return _mute; }
  void set_mute(bool value);
  // Voice chat: with isChat, muting remembers the channels' states and unmuting gives them back.
  void RestoreMute(bool mute, bool isChat);
  void ZUpdate() override;

  ISound* Channel(SoundTypeID type) const;
  static SoundTypeID TypeOf(std::int32_t soundtype);

  // In the order made: the effect voices, then the music.
  std::vector<std::pair<SoundTypeID, std::unique_ptr<ISound>>> soundList;
  std::map<std::int32_t, SoundStatus> soundStatus;
  bool _mute = false;
  bool sound2DChatType = false;
  bool soundBgChatType = false;

  void OnSceneStartLoad(ZEvent& ev);
  void OnSceneLoadOK(ZEvent& ev);
  void OnOpenFinishPanel(ZEvent& ev);
  void OnCombatLose(ZEvent& ev);
  void OnOpenPanel(ZEvent& ev);

 private:
  void Listen(bool on);
  std::shared_ptr<UpdateTick<SoundMgr>> tick_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // loads that finish after the manager went do nothing
};

}  // namespace game
