/*
 * Holds the current quality level and pushes it to the screen size and to the registered particle
 * groups. Construction only reads the stored level; applying starts with the event, whose handler
 * sets the resolution first and the particles after it. Each group carries two flags, what its
 * owner wants and what is shown now, so the lowest level can hide a group without losing the
 * owner's wish. Every switch of a group goes through SetRander, which compares the request with
 * the second flag.
 */
#include "fight/game_qutily_ctr.h"

#include "core/estring.h"
#include "core/event_names.h"
#include "core/krn.h"
#include "fight/global_go_mgr.h"
#include "platform/base/application.h"
#include "platform/base/maths.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/scene/preferences.h"

namespace game {

namespace {
// Spelled as the script layer stores it; with any other spelling the saved level would not be
// found and P_720 would be taken.
constexpr const char* kQualityKey = "gameQuatily";

// Adding and removing both build the listener here, so both name the same method and object.
EventFunc<ZEvent> QualityListener(GameQutilyCtr* ctr) {
  return EventFunc<ZEvent>::Bind<&GameQutilyCtr::OnSetGameQuality>(ctr);
}
}  // namespace

GameQutilyCtr& GameQutilyCtr::Instance() { return wf::Lazy<GameQutilyCtr>(); }

GameQutilyCtr::GameQutilyCtr() {
  ZEventCenter::AddEventListener(EventNameMgr::SET_GAME_QUATILY, QualityListener(this));
  auto& prefs = wf::Preferences::Instance();
  // The stored number is not checked against the range. A value outside 0 to 2 is kept and ends in
  // the default branches of the switches below.
  gameQuality = prefs.HasKey(kQualityKey) ? static_cast<GameQuality>(prefs.GetInt(kQualityKey)) : GameQuality::P_720;
  // ResolutionFor scales from this first size. Scaling from the current size instead would carry
  // the effect of one level into the next.
  screenInitWidth = wf::Screen::width();
  screenInitHeight = wf::Screen::height();
}

// The bus was made before this controller (its constructor listened), so it is still there while this one goes.
GameQutilyCtr::~GameQutilyCtr() {
  ZEventCenter::RemoveEventListener(EventNameMgr::SET_GAME_QUATILY, QualityListener(this));
}

std::string GameQutilyCtr::GetTrackParticleName(const std::string& effectName) const {
  switch (gameQuality) {
    case GameQuality::P_HD: return EString::EFormat("{0}_l", effectName);
    case GameQuality::P_720: return EString::EFormat("{0}_m", effectName);
    default: return effectName;
  }
}

// The width is capped by the level and the height follows in proportion: 1920 by 1366 at level 0
// gives 960 by 683, and the odd 683 becomes 684. At levels 0 to 2 a smaller screen is not
// enlarged: 1280 by 720 stays so at level 2. initWidth is the divisor and must be above zero.
void GameQutilyCtr::ResolutionFor(std::int32_t level, std::int32_t initWidth, std::int32_t initHeight,
                                  std::int32_t& width, std::int32_t& height) {
  switch (level) {
    case 0: width = std::min(960, initWidth); break;
    case 1: width = std::min(1280, initWidth); break;
    case 2: width = std::min(1920, initWidth); break;
    default: width = 1280; break;
  }
  const float scaled = static_cast<float>(width) / static_cast<float>(initWidth) * static_cast<float>(initHeight);
  height = wf::SaturateToInt(scaled);
  if (height % 2 != 0) ++height;  // encoders want even sizes
}

void GameQutilyCtr::OnSetGameQuality(ZEvent& ev) {
  // An event without an argument keeps the level and just applies it again.
  if (!ev.arg.IsNone()) gameQuality = static_cast<GameQuality>(ev.arg.ToInt());
  ApplyResolution();
  ApplyParticles();
}

void GameQutilyCtr::ApplyResolution() {
  // The picture fades in from black, so the change of size does not show as a jump.
  if (!KRN::isNull()) KRN::GlobalGOMgr()->PlayOverEffect();
  std::int32_t width = 0, height = 0;
  ResolutionFor(static_cast<std::int32_t>(gameQuality), screenInitWidth, screenInitHeight, width, height);
  wf::Screen::SetSize(width, height);
}

void GameQutilyCtr::ApplyParticles() {
  switch (gameQuality) {
    case GameQuality::P_HD:
      for (auto& [id, group] : staticParticleDic) SetRander(group, false);
      break;
    case GameQuality::P_720:
    case GameQuality::P_1080:
      // Each group returns to its owner's last wish, so one hidden through HideStaticParticle
      // stays hidden when the level rises.
      for (auto& [id, group] : staticParticleDic) SetRander(group, group.isShowRander);
      break;
    default: break;
  }
}

void GameQutilyCtr::SetRander(StaticParticle& group, bool show) {
  if (group.isCurRander == show) return;  // switching only on a change keeps the frames free of this work
  for (auto& ps : group.particleList)
    if (auto* p = ps.Alive()) p->gameObject().SetActive(show);
  group.isCurRander = show;
}

// The id is new, so the map creates a fresh group with both flags true. Above the lowest level
// nothing is switched here, so the particles are expected to come in active.
std::int32_t GameQutilyCtr::BinStaticParticle(const std::vector<wf::Ref<wf::ParticleSystem>>& particles) {
  const std::int32_t id = ++guiId;
  StaticParticle& group = staticParticleDic[id];
  group.particleList = particles;
  // Hidden at the lowest level. The group is marked hidden too, so that a later higher level shows it again.
  if (gameQuality == GameQuality::P_HD) {
    // SetRander must see a change; with false here it would return before hiding anything.
    group.isCurRander = true;
    SetRander(group, false);
  }
  return id;
}

void GameQutilyCtr::ShowStaticParticle(std::int32_t id) {
  auto it = staticParticleDic.find(id);
  if (it == staticParticleDic.end()) return;
  // Recorded even at the lowest level, where nothing is shown yet; ApplyParticles reads it when
  // the level rises.
  it->second.isShowRander = true;
  if (gameQuality != GameQuality::P_HD) SetRander(it->second, true);
}

void GameQutilyCtr::HideStaticParticle(std::int32_t id) {
  auto it = staticParticleDic.find(id);
  if (it == staticParticleDic.end()) return;
  it->second.isShowRander = false;
  SetRander(it->second, false);
}

void GameQutilyCtr::UnBinStaticParticle(std::int32_t id) { staticParticleDic.erase(id); }

void GameQutilyCtr::Clear() {
  staticParticleDic.clear();
  // Ids start from 1 again, so an id kept from before would name a different, newer group.
  guiId = 0;
}

}  // namespace game
