/*
 * Turns story-camera rows into typed steps and a binary trigger file into groups per checkpoint,
 * and checks both against values worked out by hand. The step cases build a row from up to eight
 * text parameters, construct a step from it and read its fields back, because the meaning of a
 * parameter depends on the row's kind. The trigger cases put bytes behind the file reader, wait
 * for the load and then query the shared manager by checkpoint id. The last case takes the same
 * data through the script-facing type registry, which is filled before the lookups.
 */
#include <gtest/gtest.h>

#include "../data/data_fixture.h"
#include "bindings/bindings.h"
#include "data/story_cfg.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "presentation/camera_ani_cfg_mgr.h"
#include "presentation/camera_shot_vo.h"

namespace game::testing {
namespace {

using VO = CameraShotMgr::CameraShotVO;

// Rows are scene-data objects, not copied: each case makes its own.
std::unique_ptr<cameraShotCfg> MakeRow(std::int32_t funType, std::vector<std::string> params) {
  auto made = std::make_unique<cameraShotCfg>();
  cameraShotCfg& row = *made;
  row.id = 100001001;
  row.nextId = 100001002;
  // Nonzero, so a step that copied it would fail the checks that its own storyId is 0.
  row.storyId = 9;
  row.isNextWith = 1;
  row.preId = 100001000;
  row.funType = funType;
  row.remark = "opening";
  // Pads the list with empty strings to eight entries, so a case may leave out trailing parameters
  // and the indexing below stays in range. Entries past the eighth would be cut.
  params.resize(8);
  row.param1 = params[0];
  row.param2 = params[1];
  row.param3 = params[2];
  row.param4 = params[3];
  row.param5 = params[4];
  row.param6 = params[5];
  row.param7 = params[6];
  row.param8 = params[7];
  return made;
}
// The temporary row dies at the end of this statement, so every field a case reads afterwards must
// be held by the step itself and not point into the row.
VO Step(std::int32_t funType, std::vector<std::string> params) { return VO(*MakeRow(funType, std::move(params))); }

using CameraShotStep = DataTest;

// Colons part the entries of a list, commas the coordinates of a point and underscores the two
// halves of a pair. The third parameter pairs speed with the constant flag, so 500_1:800_0 gives
// speeds {500, 800} and isConstant {1, 0}. The fourth pairs focus id with hero flag, the seventh
// turn speed with direction.
TEST_F(CameraShotStep, ACameraPathSplitsItsListsAndPairs) {
  VO step = Step(0, {"0,6,-12:1.5,4,-8,99", "20,0,0:15,0,0", "500_1:800_0", "-1_0:1001_1", "1.5,7:2", "50:45",
                     "300_1:0_0", "-1:4.5"});
  EXPECT_EQ(step.id, 100001001);
  EXPECT_EQ(step.isNextWith, 1);
  EXPECT_EQ(step.preId, 100001000);
  EXPECT_EQ(step.remark, "opening");
  EXPECT_EQ(step.storyId, 0);  // the row's storyId is not the step's
  ASSERT_EQ(step.paths.size(), 2u);
  // The entry was 1.5,4,-8,99: the first three numbers make the point and the fourth is dropped
  // without an error.
  EXPECT_EQ(step.paths[1], wf::Vector3(1.5f, 4, -8));
  EXPECT_EQ(step.rotations[0], wf::Vector3(20, 0, 0));
  EXPECT_EQ(step.speeds, (std::vector<float>{500, 800}));
  EXPECT_EQ(step.isConstant, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(step.focusIds, (std::vector<std::int32_t>{-1, 1001}));
  EXPECT_EQ(step.isHeros, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(step.smooths, (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(step.views, (std::vector<float>{50, 45}));
  EXPECT_EQ(step.rotSpeed, (std::vector<float>{300, 0}));
  EXPECT_EQ(step.isClockWise, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(step.orthograhics, (std::vector<float>{-1, 4.5f}));
  EXPECT_TRUE(step.brights.empty());
  // A path row has no orbit target, so the field keeps its default of -1, the same value a point
  // orbit leaves there.
  EXPECT_EQ(step.circle_TargetId, -1);
}

// One parameter slot lands in different fields by kind: the fourth is hostId for kinds 4 and 15
// but the distance for kind 17. A change to one kind's layout must leave the others alone.
TEST_F(CameraShotStep, EachKindFillsItsOwnFields) {
  VO speed = Step(2, {"0.5", "1", "2", "1"});
  EXPECT_FLOAT_EQ(speed.waitTime, 1.0f);  // the hold of 2 s at half speed
  EXPECT_FLOAT_EQ(speed.fromNormalTime, 1);
  EXPECT_FLOAT_EQ(speed.toNormalTime, 1);

  VO action = Step(3, {"7", "1", "attack", "1.25", "1"});
  EXPECT_EQ(action.heroOrNpcId, 7);
  EXPECT_EQ(action.actionName, "attack");
  EXPECT_FLOAT_EQ(action.actionTime, 1.25f);
  EXPECT_EQ(action.isLoop, 1);

  VO skill = Step(4, {"7", "1", "3001", "2001", "-1"});
  EXPECT_EQ(skill.skillId, 3001);
  EXPECT_EQ(skill.hostId, 2001);
  EXPECT_EQ(skill.effectId, -1);

  VO effect = Step(13, {"55", "1,2,3:9,9,9", "-1", "0", "2.5", "3", "1", "0.5"});
  EXPECT_EQ(effect.effectId, 55);
  // The text holds two points, 1,2,3 and 9,9,9, and only the first is kept.
  EXPECT_EQ(effect.effectPos, wf::Vector3(1, 2, 3));
  EXPECT_EQ(effect.heroOrNpcId, -1);
  EXPECT_FLOAT_EQ(effect.lifeTime, 2.5f);
  EXPECT_EQ(effect.hostId, 3);
  EXPECT_EQ(effect.isShowInBack, 1);
  EXPECT_FLOAT_EQ(effect.playSpeed, 0.5f);

  // The fifth parameter pairs play speed with life time and the eighth pairs tag with skill id.
  // Both hold two entries here and the first wins: 1.5_4 gives 1.5 and 4, and 3_3002 gives 3 and
  // 3002.
  VO shoot = Step(15, {"56", "7", "1", "2001", "1.5_4:2_2", "1", "0,1,0", "3_3002:4_1"});
  EXPECT_EQ(shoot.heroOrNpcId, 7);
  EXPECT_EQ(shoot.hostId, 2001);
  EXPECT_FLOAT_EQ(shoot.playSpeed, 1.5f);
  EXPECT_FLOAT_EQ(shoot.lifeTime, 4);
  EXPECT_EQ(shoot.isatk, 1);
  EXPECT_EQ(shoot.effectPos, wf::Vector3(0, 1, 0));
  EXPECT_EQ(shoot.tag, 3);
  EXPECT_EQ(shoot.skillId, 3002);

  VO line = Step(17, {"0", "1", "4,0,4", "-1", "2", "1"});
  EXPECT_EQ(line.targetPoint, wf::Vector3(4, 0, 4));
  EXPECT_FLOAT_EQ(line.dis, -1);
  EXPECT_FLOAT_EQ(line.time, 2);
  EXPECT_EQ(line.isDamp, 1);

  VO bright = Step(14, {"1", "0.75"});
  EXPECT_EQ(bright.brightId, 1);
  EXPECT_FLOAT_EQ(bright.waitTime, 0.75f);
}

// The second parameter is either three coordinates or a unit id and bone name joined by an
// underscore. With coordinates the unit id stays -1, which tells the two forms apart afterwards.
TEST_F(CameraShotStep, AnOrbitTakesAPointOrAUnitAndItsBone) {
  VO point = Step(12, {"1", "3.5,0,2", "90", "6", "2", "45", "1", "1"});
  EXPECT_EQ(point.circle_TargetPos, wf::Vector3(3.5f, 0, 2));
  EXPECT_EQ(point.circle_TargetId, -1);
  EXPECT_FLOAT_EQ(point.circle_Speed, 90);
  EXPECT_FLOAT_EQ(point.circle_Distance, 6);
  EXPECT_FLOAT_EQ(point.circle_High, 2);
  EXPECT_FLOAT_EQ(point.circle_Angle, 45);
  EXPECT_EQ(point.isHero, 1);
  EXPECT_EQ(point.isRight, 1);

  VO bone = Step(12, {"1", "1001_Bip01 Head", "90", "6", "2", "45", "1", "0"});
  EXPECT_EQ(bone.circle_TargetId, 1001);
  // The split is at the underscore only, so the space inside the bone name survives.
  EXPECT_EQ(bone.boneName, "Bip01 Head");

  // With -2 as the first parameter the id before the underscore is still read, but the bone name
  // is left empty.
  VO effect = Step(12, {"-2", "1001_Bip01 Head", "90", "6", "2", "45", "1", "0"});
  EXPECT_EQ(effect.circle_TargetId, 1001);
  EXPECT_EQ(effect.boneName, "");
}

// The lists are optionals: -1 yields no value, while ids yield a list, even for a single id. Code
// that reads them has to test for a value first, since the empty optional stands for all units and
// not for none.
TEST_F(CameraShotStep, MinusOneMeansEveryShowUnit) {
  EXPECT_FALSE(Step(11, {"1", "-1"}).clearAniShow_I.has_value());
  EXPECT_EQ(Step(11, {"1", "1001:1002"}).clearAniShow_I, (std::vector<std::int32_t>{1001, 1002}));
  EXPECT_FALSE(Step(16, {"1", "-1"}).specialInTruth.has_value());
  EXPECT_EQ(Step(16, {"1", "5"}).specialInTruth, (std::vector<std::int32_t>{5}));
}

// An unknown kind is logged and does not throw, unlike text that fails to parse. The raw number 19
// stays in funType even though no enumerator handles it.
TEST_F(CameraShotStep, AnUnknownKindKeepsTheCommonFieldsAndSaysSo) {
  VO step = Step(19, {"1", "2", "3"});
  EXPECT_EQ(step.id, 100001001);
  EXPECT_EQ(static_cast<int>(step.funType), 19);
  EXPECT_EQ(step.remark, "opening");
  EXPECT_EQ(step.storyId, 0);
  EXPECT_EQ(step.waitTime, 0);
  EXPECT_TRUE(LogHas("该剧情功能点没有实现 funType:19"));
}

// Each row breaks in its own way: a word where a number belongs, a point with two coordinates,
// values without their underscore half, and an empty string.
TEST_F(CameraShotStep, TextThatDoesNotParseIsADataErrorNamingTheRow) {
  std::vector<std::unique_ptr<cameraShotCfg>> rows;
  rows.push_back(MakeRow(6, {"soon"}));
  rows.push_back(MakeRow(5, {"7", "1", "4,0"}));
  rows.push_back(MakeRow(15, {"1", "2", "3", "4", "1.5"}));
  rows.push_back(MakeRow(0, {"0,0,0", "0,0,0", "500"}));
  rows.push_back(MakeRow(1, {""}));
  for (const auto& row : rows) {
    try {
      VO step(*row);
      // Reached only when the constructor did not throw. The failure is non-fatal, so the
      // remaining rows are still tried.
      ADD_FAILURE() << "kind " << row->funType << " parsed";
    } catch (const wf::Error& e) {
      EXPECT_NE(std::string(e.what()).find("100001001"), std::string::npos) << e.what();
    }
  }
}

TEST_F(CameraShotStep, TheFirstStepIdOfAShot) {
  // Checkpoint 12, shot 3 gives 1203001. The trigger bytes below follow the same scheme: 1201001
  // and 1202001 are the first steps of shots 1 and 2 of checkpoint 12.
  EXPECT_EQ(CameraShotMgr::GetCameraShotId(12, 3), 12 * 100000 + 3 * 1000 + 1);
  EXPECT_EQ(CameraShotMgr::GetCameraShotId(1000, 1), 100001001);
}

// Checkpoint 12 with triggers (start 1201001, monster death of unit 2001) and (1202001, last monster of round 2);
// checkpoint 7 with an opening trigger; checkpoint 12 again, which does not count; an unknown field 9, skipped.
const Bytes kTriggers = Hex({
    0x0A, 0x15,                          // cameraMaps, 21 bytes
    0x08, 0x0C,                          //   id 12
    0x12, 0x09,                          //   cameraAniGroups, 9 bytes
    0x08, 0xE9, 0xA6, 0x49,              //     startID 1201001
    0x10, 0x01, 0x20, 0xD1, 0x0F,        //     eventType monsterDeath, id 2001
    0x12, 0x06,                          //   cameraAniGroups, 6 bytes
    0x08, 0xD1, 0xAE, 0x49, 0x18, 0x02,  //     startID 1202001, round 2
    0x0A, 0x0A,                          // cameraMaps, 10 bytes
    0x08, 0x07,                          //   id 7
    0x12, 0x06,                          //   cameraAniGroups, 6 bytes
    0x08, 0x01, 0x10, 0x03, 0x18, 0x00,  //     startID 1, eventType openSence, round 0
    0x0A, 0x02, 0x08, 0x0C,              // cameraMaps: id 12 again, no groups
    0x48, 0x05,                          // field 9 (unknown), varint 5
});

using CameraTriggers = DataTest;

// The load has to be waited for before any lookup. The unknown field 9 at the end of the bytes
// must not make the parse fail.
TEST_F(CameraTriggers, EachCheckpointKeepsItsGroupsInFileOrder) {
  ReadFileTool::SetData({{"Data/CameraShot/CameraShotAni.bytes", kTriggers}});
  auto& triggers = CameraAniCfgMgr::instance();
  triggers.WaitForLoad();
  ASSERT_TRUE(CameraAniCfgMgr::inited());
  const CameraAniMap* twelve = triggers.GetCameraAniMapByMapid(12);
  ASSERT_NE(twelve, nullptr);
  // The repeated entry for 12 carries no groups, so if it replaced the first one this size would
  // be 0.
  ASSERT_EQ(twelve->cameraanigroups_size(), 2);  // the first entry of 12 wins
  EXPECT_EQ(twelve->cameraanigroups(0).startid(), 1201001);
  EXPECT_EQ(twelve->cameraanigroups(0).eventtype(), static_cast<int>(triggerType::monsterDeath));
  EXPECT_EQ(twelve->cameraanigroups(0).id(), 2001);
  EXPECT_EQ(twelve->cameraanigroups(1).startid(), 1202001);
  EXPECT_EQ(twelve->cameraanigroups(1).round(), 2);
  ASSERT_NE(triggers.GetCameraAniMapByMapid(7), nullptr);
  EXPECT_EQ(triggers.GetCameraAniMapByMapid(7)->cameraanigroups(0).eventtype(),
            static_cast<int>(triggerType::openSence));
  EXPECT_EQ(triggers.GetCameraAniMapByMapid(8), nullptr);
}

TEST_F(CameraTriggers, IndexingAnotherFileReplacesWhatWasLoaded) {
  ReadFileTool::SetData({{"Data/CameraShot/CameraShotAni.bytes", kTriggers}});
  auto& triggers = CameraAniCfgMgr::instance();
  triggers.WaitForLoad();
  // Only checkpoint 7, whose one trigger starts at 5.
  const Bytes onlySeven = Hex({0x0A, 0x06, 0x08, 0x07, 0x12, 0x02, 0x08, 0x05});
  // These bytes are one map of 6 bytes holding id 7 and a group of 2 bytes with startID 5.
  // Checkpoint 12 must vanish, because indexing starts from an empty table and does not merge.
  triggers.Index(std::string(onlySeven.begin(), onlySeven.end()));
  EXPECT_EQ(triggers.GetCameraAniMapByMapid(12), nullptr);
  const CameraAniMap* seven = triggers.GetCameraAniMapByMapid(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->id(), 7);
  ASSERT_EQ(seven->cameraanigroups_size(), 1);
  EXPECT_EQ(seven->cameraanigroups(0).startid(), 5);

  // The tag announces 127 bytes but a single one follows, so the message is cut short and the
  // parse fails.
  EXPECT_THROW(triggers.Index("\x0A\x7F\x08"), std::runtime_error);
  // The old table is already gone when the parse fails, so a bad file leaves nothing behind rather
  // than the previous triggers.
  EXPECT_EQ(triggers.GetCameraAniMapByMapid(7), nullptr);
}

TEST_F(CameraTriggers, AMissingOrBadFileIsLoggedAndStillEndsTheLoad) {
  // The empty entry stands for a file that is not there; the other is the cut-short message from
  // the case above.
  for (const Bytes& file : {Bytes{}, Hex({0x0A, 0x7F, 0x08})}) {
    Restart();
    if (!file.empty()) ReadFileTool::SetData({{"Data/CameraShot/CameraShotAni.bytes", file}});
    auto& triggers = CameraAniCfgMgr::instance();
    triggers.WaitForLoad();
    // Inited means the load has ended, not that it succeeded. If a failure left it false, anything
    // waiting for the load would never go on.
    EXPECT_TRUE(CameraAniCfgMgr::inited());
    EXPECT_EQ(triggers.GetCameraAniMapByMapid(12), nullptr);
    EXPECT_TRUE(LogHas("the camera-shot trigger file cannot be loaded"));
  }
}

TEST_F(CameraTriggers, ScriptsReadTheTriggersAndBuildDescriptionMessages) {
  bindings::RegisterPresentation();
  ReadFileTool::SetData({{"Data/CameraShot/CameraShotAni.bytes", kTriggers}});
  CameraAniCfgMgr::instance().WaitForLoad();
  const auto& registry = wf::TypeRegistry::Instance();
  const auto* api = registry.Find("CameraAniCfgMgr");
  ASSERT_NE(api, nullptr);
  // The manager's methods are called without an instance, hence the null first argument here and
  // below.
  EXPECT_TRUE(api->FindMethod("get_inited")->invoke(nullptr, {}).AsBool());
  const wf::ValueArray twelve{wf::Value(12)};
  wf::Value map = api->FindMethod("GetCameraAniMapByMapid", 1)->invoke(nullptr, twelve);
  wf::Object* object = map.AsObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetTypeInfo()->FindField("id")->get(object).ToInt(), 12);
  wf::ValueArray groups = object->GetTypeInfo()->FindField("cameraAniGroups")->get(object).AsArray();
  ASSERT_EQ(groups.size(), 2u);
  wf::Object* second = groups[1].AsObject();
  EXPECT_EQ(second->GetTypeInfo()->FindField("startID")->get(second).ToInt(), 1202001);
  const wf::ValueArray eight{wf::Value(8)};
  // An unknown checkpoint reaches scripts as a none value, where C++ callers get a null pointer.
  EXPECT_TRUE(api->FindMethod("GetCameraAniMapByMapid", 1)->invoke(nullptr, eight).IsNone());

  // A script-made shot with one node: the element written into the list is the one read back.
  const auto* shots = registry.Find("CameraShotsCfg");
  const auto* node = registry.Find("CameraShotNodeCfg");
  ASSERT_TRUE(shots && node && shots->construct && node->construct);
  auto shot = shots->construct();
  auto point = node->construct();
  node->FindField("posY")->set(point.get(), wf::Value(2.5f));
  node->FindField("focusId")->set(point.get(), wf::Value(1001));
  const auto* cur = registry.Find("CurCameraShotCfg");
  auto step = cur->construct();
  cur->FindField("remark")->set(step.get(), wf::Value("opening"));
  // Lists cross the registry as whole arrays of values: the node is wrapped in an array and the
  // field is set in one go. The step goes into the shot the same way below.
  cur->FindField("cameraShotNode")->set(step.get(), wf::Value(wf::ValueArray{wf::Value(point)}));
  shots->FindField("curCameraShot")->set(shot.get(), wf::Value(wf::ValueArray{wf::Value(step)}));
  wf::ValueArray steps = shots->FindField("curCameraShot")->get(shot.get()).AsArray();
  ASSERT_EQ(steps.size(), 1u);
  wf::Object* read = steps[0].AsObject();
  EXPECT_EQ(cur->FindField("remark")->get(read).ToText(), "opening");
  wf::ValueArray nodes = cur->FindField("cameraShotNode")->get(read).AsArray();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_FLOAT_EQ(node->FindField("posY")->get(nodes[0].AsObject()).ToFloat(), 2.5f);
  EXPECT_EQ(node->FindField("focusId")->get(nodes[0].AsObject()).ToInt(), 1001);
}

}  // namespace
}  // namespace game::testing
