// Generates the sample's art at build time: rigged figures with their clips, the arena, props, particle looks,
// sounds and the UI atlas. Usage: wf_artgen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "figures.h"
#include "rig.h"
#include "sounds.h"
#include "textures.h"
#include "ui_atlas.h"

namespace {

using artgen::Rgba;
using artgen::StaticBox;

// The arena: a checkered field, a ramp up to a terrace, and a wall whose one corridor a gate can close.
std::vector<StaticBox> Arena() {
  const Rgba grass{0.42f, 0.64f, 0.30f, 1}, stone{0.55f, 0.52f, 0.48f, 1}, earth{0.50f, 0.40f, 0.28f, 1};
  return {
      {"ground", {0, -0.1f, 0}, {48, 0.2f, 48}, grass, 0, 0, 12},
      {"terrace", {0, 0.75f, 17}, {20, 1.5f, 8}, earth},
      {"slope", {0, 0.75f, 10.0f}, {6, 0.2f, 6.3f}, earth, 0, -13.8f},
      {"wall_left", {-8.5f, 1.2f, 4}, {13, 2.4f, 0.8f}, stone},
      {"wall_right", {8.5f, 1.2f, 4}, {13, 2.4f, 0.8f}, stone},
      {"pillar_a", {-12, 1.5f, -10}, {1.2f, 3, 1.2f}, stone},
      {"pillar_b", {12, 1.5f, -10}, {1.2f, 3, 1.2f}, stone},
      {"rock_a", {-16, 0.4f, 12}, {2.5f, 0.8f, 2}, {0.45f, 0.44f, 0.42f, 1}, 30},
      {"rock_b", {15, 0.5f, -16}, {3, 1, 2.2f}, {0.45f, 0.44f, 0.42f, 1}, -20},
  };
}

std::vector<StaticBox> Gate() {
  return {{"bars", {0, 1.1f, 0}, {4, 2.2f, 0.3f}, {0.35f, 0.25f, 0.2f, 1}},
          {"crossbeam", {0, 2.3f, 0}, {4.4f, 0.3f, 0.5f}, {0.3f, 0.3f, 0.32f, 1}}};
}

std::vector<StaticBox> Portal() {
  return {{"arch", {0, 1.5f, 0}, {2.4f, 3, 0.4f}, {0.25f, 0.2f, 0.45f, 1}},
          {"glow", {0, 1.4f, 0.05f}, {1.8f, 2.6f, 0.35f}, {0.55f, 0.35f, 1.0f, 1}}};
}

// An arrow as a shot shows it, pointing along +z and about a metre long: a thick shaft, a steel head turned to a
// diamond, and red fletching, so that it reads from the follow camera's distance.
std::vector<StaticBox> Arrow() {
  const Rgba wood{0.62f, 0.42f, 0.20f, 1}, steel{0.85f, 0.88f, 0.92f, 1}, feather{0.85f, 0.18f, 0.15f, 1};
  return {
      {"shaft", {0, 0, 0}, {0.09f, 0.09f, 1.0f}, wood},
      {"head", {0, 0, 0.56f}, {0.16f, 0.16f, 0.2f}, steel, 45},
      {"fletch_h", {0, 0, -0.42f}, {0.3f, 0.03f, 0.2f}, feather},
      {"fletch_v", {0, 0, -0.42f}, {0.03f, 0.3f, 0.2f}, feather},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wf_artgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  for (const char* sub : {"models", "textures", "sounds", "UI/Atlas"})
    std::filesystem::create_directories(out / sub, ec);
  if (ec) {
    std::fprintf(stderr, "wf_artgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  std::string error;
  auto models = (out / "models").string();
  bool ok = true;
  for (const artgen::Look& look : artgen::SampleLooks())
    ok = ok && artgen::WriteFigure(artgen::MakeHumanoid(look), models + "/" + look.name + ".glb", error);
  for (const artgen::Figure& prop : {artgen::MakeTrap(), artgen::MakeCart(), artgen::MakeGoldBox()})
    ok = ok && artgen::WriteFigure(prop, models + "/" + prop.name + ".glb", error);
  ok = ok && artgen::WriteStaticModel("arena", Arena(), models + "/arena.glb", error);
  ok = ok && artgen::WriteStaticModel("gate", Gate(), models + "/gate.glb", error);
  ok = ok && artgen::WriteStaticModel("portal", Portal(), models + "/portal.glb", error);
  ok = ok && artgen::WriteStaticModel("arrow", Arrow(), models + "/arrow.glb", error);
  ok = ok && artgen::WriteTextures((out / "textures").string(), error);
  ok = ok && artgen::WriteSounds((out / "sounds").string(), error);
  ok = ok && artgen::WriteUiAtlas((out / "UI/Atlas").string(), error);
  ok = ok && artgen::WriteWidgetTextures((out / "UI/Atlas").string(), error);
  if (!ok) {
    std::fprintf(stderr, "wf_artgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
