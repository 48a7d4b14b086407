/*
 * Checks the panels that report a result, such as strengthening, refining, copper exchange, team
 * changes and power changes, against small templates built here as JSON text. A test passes an id
 * and a list of values to FloatTextMgr::FloatText, which takes a unit from that id's pool or makes
 * one. The unit fills its nodes and then ends by time or by a tap, which clears IsLife and parks
 * it off screen for the next show. Two panels can open the master board, id 4, as they end, so
 * their values carry that board's values behind their own. Time moves only through Seconds and
 * Frames, so the checks just before and after a step pin down the timing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/event_bus.h"
#include "platform/assets/stored_types.h"
#include "platform/base/files.h"
#include "platform/render/effects.h"
#include "platform/widgets/ui_sprite.h"
#include "support/log_file.h"
#include "ui/float_result_panels.h"
#include "ui/float_text_mgr.h"
#include "ui/hud_fixture.h"

namespace game::testing {
namespace {

// Template pieces: a node with components, children and an optional local position.
std::string N(const std::string& name, const std::string& components = "", const std::string& children = "",
              const std::string& pos = "") {
  // The components and children must already be comma-separated JSON, as Join makes them. Without
  // a position the key is left out altogether; with "50, 20, 0" it becomes a three-number list.
  return R"({"name": ")" + name + "\"" + (pos.empty() ? "" : R"(, "position": [)" + pos + "]") +
         R"(, "components": [)" + components + R"(], "children": [)" + children + "]}";
}
const std::string L = R"({"type": "UILabel"})";
const std::string S = R"({"type": "UISprite"})";
const std::string T = R"({"type": "UITexture"})";
// Tweens are written disabled, so nothing moves until a panel sets them up and starts them.
std::string Tw(const std::string& type, const std::string& fields = "") {
  return R"({"type": ")" + type + R"(", "enabled": false, "fields": {)" + fields + "}}";
}
// Parts must not be empty: after the first text, an empty part would still get its comma and spoil
// the JSON.
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}
// Makes siblings named prefix0, prefix1 and so on, each stepX further right. With a step of 40, d0
// is at 0 and d2 at 80; with the default 0 they lie on top of each other.
std::string Many(const std::string& prefix, int count, const std::string& components, int stepX = 0) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.push_back(N(prefix + std::to_string(i), components, "", std::to_string(i * stepX) + ", 0, 0"));
  return Join(out);
}

// "Label (1)" has its resting place at (50, 20, 0), which the slide-in test measures from. The
// particle system sits in a node with the same name as its parent, so its path holds that name
// twice.
std::string StrengTemplate() {
  return N(
      "Float_equip_streng", "",
      Join(
          {N("Sprite_jinglian_dashi_ditu", S),
           N("tanzi", "",
             Join({N("Label", L, N("ui_qianghuabaoji", "", N("ui_qianghuabaoji", R"({"type": "ParticleSystem"})"))),
                   N("Label (1)", L, N("Label (3)", L), "50, 20, 0"), N("Label (4)", L), N("Label_Awaken_txt", L)}))}));
}
// Every list has four rows, which is the most values the board can take. One tween carries a delay
// of its own, 0.5, among otherwise plain ones.
std::string MasterTemplate() {
  const std::string row = Join({L, Tw("TweenPosition"), Tw("TweenAlpha")});
  const std::string alpha = Tw("TweenAlpha");
  return N("Float_equip_streng_master", "",
           N("Sprite_jinglian_dashi_ditu", "",
             Join({N("Obj_value_left_go", "", Many("v", 4, row)), N("Obj_value_right_go", "", Many("v", 4, row)),
                   N("Obj_add_value_go", Join({alpha, Tw("TweenPosition", R"("delay": 0.5)")}), Many("a", 4, L)),
                   N("Label_tile_txt", Join({L, alpha})), N("Label_tile_1_txt", Join({L, alpha})),
                   N("Label_tile_2_txt", Join({L, alpha})),
                   N("BG", "",
                     Join({N("bg_go", Tw("TweenScale")), N("MasterTile_go", Join({Tw("TweenScale"), alpha})),
                           N("Left_go", alpha), N("Right_go", alpha), N("Arrow_go", alpha),
                           N("ArrowLeft_go", "", Many("r", 4, Join({Tw("TweenPosition"), alpha}))),
                           N("ArrowUp_go", Join({alpha, Tw("TweenPosition")}), Many("u", 4, S)), N("Obj_effect_go")})),
                   N("Texture_tex", T)})));
}
// The four flying labels need all three tweens, as the panel sets the ends and durations of each.
// The marks e0 to e7 are shared: the first four for the strengthened items, the last four for the
// master values.
std::string FastTemplate(int marks = 8) {
  const std::string flying = Join({L, Tw("TweenPosition"), Tw("TweenScale"), Tw("TweenAlpha")});
  return N("Float_equip_fast_streng", "",
           Join({N("Sprite_streng_master", "",
                   Join({N("Label_tile", L), N("Label_value_left", flying), N("Label_value_right", flying)})),
                 N("Sprite_streng", "",
                   Join({N("TextureBG", T), N("Label_value_left", flying), N("Label_value_right", flying),
                         N("Label_addCrit", L), N("Label_costCopper", L)})),
                 N("Obj_effect", "", Many("e", marks, ""))}));
}
std::string RefineTemplate() {
  return N("Float_equip_refine", "",
           Join({N("Sprite_jinglian_ditu", S, Join({N("Label_tile", L), N("Label_value", L)})),
                 N("Sprite_jinglian_dashi_ditu", S, Join({N("Label_tile", L), N("Label_value", L)}))}));
}
std::string CopperTemplate() {
  return N("Float_exchange_copper", "",
           Join({N("Obj_one", "",
                   Join({N("Sprite_normal_tile", S), N("Sprite_crit_tile", S, N("Sprite_Crit_count", S)),
                         N("Sprite_copper", S, N("Label_copper", L))})),
                 N("Obj_ten", "", Join({N("Sprite_copper", S, N("Label_copper", L)), N("Label_critCount", L)})),
                 N("Sprite_BG", S)}));
}
std::string TeamTemplate() {
  const std::string att = R"({"type": "UILabel", "fields": {"overflowMethod": 3, "width": 400}})";
  return N("Float_Team_Put", "",
           N("BG_tex", T,
             Join({N("Label_FateTile_sp", S, N("Label_FateName_txt", L), "15, 0, 0"),
                   N("Obj_Suit_go", "",
                     Join({N("Sprite_fengge02_go", S),
                           N("Label_SuitTile01_txt", L, Join({N("Label_Suit01A_txt", L), N("Label_Suit01B_txt", L)})),
                           N("Label_SuitTile02_txt", L, Join({N("Label_Suit02A_txt", L), N("Label_Suit02B_txt", L)}))}),
                     "7, 0, 0"),
                   N("Obj_master_go", "",
                     Join({N("Label_Strengtile_txt", L), N("Label_Refinetile_txt", L), N("Sprite_fengge03_go", S)})),
                   N("Label_Att_txt", att)})));
}
// Digits and rolling textures come in pairs at the same places, one pair for each slot. The number
// of slots limits the length of a value, which a later test uses by asking for only three.
std::string TipsTemplate(int slots = 6) {
  return N("Float_Fighting_tips", "",
           Join({N("AllNum", "", Many("d", slots, S, 40)), N("AllUV", "", Many("t", slots, T, 40)),
                 N("Arrows_go", "",
                   Join({N("Arrows", S), N("Label_little_txt", Join({L, Tw("TweenAlpha"), Tw("TweenScale")}))}))}));
}

// Registers a template for each panel id and makes a manager of its own for every test, so pools
// start empty. The helpers reach into a unit by node path, the way the panels find their nodes.
class ResultPanelsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    wf::RegisterStoredTypes();
    // Texts the panels look up by key. Key 900 is the one the tests hand over as an argument: the
    // master board fills it with a level, so 900 with 2 reads "Lv 2".
    Rows({{"TextString",
           {"id", "value"},
           {{"40625", "Refine +{0}"}, {"2091", "Master {0}"}, {"3275", "{0} times, {1} crits"}, {"900", "Lv {0}"}}}});
    Panel(2, StrengTemplate());
    Panel(4, MasterTemplate());
    Panel(5, FastTemplate());
    Panel(3, RefineTemplate());
    Panel(12, CopperTemplate());
    Panel(20, N("Float_3d_drop_effect"));
    Panel(24, TeamTemplate());
    Panel(25, TipsTemplate());
    Template("Effect/coin_2D.prefab", N("coin"));
    Template("Effect/gem_2D.prefab", N("gem"));
    mgr = std::make_unique<FloatTextMgr>();
  }
  void TearDown() override {
    // The manager goes first, while the scene and the managers set up by the base fixture still
    // exist.
    mgr.reset();
    HudTest::TearDown();
  }
  // A second call for the same id replaces the template. That only matters for units made
  // afterwards, so tests call it before the first show.
  void Panel(int id, const std::string& json) { Template("UI/Float/" + FloatTextName(id) + ".prefab", json); }
  // An id never shown gets an empty pool by being asked for, so a test can check that a panel was
  // not opened. Tests that expect the whole dictionary to be empty must look at it directly.
  FloatTextMgr::Pool& PoolOf(int id) { return mgr->CacheFloatTextDic[id]; }
  template <class P>
  P& Unit(int id, std::size_t i = 0) {
    // A wrong index or a unit of another type throws instead of returning something unusable,
    // which fails the test.
    return dynamic_cast<P&>(*PoolOf(id).at(i));
  }
  // Gives null for a path the template lacks. The helpers below use the result unchecked, so their
  // paths must exist.
  static wf::SceneObject* At(FloatTextUnit& u, const char* path) {
    wf::Transform* t = u.mTransform->Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  static std::string TextAt(FloatTextUnit& u, const char* path) {
    return At(u, path)->GetComponent<wf::UILabel>()->text();
  }
  static bool Active(FloatTextUnit& u, const char* path) { return At(u, path)->activeSelf(); }
  static wf::Vector3 Pos(FloatTextUnit& u, const char* path) { return At(u, path)->transform().localPosition(); }
  // Calls the click handler directly, so neither the camera nor the draw order plays a part in a
  // tap.
  static void Tap(FloatTextUnit& u, const char* path) { wf::UIEventListener::Get(At(u, path))->OnClick(); }
  std::unique_ptr<FloatTextMgr> mgr;
};

// Where a unit waits after its end. Being here together with IsLife false means it is back in the
// pool.
const wf::Vector3 kParked{-2000, -2000, 0};

// Five values make a plain result. With master 1 seven more follow for the master board, among
// them its title, the level 3, the right, left and added values, and the text key, twelve in all.
wf::ValueArray Streng(int master, int crit) {
  wf::ValueArray a = {wf::Value(master), wf::Value(crit), "+12", "atk 340", wf::Value()};
  if (master == 1)
    for (wf::Value v : {wf::Value("Master"), wf::Value(0), wf::Value(3), wf::Value("r1,r2"), wf::Value("l1,l2"),
                        wf::Value("+1,+2"), wf::Value(900)})
      a.push_back(v);
  return a;
}
// Always gives the eleven values the team board expects. The third and fifth are left empty; the
// second set is optional.
wf::ValueArray Team(const std::string& att, const std::string& streng, const std::string& refine,
                    const std::string& suit1, const std::string& items1, const std::string& fate,
                    const std::string& fateInfo, const std::string& suit2 = "", const std::string& items2 = "") {
  return {att, streng, "", refine, "", suit1, items1, fate, fateInfo, suit2, items2};
}

// All panels are shown together, then checked for their end, then shown again. Running the same
// check on the second show proves that a used unit keeps nothing from the first that would disturb
// it.
TEST_F(ResultPanelsTest, EachPanelShowsItsArgumentsAndComesBackFromThePool) {
  struct Case {
    int id;
    wf::ValueArray args;
    std::function<void(FloatTextUnit&)> check;
    const char* tapToClose;  // the node a tap ends it on, or null when it ends by itself
  };
  // For the master board the first list fills the right column and the second the left, and level
  // 2 is captioned "Lv 1" to "Lv 2". The power counter shows only the difference, 120 - 100 = +20,
  // with a colour tag for a rise.
  std::vector<Case> cases = {
      {2, Streng(0, 0),
       [](FloatTextUnit& u) {
         EXPECT_EQ(TextAt(u, "tanzi/Label (1)/Label (3)"), "+12");
         EXPECT_EQ(TextAt(u, "tanzi/Label (4)"), "atk 340");
         EXPECT_FALSE(Active(u, "Sprite_jinglian_dashi_ditu"));
       },
       nullptr},
      {4,
       {wf::Value(2), "10,20", "5,8", "+5,+12", "Strengthen master", wf::Value(900)},
       [](FloatTextUnit& u) {
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_dashi_ditu/Label_tile_txt"), "Strengthen master");
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_dashi_ditu/Label_tile_1_txt"), "Lv 1");
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_dashi_ditu/Label_tile_2_txt"), "Lv 2");
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_dashi_ditu/Obj_value_right_go/v1"), "20");
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_dashi_ditu/Obj_value_left_go/v0"), "5");
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_dashi_ditu/Obj_add_value_go/a1"), "+12");
       },
       "Sprite_jinglian_dashi_ditu/Texture_tex"},
      {5,
       {wf::Value(), wf::Value(), "a,b", "crit 5%", "copper 300"},
       [](FloatTextUnit& u) {
         EXPECT_EQ(TextAt(u, "Sprite_streng/Label_value_left"), "a\n");
         EXPECT_EQ(TextAt(u, "Sprite_streng/Label_addCrit"), "crit 5%");
         EXPECT_EQ(TextAt(u, "Sprite_streng/Label_costCopper"), "copper 300");
       },
       nullptr},
      {3,
       {wf::Value(0), wf::Value(4), "hp +40"},
       [](FloatTextUnit& u) {
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_ditu/Label_tile"), "Refine +4");
         EXPECT_EQ(TextAt(u, "Sprite_jinglian_ditu/Label_value"), "hp +40");
       },
       nullptr},
      {12,
       {wf::Value(1), wf::Value(0), wf::Value(500), wf::Value(1)},
       [](FloatTextUnit& u) { EXPECT_EQ(TextAt(u, "Obj_one/Sprite_copper/Label_copper"), "500"); },
       "Sprite_BG"},
      {20,
       {"coin", wf::Vector3(300, 200, 0), wf::Value(0.5f), wf::Vector3(1, 0, 2)},
       [](FloatTextUnit& u) { EXPECT_TRUE(dynamic_cast<Float_3d_drop_effect&>(u).effect); },
       nullptr},
      {24, Team("atk +5", "", "", "", "", "", ""),
       [](FloatTextUnit& u) { EXPECT_EQ(TextAt(u, "BG_tex/Label_Att_txt"), "atk +5"); }, nullptr},
      {25,
       {wf::Value(100), wf::Value(120)},
       [](FloatTextUnit& u) { EXPECT_EQ(TextAt(u, "Arrows_go/Label_little_txt"), "[00ff00]+20"); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatTextName(c.id));
    mgr->FloatText(c.id, 100, c.args);
    ASSERT_EQ(PoolOf(c.id).size(), 1u);
    FloatTextUnit& unit = *PoolOf(c.id)[0];
    EXPECT_TRUE(unit.IsLife);
    EXPECT_EQ(unit.FloatID(), c.id);
    c.check(unit);
  }
  // Longer than any panel here that ends by itself, the team board with its 2.4 s included. What
  // still lives afterwards must be waiting for a tap.
  Seconds(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatTextName(c.id));
    FloatTextUnit& unit = *PoolOf(c.id)[0];
    if (c.tapToClose) {
      EXPECT_TRUE(unit.IsLife) << "waits for a tap";
      Tap(unit, c.tapToClose);
    }
    EXPECT_FALSE(unit.IsLife);
    EXPECT_EQ(unit.mTransform->localPosition(), kParked);
    mgr->FloatText(c.id, 0, c.args);
    // The pool must not have grown, and the reference taken before the call must be the unit that
    // lives again.
    EXPECT_EQ(PoolOf(c.id).size(), 1u) << "reused";
    EXPECT_TRUE(unit.IsLife);
    c.check(unit);
  }
}

// A plain result is still there after 0.95 s and gone by 1.1 s. With a crit it lives past 1.05 s
// and is gone by 1.2 s. The second show also reached a master level, so the end of the result must
// open panel 4.
TEST_F(ResultPanelsTest, AStrengthenResultEndsOnTimeAndHandsItsMasterLevelOn) {
  mgr->FloatText(2, 0, Streng(0, 0));
  auto& normal = Unit<Float_equip_streng>(2);
  EXPECT_EQ(Pos(normal, "tanzi"), wf::Vector3(0, 0, 0));
  // The label starts at 50 - 200 = -150 and slides to its resting place.
  EXPECT_EQ(Pos(normal, "tanzi/Label (1)"), wf::Vector3(-150, 20, 0)) << "200 left of its place";
  Seconds(0.95f);
  EXPECT_TRUE(normal.IsLife);
  Seconds(0.15f);
  EXPECT_FALSE(normal.IsLife);
  EXPECT_TRUE(normal.tweenList.empty()) << "its tweens go at its end";
  EXPECT_TRUE(PoolOf(4).empty()) << "no master board without a master level";

  mgr->FloatText(2, 0, Streng(1, 1));
  // With a master level the content moves 70 to the left.
  EXPECT_EQ(Pos(normal, "tanzi"), wf::Vector3(-70, 0, 0));
  Seconds(0.25f);
  EXPECT_EQ(At(normal, "tanzi/Label")->transform().localScale(), wf::Vector3(1, 1, 1)) << "the crit mark shows";
  EXPECT_TRUE(
      At(normal, "tanzi/Label/ui_qianghuabaoji/ui_qianghuabaoji")->GetComponent<wf::ParticleSystem>()->isPlaying());
  Seconds(0.8f);
  EXPECT_TRUE(normal.IsLife) << "a crit shows 0.1 s longer";
  // The board must not open early: it comes with the end of the result, not with its start.
  EXPECT_TRUE(PoolOf(4).empty());
  Seconds(0.15f);
  EXPECT_FALSE(normal.IsLife);
  EXPECT_EQ(Pos(normal, "tanzi/Label (1)"), wf::Vector3(50, 20, 0)) << "slid in from the right";
  ASSERT_EQ(PoolOf(4).size(), 1u) << "the master board opens as the result ends";
  auto& board = Unit<Float_equip_streng_master>(4);
  EXPECT_TRUE(board.IsLife);
  EXPECT_EQ(board.tileLabel->text(), "Master");
  EXPECT_EQ(board.tile1Label->text(), "Lv 2");
  EXPECT_EQ(board.rightLabels[0]->text(), "r1");
  EXPECT_EQ(board.leftLabels[1]->text(), "l2");
  EXPECT_EQ(board.addLabels[0]->text(), "+1");
  EXPECT_EQ(board.rightLabels[2]->text(), "");
  // The lists hold two values for four rows, so rows 0 and 1 have their arrows and marks while
  // rows 2 and 3 are blank and hidden.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(board.arrowTweens[i]->gameObject().activeSelf(), i < 2) << i;
    EXPECT_EQ(board.upMarks[i]->activeSelf(), i < 2) << i;
  }
}

TEST_F(ResultPanelsTest, TheMasterBoardClosesOnlyAfterItsDelay) {
  mgr->FloatText(4, 0, {wf::Value(1), "1", "0", "+1", "t", wf::Value(900)});
  auto& board = Unit<Float_equip_streng_master>(4);
  EXPECT_EQ(board.tile1Label->text(), "Lv 0") << "level 1 captions the one before with 0";
  EXPECT_FALSE(board.effectNode->activeSelf());
  // The first tap comes after 0.3 s and is ignored. The second comes at 0.8 s, after the effect
  // has appeared, and closes the board.
  Seconds(0.3f);
  Tap(board, "Sprite_jinglian_dashi_ditu/Texture_tex");
  EXPECT_TRUE(board.IsLife) << "too early";
  Seconds(0.5f);
  EXPECT_TRUE(board.effectNode->activeSelf()) << "its effect shows after 0.7 s";
  Tap(board, "Sprite_jinglian_dashi_ditu/Texture_tex");
  EXPECT_FALSE(board.IsLife);
  EXPECT_EQ(board.mTransform->localPosition(), kParked);
}

// Items go left and right in turn: "a,b,c,d,e" gives a, c, e on the left and b, d on the right.
// The first row ends in a newline even when no row follows, so "a,b" gives "a" and "b", each with
// a newline.
TEST_F(ResultPanelsTest, FastStrengthenLaysItsItemsIntoTwoColumns) {
  struct Case {
    wf::ValueArray args;
    const char *left, *right;
    int bg;
    std::vector<bool> marks;
    wf::Vector3 masterAt;
  };
  const wf::Vector3 any{0, 0, 0};
  // Five items light only four marks, because the first half of the eight belongs to the items.
  // The master values start at the fifth: three of them light marks 4, 5 and 6. In the last case
  // the empty item between a and b is skipped and uses up no place, and a missing master value
  // counts like an empty one.
  std::vector<Case> cases = {
      {{"", "", "a,b", "", ""}, "a\n", "b\n", 230, {1, 1, 0, 0, 0, 0, 0, 0}, any},
      {{"", wf::Value(), "a,b,c,d,e", "", ""}, "a\nc\ne", "b\nd", 230, {1, 1, 1, 1, 0, 0, 0, 0}, any},
      {{"3", "m,n,o", "a,b,c,d,e,f", "", ""}, "a\nc\ne", "b\nd\nf", 444, {1, 1, 1, 1, 1, 1, 1, 0}, {-128, 250, 0}},
      {{"3", "m,n", "a,,b", "", ""}, "a\n", "b\n", 394, {1, 1, 0, 0, 1, 1, 0, 0}, {-128, 300, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    mgr->FloatText(5, 0, c.args);
    // No time passes between the cases, so the earlier units are still alive and each show adds
    // one. The newest is at the end of the pool.
    auto& u = Unit<Float_equip_fast_streng>(5, PoolOf(5).size() - 1);
    EXPECT_EQ(u.strengLeft.label->text(), c.left);
    EXPECT_EQ(u.strengRight.label->text(), c.right);
    EXPECT_EQ(u.background->height(), c.bg);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Active(u, ("Obj_effect/e" + std::to_string(i)).c_str()), c.marks[i]) << i;
    // The background is 230 high only without the master block, so the height tells which cases
    // have it.
    const bool master = c.bg != 230;
    EXPECT_EQ(u.masterBoard->activeSelf(), master);
    if (master) {
      EXPECT_EQ(u.masterBoard->transform().localPosition(), c.masterAt);
      EXPECT_EQ(u.masterTitle->text(), "Master 3");
      // Three master values put the third under the first: "m,n,o" is five characters long and
      // gives m and o, while "m,n" is three long and gives m alone.
      EXPECT_EQ(u.masterLeft.label->text(), "m\n" + std::string(c.args[1].AsText().size() > 3 ? "o" : ""));
    }
    EXPECT_EQ(u.strengRight.position->from, wf::Vector3(170, 138, 0));
    EXPECT_EQ(u.masterLeft.position->to, wf::Vector3(800, -160, 0));
    EXPECT_FLOAT_EQ(u.strengLeft.alpha->duration, 0.3f);
  }
}

// The panel ends between 1.85 s and 2 s and sends its event once. ClearTeamTips ends it too, but
// without the event, and the wait after it makes sure that the end already planned does not send
// it late.
TEST_F(ResultPanelsTest, FastStrengthenAnnouncesItsOwnEndOnly) {
  Heard heard;
  Hear("EV_TEAMFACE_YIJIANQIANGHUA", heard);
  mgr->FloatText(5, 0, {"", "", "a,b", "", ""});
  Seconds(1.85f);
  EXPECT_TRUE(Unit<Float_equip_fast_streng>(5).IsLife);
  Seconds(0.15f);
  EXPECT_FALSE(Unit<Float_equip_fast_streng>(5).IsLife);
  EXPECT_EQ(heard.args.size(), 1u);
  mgr->FloatText(5, 0, {"", "", "a,b", "", ""});
  mgr->ClearTeamTips();
  EXPECT_FALSE(Unit<Float_equip_fast_streng>(5).IsLife);
  Seconds(2);
  EXPECT_EQ(heard.args.size(), 1u) << "ended early, without the event";
}

TEST_F(ResultPanelsTest, RefineEndsByGameTimeAndOpensTheMasterBoardWhenItReachedOne) {
  mgr->FloatText(3, 80, {wf::Value(0), wf::Value(1), "v"});
  auto& refine = Unit<Float_equip_refine>(3);
  EXPECT_EQ(refine.mTransform->localPosition(), wf::Vector3(0, 0, 0)) << "the offset is not used";
  Seconds(0.5f);
  mgr->FloatText(3, 0, {wf::Value(0), wf::Value(2), "w"});
  EXPECT_EQ(PoolOf(3).size(), 1u);
  // The unit is still alive at the second show and is used again. Its old tweens must be dropped
  // first, or two shows would leave four.
  EXPECT_EQ(refine.tweenList.size(), 2u) << "the earlier tweens are gone, not piled up";
  // This is 1.4 s after the first show and 0.9 s after the second. The end planned by the first
  // would have come by now, so it must no longer count.
  Seconds(0.9f);
  EXPECT_TRUE(refine.IsLife) << "restarted by the second result";
  Seconds(0.2f);
  EXPECT_FALSE(refine.IsLife);
  EXPECT_TRUE(PoolOf(4).empty());

  // The first value says a master level was reached. Its title and text follow, then the level,
  // the three lists and the key that are handed to the master board.
  mgr->FloatText(
      3, 0, {wf::Value(1), wf::Value(3), "v", "Refine master", "all +3%", wf::Value(2), "r", "l", "a", wf::Value(900)});
  EXPECT_EQ(refine.mTransform->localPosition(), wf::Vector3(0, 200, 0));
  EXPECT_FALSE(refine.masterBoard->activeSelf());
  // The refine board slides down first and the master block appears only after that, so it is
  // hidden at the start and visible at 0.45 s.
  Seconds(0.45f);
  EXPECT_TRUE(refine.masterBoard->activeSelf()) << "revealed once the board slid down";
  EXPECT_EQ(refine.refineBoard->transform().localPosition(), wf::Vector3(0, -405, 0));
  EXPECT_EQ(refine.masterTitle->text(), "Refine master");
  // At 1.15 s nothing has opened yet; by 1.25 s the panel has ended and passed its values on.
  Seconds(0.7f);
  EXPECT_TRUE(PoolOf(4).empty());
  Seconds(0.1f);
  EXPECT_FALSE(refine.IsLife);
  ASSERT_EQ(PoolOf(4).size(), 1u);
  EXPECT_EQ(Unit<Float_equip_streng_master>(4).tileLabel->text(), "Refine master");
  EXPECT_EQ(Unit<Float_equip_streng_master>(4).rightLabels[0]->text(), "r");
}

// The panel's end call is still pending when Clear destroys it. The wait runs past the time it was
// due, and a call that went on regardless would put a master board into the emptied dictionary.
TEST_F(ResultPanelsTest, APanelDestroyedBeforeItsEndCallIsLeftAlone) {
  mgr->FloatText(3, 0, {wf::Value(1), wf::Value(3), "v", "t", "x", wf::Value(2), "r", "l", "a", wf::Value(900)});
  mgr->Clear();
  Seconds(1.5f);
  EXPECT_TRUE(mgr->CacheFloatTextDic.empty()) << "no master board from a destroyed refine panel";
}

// The four values are the number of exchanges, the crits among them, the copper, and the crit
// multiple. A single exchange with multiple 3 swaps the normal title for the crit one; ten
// exchanges use the other block.
TEST_F(ResultPanelsTest, CopperExchangeShowsTheBoardOfItsCount) {
  struct Case {
    std::vector<int> args;
    bool one, normal, crit, ten;
  };
  for (const Case& c : std::vector<Case>{{{1, 0, 500, 1}, true, true, false, false},
                                         {{1, 0, 500, 3}, true, false, true, false},
                                         {{10, 2, 5000, 1}, false, true, false, true}}) {
    SCOPED_TRACE(c.args[0] * 10 + c.args[3]);
    mgr->FloatText(12, 0, {wf::Value(c.args[0]), wf::Value(c.args[1]), wf::Value(c.args[2]), wf::Value(c.args[3])});
    auto& u = Unit<Float_exchange_copper>(12);
    // These are the nodes' own switches. In the third case the normal title reads active although
    // the block around it is hidden.
    EXPECT_EQ(u.one->activeSelf(), c.one);
    EXPECT_EQ(u.normalTile->activeSelf(), c.normal);
    EXPECT_EQ(u.critTile->activeSelf(), c.crit);
    EXPECT_EQ(u.ten->activeSelf(), c.ten);
    EXPECT_EQ(u.critCount->spriteName(), std::to_string(c.args[3]));
    // The copper label of the ten block is filled in for a single exchange too, so it matches in
    // every case.
    EXPECT_EQ(u.tenCopper->text(), std::to_string(c.args[2]));
    if (c.ten) {
      EXPECT_EQ(u.tenCritCount->text(), "10 times, 2 crits");
    }
    // The tap ends the panel at once, so the next case takes the same unit and the pool stays at
    // one.
    Tap(u, "Sprite_BG");
    EXPECT_FALSE(u.IsLife);
  }
  EXPECT_EQ(PoolOf(12).size(), 1u);
}

// The values are the effect's name, the target, the flight time and a starting point in the world.
// The name leads to a template, "coin" to Effect/coin_2D.prefab, and the panel carries the effect
// along as its child.
TEST_F(ResultPanelsTest, ADropEffectFliesToItsTargetAndReloadsForANewName) {
  mgr->FloatText(20, 0, {"coin", wf::Vector3(300, 200, 0), wf::Value(0.5f), wf::Vector3(0, 0, 0)});
  auto& u = Unit<Float_3d_drop_effect>(20);
  ASSERT_TRUE(u.effect);
  EXPECT_EQ(u.effect->name().rfind("coin", 0), 0u);
  EXPECT_EQ(u.effect->transform().parent(), u.mTransform.Alive());
  const float start = u.mTransform->localPosition().x;
  EXPECT_NE(start, 300);
  Seconds(0.3f);
  const float mid = u.mTransform->localPosition().x;
  // At 0.3 s of 0.5 s an even flight would have covered 0.6 of the way. The wide limits leave room
  // for easing but still catch a panel that jumps or stands still.
  EXPECT_GT((mid - start) / (300 - start), 0.3f) << "on its way";
  EXPECT_LT((mid - start) / (300 - start), 0.9f);
  Seconds(0.3f);
  EXPECT_FALSE(u.IsLife);
  EXPECT_EQ(u.mTransform->localPosition(), kParked);

  mgr->FloatText(20, 0, {"coin", wf::Vector3(300, 200, 0), wf::Value(0.5f), wf::Vector3(0, 0, 0)});
  // Held as a reference, not a plain pointer, so that it can be asked later whether the object is
  // gone.
  wf::Ref<wf::SceneObject> first = u.effect;
  Seconds(0.6f);
  mgr->FloatText(20, 0, {"gem", wf::Vector3(300, 200, 0), wf::Value(0.5f), wf::Vector3(0, 0, 0)});
  EXPECT_EQ(PoolOf(20).size(), 1u);
  ASSERT_TRUE(u.effect);
  EXPECT_EQ(u.effect->name().rfind("gem", 0), 0u) << "a new name loads its own effect";
  // The replaced effect is destroyed with the frame, not during the call.
  Frames(1);
  EXPECT_FALSE(first) << "the old one goes";

  Seconds(0.6f);
  // No template has this name. The effect of the show before must not stay on, and the panel still
  // flies its 0.2 s and ends.
  mgr->FloatText(20, 0, {"missing", wf::Vector3(300, 200, 0), wf::Value(0.2f), wf::Vector3(0, 0, 0)});
  EXPECT_FALSE(u.effect);
  EXPECT_TRUE(u.IsLife) << "flies without an effect";
  Seconds(0.3f);
  EXPECT_FALSE(u.IsLife);
}

TEST_F(ResultPanelsTest, ADropEffectLoadThatLandsAfterItsPanelIsGoneIsIgnored) {
  mgr->FloatText(20, 0, {"coin", wf::Vector3(1, 1, 0), wf::Value(0.5f), wf::Vector3(0, 0, 0)});
  Seconds(0.6f);
  // From here loads wait until Release names them. The panel's own template is let through, the
  // manager is cleared, and only then does the effect's load finish. It must neither touch the
  // destroyed unit nor bring back a pool.
  holdLoads = true;
  mgr->FloatText(20, 0, {"gem", wf::Vector3(1, 1, 0), wf::Value(0.5f), wf::Vector3(0, 0, 0)});
  Release("UI/Float/Float_3d_drop_effect.prefab");
  mgr->Clear();
  Release("Effect/gem_2D.prefab");
  Frames(1);
  EXPECT_TRUE(mgr->CacheFloatTextDic.empty());
}

TEST_F(ResultPanelsTest, TheTeamBoardStacksItsBlocksFromTheTop) {
  // Each case: the arguments, then the expected local y of the fate sprite, set block, set separator, master block,
  // master separator and attribute label (NaN: not checked).
  const float x = std::nanf("");
  // The heights are local to each node's parent. In the template the separators sit inside their
  // blocks, so a separator's value cannot be compared with that of a block.
  struct Case {
    const char* name;
    wf::ValueArray args;
    float fate, suit, suitSep, master, masterSep, att;
  };
  // A taller set block pushes down what comes after it: with two rows and a second set its
  // separator moves from -140 to -230. Without fate and sets the master block rises to -5, and a
  // single line in it puts its separator at -60.
  std::vector<Case> cases = {
      {"fate and one set", Team("", "", "", "Set", "a,b", "Bond", "atk+1"), -70, -160, -140, -36, x, -300},
      {"everything", Team("hp +1", "S", "R", "Set", "a,b,c,d", "Bond", "atk+1", "Set2", "e,f"), -70, -160, -230, -390,
       -120, -530},
      {"refine only", Team("hp", "", "R", "", "", "", ""), x, x, x, -5, -60, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgr->FloatText(24, 0, c.args);
    auto& u = Unit<Float_Team_Put>(24);
    auto check = [](float want, wf::SceneObject* o, const char* what) {
      // NaN equals nothing, itself included, so it has to be recognised with isnan and not by
      // comparing.
      if (!std::isnan(want)) {
        EXPECT_FLOAT_EQ(o->transform().localPosition().y, want) << what;
      }
    };
    check(c.fate, u.fateSprite.Alive(), "fate");
    check(c.suit, u.suitBlock.Alive(), "set block");
    check(c.suitSep, u.suitSeparator.Alive(), "set separator");
    check(c.master, u.masterBlock.Alive(), "master block");
    check(c.masterSep, u.masterSeparator.Alive(), "master separator");
    check(c.att, &u.attLabel->gameObject(), "attribute label");
  }
  auto& u = Unit<Float_Team_Put>(24);
  // The last case had no strengthen line, so the refine text moved up into the first label.
  EXPECT_EQ(u.strengTile->text(), "R") << "the refine line takes the first master label";
  EXPECT_EQ(PoolOf(24).size(), 1u);

  // Shows the full board again, over the unit that had just moved its labels for the refine case,
  // to read the texts as well.
  mgr->FloatText(24, 0, Team("hp", "S", "R", "Set", "a,b,c,d", "Bond", "atk+1", "Set2", "e,f"));
  EXPECT_EQ(u.fateName->text(), "[FBCD0DFF]Bond[-]  [00FF00FF]atk+1[-]");
  EXPECT_EQ(u.suit1A->text(), "a\nc");
  EXPECT_EQ(u.suit1B->text(), "b\nd");
  EXPECT_EQ(u.suit2A->text(), "e\n");
  EXPECT_EQ(u.suitTile2Label->text(), "Set2");
  const int height = u.background->height();
  // The attribute label starts at -530, so the background needs that depth, the label's own height
  // and a margin of 35. Half of the total, in whole numbers, is how far it is raised to stay
  // centred.
  EXPECT_EQ(height, 35 + 530 + u.attLabel->height());
  EXPECT_FLOAT_EQ(u.background->transform().localPosition().y, static_cast<float>(height / 2));
}

TEST_F(ResultPanelsTest, ATeamBoardOfOnlyAttributesIsCentred) {
  mgr->FloatText(24, 0, Team("atk +5\nhp +9\n", "", "", "", "", "", ""));
  auto& u = Unit<Float_Team_Put>(24);
  // The line break at the end is cut off, as it would add an empty line to the label's height.
  EXPECT_EQ(u.attLabel->text(), "atk +5\nhp +9");
  EXPECT_FALSE(u.fateSprite->activeSelf());
  EXPECT_FALSE(u.suitBlock->activeSelf());
  EXPECT_FALSE(u.masterBlock->activeSelf());
  const int h = u.attLabel->height();
  const int bg = 35 + 30 + h;
  EXPECT_EQ(u.background->height(), bg);
  // Whole-number halves, each cut towards zero. With a label 40 high the background is 105, and
  // the label sits at 20 - 52 = -32.
  EXPECT_FLOAT_EQ(u.attLabel->transform().localPosition().y, static_cast<float>(h / 2 + (-bg) / 2));
  Seconds(2.3f);
  EXPECT_TRUE(u.IsLife);
  Seconds(0.2f);
  EXPECT_FALSE(u.IsLife) << "shows 2.4 s";
}

// Twelve values are one too many: that is logged, and the board shows the eleven it knows. Two
// values are logged as well, but the board gives up at the third. The wait between them lets the
// first show end, so the second takes the same unit.
TEST_F(ResultPanelsTest, ATeamBoardWithTheWrongCountLogsAndShowsWhatItHas) {
  GameLog log;
  mgr->FloatText(24, 0, {"a", "", "", "", "", "", "", "", "", "", "", "extra"});
  EXPECT_EQ(log.Count("Float_Team_Put弹字参数有误"), 1);
  EXPECT_TRUE(Unit<Float_Team_Put>(24).IsLife);
  Seconds(3);
  mgr->FloatText(24, 0, {"a", "b"});
  EXPECT_EQ(log.Count("Float_Team_Put弹字参数有误"), 2);
  EXPECT_FALSE(Unit<Float_Team_Put>(24).IsLife) << "abandoned at the first missing value";
}

// The sprite names of the shown digit slots, '~' for one rolling.
std::string DigitsOf(Float_Fighting_tips& u) {
  std::string out;
  for (std::size_t i = 0; i < u.digits.size(); ++i) {
    // The rolling texture is looked at first, because it stands for the digit while it is active.
    // A slot with neither adds nothing, so the length of the result is also the number of slots in
    // use.
    if (u.rolls[i]->gameObject().activeSelf())
      out += '~';
    else if (u.digits[i]->gameObject().activeSelf())
      out += u.digits[i]->spriteName();
  }
  return out;
}

TEST_F(ResultPanelsTest, ThePowerCounterRollsFromTheOldValueToTheNewOne) {
  Heard heard;
  Hear("EV_TEAMFACE_FIGHTINGFLOAT", heard);
  mgr->FloatText(25, 0, {wf::Value(980), wf::Value(1005)});
  auto& u = Unit<Float_Fighting_tips>(25);
  // Both values are laid out with the digits of the longer one, so 980 going to 1005 starts as
  // 0980.
  EXPECT_EQ(DigitsOf(u), "0980");
  EXPECT_EQ(u.little->text(), "[00ff00]+25");
  EXPECT_EQ(u.little->transform().localPosition(), wf::Vector3(0, 45, 0));
  EXPECT_EQ(u.arrow->spriteName(), "jiantoushang");
  EXPECT_EQ(u.arrows->transform().localPosition(), wf::Vector3(220, 10, 0));
  // Kept from before the roll, to tell that the texture has moved and in which direction.
  const float uv = u.rolls[0]->uvRect().y;
  Seconds(0.33f);
  EXPECT_EQ(DigitsOf(u), "~980") << "the first digit rolls from 0.3 s";
  EXPECT_LT(u.rolls[0]->uvRect().y, uv - 0.5f) << "scrolling up";
  // About 1.03 s in, the first digit has stopped on its new value and the other three still roll.
  // By 1.43 s all have stopped, and the event comes only with the end of the panel.
  Seconds(0.7f);
  EXPECT_EQ(DigitsOf(u), "1~~~") << "and stops from 1.0 s";
  Seconds(0.4f);
  EXPECT_EQ(DigitsOf(u), "1005");
  EXPECT_TRUE(heard.args.empty());
  Seconds(0.8f);
  EXPECT_FALSE(u.IsLife);
  EXPECT_EQ(heard.args.size(), 1u);

  // For a fall the sign, colour, arrow and place of the small label all change. The four slots
  // stay, so the new value ends as 0980.
  mgr->FloatText(25, 0, {wf::Value(1005), wf::Value(980)});
  EXPECT_EQ(u.little->text(), "[ff0000]-25");
  EXPECT_EQ(u.little->transform().localPosition(), wf::Vector3(0, -77, 0));
  EXPECT_EQ(u.arrow->spriteName(), "jiantouxia");
  EXPECT_EQ(DigitsOf(u), "1005") << "the longer number decides";
  Seconds(1.5f);
  EXPECT_EQ(DigitsOf(u), "0980");
}

TEST_F(ResultPanelsTest, APowerChangeSoonAfterAnotherOnlyChangesTheNewValue) {
  mgr->FloatText(25, 0, {wf::Value(1000), wf::Value(1100)});
  auto& u = Unit<Float_Fighting_tips>(25);
  Seconds(0.4f);
  // The counter is still rolling from the first show. The old value stays, the difference is
  // worked out again as 1200 - 1000, and the rolling textures are hidden at once.
  mgr->FloatText(25, 0, {wf::Value(1000), wf::Value(1200)});
  EXPECT_EQ(u.beforNum, 1000);
  EXPECT_EQ(u.little->text(), "[00ff00]+200");
  for (auto& t : u.rolls) EXPECT_FALSE(t->gameObject().activeSelf());
  // This is 1.5 s after the first show, the time by which its digits have stopped.
  Seconds(1.1f);
  EXPECT_EQ(DigitsOf(u), "1200") << "stopped on the new value on the first show's schedule";

  Seconds(2);
  // 900 and 980 need three slots. The change that follows 0.2 s later reaches 1005, so the slots
  // must be laid out again for four.
  mgr->FloatText(25, 0, {wf::Value(900), wf::Value(980)});
  Seconds(0.2f);
  mgr->FloatText(25, 0, {wf::Value(980), wf::Value(1005)});
  EXPECT_EQ(u.n, 4) << "laid out again for the longer value";
  Seconds(1.5f);
  EXPECT_EQ(DigitsOf(u), "1005");
}

TEST_F(ResultPanelsTest, ClearingTeamTipsEndsTheCounterWithoutItsEvent) {
  Heard heard;
  Hear("EV_TEAMFACE_FIGHTINGFLOAT", heard);
  mgr->FloatText(25, 0, {wf::Value(1), wf::Value(2)});
  mgr->FloatText(24, 0, Team("a", "", "", "", "", "", ""));
  mgr->ClearTeamTips();
  EXPECT_FALSE(Unit<Float_Fighting_tips>(25).IsLife);
  EXPECT_FALSE(Unit<Float_Team_Put>(24).IsLife);
  EXPECT_EQ(Unit<Float_Team_Put>(24).mTransform->localPosition(), kParked);
  // Long enough for both panels' planned ends to pass. They must not send the event for a counter
  // that was ended early.
  Seconds(3);
  EXPECT_TRUE(heard.args.empty());
  mgr->FloatText(24, 0, Team("b", "", "", "", "", "", ""));
  EXPECT_EQ(PoolOf(24).size(), 1u);
  EXPECT_TRUE(Unit<Float_Team_Put>(24).IsLife);
}

TEST_F(ResultPanelsTest, ArgumentsThatDoNotFitAbandonTheShow) {
  // Three slots instead of six, set before the first show of this panel, so that a four-digit
  // value has too few.
  Panel(25, TipsTemplate(3));
  struct Case {
    int id;
    wf::ValueArray args;
  };
  // Each case breaks one expectation: text where a number belongs, values missing for a master
  // level, or more entries than a list has rows, such as five for four. Number types are strict:
  // an unsigned 1 and the float 1.5 are both refused where an int is expected. For the counter,
  // 1000 needs four slots and only three exist.
  std::vector<Case> cases = {
      {2, {"1", wf::Value(0), "a", "b", wf::Value()}},
      {2, {wf::Value(1), wf::Value(0), "a", "b", wf::Value(), "t"}},
      {4, {wf::Value(1), "a,b,c,d,e", "", "", "t", wf::Value(1)}},
      {4, {wf::Value(1), "a", "", "", "t", "key"}},
      {5, {"", "", "a,b,c,d,e,f,g", "", ""}},
      {5, {"1", "a,b,c,d,e", "a", "", ""}},
      {3, {wf::Value(1), wf::Value(1), "v"}},
      {12, {wf::Value(1), wf::Value(0), "500", wf::Value(1)}},
      {12, {wf::Value(1u), wf::Value(0), wf::Value(1), wf::Value(1)}},
      {20, {"coin", "300,200,0", wf::Value(1.0f), wf::Vector3(0, 0, 0)}},
      {20, {"coin", wf::Vector3(0, 0, 0), wf::Value(1)}},
      {24, Team("a", "", "", "Set", "a,b,c,d,e", "", "")},
      {25, {wf::Value(1000), wf::Value(1)}},
      {25, {wf::Value(1.5f), wf::Value(1)}},
      {25, {wf::Value(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatTextName(c.id) + " " + std::to_string(c.args.size()));
    mgr->FloatText(c.id, 0, c.args);
    // A show that gives up must not leave its unit alive, or the unit could never be taken again.
    for (auto& unit : PoolOf(c.id)) EXPECT_FALSE(unit->IsLife);
    Seconds(1.5f);
  }
  // 100 fits the three slots, so this show succeeds.
  mgr->FloatText(25, 0, {wf::Value(100), wf::Value(1)});
  EXPECT_TRUE(Unit<Float_Fighting_tips>(25).IsLife) << "the abandoned unit is taken by the next show";
}

// Uses the longest sensible values, so that as many nodes as possible are looked up in each of the
// sample's templates. A node a panel needs but cannot find would make it give up.
TEST_F(ResultPanelsTest, TheSamplesTemplatesCarryTheNodesEachPanelNeeds) {
  const std::vector<std::pair<int, wf::ValueArray>> shows = {
      {2, Streng(1, 1)},
      {4, {wf::Value(2), "10,20,30,40", "5,8,9,9", "+5,+12,+21,+31", "Strengthen master", wf::Value(900)}},
      {5, {"3", "m,n,o,p", "a,b,c,d,e,f", "crit", "copper"}},
      {3, {wf::Value(1), wf::Value(3), "v", "t", "x", wf::Value(2), "r", "l", "a", wf::Value(900)}},
      {12, {wf::Value(10), wf::Value(2), wf::Value(5000), wf::Value(1)}},
      {20, {"coin", wf::Vector3(300, 200, 0), wf::Value(0.5f), wf::Vector3(0, 0, 0)}},
      {24, Team("hp +1", "S", "R", "Set", "a,b,c,d", "Bond", "atk+1", "Set2", "e,f")},
      {25, {wf::Value(0), wf::Value(2000000000)}},
  };
  // Held until the end of the test, so the atlas stays loaded while the templates that use it are
  // shown.
  auto atlas = OpenSampleAtlas();
  for (const auto& [id, args] : shows) {
    SCOPED_TRACE(FloatTextName(id));
    const std::string path = "UI/Float/" + FloatTextName(id) + ".prefab";
    auto text = wf::ReadFile(std::string(WF_SOURCE_DIR) + "/sample/content/" + path);
    ASSERT_TRUE(text);
    // Takes the place of the small template from SetUp. No panel has been shown yet in this test,
    // so the unit is built from the sample's version.
    Template(path, *text);
    mgr->FloatText(id, 0, args);
    ASSERT_FALSE(PoolOf(id).empty());
    EXPECT_TRUE(PoolOf(id).back()->IsLife) << "shown, not abandoned";
  }
}

}  // namespace
}  // namespace game::testing
