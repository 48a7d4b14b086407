/*
 * Follows dropped pickups from their delayed appearance to the moment they pay out and go free.
 * SetUp fills the drop tables, answers effect loads from memory, records copper events and places
 * two heroes, the weaker one 10 units from the stronger. Drop creates a pickup and initialises it,
 * after which a test runs frames and reads the pickup's flags, the heroes and the link. Loads
 * finish at once unless holdLoads is set, in which case the test completes them by hand.
 */
#include "combat/rules/enemy_drop_item.h"

#include <gtest/gtest.h>

#include <map>

#include "combat/rules/buff.h"
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/buff_fixture.h"
#include "core/event_bus.h"
#include "platform/assets/asset_bundle.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class DropTest : public testing::ArenaTest {
 protected:
  // Owns the effect templates by load path; load callbacks receive raw pointers into it, so
  // entries must stay for the whole test.
  std::map<std::string, std::unique_ptr<wf::TemplateAsset>> templates;
  std::vector<std::pair<std::string, CombatLink::OnLoaded>> pending;
  std::vector<std::string> loads;
  bool holdLoads = false;
  std::vector<wf::ValueArray> coppers;
  CombatEntity* strong = nullptr;
  CombatEntity* weak = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    std::vector<std::vector<std::string>> drops;
    // Rows 1 to 7 use their type as id and share effect 50, speed 5, a 0.2 s wait before moving
    // and a 0.1 s show delay. Only 6 and 7 carry buff 300.
    for (int type = 1; type <= 7; ++type)
      drops.push_back(
          {std::to_string(type), std::to_string(type), "50", "9", "5", "0.2", "0.1", type >= 6 ? "300" : "0"});
    // Row 8 is a valid drop whose effect 999 has no row in the effect table.
    drops.push_back({"8", "1", "999", "9", "5", "0.2", "0.1", "0"});
    Rows({{"effect", {"id", "srcname"}, {{"50", "coin"}}},
          {"enemy_drop",
           {"id", "type", "effect3D", "effect2D", "moveSpeed", "waitTimeMove", "waitTimeShow", "addBuff"},
           drops},
          testing::BuffTable({{.id = 300, .anti = 1}}),
          {"checkpoint", {"id", "energy_rate"}, {{"1", "10000"}}}});
    link->checkpointId = 1;
    auto t = std::make_unique<wf::TemplateAsset>();
    t->source = wf::SceneTemplate::Parse(R"({"name": "coin"})", "coin");
    t->name = "coin";
    templates["Effect/coin.prefab"] = std::move(t);
    link->loadAsync = [this](const std::string& path, CombatLink::OnLoaded done) {
      loads.push_back(path);
      if (holdLoads) return pending.push_back({path, std::move(done)});
      done(Loaded(path));
    };
    ZEventCenter::AddEventListener("GET_COPPER", EventFunc<ZEvent>::FromCallable({5, 6}, [this](ZEvent& ev) {
                                     // Copies the arguments, so the record does not depend on the
                                     // event's lifetime; an event without any is stored as an
                                     // empty array.
                                     coppers.push_back(ev.args ? *ev.args : wf::ValueArray{});
                                   }));
    strong = Hero("strong", {0, 0, 0}, 1000);
    weak = Hero("weak", {10, 0, 0}, 400);
  }
  // An unknown path yields null, which then reaches the callback as a failed load.
  wf::Object* Loaded(const std::string& path) {
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second.get();
  }
  CombatEntity* Hero(const char* name, wf::Vector3 at, float hp) {
    auto* h = Unit(name, UnitCamp::FRIEND, at);
    h->set_hp(hp);
    h->maxRage = 1000;
    h->buffCtrl = std::make_shared<BuffCtrl>(h);
    return h;
  }
  // The index is the place in a burst: pickup k appears after k show delays, so the default of 1
  // means 0.1 s.
  EnemyDropItem* Drop(std::int32_t id, float num, CombatEntity* killer, wf::Vector3 at, wf::Vector3 target = {},
                      std::int32_t index = 1) {
    auto* go = wf::SceneObject::Create("drop");
    go->transform().set_position(at);
    auto* item = go->AddComponent<EnemyDropItem>();
    item->SetIndex(index);
    item->Init(id, num, killer, target);
    return item;
  }
  // Frames until the pickup is back in the pool, at most `limit`.
  int UntilFree(EnemyDropItem* item, int limit) {
    // Returns the frames run; a result equal to the limit can mean that the pickup never became
    // free, so callers also check isFree where it matters.
    int n = 0;
    for (; n < limit && !item->isFree; ++n) Frames(1);
    return n;
  }
  static bool Has(CombatEntity* h, std::int32_t buffId) {
    for (auto& b : h->buffCtrl->buffList)
      if (b && b->id == buffId) return true;
    return false;
  }
};

