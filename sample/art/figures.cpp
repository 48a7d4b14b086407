/*
 * Builds the sample's figures in code: each is a list of joints, coloured parts hung on those
 * joints, and clips that write a pose for a given time. Humanoids share one rig and one clip set,
 * shaped by a Look, while the trap, the cart and the gold box are written out by hand. Parts and
 * clips address joints by index, so the order of a figure's joint list binds all three together,
 * and a parent stands before its children. Clips write only the channels they move and leave the
 * rest of the pose as they receive it.
 */
#include "figures.h"

#include <cmath>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// The phase counts in whole periods: 0.25 starts the wave at its peak. A clip as long as the
// period ends where it began, so it can loop without a jump.
float Wave(float t, float period, float phase = 0) { return std::sin((t / period + phase) * 2 * kPi); }
// 0 -> 1 -> 0 over [0, 1], eased.
float Bump(float u) {
  // Callers pass values outside the range: the hop in "win" runs from -0.6 to 2.4. Unclamped, the
  // sine would dip below zero first and rise again later.
  u = std::fmin(std::fmax(u, 0), 1);
  return std::sin(u * kPi);
}
// Smoothstep: it leaves 0 and reaches 1 with no speed, and Ease(0.25) is about 0.16. The clamp
// holds 0 before the range and 1 after it, which lets clips chain phases by shifting and scaling
// t.
float Ease(float u) {
  u = std::fmin(std::fmax(u, 0), 1);
  return u * u * (3 - 2 * u);
}

// Scales the colour and keeps the alpha; factors below 1 give a darker shade of the same material.
Rgba Mix(Rgba a, float f) { return {a.r * f, a.g * f, a.b * f, a.a}; }

// Joint indices of the humanoid rig, in the order MakeHumanoid adds them.
enum J { Hips, Spine, Chest, Head, UpperArmL, ForeArmL, UpperArmR, ForeArmR, ThighL, ShinL, ThighR, ShinR, Hand };

// Weapon parts hang on the hand joint and so follow the right arm through every clip. They scale
// with height alone, so a bulky figure gets no thicker weapon.
void AddWeapon(Figure& f, const Look& look, float s) {
  const Rgba metal{0.78f, 0.80f, 0.86f, 1}, wood{0.45f, 0.30f, 0.16f, 1};
  switch (look.weapon) {
    case Weapon::None: break;
    case Weapon::Sword:
      f.parts.push_back({Hand, {0, -0.02f * s, 0.30f * s}, {0.05f * s, 0.03f * s, 0.62f * s}, metal});
      f.parts.push_back({Hand, {0, -0.02f * s, 0.02f * s}, {0.18f * s, 0.05f * s, 0.05f * s}, look.accent});
      break;
    case Weapon::Staff:
      f.parts.push_back({Hand, {0, 0.1f * s, 0}, {0.05f * s, 1.1f * s, 0.05f * s}, wood});
      f.parts.push_back({Hand, {0, 0.7f * s, 0}, {0.14f * s, 0.14f * s, 0.14f * s}, look.accent});
      break;
    case Weapon::Bow:
      f.parts.push_back({Hand, {0, 0, 0.05f * s}, {0.04f * s, 0.9f * s, 0.06f * s}, wood});
      f.parts.push_back({Hand, {0, 0, -0.05f * s}, {0.01f * s, 0.86f * s, 0.01f * s}, {0.9f, 0.9f, 0.85f, 1}});
      break;
    case Weapon::Axe:
      f.parts.push_back({Hand, {0, 0, 0.28f * s}, {0.05f * s, 0.05f * s, 0.6f * s}, wood});
      f.parts.push_back({Hand, {0, 0.1f * s, 0.52f * s}, {0.04f * s, 0.28f * s, 0.18f * s}, metal});
      break;
    case Weapon::Claws:
      for (int k = -1; k <= 1; ++k)
        f.parts.push_back({Hand,
                           {0.04f * s * static_cast<float>(k), -0.03f * s, 0.14f * s},
                           {0.02f * s, 0.02f * s, 0.18f * s},
                           {0.95f, 0.92f, 0.8f, 1}});
      break;
    case Weapon::Spear:
      // The shaft runs from -0.30 to 1.00 along the hand's z and the tip from 0.95 to 1.15, so the
      // two overlap and show no gap.
      f.parts.push_back({Hand, {0, 0, 0.35f * s}, {0.04f * s, 0.04f * s, 1.3f * s}, wood});
      f.parts.push_back({Hand, {0, 0, 1.05f * s}, {0.07f * s, 0.03f * s, 0.2f * s}, metal, 0.3f});
      break;
  }
}

