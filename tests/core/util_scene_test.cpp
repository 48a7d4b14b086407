/*
 * Checks the Util helpers against small worlds built by hand: packed text rows, box colliders on
 * named layers, renderers with shared materials, event listeners and picture files. Each test
 * first sets up the tables, layers or shaders that the helper looks up by id or name, then calls
 * the helper and compares its result or side effect. The fixture supplies a fresh game and a
 * private data folder, so registrations and files do not carry over between tests.
 */
#include <gtest/gtest.h>

#include "core/event_bus.h"
#include "core/util.h"
#include "data/data_fixture.h"
#include "data/packed_tables.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace game::testing {
namespace {

// Folder asks the device on each call, because the fixture points the path at the test's own
// folder only in SetUp and deletes that folder in TearDown.
class UtilHelpers : public DataTest {
 protected:
  static std::string Folder() { return wf::Device::Instance().persistentDataPath(); }
};

TEST_F(UtilHelpers, UiTextsAndAttributeNamesComeFromTheirRows) {
  // Row 2060 is the one behind phy_def, while the row for hp is left out on purpose to reach the
  // empty result.
  LoadTables(PackTables({{"TextString", {"id", "value"}, {{"2060", "Guard"}, {"7", "{0} of {1}"}, {"8", "{5}"}}}}));
  wf::Value args[] = {wf::Value(3), wf::Value("five")};
  EXPECT_EQ(Util::FormatUIString(7, args), "3 of five");
  EXPECT_EQ(Util::FormatUIString(8, args), "") << "a bad placeholder gives the empty text";
  EXPECT_EQ(Util::FormatUIString(99, args), "");
  EXPECT_EQ(Util::FormatUIString(std::string_view("{1}!"), args), "five!");
  // The overload that takes the text itself lets the format error out, while the row id overload
  // turns the same {5} into an empty text.
  EXPECT_ANY_THROW(Util::FormatUIString(std::string_view("{5}"), args));
  EXPECT_EQ(Util::GetAttributeName("phy_def"), "Guard");
  EXPECT_EQ(Util::GetAttributeName("PHY_DEF"), "");
  EXPECT_EQ(Util::GetAttributeName(std::nullopt), "");
  EXPECT_EQ(Util::GetAttributeName("hp"), "") << "row 601 is absent";
}

TEST_F(UtilHelpers, DigestsArePaddedAndPackingRoundTrips) {
  // The sum has leading zeros, so formatting it without a fixed width of eight digits would give a
  // shorter text.
  EXPECT_EQ(Util::GetCrc32("w4"), "0013097b");
  EXPECT_EQ(Util::GetMD5({'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
  auto packed = Util::ZipCompress("{\"a\":\"名字\"}");
  EXPECT_EQ(Util::ZipDecompress(packed), "{\"a\":\"名字\"}");
}

TEST_F(UtilHelpers, GroundHeightUsesOnlyTheGroundLayers) {
  wf::Layers::SetName(8, "Ground");
  wf::Layers::SetName(9, "Unit");
  auto box = [](const char* name, wf::Vector3 at, int layer) {
    auto* o = wf::SceneObject::Create(name);
    o->set_layer(layer);
    o->transform().set_position(at);
    o->AddComponent<wf::BoxCollider>()->set_size({4, 1, 4});
  };
  // The floor is 1 high around 1.5, so its top is at 2.0 and the expected 2.1 is 0.1 above it.
  // unitOnFloor hangs over the same spot with its top at 6.5, so a ray that counted units would
  // return a greater height.
  box("floor", {0, 1.5f, 0}, 8);
  box("unit", {10, 3, 0}, 9);
  box("unitOnFloor", {0, 6, 0}, 9);
  EXPECT_NEAR(Util::GetYPos({0, 0, 0}), 2.1f, 1e-5f) << "a point under the floor still finds it, from 100 above";
  // When no ground is hit the given height comes back unchanged, here 7 and below -3, so a caller
  // cannot tell a miss from a hit by the value alone.
  EXPECT_EQ(Util::GetYPos({10, 7, 0}), 7) << "units are not ground";
  EXPECT_EQ(Util::GetYPos({50, -3, 50}), -3);
  EXPECT_TRUE(wf::NearlyEqual(Util::GetPhysicsPos({1, 9, 1}), {1, 2.1f, 1}));

  // These layers get their names after GetYPos has already run, so a layer mask kept from the
  // earlier calls would miss both boxes.
  wf::Layers::SetName(10, "Ground2");
  wf::Layers::SetName(11, Util::kTerrainObjectLayer);
  box("ledge", {20, 4.5f, 0}, 10);
  box("rock", {30, 7.5f, 0}, 11);
  EXPECT_NEAR(Util::GetYPos({20, 0, 0}), 5.1f, 1e-5f) << "the second ground layer counts";
  EXPECT_NEAR(Util::GetYPos({30, 0, 0}), 8.1f, 1e-5f) << "terrain objects count";
}

TEST_F(UtilHelpers, BezierPointsLeaveOutTheStart) {
  // Four points mean t = 0.25, 0.5, 0.75 and 1. At t = 0.25 the middle point weighs 2 x 0.25 x
  // 0.75 = 0.375 and the end 0.0625, so x = 0.75 + 0.25 = 1 and y = 1.5. The last point is the end
  // itself.
  auto points = Util::GetBeizerList({0, 0, 0}, {2, 4, 0}, {4, 0, 0}, 4);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(wf::NearlyEqual(points[0], {1, 1.5f, 0}));  // t = 0.25
  EXPECT_TRUE(wf::NearlyEqual(points[1], {2, 2, 0}));
  EXPECT_TRUE(wf::NearlyEqual(points[3], {4, 0, 0}));
  // A count of zero must return before any step of 1 / count is of use.
  EXPECT_TRUE(Util::GetBeizerList({}, {}, {}, 0).empty());
}

TEST_F(UtilHelpers, PanelSpringsRaiseAtMostOnceASecond) {
  int ups = 0, downs = 0;
  auto onUp = EventFunc<ZEvent>::FromCallable({1, 1}, [&](ZEvent&) { ++ups; });
  auto onDown = EventFunc<ZEvent>::FromCallable({2, 1}, [&](ZEvent&) { ++downs; });
  ZEventCenter::AddEventListener("EV_TANHUANG_UP", onUp);
  ZEventCenter::AddEventListener("EV_TANHUANG_DOWN", onDown);
  Util::PanelUp();
  // Up and down keep separate waits: this call comes right after PanelUp and is still raised. The
  // PanelUp 15 frames later is refused, and the one after 31 frames goes through.
  Util::PanelDown();
  Frames(15);
  Util::PanelUp();
  EXPECT_EQ(ups, 1);
  Frames(16);
  Util::PanelUp();
  Util::PanelDown();
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(downs, 2);
}

TEST_F(UtilHelpers, ChangeShaderSwapsOnlyTheOldCharacterShader) {
  const char* oldName = "MarvokeShader/Characters/CharactersTemplateWithNormal";
  auto& oldShader = wf::Shader::Register(
      std::make_unique<wf::Shader>(oldName, wf::ShaderSource{}, wf::BlendMode::Opaque, 2000, true));
  auto& glow = wf::Shader::Register(
      std::make_unique<wf::Shader>("Rudazo/VavUroVavIz", wf::ShaderSource{}, wf::BlendMode::Opaque, 2000, true));
  auto* hero = wf::SceneObject::Create("hero");
  auto* body = wf::SceneObject::Create("body");
  body->transform().SetParent(&hero->transform());
  auto* weapon = wf::SceneObject::Create("weapon");
  weapon->transform().SetParent(&hero->transform());
  wf::Material shared(&oldShader), other(wf::Shader::Find(wf::shaders::kLitSkinned));
  auto* bodyRenderer = body->AddComponent<wf::SkinnedMeshRenderer>();
  bodyRenderer->set_sharedMaterial(&shared);
  auto* weaponRenderer = weapon->AddComponent<wf::SkinnedMeshRenderer>();
  weaponRenderer->set_sharedMaterial(&other);
  auto* cloak = wf::SceneObject::Create("cloak");
  cloak->transform().SetParent(&hero->transform());
  // The cloak has the same shared material as the body, so its being inactive is the one thing
  // that can keep it unchanged.
  cloak->SetActive(false);
  auto* cloakRenderer = cloak->AddComponent<wf::SkinnedMeshRenderer>();
  cloakRenderer->set_sharedMaterial(&shared);

  Util::ChangeShader(hero, {1, 0, 0, 1});
  EXPECT_EQ(bodyRenderer->material()->shader(), &glow);
  EXPECT_EQ(bodyRenderer->material()->color(), (wf::Color{1, 0, 0, 1}));
  EXPECT_EQ(shared.shader(), &oldShader) << "the shared material is left alone";
  // The weapon and the cloak still hold the very pointers handed to them, so no copy of the
  // material was made for either.
  EXPECT_EQ(weaponRenderer->sharedMaterial(), &other);
  EXPECT_EQ(cloakRenderer->sharedMaterial(), &shared) << "inactive descendants keep their look";
}

TEST_F(UtilHelpers, ImagesAreReadOrNullAndVibrationCounts) {
  EXPECT_EQ(Util::ReadTexture2D(Folder() + "/absent.png"), nullptr);
  wf::WriteFileAtomic(Folder() + "/junk.png", "not a picture");
  EXPECT_EQ(Util::ReadTexture2D(Folder() + "/junk.png"), nullptr);
  wf::Texture2D small(2, 1);
  // Only the right pixel is set, so a mirrored picture would fail, and full red with full alpha
  // maps to whole bytes, so the colour can be compared exactly.
  small.SetPixel(1, 0, {1, 0, 0, 1});
  auto png = small.EncodeToPNG();
  wf::WriteFileAtomic(Folder() + "/small.png", std::string(png.begin(), png.end()));
  auto read = Util::ReadTexture2D(Folder() + "/small.png");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->width(), 2);
  EXPECT_EQ(read->GetPixel(1, 0), (wf::Color{1, 0, 0, 1}));

  // The counter is compared with its earlier value, so the check does not depend on it starting at
  // zero.
  int before = wf::Device::Instance().vibrations();
  Util::MobileVebrate();
  EXPECT_EQ(wf::Device::Instance().vibrations(), before + 1);
}

}  // namespace
}  // namespace game::testing
