// The fight driver, game time, graphics quality and sound, under the names scripts know them by.
#include <memory>

#include "bindings/bindings.h"
#include "combat/units/combat_entity.h"
#include "data/misc_cfg.h"
#include "data/mode_data.h"
#include "fight/game_mgr.h"
#include "fight/game_qutily_ctr.h"
#include "fight/sound_mgr.h"
#include "fight/time_mgr.h"
#include "fight/time_update_mgr.h"
#include "platform/base/type_info.h"
#include "platform/render/effects.h"
#include "platform/script/script_callback.h"
#include "platform/widgets/ui_sprite.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/camera_animation_mgr.h"

namespace game::bindings {

namespace {

using V = wf::Value;
using Unit = wf::Ref<CombatEntity>;

// Copies the units in the order the driver lists them. The array is a snapshot: units that join or
// leave the fight afterwards do not change it, so a script has to ask again for the current state.
wf::ValueArray Units(const EntityList& units) {
  wf::ValueArray out;
  out.reserve(units.size());
  for (const auto& u : units) out.emplace_back(u);
  return out;
}
wf::ValueArray Texts(const std::vector<std::string>& lines) {
  wf::ValueArray out;
  for (const auto& l : lines) out.emplace_back(l);
  return out;
}
// The reverse of Units, for lists that come from scripts. Nothing is dropped: the result has one
// entry per value, and the driver receives whatever AsRef gave for each.
EntityList UnitsOf(const wf::ValueArray& values) {
  EntityList out;
  for (const auto& v : values) out.push_back(v.AsRef<CombatEntity>());
  return out;
}

// Time.
wf::Ref<TimeMgr> TimeInstance() { return wf::Ref<TimeMgr>(&TimeMgr::Instance()); }
wf::Ref<TimeUpdateMgr> TimeUpdateInstance() { return wf::Ref<TimeUpdateMgr>(&TimeUpdateMgr::Instance()); }
// The object is created as a shared_ptr and stored that way in the Value, because VoOf later has
// to recover that same shared ownership. The script's function is converted once, here, into a
// delegate without arguments.
V NewTimeUpdateVo(double delayMs, V action) {
  return V(std::make_shared<TimeUpdateVo>(delayMs, wf::ToDelegate<void()>(action)));
}
// Gives null when the value holds no shared object or one of another type. Both callers test for
// that, so a wrong argument from a script is ignored without an error.
std::shared_ptr<TimeUpdateVo> VoOf(const V& vo) { return std::dynamic_pointer_cast<TimeUpdateVo>(vo.AsShared()); }
// Takes a Value and not a Ref because the manager is given the shared_ptr itself, and a Ref would
// not supply it.
void AddTimeVo(TimeUpdateMgr* mgr, V vo) {
  if (auto owned = VoOf(vo)) mgr->AddTimeVo(owned);
}
void RemoveVo(TimeUpdateMgr* mgr, V vo) {
  if (auto owned = VoOf(vo)) mgr->RemoveVo(owned);
}
// Swaps the action only; the delay and the time counted so far stay as they are.
void SetVoAction(TimeUpdateVo* vo, V action) { vo->action = wf::ToDelegate<void()>(action); }

// Quality.
wf::Ref<GameQutilyCtr> QualityInstance() { return wf::Ref<GameQutilyCtr>(&GameQutilyCtr::Instance()); }
// Each script value becomes a Ref at the same position in the list. The integer that the
// controller answers with goes back to the script unchanged.
std::int32_t BinStaticParticle(GameQutilyCtr* q, wf::ValueArray particles) {
  std::vector<wf::Ref<wf::ParticleSystem>> list;
  for (const auto& p : particles) list.push_back(p.AsRef<wf::ParticleSystem>());
  return q->BinStaticParticle(list);
}

// Sound.
wf::Ref<SoundMgr> SoundInstance() { return wf::Ref<SoundMgr>(&SoundMgr::Instance()); }
// StopSound is overloaded, so its bare address would not say which version is meant. These three
// wrappers each pick one by their argument: none, an id, or a sound type.
void StopAllSounds(SoundMgr* s) { s->StopSound(); }
void StopSoundById(SoundMgr* s, std::int32_t id) { s->StopSound(id); }
// Takes one argument, just like StopSoundById, so the number of arguments could not tell the two
// apart. It is therefore registered under a name of its own, StopSoundOfType.
void StopSoundType(SoundMgr* s, SoundTypeID type) { s->StopSound(type); }

// The fight driver.
wf::Ref<GameMgr> DriverInstance() { return wf::Ref<GameMgr>(GameMgr::instance()); }
bool IsWin() { return GameMgr::isWin(); }
void SetIsWin(bool value) { GameMgr::set_isWin(value); }
wf::ValueArray LeadLines(GameMgr* m) { return Texts(m->GetLeadPlusAttStrList()); }
wf::ValueArray ReinLines(GameMgr* m) { return Texts(m->GetReinPlusAttStrList()); }
wf::ValueArray SpecialLines(GameMgr* m) { return Texts(m->GetSpeCheckPlusAttStrList()); }
void SpeedIcon(GameMgr* m, wf::Ref<wf::UISprite> sprite, bool active) { m->SetaddSpeedIcon(sprite.Alive(), active); }
wf::ValueArray Hostiles(GameMgr* m) { return Units(m->GetAllHostilEntity()); }
wf::ValueArray Friends(GameMgr* m) { return Units(m->GetAllFriendsEntity()); }
// Leaves the second argument out, so GameMgr itself decides what applies without it. The Filtered
// version passes the script's flag on; the two versions for allies work the same way.
wf::ValueArray Enemies(GameMgr* m, Unit u) { return Units(m->GetAllEnemy(u)); }
wf::ValueArray EnemiesFiltered(GameMgr* m, Unit u, bool f) { return Units(m->GetAllEnemy(u, f)); }
wf::ValueArray Allies(GameMgr* m, Unit u) { return Units(m->GetAllAlly(u)); }
wf::ValueArray AlliesFiltered(GameMgr* m, Unit u, bool f) { return Units(m->GetAllAlly(u, f)); }
Unit NearestEnemy(GameMgr* m, Unit u) { return m->GetNearestEnemy(u); }
// Searches only the units the script supplies, where NearestEnemy leaves the choice of candidates
// to the driver.
Unit NearestOf(GameMgr* m, Unit u, wf::ValueArray list) { return m->GetNearestEnemy(u, UnitsOf(list)); }
Unit NearestInRange(GameMgr* m, Unit u, float range) { return m->GetNearestAtkRangedEnemy(u, range); }
Unit NearestInAtkRange(GameMgr* m, Unit u) { return m->GetNearestAtkRangedEnemy(u); }
V CheckPoint(GameMgr* m) { return m->checkPoint ? V(m->checkPoint) : V(); }
// A value that is not a CSCheckPointUnit makes the cast give null, and that null is stored.
// Assigning nothing therefore clears the checkpoint, unlike the holder's models, where such a
// value leaves the old one in place. CheckPoint then reports the cleared state as an empty Value.
void SetCheckPoint(GameMgr* m, V unit) { m->checkPoint = std::dynamic_pointer_cast<CSCheckPointUnit>(unit.AsShared()); }
wf::Ref<taixuTipCfg> TaixuTip(GameMgr* m) { return wf::Ref<taixuTipCfg>(m->taixuTip); }
// Stores the pointer that Alive() gives at the moment of assignment, not the Ref itself.
void SetTaixuTip(GameMgr* m, wf::Ref<taixuTipCfg> row) { m->taixuTip = row.Alive(); }
// The result is cast to a 32-bit integer, so scripts compare plain numbers. BossHpGrade does the
// same.
std::int32_t ListenStar(GameMgr* m) { return static_cast<std::int32_t>(m->GetListenStar()); }
std::int32_t BossHpGrade(GameMgr* m, float share) { return static_cast<std::int32_t>(m->GradeStar(share)); }

void DescribeDriverFields(wf::TypeBuilder<GameMgr>& b) {
  // The first two names are Chinese in the member and in the string alike, so the file's encoding
  // is part of what scripts look up; saving it in another one would change those names. Fields are
  // bound to the members themselves, so a script that sets isAuto does not run SetAutoMode.
  b.Field("是否一刀切", &GameMgr::是否一刀切)
      .Field("是否战斗不掉血", &GameMgr::是否战斗不掉血)
      .Field("time", &GameMgr::time)
      .Field("maxTime", &GameMgr::maxTime)
      .Field("IsTimeLock", &GameMgr::IsTimeLock)
      .Field("isAuto", &GameMgr::isAuto)
      .Field("isAutoSkill", &GameMgr::isAutoSkill)
      .Field("isPublicCD", &GameMgr::isPublicCD)
      .Field("functionType", &GameMgr::functionType)
      .Field("isSaveHpOrMp", &GameMgr::isSaveHpOrMp)
      .Field("isFrozen", &GameMgr::isFrozen)
      .Field("isFrozenIdle", &GameMgr::isFrozenIdle)
      .Field("isBattleStart", &GameMgr::isBattleStart)
      .Field("isBattleEnd", &GameMgr::isBattleEnd)
      .Field("isBattleEndBeforWin", &GameMgr::isBattleEndBeforWin)
      .Field("isCameraScale", &GameMgr::isCameraScale)
      .Field("isStart", &GameMgr::isStart)
      .Field("level", &GameMgr::level)
      .Field("navAIType", &GameMgr::navAIType)
      .Field("passType", &GameMgr::passType)
      .Field("panelType", &GameMgr::panelType)
      .Field("finishPanelType", &GameMgr::finishPanelType)
      .Field("IsPlayPuGongEffect", &GameMgr::IsPlayPuGongEffect)
      .Field("IsOnTap", &GameMgr::IsOnTap)
      .Field("missionTwo", &GameMgr::missionTwo)
      .Field("missionThree", &GameMgr::missionThree)
      .Field("isFinishEnd", &GameMgr::isFinishEnd)
      .Field("isQuited", &GameMgr::isQuited)
      .Field("IsPlayPloting", &GameMgr::IsPlayPloting)
      .Field("cameraAnimationMgr", &GameMgr::cameraAnimationMgr)
      .Field("bossAniMgr", &GameMgr::bossAniMgr)
      .Field("publicCDTime", &GameMgr::publicCDTime)
      .Field("totalPublicCDTime", &GameMgr::totalPublicCDTime);
}

void DescribeDriverMethods(wf::TypeBuilder<GameMgr>& b) {
  b.MethodOf<&CheckPoint>("get_checkPoint")
      .MethodOf<&SetCheckPoint>("set_checkPoint")
      .MethodOf<&TaixuTip>("get_taixuTip")
      .MethodOf<&SetTaixuTip>("set_taixuTip");
  // Functions without an object, such as instance and isWin, use Method; wrappers that take the
  // driver first use MethodOf. Three names are registered twice, and within each pair the number
  // of script arguments differs: GetAllEnemy takes a unit, or a unit and a flag. A further version
  // should keep that difference.
  b.Method<&DriverInstance>("instance")
      .Method<&IsWin>("isWin")
      .Method<&SetIsWin>("set_isWin")
      .Method<&GameMgr::EnterPublicCD>("EnterPublicCD")
      .Method<&GameMgr::SetAutoMode>("SetAutoMode")
      .Method<&GameMgr::ReActiveGameSpeedBtn>("ReActiveGameSpeedBtn")
      .MethodOf<&SpeedIcon>("SetaddSpeedIcon")
      .Method<&GameMgr::TriggerBattle>("TriggerBattle")
      .Method<&GameMgr::CaptainViewRange>("CaptainViewRange")
      .MethodOf<&LeadLines>("GetLeadPlusAttStrList")
      .MethodOf<&ReinLines>("GetReinPlusAttStrList")
      .MethodOf<&SpecialLines>("GetSpeCheckPlusAttStrList")
      .Property<&GameMgr::IsLeaderPlusAtt>("IsLeaderPlusAtt")
      .Property<&GameMgr::IsReinPlusAtt>("IsReinPlusAtt")
      .MethodOf<&Hostiles>("GetAllHostilEntity")
      .MethodOf<&Friends>("GetAllFriendsEntity")
      .MethodOf<&Enemies>("GetAllEnemy")
      .MethodOf<&EnemiesFiltered>("GetAllEnemy")
      .MethodOf<&Allies>("GetAllAlly")
      .MethodOf<&AlliesFiltered>("GetAllAlly")
      .MethodOf<&NearestEnemy>("GetNearestEnemy")
      .MethodOf<&NearestOf>("GetNearestEnemy")
      .Method<&GameMgr::GetCameraShotNearestEnemy>("GetCameraShotNearestEnemy")
      .MethodOf<&NearestInRange>("GetNearestAtkRangedEnemy")
      .MethodOf<&NearestInAtkRange>("GetNearestAtkRangedEnemy")
      .Method<&GameMgr::GetNearestEntity>("GetNearestEntity")
      .Method<&GameMgr::GetEntityByID>("GetEntityByID")
      .Method<&GameMgr::SetFightCtrlUpdateState>("SetFightCtrlUpdateState")
      .Method<&GameMgr::LockNpcBehaviour>("LockNpcBehaviour")
      .Method<&GameMgr::UnLockNpcBehaviour>("UnLockNpcBehaviour")
      .Method<&GameMgr::LockNpcBehaviourIdle>("LockNpcBehaviourIdle")
      .Method<&GameMgr::UnLockNpcBehaviourIdle>("UnLockNpcBehaviourIdle")
      .Method<&GameMgr::FreezeSkill>("FreezeSkill")
      .MethodOf<&ListenStar>("GetListenStar")
      .Method<&GameMgr::IsGradeStar1>("IsGradeStar1")
      .Method<&GameMgr::IsGradeStar2>("IsGradeStar2")
      .Method<&GameMgr::IsGradeStar3>("IsGradeStar3")
      .MethodOf<&BossHpGrade>("GradeStar")
      .Method<&GameMgr::ReqCheckFinish>("ReqCheckFinish");
}

}  // namespace

void RegisterFightDriver() {
  // The text constants have getters and no setters. The server time is likewise read through a
  // getter alone and changed by SetServerTime, while timeScale and mergeServerTime are bound as
  // plain members.
  wf::TypeBuilder<TimeMgr>("TimeMgr")
      .Method<&TimeInstance>("Instance")
      .Method<&ConstantText<&TimeMgr::CAMERAHELPER>>("get_CAMERAHELPER")
      .Method<&ConstantText<&TimeMgr::TARGETMOTIONBLUR>>("get_TARGETMOTIONBLUR")
      .Method<&ConstantText<&TimeMgr::BOSSDATA>>("get_BOSSDATA")
      .Method<&ConstantText<&TimeMgr::SHILIFUBENDATA>>("get_SHILIFUBENDATA")
      .Method<&ConstantText<&TimeMgr::GAMESPEED>>("get_GAMESPEED")
      .Method<&TimeMgr::AddTimeScale>("AddTimeScale")
      .Method<&TimeMgr::DelTimeScale>("DelTimeScale")
      .Method<&TimeMgr::SetServerTime>("SetServerTime")
      .Property<&TimeMgr::serverTime>("serverTime")
      .Method<&TimeMgr::SetServerStarTime>("SetServerStarTime")
      .Property<&TimeMgr::serverStartTime>("serverStartTime")
      .Field("mergeServerTime", &TimeMgr::mergeServerTime)
      .Field("timeScale", &TimeMgr::timeScale);

  // Scripts make one with Create, which is bound without an object. The action can be replaced
  // through set_action, but no getter is registered to read it back.
  wf::TypeBuilder<TimeUpdateVo>("TimeUpdateVo")
      .Method<&NewTimeUpdateVo>("Create")
      .Field("delay", &TimeUpdateVo::delay)
      .Field("curTime", &TimeUpdateVo::curTime)
      .MethodOf<&SetVoAction>("set_action")
      .Method<&TimeUpdateVo::SetDelay>("SetDelay")
      .Method<&TimeUpdateVo::Update>("Update")
      .Method<&TimeUpdateVo::Clear>("Clear");
  wf::TypeBuilder<TimeUpdateMgr>("TimeUpdateMgr")
      .Method<&TimeUpdateInstance>("Instance")
      .MethodOf<&AddTimeVo>("AddTimeVo")
      .MethodOf<&RemoveVo>("RemoveVo")
      .Method<&TimeUpdateMgr::ZUpdate>("ZUpdate")
      .Method<&TimeUpdateMgr::Clear>("Clear");

  // The numbers are written out here and not taken from the C++ enumeration, so a change to its
  // values has to be repeated by hand. The same goes for SoundTypeID below.
  wf::EnumBuilder("GameQuality").Entry("P_HD", 0).Entry("P_720", 1).Entry("P_1080", 2);
  wf::TypeBuilder<GameQutilyCtr>("GameQutilyCtr")
      .Method<&QualityInstance>("Instance")
      .Field("gameQuality", &GameQutilyCtr::gameQuality)
      .Method<&GameQutilyCtr::GetTrackParticleName>("GetTrackParticleName")
      .MethodOf<&BinStaticParticle>("BinStaticParticle")
      .Method<&GameQutilyCtr::ShowStaticParticle>("ShowStaticParticle")
      .Method<&GameQutilyCtr::HideStaticParticle>("HideStaticParticle")
      .Method<&GameQutilyCtr::UnBinStaticParticle>("UnBinStaticParticle")
      .Method<&GameQutilyCtr::Clear>("Clear");

  // Numbering starts at 1, so 0 names no type. A script that passes TYPE_2D to StopSoundOfType
  // sends 2, which as an argument to StopSound would be taken as a sound id.
  wf::EnumBuilder("SoundTypeID").Entry("TYPE_BG", 1).Entry("TYPE_2D", 2).Entry("TYPE_3D", 3);
  // StopSound with an id and StopSoundByID are two different calls: the first reaches
  // SoundMgr::StopSound through the wrapper, the second is the member of that name. Mind the
  // spelling, since the wrapper's own name differs only in the case of one letter.
  wf::TypeBuilder<SoundMgr>("SoundMgr")
      .Method<&SoundInstance>("Instance")
      .Method<&ConstantText<&SoundMgr::SOUND_PATH>>("get_SOUND_PATH")
      .Method<&SoundMgr::PlaySound>("PlaySound")
      .MethodOf<&StopAllSounds>("StopSound")
      .MethodOf<&StopSoundById>("StopSound")
      .MethodOf<&StopSoundType>("StopSoundOfType")
      .Method<&SoundMgr::StopSoundByID>("StopSoundByID")
      .Method<&SoundMgr::StopLoopSound>("StopLoopSound")
      .Method<&SoundMgr::Pause>("Pause")
      .Method<&SoundMgr::RePlay>("RePlay")
      .Method<&SoundMgr::SetBlackPause>("SetBlackPause")
      .Method<&SoundMgr::SetBlackCancelPause>("SetBlackCancelPause")
      .Method<&SoundMgr::SetMute>("SetMute")
      .Property<&SoundMgr::mute, &SoundMgr::set_mute>("mute")
      .Method<&SoundMgr::RestoreMute>("RestoreMute")
      .Method<&SoundMgr::ZUpdate>("ZUpdate");

  // One named builder is passed by reference to both functions, so the fields and methods end up
  // in a single GameMgr description.
  wf::TypeBuilder<GameMgr> driver("GameMgr");
  DescribeDriverFields(driver);
  DescribeDriverMethods(driver);
}

}  // namespace game::bindings
