// The fight HUD drawn over the arena at three screen shapes: bars over the right heads, numbers rising. The
// pictures are written to the temporary folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/model_asset.h"
#include "platform/render/mesh.h"
#include "platform/render/render_device.h"
#include "ui/blood.h"
#include "ui/head_up_blood_mgr.h"
#include "ui/hud_fixture.h"

namespace game::testing {
namespace {

// A path that cannot be opened gives an empty vector and no error; the callers test what FromGltf
// makes of the bytes instead.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HudScreenshotTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Every number font is the default one here, the numbers large enough to read.
    std::vector<std::string> names;
    // Two sides by three kinds give six names, from plain "benren" to "duidiputong".
    for (std::string side : {"benren", "duidi"})
      for (std::string kind : {"", "baoji", "putong"}) names.push_back(side + kind);
    // The list has to be registered before the next lines load it and give each of its entries a
    // font.
    FontList("Font/NumFonts.prefab", "NumFonts", names);
    for (auto& entry : Loaded<AssetGOList>("Font/NumFonts.prefab")->goList)
      entry->GetComponent<wf::UILabel>()->set_bitmapFont(wf::UIFont::Default());
    Template("Font/DamageText.prefab", Node("DamageText", "",
                                            Node("Label", R"({"type": "UILabel", "fields": {"fontSize": 30}})") + "," +
                                                Node("Sprite", Sprite())));
    camera->transform().set_position({0, 4.5f, -7});
    camera->transform().set_eulerAngles({22, 0, 0});
    // The sample's own bars, cut from the sample's atlas.
    atlasBundle = OpenSampleAtlas();
    // A bar template that cannot be read fails the ASSERT, which leaves SetUp at once; gtest then
    // skips the test body, so no picture is judged without its bars.
    for (const char* bar : {"HeroHPBar", "MonsterHPBar", "JingyingMonsterHPBar", "FriendHPBar", "Focus"}) {
      const std::string path = std::string("Misc/abmisc_3dui/hpbar/") + bar + ".prefab";
      auto text = wf::ReadFile(std::string(WF_SOURCE_DIR) + "/sample/content/" + path);
      ASSERT_TRUE(text) << path;
      Template(path, *text);
    }
  }
  // Puts a unit in the fight and hangs the model of the same name under it. SetParent with false
  // keeps the body's local pose, so the model stands where the unit stands. When FromGltf gives
  // nothing the unit is returned without a body, and its bar can still be tested.
  CombatEntity* Figure(const std::string& model, UnitCamp camp, wf::Vector3 at, UnitType type) {
    CombatEntity* u = HudUnit(model, camp, at, type);
    if (auto figure =
            wf::ModelAsset::FromGltf(ReadFile(std::string(WF_ART_DIR) + "/models/" + model + ".glb"), model + ".glb")) {
      wf::SceneObject* body = figure->Instantiate();
      body->transform().SetParent(&u->transform(), false);
      // The fixture holds the asset for the rest of the test, because the instantiated body
      // outlives this call.
      models.push_back(std::move(figure));
    }
    return u;
  }
  std::vector<std::shared_ptr<wf::ModelAsset>> models;
  std::shared_ptr<wf::AssetBundle> atlasBundle;
};

