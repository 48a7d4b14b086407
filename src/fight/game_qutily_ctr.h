// The graphics quality: three levels, stored by the script layer in the preference "gameQuatily". A level sets the
// screen resolution, picks the quality variant of effect templates and shows or hides the units' static particle
// decorations, which are registered here in groups.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/object.h"

namespace wf {
class ParticleSystem;
}

namespace game {

enum class GameQuality : std::int32_t { P_HD = 0, P_720 = 1, P_1080 = 2 };

// One registered group of particle systems.
class StaticParticle {
 public:
  std::vector<wf::Ref<wf::ParticleSystem>> particleList;
  bool isCurRander = true;   // shown now
  bool isShowRander = true;  // the owner allows it to show
};

class GameQutilyCtr : public wf::Object {
 public:
  static GameQutilyCtr& Instance();
  // Takes the stored level (1 when none) and the screen size, and starts hearing "SET_GAME_QUATILY".
  GameQutilyCtr();
  ~GameQutilyCtr() override;

  GameQuality gameQuality = GameQuality::P_720;
  std::int32_t screenInitWidth = 0;
  std::int32_t screenInitHeight = 0;
  std::map<std::int32_t, StaticParticle> staticParticleDic;
  std::int32_t guiId = 0;

  // The effect template name for the current level: "_l" at level 0, "_m" at level 1, the name itself otherwise.
  std::string GetTrackParticleName(const std::string& effectName) const;
  // Registers one unit's static particles as a group and returns its id, counted from 1.
  std::int32_t BinStaticParticle(const std::vector<wf::Ref<wf::ParticleSystem>>& particles);
  void ShowStaticParticle(std::int32_t id);
  void HideStaticParticle(std::int32_t id);
  void UnBinStaticParticle(std::int32_t id);
  // Forgets every group; the fight scene's end calls it.
  void Clear();

  // The listener of "SET_GAME_QUATILY": an int argument becomes the level; then the level is applied.
  void OnSetGameQuality(ZEvent& ev);
  // The resolution a level gives for the initial screen size.
  static void ResolutionFor(std::int32_t level, std::int32_t initWidth, std::int32_t initHeight, std::int32_t& width,
                            std::int32_t& height);

 private:
  void ApplyResolution();
  void ApplyParticles();
  void SetRander(StaticParticle& group, bool show);
};

}  // namespace game