TEST_F(DropTest, ABurstShowsItsEffectsOneShowDelayApart) {
  std::vector<EnemyDropItem*> burst;
  for (int k = 1; k <= 5; ++k) burst.push_back(Drop(2, 10, strong, {0, 0, 20}, {}, k));
  std::vector<int> shownAt(5, -1);
  for (int frame = 1; frame <= 20; ++frame) {
    Frames(1);
    for (int k = 0; k < 5; ++k)
      if (shownAt[k] < 0 && burst[k]->IsCreatEffectFinish) shownAt[k] = frame;
  }
  // The 0.1 s delay is three frames, so pickup 5 is due at frame 15, within the 20 frames watched.
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(shownAt[k], 3 * (k + 1), 1) << "pickup " << k + 1;
  EXPECT_EQ(loads.size(), 5u) << "each pickup loads its own copy the first time";
}

TEST_F(DropTest, CurrencyIsReportedWithItsAmountAndNeverMoves) {
  for (std::int32_t type : {1, 4, 5}) {
    coppers.clear();
    auto* item = Drop(type, 0, strong, {3, 0, 3});
    // Twelve frames are 0.4 s, a little more than the show and move waits of 0.1 and 0.2 s
    // together.
    EXPECT_LE(UntilFree(item, 20), 12);
    EXPECT_EQ(item->transform().position(), wf::Vector3(3, 0, 3));
    ASSERT_EQ(coppers.size(), 1u) << "type " << type;
    const auto& a = coppers[0];
    ASSERT_EQ(a.size(), 4u);
    EXPECT_FLOAT_EQ(a[0].AsFloat(), 5);
    EXPECT_EQ(a[1].AsInt(), 9);
    EXPECT_EQ(a[2].kind(), wf::ValueKind::Vector);
    EXPECT_FLOAT_EQ(a[3].AsFloat(), 0) << "a share that earned nothing still reports";
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(link->dropsRemoved.back(), item);
  }
}

TEST_F(DropTest, AHealFliesToTheWeakestHeroAndAVanishedReceiverGetsNothing) {
  // The killer is the strong hero, yet the heal must reach the weak one: 400 + 50 = 450.
  auto* heal = Drop(2, 50, strong, {10, 0, 4});
  UntilFree(heal, 120);
  EXPECT_TRUE(heal->isFree);
  EXPECT_FLOAT_EQ(weak->hp(), 450);
  EXPECT_FLOAT_EQ(strong->hp(), 1000);

  auto* rage = Drop(3, 30, strong, {0, 0, 4});
  UntilFree(rage, 120);
  EXPECT_FLOAT_EQ(strong->rage, 30) << "rage goes to the killer";

  auto* late = Drop(2, 50, strong, {10, 0, 8});
  // Ten frames pass both waits, 0.3 s in all, while the 8 units to the hero at speed 5 leave the
  // pickup still in flight.
  Frames(10);
  ASSERT_TRUE(late->_isPlay);
  weak->isDeath = true;
  Frames(1);
  EXPECT_TRUE(late->isFree);
  EXPECT_FLOAT_EQ(weak->hp(), 450);
}

