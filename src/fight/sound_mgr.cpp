/*
 * Plays sound rows by id: a row's path names the clip, the clip is loaded asynchronously, and its
 * callback gives it to the channel chosen by the row's sound type. Five bus events drive the
 * manager besides direct calls; they stop channels, start the scene or result music, or silence
 * hero voices. Stop, pause and mute calls go straight to the channels. The destructor undoes what
 * the constructor registered and clears the flag that late load callbacks test first.
 */
#include "fight/sound_mgr.h"

#include "core/estring.h"
#include "core/event_names.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "fight/fight_assets.h"
#include "fight/scene_mgr.h"
#include "platform/base/application.h"

namespace game {

namespace {
constexpr const char* kSceneStartLoad = "SCENE_START_LOAD";
constexpr const char* kSceneLoadOK = "SCENE_LOAD_OK";
constexpr const char* kOpenFinishPanel = "OPEN_FINISH_PANLE";
constexpr const char* kCombatLose = "COMBAT_LOSE";
// Panels that keep the hero voices playing.
constexpr std::int32_t kVoicePanels[] = {101, 6};

// Listen builds these handlers afresh for adding and for removing, so removal depends on two
// bindings of the same method and object comparing equal.
template <auto Method>
EventFunc<ZEvent> On(SoundMgr* mgr) {
  return EventFunc<ZEvent>::Bind<Method>(mgr);
}
}  // namespace

SoundMgr& SoundMgr::Instance() { return wf::Lazy<SoundMgr>(); }

SoundMgr::SoundMgr() : tick_(std::make_shared<UpdateTick<SoundMgr>>(this)) {
  soundList.emplace_back(SoundTypeID::TYPE_2D, std::make_unique<Effect2DSound>());
  soundList.emplace_back(SoundTypeID::TYPE_BG, std::make_unique<BGSound>());
  Listen(true);
  AllUpdate::AddUpdate(tick_);
}

SoundMgr::~SoundMgr() {
  *alive_ = false;
  // The tick object is shared and may outlive the manager, so its pointer back is cleared here.
  tick_->owner = nullptr;
  Listen(false);
}

// One list serves both directions, so an event added here is also removed in the destructor.
void SoundMgr::Listen(bool on) {
  auto apply = [on](const char* name, const EventFunc<ZEvent>& f) {
    if (on)
      ZEventCenter::AddEventListener(name, f);
    else
      ZEventCenter::RemoveEventListener(name, f);
  };
  apply(kSceneStartLoad, On<&SoundMgr::OnSceneStartLoad>(this));
  apply(kSceneLoadOK, On<&SoundMgr::OnSceneLoadOK>(this));
  apply(kOpenFinishPanel, On<&SoundMgr::OnOpenFinishPanel>(this));
  apply(kCombatLose, On<&SoundMgr::OnCombatLose>(this));
  apply(EventNameMgr::OPEN_PANEL, On<&SoundMgr::OnOpenPanel>(this));
}

// Unknown types count as 2D: a row with 0 or 7 goes to the effect voices. Type 3 finds no channel,
// so its clip is loaded but not played.
SoundTypeID SoundMgr::TypeOf(std::int32_t soundtype) {
  switch (soundtype) {
    case 1: return SoundTypeID::TYPE_BG;
    case 3: return SoundTypeID::TYPE_3D;
    default: return SoundTypeID::TYPE_2D;
  }
}

ISound* SoundMgr::Channel(SoundTypeID type) const {
  for (auto& [t, channel] : soundList)
    if (t == type) return channel.get();
  return nullptr;  // no channel plays 3D sounds
}

void SoundMgr::PlaySound(std::int32_t id) {
  // Id 0 means no sound, as for a checkpoint without music.
  if (id == 0) return;
  SoundCfg* row = CSDatacfgManager::Instance().GetSoundCfg(id);
  if (!row) return;
  // The callback holds its own share of the flag, so it can test it even after the manager is
  // destroyed. It keeps the id rather than the row and looks the row up again.
  FightAssets::LoadAssetAsync(EString::EFormat(SOUND_PATH, row->path), [this, alive = alive_, id](wf::Object* asset) {
    if (!*alive) return;
    SoundCfg* loaded = CSDatacfgManager::Instance().GetSoundCfg(id);
    if (!loaded) return;
    if (ISound* channel = Channel(TypeOf(loaded->soundtype)))
      channel->Play(*loaded, dynamic_cast<wf::AudioClip*>(asset));  // not a clip: the channel plays silence
  });
  // The status is entered when the load is requested, not when the clip starts, and an id that
  // already has one keeps it.
  if (row->soundtype == 1 && !soundStatus.count(id)) soundStatus[id] = SoundStatus::playing;
}

void SoundMgr::StopSound() {
  for (auto& [type, channel] : soundList) channel->Stop();
}

void SoundMgr::StopSound(SoundTypeID soundType) {
  if (ISound* channel = Channel(soundType)) channel->Stop();
}

void SoundMgr::StopSound(std::int32_t id) {
  auto it = soundStatus.find(id);
  if (it == soundStatus.end()) return;
  if (it->second != SoundStatus::playing) {
    it->second = SoundStatus::stop;
    return;
  }
  if (SoundCfg* row = CSDatacfgManager::Instance().GetSoundCfg(id))
    if (ISound* channel = Channel(TypeOf(row->soundtype))) channel->StopByID(id);
}

// Goes by the row's type and ignores soundStatus, so it reaches effects as well as music.
void SoundMgr::StopSoundByID(std::int32_t id) {
  SoundCfg* row = CSDatacfgManager::Instance().GetSoundCfg(id);
  if (!row) return;
  if (ISound* channel = Channel(TypeOf(row->soundtype))) channel->StopByID(id);
}

void SoundMgr::StopLoopSound() {
  if (ISound* channel = Channel(SoundTypeID::TYPE_2D)) channel->StopLoopSound();
}

void SoundMgr::Pause(const std::string& /*typeKey*/) {
  for (auto& [type, channel] : soundList) channel->Pause();
}

void SoundMgr::RePlay(const std::string& /*typeKey*/) {
  for (auto& [type, channel] : soundList) channel->RePlay();
}

void SoundMgr::SetBlackPause() {
  for (auto& [type, channel] : soundList)
    if (type != SoundTypeID::TYPE_BG) channel->Pause();
}

void SoundMgr::SetBlackCancelPause() {
  for (auto& [type, channel] : soundList)
    if (type != SoundTypeID::TYPE_BG) channel->RePlay();
}

void SoundMgr::SetMute(bool mute, SoundTypeID soundType) {
  if (ISound* channel = Channel(soundType)) channel->set_mute(mute);
}

void SoundMgr::set_mute(bool value) {
  // _mute records this switch alone; SetMute and RestoreMute change the channels without touching
  // it. Repeating the current value therefore leaves the channels as they are.
  if (value == _mute) return;
  _mute = value;
  SetMute(value, SoundTypeID::TYPE_2D);
  SetMute(value, SoundTypeID::TYPE_BG);
}

// With effects muted and music on, a chat mute saves true and false and mutes both; the chat
// unmute restores exactly those. Chat calls must alternate, since each mute overwrites the saved
// pair. Both channels exist from the constructor on, hence no null tests.
void SoundMgr::RestoreMute(bool mute, bool isChat) {
  ISound* effects = Channel(SoundTypeID::TYPE_2D);
  ISound* music = Channel(SoundTypeID::TYPE_BG);
  if (!isChat) {
    effects->set_mute(mute);
    music->set_mute(mute);
  } else if (mute) {
    sound2DChatType = effects->mute();
    soundBgChatType = music->mute();
    effects->set_mute(true);
    music->set_mute(true);
  } else {
    effects->set_mute(sound2DChatType);
    music->set_mute(soundBgChatType);
  }
}

void SoundMgr::ZUpdate() {
  for (auto& [type, channel] : soundList) channel->Tick();
}

void SoundMgr::OnSceneStartLoad(ZEvent&) { StopSound(); }

// The music is that of the checkpoint the loader holds, whoever announces the scene; the start-up's first
// announcement comes before any load, when it holds none. Without the locator there is no loader to ask.
void SoundMgr::OnSceneLoadOK(ZEvent&) {
  if (KRN::isNull()) return;
  SceneMgr* loader = KRN::SceneMgr();
  if (loader && loader->checkPoint) PlaySound(loader->checkPoint->MusicID);
}

void SoundMgr::OnOpenFinishPanel(ZEvent&) {
  // The stop comes first so that it cannot cut off the result music requested next.
  StopSound();
  PlaySound(WIN_MUSIC);
}

void SoundMgr::OnCombatLose(ZEvent&) {
  StopSound();
  PlaySound(LOSE_MUSIC);
}

void SoundMgr::OnOpenPanel(ZEvent& ev) {
  const std::int32_t panel = ev.arg.ToInt(0);
  for (std::int32_t keep : kVoicePanels)
    if (panel == keep) return;
  // StopHero is not part of ISound, hence the cast to the effect channel.
  if (auto* effects = dynamic_cast<Effect2DSound*>(Channel(SoundTypeID::TYPE_2D))) effects->StopHero();
}

}  // namespace game