// Every humanoid shares the clip set the units ask for; weights and timing follow the look's build.
std::vector<Clip> HumanoidClips(const Look& look) {
  // The clips outlive this call, so their lambdas capture by value; the capture of look copies the
  // whole Look, not the reference.
  float lean = look.hunch;
  float heavy = look.bulk;  // bulkier figures swing slower and sink deeper
  // The standing pose, in degrees. It assigns, so a clip must call it first: after it, += adds to
  // the stance, as the chest does in "run", and = replaces it, as the forearms' -50 does there.
  auto rest = [lean](Pose& p) {
    p.rotation[Chest].x = lean;
    p.rotation[UpperArmL].z = 8;
    p.rotation[UpperArmR].z = -8;
    p.rotation[ForeArmR].x = -20;
    p.rotation[ForeArmL].x = -20;
  };
  std::vector<Clip> clips;
  clips.push_back({"idle", 2.0f, [=](float t, Pose& p) {
                     rest(p);
                     p.rotation[Chest].x += 2.5f * Wave(t, 2.0f);
                     p.rotation[Head].x = -1.5f * Wave(t, 2.0f);
                     p.rotation[UpperArmL].z += 2 * Wave(t, 2.0f);
                     p.rotation[UpperArmR].z -= 2 * Wave(t, 2.0f);
                     // The wave is lifted to run from 0 to 2, so the body only sinks from its
                     // standing height, by at most 0.03 times the bulk.
                     p.rootShift.y = -0.015f * heavy * (1 + Wave(t, 2.0f, 0.25f));
                   }});
  clips.push_back({"run", 0.6f, [=](float t, Pose& p) {
                     rest(p);
                     float w = Wave(t, 0.6f);
                     p.rotation[Chest].x += 8;
                     p.rotation[ThighL].x = -38 * w;
                     p.rotation[ThighR].x = 38 * w;
                     // A quarter period away from the thighs, and between 0 and 60 degrees, so the
                     // knees never bend the wrong way.
                     p.rotation[ShinL].x = 30 + 30 * Wave(t, 0.6f, 0.25f);
                     p.rotation[ShinR].x = 30 - 30 * Wave(t, 0.6f, 0.25f);
                     p.rotation[UpperArmL].x = 32 * w;
                     p.rotation[UpperArmR].x = -32 * w;
                     p.rotation[ForeArmL].x = -50;
                     p.rotation[ForeArmR].x = -50;
                     // The absolute value gives two rises per cycle, one for each step, highest as
                     // the thighs pass each other.
                     p.rootShift.y = 0.05f * std::fabs(Wave(t, 0.6f, 0.25f));
                   }});
  clips.push_back({"attack", 0.8f * heavy, [=](float t, Pose& p) {
                     rest(p);
                     float u = t / (0.8f * heavy);
                     // The wind-up fills the first 40% of the clip and the strike the next 25%;
                     // the last 35% holds the end pose. The arm goes from 0 to -150 and then to 40
                     // degrees. As the length follows the bulk, 1.6 makes it 1.28 long and 0.65
                     // makes it 0.52.
                     float windUp = Ease(u / 0.4f), strike = Ease((u - 0.4f) / 0.25f);
                     p.rotation[UpperArmR].x = -150 * windUp + 190 * strike;
                     p.rotation[ForeArmR].x = -40 * windUp + 30 * strike;
                     p.rotation[Chest].y = 25 * windUp - 45 * strike;
                     p.rotation[Chest].x += 12 * strike;
                     p.rotation[ThighL].x = -20 * strike;
                     p.rotation[ThighR].x = 15 * strike;
                   }});
  clips.push_back({"attacked", 0.4f, [=](float t, Pose& p) {
                     rest(p);
                     // Zero at both ends, so the flinch starts and finishes in the standing pose,
                     // with its peak at 0.2.
                     float k = Bump(t / 0.4f);
                     p.rotation[Chest].x -= 22 * k;
                     p.rotation[Head].x = -18 * k;
                     p.rotation[UpperArmL].z += 30 * k;
                     p.rotation[UpperArmR].z -= 30 * k;
                     p.rootShift.z = -0.08f * k;
                   }});
  // Lying on the back is u = 1: death falls into it, reborn rises out of it.
  auto fallen = [=](float u, Pose& p) {
    p.rotation[Hips].x = -85 * u;
    p.rotation[Head].x = -25 * u;
    p.rotation[UpperArmL].z = 8 + 70 * u;
    p.rotation[UpperArmR].z = -8 - 70 * u;
    // The hips stand at 0.92 of the height, so this drop leaves them 0.20 of it above the ground,
    // room for the thickness of a body on its back.
    p.rootShift.y = -0.72f * look.height * u;
  };
  clips.push_back({"death", 1.2f, [=](float t, Pose& p) {
                     // The fall is over at 0.9 and the body lies still until 1.2. Bump(u) bends
                     // the left leg on the way down and has it straight again at the end.
                     float u = Ease(t / 0.9f);
                     fallen(u, p);
                     p.rotation[ThighL].x = 20 * Bump(u);
                     p.rotation[ShinL].x = 40 * Bump(u);
                     p.rootShift.z = -0.25f * u;
                   }});
  clips.push_back({"reborn", 1.0f, [=](float t, Pose& p) { fallen(1 - Ease(t), p); }});
  clips.push_back({"win", 1.5f, [=](float t, Pose& p) {
                     rest(p);
                     float up = Ease(t / 0.4f);
                     p.rotation[UpperArmR].x = -170 * up;
                     p.rotation[UpperArmR].z = -15 * up;
                     p.rotation[UpperArmL].z = 8 + 35 * up;
                     p.rotation[Head].x = -12 * up;
                     // The hop lasts from 0.3 to 0.8, peaking at 0.55, and so starts just before
                     // the arm is fully up at 0.4.
                     p.rootShift.y = 0.18f * Bump((t - 0.3f) / 0.5f);
                   }});
  clips.push_back({"dump", 0.8f, [=](float t, Pose& p) {
                     rest(p);
                     float k = Bump(t / 0.8f);
                     p.rotation[Hips].x = -35 * k;
                     p.rotation[ThighL].x = -50 * k;
                     p.rotation[ThighR].x = -40 * k;
                     p.rotation[ShinL].x = 60 * k;
                     p.rotation[ShinR].x = 55 * k;
                     p.rootShift.y = -0.3f * look.height * k;
                     p.rootShift.z = -0.3f * k;
                   }});
  clips.push_back({"showidle", 2.0f, [=](float t, Pose& p) {
                     rest(p);
                     float u = t / 2.0f;
                     p.rotation[UpperArmR].x = -90 * Bump(u);
                     // One full turn: 360 degrees looks the same as 0, so the clip can start over
                     // without a visible jump.
                     p.rotation[ForeArmR].y = 360 * Ease(u);
                     p.rotation[Chest].y = 20 * Wave(t, 2.0f);
                     p.rotation[Head].y = -15 * Wave(t, 2.0f);
                   }});
  clips.push_back({"skill", 1.2f, [=](float t, Pose& p) {
                     rest(p);
                     // The arms are up at 0.5, wait until 0.6 and come down to -80 by 0.8. The hop
                     // below ends at 0.6, so the feet are down when the thrust begins.
                     float raise = Ease(t / 0.5f), thrust = Ease((t - 0.6f) / 0.2f);
                     p.rotation[UpperArmL].x = -160 * raise + 80 * thrust;
                     p.rotation[UpperArmR].x = -160 * raise + 80 * thrust;
                     p.rotation[Chest].x += -15 * raise + 30 * thrust;
                     p.rootShift.y = 0.12f * Bump(t / 0.6f);
                   }});
  clips.push_back({"push", 0.5f, [=](float t, Pose& p) {
                     rest(p);
                     float k = Bump(t / 0.5f);
                     p.rotation[Chest].x -= 30 * k;
                     p.rotation[ThighL].x = -30 * k;
                     p.rotation[ThighR].x = 25 * k;
                     p.rotation[UpperArmL].x = -60 * k;
                     p.rotation[UpperArmR].x = -60 * k;
                   }});
  return clips;
}

}  // namespace