TEST_F(DropTest, AGroundBuffSlidesLandsAndBuffsTheWholeTeamWhenAHeroComesNear) {
  auto* item = Drop(7, 0, strong, {0, 0, 10}, {0, 0, 6});
  Frames(30);
  EXPECT_FALSE(item->_isParabola);
  EXPECT_TRUE(item->_isPlay);
  EXPECT_LT(wf::Distance(item->transform().position(), {0, 0, 6}), 1.0f);
  const wf::Vector3 landed = item->transform().position();
  Frames(10);
  EXPECT_EQ(item->transform().position(), landed) << "it waits where it landed";
  EXPECT_FALSE(Has(strong, 300));
  // Puts only the weak hero in reach; the strong one stays at the origin, about 6 units away, and
  // must get the buff all the same.
  weak->transform().set_position(landed + wf::Vector3(1.5f, 0, 0));
  Frames(1);
  EXPECT_TRUE(item->isFree);
  EXPECT_TRUE(Has(strong, 300) && Has(weak, 300)) << "every hero, not only the one that touched it";
  // Effect 461 plays once for each of the two heroes.
  EXPECT_EQ(std::count_if(link->effects.begin(), link->effects.end(), [](auto& e) { return e.id == 461; }), 2);
}

TEST_F(DropTest, ClearBeforeTheShowDoesNothingAndBadIdsAreFreedAtOnce) {
  auto* item = Drop(2, 10, strong, {0, 0, 4});
  item->Clear();
  EXPECT_FALSE(item->isFree) << "nothing has been shown yet";
  EXPECT_TRUE(link->dropsRemoved.empty());

  for (std::int32_t id : {0, 404, 8}) {
    auto* bad = Drop(id, 10, strong, {0, 0, 4});
    EXPECT_TRUE(bad->isFree) << id;
    EXPECT_FALSE(bad->gameObject().activeSelf());
    // Runs past the 0.1 s show delay, to prove that a pickup freed in Init does not appear later.
    Frames(10);
    EXPECT_FALSE(bad->IsCreatEffectFinish);
  }
  EXPECT_EQ(LogCount("no enemy_drop row 404"), 1);
  EXPECT_EQ(LogCount("no effect row 999"), 1);
}

TEST_F(DropTest, ALateEffectLandsInTheCacheAndServesTheNextUse) {
  holdLoads = true;
  auto* item = Drop(1, 7, strong, {2, 0, 2});
  UntilFree(item, 20);
  ASSERT_EQ(coppers.size(), 1u) << "reported from the pickup's own place while its effect is still loading";
  ASSERT_EQ(pending.size(), 1u);
  // Delivers the load by hand after the pickup has already paid out and been cleared.
  pending[0].second(Loaded(pending[0].first));
  pending.clear();
  ASSERT_EQ(item->_effectDic.count("coin"), 1u);
  auto cached = item->_effectDic["coin"];
  EXPECT_FALSE(cached->activeSelf()) << "a late arrival on a cleared pickup stays hidden";
  EXPECT_FALSE(item->_effect_3d);

  // Reuses the freed pickup as a pool would: switch it on, set its index, then initialise it with
  // a different drop.
  item->gameObject().SetActive(true);
  item->SetIndex(1);
  item->Init(2, 5, strong, {});
  Frames(4);
  ASSERT_TRUE(item->IsCreatEffectFinish);
  EXPECT_EQ(loads.size(), 1u) << "the cached effect is reused";
  EXPECT_EQ(item->_effect_3d.Raw(), cached.Raw());
  EXPECT_TRUE(cached->activeSelf());
}

TEST_F(DropTest, ShowingAPendingPickupEarlyShowsAndPlaysItOnce) {
  // Index 3 sets the normal show at 0.3 s, so the direct call below comes first. The 30 frames
  // then run past that moment, and a second show would report the copper twice.
  auto* item = Drop(1, 3, strong, {0, 0, 4}, {}, 3);
  item->Creat3DEffect();
  Frames(30);
  EXPECT_EQ(coppers.size(), 1u);
}

}  // namespace
}  // namespace game
