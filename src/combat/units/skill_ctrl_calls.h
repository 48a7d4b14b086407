// Members of the skill controller that units call and that come with the skill rules: the automatic choice and
// cast, the next skill's index, and the cooldown restart at activation. A controller that does not have one yet
// makes the call do nothing, so the units already walk, fight without casting and die.
#pragma once

namespace game {

template <class C>
void ControllerFight(C& ctrl) {
  if constexpr (requires { ctrl.Fight(); }) ctrl.Fight();
}

template <class C>
int ControllerNextSkillIndex(C& ctrl) {
  if constexpr (requires { ctrl.GetNextSkillIndex(); })
    return ctrl.GetNextSkillIndex();
  else
    return -1;
}

template <class C>
void ControllerClearCooldowns(C& ctrl) {
  if constexpr (requires { ctrl.ClearmLastUseTime(); }) ctrl.ClearmLastUseTime();
}

}  // namespace game