const std::vector<Look>& SampleLooks() {
  // Built once, so the returned reference stays valid. Values go in by position: a new field in
  // the middle of Look would shift the ones after it in each entry, and flags left off the end, as
  // for the archer, take their defaults.
  static const std::vector<Look> looks = {
      // Heroes: each has its own colour and weapon so a team reads at a glance.
      {"hero_knight",
       1.0f,
       1.10f,
       1.0f,
       0,
       {0.93f, 0.78f, 0.64f, 1},
       {0.15f, 0.25f, 0.65f, 1},
       {0.72f, 0.74f, 0.80f, 1},
       {0.95f, 0.80f, 0.20f, 1},
       Weapon::Sword,
       false,
       true,
       true},
      {"hero_mage",
       0.95f,
       0.85f,
       1.05f,
       0,
       {0.95f, 0.82f, 0.70f, 1},
       {0.50f, 0.15f, 0.60f, 1},
       {0.30f, 0.10f, 0.35f, 1},
       {0.30f, 0.90f, 1.00f, 1},
       Weapon::Staff,
       false,
       false,
       true},
      {"hero_archer",
       0.98f,
       0.80f,
       1.0f,
       0,
       {0.85f, 0.68f, 0.52f, 1},
       {0.20f, 0.55f, 0.22f, 1},
       {0.45f, 0.32f, 0.18f, 1},
       {0.90f, 0.90f, 0.30f, 1},
       Weapon::Bow},
      {"hero_berserker",
       1.05f,
       1.30f,
       0.95f,
       5,
       {0.80f, 0.58f, 0.45f, 1},
       {0.70f, 0.12f, 0.10f, 1},
       {0.35f, 0.30f, 0.28f, 1},
       {0.95f, 0.50f, 0.10f, 1},
       Weapon::Axe,
       true},
      {"hero_lancer",
       1.02f,
       0.95f,
       1.0f,
       0,
       {0.92f, 0.76f, 0.60f, 1},
       {0.95f, 0.60f, 0.10f, 1},
       {0.85f, 0.85f, 0.88f, 1},
       {0.85f, 0.15f, 0.15f, 1},
       Weapon::Spear,
       false,
       true},
      // Monsters.
      {"monster_goblin",
       0.70f,
       0.90f,
       1.25f,
       18,
       {0.40f, 0.65f, 0.25f, 1},
       {0.45f, 0.30f, 0.15f, 1},
       {0.35f, 0.25f, 0.12f, 1},
       {0.85f, 0.20f, 0.15f, 1},
       Weapon::Claws},
      {"monster_brute",
       1.25f,
       1.60f,
       0.80f,
       22,
       {0.55f, 0.45f, 0.60f, 1},
       {0.30f, 0.22f, 0.18f, 1},
       {0.40f, 0.40f, 0.42f, 1},
       {0.65f, 0.10f, 0.10f, 1},
       Weapon::Axe,
       true},
      {"monster_skeleton",
       0.95f,
       0.65f,
       1.0f,
       8,
       {0.90f, 0.88f, 0.80f, 1},
       {0.25f, 0.25f, 0.30f, 1},
       {0.55f, 0.50f, 0.45f, 1},
       {0.30f, 0.95f, 0.45f, 1},
       Weapon::Sword},
      // The boss: twice a hero's height, horned and armoured.
      {"boss_warlord",
       2.0f,
       1.55f,
       0.9f,
       10,
       {0.50f, 0.20f, 0.18f, 1},
       {0.12f, 0.10f, 0.12f, 1},
       {0.30f, 0.28f, 0.32f, 1},
       {1.00f, 0.35f, 0.05f, 1},
       Weapon::Axe,
       true,
       false,
       true},
  };
  return looks;
}

