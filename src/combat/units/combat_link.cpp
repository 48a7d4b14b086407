/*
 * Holds the one link that units reach through Current, starting with an empty one that Install can
 * replace.
 */
#include "combat/units/combat_link.h"

#include "data/fight_link.h"
#include "platform/base/application.h"

namespace game {

namespace {
struct InstalledCombatLink {
  std::unique_ptr<CombatLink> link = std::make_unique<CombatLink>();
};
}  // namespace

bool CombatLink::IsPlayREC() const { return FightLink::Current().IsPlayREC(); }

CombatLink& CombatLink::Current() { return *wf::Lazy<InstalledCombatLink>().link; }

// Destroys the previous link, so references from Current must not outlive this call; null restores
// an empty link.
void CombatLink::Install(std::unique_ptr<CombatLink> link) {
  wf::Lazy<InstalledCombatLink>().link = link ? std::move(link) : std::make_unique<CombatLink>();
}

}  // namespace game
