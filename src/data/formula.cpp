#include "data/formula.h"

#include "platform/base/maths.h"

namespace game {

namespace {
// The float32 step is the point: products above 2^24 round before the floor.
std::int32_t FloorOf(std::int64_t exact) { return wf::FloorToInt(static_cast<float>(exact)); }

std::uint32_t ScaledByRatio(std::uint32_t base, std::int32_t ratio) {
  float product = static_cast<float>(static_cast<std::int64_t>(base) * ratio);
  return static_cast<std::uint32_t>(wf::FloorToInt(product * 0.0001f));
}

constexpr std::uint32_t kIntelligenceOffset = 12;

// intelligence - 12 in 32 bits (wrapping, never undefined), widened with its sign.
std::int64_t Gain(std::int32_t intelligence) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(intelligence) - kIntelligenceOffset);
}
}  // namespace

Formula::PlusAtt Formula::ComputReinPlusAtt(std::uint32_t bsHp, std::uint32_t bsAttack, std::uint32_t bsPhy_def,
                                            std::uint32_t bsMag_def, std::int32_t ratio) {
  PlusAtt out;
  out.hp = ScaledByRatio(bsHp, ratio);
  out.attack = ScaledByRatio(bsAttack, ratio);
  out.phy_def = ScaledByRatio(bsPhy_def, ratio);
  out.mag_def = ScaledByRatio(bsMag_def, ratio);
  return out;
}

std::int32_t Formula::ComputStarUpGrowUp(std::uint32_t starLv, std::int32_t intelligence, std::int32_t initGrowUp) {
  return FloorOf(Gain(intelligence) * static_cast<std::int64_t>(starLv) * initGrowUp);
}

std::int32_t Formula::ComputStarUpGrowUpAdd(std::int32_t intelligence, std::int32_t initGrowUp, std::uint32_t heroLv) {
  // The first product is 32-bit, as the formula has always been computed; it wraps before widening.
  std::int32_t perLevel = static_cast<std::int32_t>(static_cast<std::uint32_t>(initGrowUp) *
                                                    static_cast<std::uint32_t>(Gain(intelligence)));
  return FloorOf(static_cast<std::int64_t>(perLevel) * static_cast<std::int64_t>(heroLv));
}

std::int32_t Formula::ComputStarUpCurAtt(std::uint32_t starLv, std::int32_t intelligence, std::int32_t initGrowUp,
                                         std::uint32_t heroLv) {
  return FloorOf(Gain(intelligence) * static_cast<std::int64_t>(starLv) * initGrowUp *
                 static_cast<std::int64_t>(heroLv));
}

std::int32_t Formula::ComputHeroTrainUpperlimit(std::int32_t initValue, std::uint32_t heroLv, std::int32_t upLimit) {
  std::uint32_t levelsAbove1 = heroLv - 1u;  // unsigned: heroLv is at least 1
  return FloorOf(static_cast<std::int64_t>(upLimit) * static_cast<std::int64_t>(levelsAbove1) + initValue);
}

}  // namespace game