// Lengths are fractions of the height and bulk only widens. Height is a scale, not a measure: at
// 1, with a head size of 1, the hips are at 0.92, the head joint at 1.48 and the top of the head
// near 1.74.
Figure MakeHumanoid(const Look& look) {
  const float s = look.height, b = look.bulk;
  const float legLength = 0.46f * s, torso = 0.50f * s, arm = 0.30f * s;
  Figure f;
  f.name = look.name;
  // The order must match enum J, since parts, clips and parents use those indices. Each offset is
  // from the parent joint, and the hips sit two leg lengths up so that the feet reach y = 0.
  f.joints = {
      {"hips", -1, {0, legLength * 2, 0}},
      {"spine", Hips, {0, 0.06f * s, 0}},
      {"chest", Spine, {0, torso * 0.45f, 0}},
      {"head", Chest, {0, torso * 0.55f, 0}},
      {"upperarm_l", Chest, {0.2f * s * b, torso * 0.45f, 0}},
      {"forearm_l", UpperArmL, {0, -arm, 0}},
      {"upperarm_r", Chest, {-0.2f * s * b, torso * 0.45f, 0}},
      {"forearm_r", UpperArmR, {0, -arm, 0}},
      {"thigh_l", Hips, {0.1f * s * b, 0, 0}},
      {"shin_l", ThighL, {0, -legLength, 0}},
      {"thigh_r", Hips, {-0.1f * s * b, 0, 0}},
      {"shin_r", ThighR, {0, -legLength, 0}},
      {"hand_r", ForeArmR, {0, -arm, 0.02f * s}},
  };
  auto part = [&](int joint, Vec3 centre, Vec3 size, Rgba colour, float taper = 1) {
    f.parts.push_back({joint, centre, size, colour, taper});
  };
  const float limb = 0.11f * s * b;
  part(Hips, {0, 0, 0}, {0.34f * s * b, 0.16f * s, 0.2f * s * b}, look.cloth);
  part(Spine, {0, torso * 0.22f, 0}, {0.32f * s * b, torso * 0.45f, 0.19f * s * b}, look.cloth, 1.1f);
  part(Chest, {0, torso * 0.28f, 0}, {0.42f * s * b, torso * 0.55f, 0.24f * s * b}, look.armour, 1.12f);
  // Set slightly in front of the chest, whose face is at 0.12, so that the badge stands out from
  // it.
  part(Chest, {0, torso * 0.25f, 0.125f * s * b}, {0.12f * s, 0.12f * s, 0.02f * s}, look.accent);
  const float hs = 0.24f * s * look.headSize;
  part(Head, {0, hs * 0.55f, 0}, {hs, hs * 1.05f, hs}, look.skin, 0.9f);
  part(Head, {0.05f * s, hs * 0.62f, hs * 0.5f}, {0.035f * s, 0.035f * s, 0.01f * s}, {0.05f, 0.05f, 0.08f, 1});
  part(Head, {-0.05f * s, hs * 0.62f, hs * 0.5f}, {0.035f * s, 0.035f * s, 0.01f * s}, {0.05f, 0.05f, 0.08f, 1});
  if (look.helmetCrest) part(Head, {0, hs * 1.15f, -0.02f * s}, {0.04f * s, 0.12f * s, hs * 0.9f}, look.accent);
  if (look.horns) {
    // Just outside the head's half width of 0.5 hs; the taper of 0.3 narrows them to a point.
    part(Head, {hs * 0.55f, hs * 1.05f, 0}, {0.05f * s, 0.2f * s, 0.05f * s}, {0.92f, 0.88f, 0.75f, 1}, 0.3f);
    part(Head, {-hs * 0.55f, hs * 1.05f, 0}, {0.05f * s, 0.2f * s, 0.05f * s}, {0.92f, 0.88f, 0.75f, 1}, 0.3f);
  }
  if (look.cape)
    part(Chest, {0, torso * 0.05f, -0.14f * s * b}, {0.38f * s * b, torso * 1.1f, 0.02f * s}, Mix(look.accent, 0.7f));
  for (int side : {UpperArmL, UpperArmR}) {
    // A limb's centre is half its length below its joint, so the part spans from this joint to the
    // next and turns about its upper end.
    part(side, {0, -arm * 0.5f, 0}, {limb, arm, limb}, look.armour);
    part(side, {0, -0.02f * s, 0}, {limb * 1.5f, 0.08f * s, limb * 1.5f}, Mix(look.armour, 0.85f));
  }
  for (int side : {ForeArmL, ForeArmR}) part(side, {0, -arm * 0.5f, 0}, {limb * 0.9f, arm, limb * 0.9f}, look.skin);
  for (int side : {ThighL, ThighR})
    part(side, {0, -legLength * 0.5f, 0}, {limb * 1.3f, legLength, limb * 1.3f}, look.cloth);
  for (int side : {ShinL, ShinR}) {
    part(side, {0, -legLength * 0.5f, 0}, {limb * 1.1f, legLength, limb * 1.1f}, Mix(look.armour, 0.8f));
    // The foot is 0.06 high and centred 0.03 above the end of the shin, so its sole is exactly on
    // the ground; the shift in z puts the toes forward.
    part(side, {0, -legLength + 0.03f * s, 0.04f * s}, {limb * 1.3f, 0.06f * s, limb * 2.0f}, Mix(look.cloth, 0.5f));
  }
  AddWeapon(f, look, s);
  f.clips = HumanoidClips(look);
  return f;
}

