/*
 * Calls the camera-shot classes by name through the type registry and compares the outcome with
 * the native objects behind them. One test takes the table of recorded effects out to a script map
 * and back; the other starts camera moves and reads the path that Preview builds. ShotTest's
 * set-up provides the stage and the shot manager, and runs before the descriptions are registered.
 */
#include "../presentation/shot_fixture.h"
#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "platform/script/script_collections.h"
#include "presentation/camera_bezier.h"

namespace game::testing {
namespace {

class CameraShotBindings : public ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    bindings::RegisterCameraShots();
  }
  static const wf::TypeInfo& Type(const char* name) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(name);
    if (!info) throw std::runtime_error(std::string("no type ") + name);
    return *info;
  }
  static wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
    const wf::MethodInfo* m = Type(type).FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method);
    return m->invoke(self, args);
  }
};

TEST_F(CameraShotBindings, ScriptsReadAndWriteTheRecordedEffects) {
  auto* kept = new wf::SceneObject("kept");
  shots().effectDic.emplace(601, wf::Ref<wf::SceneObject>(kept));
  // The native table is keyed by integers and the script map by text, so effect 601 is found under
  // "601".
  wf::Value read = Call("CameraShotMgr", "get_effectDic", &shots());
  auto* map = read.As<wf::ValueMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->entries.at("601").As<wf::SceneObject>(), kept);

  auto* added = new wf::SceneObject("added");
  map->entries.erase("601");
  map->entries["365"] = wf::Value(added);
  // The setter replaces the table instead of merging into it. With 601 erased and "365" added, one
  // entry is left, now under the integer 365; a merge would have left two.
  Call("CameraShotMgr", "set_effectDic", &shots(), {read});
  ASSERT_EQ(shots().effectDic.size(), 1u);
  EXPECT_EQ(shots().effectDic.at(365).Alive(), added);

  // A key that is no number cannot become an effect id. The setter throws rather than skip the
  // entry.
  map->entries["x"] = wf::Value(added);
  EXPECT_THROW(Call("CameraShotMgr", "set_effectDic", &shots(), {read}), wf::Error);
}

TEST_F(CameraShotBindings, ScriptsDriveTheCameraMovesAndReadTheirPath) {
  CameraShotHelper* h = stage->camera->gameObject().AddComponent<CameraShotHelper>();
  Call("CameraShotHelper", "circleAction", h,
       {wf::Value(std::int32_t{0}), wf::Value(""), wf::Value(wf::Vector3(0, 0, 0)), wf::Value(90.0f), wf::Value(5.0f),
        wf::Value(3.0f), wf::Value(0.0f), wf::Value(std::int32_t{0}), wf::Value(std::int32_t{1})});
  EXPECT_TRUE(h->isCircleCameraMoving);
  // The arguments go by position, and the last one, 17, is the shot id that the helper remembers.
  Call("CameraShotHelper", "lineMoveCtrl", h,
       {wf::Value(std::int32_t{0}), wf::Value(std::int32_t{0}), wf::Value(wf::Vector3(0, 0, 0)), wf::Value(-1.0f),
        wf::Value(1.0f), wf::Value(std::int32_t{0}), wf::Value(std::int32_t{17})});
  EXPECT_EQ(h->lineCameraShotId, 17);

  // Scripts pass lists as arrays of values, and each value carries its own type. Separate helpers
  // for floats and integers keep an integer list from arriving as floats.
  auto floats = [](std::initializer_list<float> list) {
    wf::ValueArray out;
    for (float f : list) out.emplace_back(f);
    return wf::Value(out);
  };
  auto ints = [](std::initializer_list<std::int32_t> list) {
    wf::ValueArray out;
    for (std::int32_t i : list) out.emplace_back(i);
    return wf::Value(out);
  };
  // The path has two points, so each per-point list passed to Preview also has two entries. The 42
  // among its twelve arguments is the one number that stands alone.
  const wf::Value points(wf::ValueArray{wf::Value(wf::Vector3(0, 0, 0)), wf::Value(wf::Vector3(0, 0, 10))});
  const wf::Value rots(wf::ValueArray{wf::Value(wf::Vector3(0, 0, 0)), wf::Value(wf::Vector3(0, 0, 0))});
  Call("CameraShotHelper", "Preview", h,
       {points, rots, floats({-1, 500}), ints({-1, -1}), ints({0, 0}), floats({-1, -1}), floats({-1, -1}),
        floats({0, 0}), ints({0, 0}), floats({-1, -1}), wf::Value(std::int32_t{42}), ints({0, 0})});
  wf::Value path = Type("CameraShotHelper").FindField("cameraBezier")->get(h);
  auto* bezier = path.As<CameraBezier>();
  ASSERT_NE(bezier, nullptr);
  EXPECT_EQ(Type("CameraBezier").FindField("cameraShotDoneId")->get(bezier).AsInt(), 42);
  // The second entry of the speed list arrives unchanged at index 1 of the path's own list.
  EXPECT_EQ(Type("CameraBezier").FindField("speed")->get(bezier).AsArray().at(1).AsFloat(), 500.0f);
  // -1 acts as a marker for a value left open: with 5 as the second argument it is answered with
  // 51.2 instead of -1.
  EXPECT_EQ(Call("CameraBezier", "CheckDefault", bezier, {wf::Value(-1.0f), wf::Value(std::int32_t{5})}).AsFloat(),
            51.2f);
  // Written through the description and read from the native object, which shows that the value
  // refers to the path itself and not to a copy.
  Type("CameraBezier").FindField("isStopCameraShot")->set(bezier, wf::Value(true));
  EXPECT_TRUE(bezier->isStopCameraShot);
}

}  // namespace
}  // namespace game::testing