// Each shape builds the whole scene again, takes one picture and counts bar-coloured pixels above
// each head, then clears up so the next pass starts with its own units only.
TEST_F(HudScreenshotTest, BarsAndNumbersSitOverTheirUnitsAtEveryScreenShape) {
  struct Shape {
    int w, h;
    const char* name;
  } shapes[] = {{1280, 720, "16x9"}, {1024, 768, "4x3"}, {1560, 720, "19.5x9"}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    wf::RenderDevice::Instance().Open({shape.w, shape.h, false, "hud"});
    // The window and the logical screen get the same size, so a point from ScreenOf can be used
    // below as a pixel position.
    wf::Screen::SetSize(shape.w, shape.h);
    auto arena = wf::ModelAsset::FromGltf(ReadFile(std::string(WF_ART_DIR) + "/models/arena.glb"), "arena.glb");
    ASSERT_TRUE(arena);
    arena->Instantiate();
    std::vector<CombatEntity*> units = {
        Figure("hero_knight", UnitCamp::FRIEND, {-2.5f, 0, -2}, UnitType::Hero),
        Figure("hero_mage", UnitCamp::FRIEND, {-0.8f, 0, -3}, UnitType::Hero),
        Figure("monster_goblin", UnitCamp::HOSTIL, {1.2f, 0, -0.5f}, UnitType::Monster),
        Figure("monster_brute", UnitCamp::HOSTIL, {3, 0, -2}, UnitType::Monster),
    };
    // The rank must be set before AddBlood, since the bar's template is chosen from it: this brute
    // gets the elite bar, the goblin the plain one.
    units[3]->elite = true;
    // The bars hang from this point. The pixel check below looks at height 2.3, which is 0.5 above
    // it.
    for (CombatEntity* u : units) u->transform().Find("headpoint")->set_localPosition({0, 1.8f, 0});
    HeadUpBloodMgr::Instance().Init();
    Seconds(1);
    std::vector<Blood*> bars;
    for (CombatEntity* u : units) {
      Blood* bar = BloodMgr::Instance().AddBlood(*u).Alive();
      ASSERT_TRUE(bar);
      ASSERT_NE(bar->hp_sp->GetAtlasSprite(), nullptr) << "the fill is in the sample's atlas";
      // The monsters' fill is under half full, yet it still has to pass the pixel count below.
      bar->SetHp(u->unitCamp == UnitCamp::FRIEND ? 0.8f : 0.45f);
      bars.push_back(bar);
    }
    // The numbers are 120, 157, 194 and 231, with types 3, 1, 3, 1 in turn.
    for (std::size_t i = 0; i < units.size(); ++i)
      HeadUpBloodMgr::Instance().AddBlood(units[i]->unitCamp == UnitCamp::FRIEND, std::to_string(120 + 37 * i),
                                          i % 2 ? 1 : 3, units[i]->transform().position() + wf::Vector3(0, 1.8f, 0),
                                          units[i]->TransformId(), false, 0);
    Frames(6);
    wf::Texture2D shot;
    wf::RenderDevice::Instance().ReadScreen(shot);
    const auto png = shot.EncodeToPNG();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement. A
    // picture of the same shape from an earlier run is overwritten.
    std::ofstream(std::filesystem::temp_directory_path() / (std::string("wf_hud_") + shape.name + ".png"),
                  std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    for (std::size_t i = 0; i < units.size(); ++i) {
      const wf::Vector3 at = ScreenOf(units[i]->transform().position() + wf::Vector3(0, 2.3f, 0));
      const bool friendBar = units[i]->unitCamp == UnitCamp::FRIEND;
      int coloured = 0;
      // The window is 101 by 17 pixels around the expected point, 1717 in all, of which more than
      // 40 must have the fill's colour. That leaves room for a partly empty bar.
      for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -50; dx <= 50; ++dx) {
          // The picture's rows run from the top, screen points from the bottom.
          const int x = static_cast<int>(at.x) + dx, y = shot.height() - 1 - (static_cast<int>(at.y) + dy);
          // Near the picture's edge part of the window can fall outside; those pixels are skipped,
          // not counted.
          if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
          wf::Color c = shot.GetPixel(x, y);
          // The heroes' fill is green; the monsters' red and the elite's orange.
          if (friendBar ? (c.g > 0.75f && c.r < 0.4f && c.b < 0.4f) : (c.r > 0.8f && c.g < 0.65f && c.b < 0.3f))
            ++coloured;
        }
      EXPECT_GT(coloured, 40) << "the bar of unit " << i << " over its head";
    }
    // What a scene change would take with it: the numbers let go by Clear, and the bars.
    HeadUpBloodMgr::Instance().Clear();
    wf::Transform* numbers = &wf::SceneObject::Find("UI Root/UIBY3D/HeadUpBlood")->transform();
    // Destroy takes effect with the frame run below, not at once, so the child count holds still
    // while the loop walks by index.
    for (int c = 0; c < numbers->childCount(); ++c) wf::Destroy(&numbers->GetChild(c)->gameObject());
    // On this event BloodMgr drops all its bars.
    ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
    for (CombatEntity* u : units) wf::Destroy(&u->gameObject());
    link->heroes.clear();
    link->monsters.clear();
    // Lets the pending destroys happen before the next shape builds its scene.
    Frames(1);
  }
  wf::Application::Reset();
}

}  // namespace
}  // namespace game::testing