Figure MakeTrap() {
  Figure f;
  f.name = "trap_spikes";
  f.joints = {{"base", -1, {0, 0, 0}}, {"spikes", 0, {0, 0, 0}}};
  f.parts = {{0, {0, 0.05f, 0}, {1.6f, 0.1f, 1.6f}, {0.35f, 0.32f, 0.30f, 1}}};
  // Nine spikes in a 3 by 3 grid, 0.45 apart, all on joint 1, so one shift moves the lot.
  // Unshifted they stand from 0 to 0.5; at -0.45 their tips are at 0.05, inside the plate.
  for (int i = -1; i <= 1; ++i)
    for (int k = -1; k <= 1; ++k)
      f.parts.push_back({1,
                         {0.45f * static_cast<float>(i), 0.25f, 0.45f * static_cast<float>(k)},
                         {0.12f, 0.5f, 0.12f},
                         {0.75f, 0.75f, 0.78f, 1},
                         0.1f});
  // The spikes rest below the plate, shoot up and sink back.
  f.clips.push_back({"idle", 1.0f, [](float, Pose& p) { p.shift[1].y = -0.45f; }});
  f.clips.push_back({"trap", 1.0f, [](float t, Pose& p) {
                       // Fully up at 0.15, held until 0.6 and back at -0.45 by 1.0, where "idle"
                       // keeps them, so the two clips join without a jump.
                       float up = Ease(t / 0.15f), down = Ease((t - 0.6f) / 0.4f);
                       p.shift[1].y = -0.45f + 0.45f * up - 0.45f * down;
                     }});
  return f;
}

