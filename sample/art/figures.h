// The cast of the sample: heroes that can be told apart, monsters, a boss, and the props units need.
#pragma once

#include <vector>

#include "rig.h"

namespace artgen {

enum class Weapon { None, Sword, Staff, Bow, Axe, Claws, Spear };

struct Look {
  const char* name;
  float height;  // overall scale, 1 is a hero
  float bulk;    // width of torso and limbs
  float headSize;
  float hunch;  // degrees the chest leans forward at rest
  Rgba skin, cloth, armour, accent;
  Weapon weapon;
  bool horns = false;
  bool helmetCrest = false;
  bool cape = false;
};

// The looks of the sample, by name: heroes first, then monsters and the boss.
const std::vector<Look>& SampleLooks();

Figure MakeHumanoid(const Look& look);
// Props with a single joint and their own short clips.
Figure MakeTrap();
Figure MakeCart();
Figure MakeGoldBox();

}  // namespace artgen