Figure MakeCart() {
  Figure f;
  f.name = "escort_cart";
  // The wheels' centres are 0.25 above the ground, which is also their radius, so they touch it.
  f.joints = {{"body", -1, {0, 0.45f, 0}}, {"wheel_l", 0, {0.55f, -0.2f, 0}}, {"wheel_r", 0, {-0.55f, -0.2f, 0}}};
  f.parts = {{0, {0, 0.2f, 0}, {1.0f, 0.5f, 1.6f}, {0.55f, 0.38f, 0.2f, 1}},
             {0, {0, 0.5f, 0}, {1.05f, 0.1f, 1.65f}, {0.85f, 0.15f, 0.1f, 1}},
             {1, {0, 0, 0}, {0.1f, 0.5f, 0.5f}, {0.25f, 0.18f, 0.1f, 1}},
             {2, {0, 0, 0}, {0.1f, 0.5f, 0.5f}, {0.25f, 0.18f, 0.1f, 1}}};
  f.clips.push_back({"run", 1.0f, [](float t, Pose& p) {
                       // One whole turn over the clip's length of 1, so the loop closes.
                       p.rotation[1].x = 360 * t;
                       p.rotation[2].x = 360 * t;
                     }});
  f.clips.push_back({"idle", 1.0f, [](float, Pose&) {}});
  return f;
}

Figure MakeGoldBox() {
  Figure f;
  f.name = "gold_box";
  // The lid's joint is on the upper back edge of the box and works as the hinge; the lid's part is
  // moved 0.3 forward from it to cover the box. Centred on its joint, it would swing about its own
  // middle.
  f.joints = {{"base", -1, {0, 0, 0}}, {"lid", 0, {0, 0.5f, -0.3f}}};
  f.parts = {{0, {0, 0.25f, 0}, {0.9f, 0.5f, 0.6f}, {0.6f, 0.4f, 0.15f, 1}},
             {0, {0, 0.25f, 0.31f}, {0.15f, 0.2f, 0.02f}, {1, 0.85f, 0.2f, 1}},
             {1, {0, 0.08f, 0.3f}, {0.92f, 0.16f, 0.62f}, {0.95f, 0.75f, 0.15f, 1}}};
  f.clips.push_back({"idle", 1.0f, [](float, Pose&) {}});
  // This clip opens the lid: it tips 100 degrees back, past upright, by 0.5 and stays open to the
  // end.
  f.clips.push_back({"death", 0.8f, [](float t, Pose& p) { p.rotation[1].x = -100 * Ease(t / 0.5f); }});
  return f;
}

}  // namespace artgen
