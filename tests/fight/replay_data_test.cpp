// The replay record text: written field for field, read back, older short records still readable, and the
// transport form.
#include "fight/replay_data.h"

#include <gtest/gtest.h>

#include "platform/base/codec.h"
#include "platform/base/text.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// Builds one side whose name is the only free text in its line; the round-trip tests below compare
// against these fixed values, so changing the power or a hero here changes the expected strings
// too.
std::shared_ptr<ReplayOtherPlayer> Side(std::uint32_t roleId, const std::string& name) {
  auto side = std::make_shared<ReplayOtherPlayer>();
  side->roleId = roleId;
  side->name = name;
  side->power = 950;
  auto hero = [](std::uint32_t id, float hp, std::uint32_t lv, float speed, float hurt) {
    auto h = std::make_shared<ReplayHeroUnit>();
    h->id = id, h->hp = hp, h->lv = lv, h->movespeed = speed, h->hurt = hurt;
    return h;
  };
  // The null entry in the middle stands for an empty place. It must leave no trace in the text,
  // such as an empty piece between two semicolons, which is why the checks below expect exactly
  // two heroes after reading back.
  side->heroInfoList = {hero(101, 480.5f, 30, 3.5f, 120.25f), nullptr, hero(102, 390, 28, 3.2f, 80)};
  return side;
}

// Builds the event from its value array, then stamps by hand the head that each kind shares. In
// the text the head comes out as kind, index, frame, time, unit, enemy: the move below starts with
// 3,1,4,0.13, then the unit's id and 1.
template <class Kind>
std::shared_ptr<Kind> Event(std::int32_t index, std::int32_t frame, float time, std::int32_t unit, std::int32_t enemy,
                            const wf::ValueArray& values) {
  auto event = std::make_shared<Kind>(values);
  event->id = index, event->frameNum = frame, event->doTime = time, event->heroId = unit, event->IsEnemy = enemy;
  return event;
}

class ReplayRecordText : public testing::ArenaTest {};

// Covers the writing side only. The expected strings are spelled out in full, so a reordered,
// dropped or added field shows up even if a reader were changed to match it.
TEST_F(ReplayRecordText, AWrittenRecordHasItsSixLinesAndEveryKindItsFields) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {1, 0, 1});
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {4, 0, 1});
  ReplayData record(Side(7, "Mine"), Side(9, "Them"));
  record.isWin = true;
  // The key is the unit's id and its side joined by an underscore, 0 for a friend and 1 for an
  // enemy. It heads the unit's list in the text, as in "12_1:[...]".
  const std::string foeKey = ReplayData::UnitKey(foe->id, 1);
  record.AddReplayBase(foeKey, Event<ReplayAnimation>(0, 0, 0, foe->id, 1, {wf::Value("run"), wf::Value(0.8f)}));
  // The two points are written differently: the first as three comma fields, 5.2,0,8.1, and the
  // second as one field joined by underscores, 1.2_0_3.4. A reader that splits on commas must
  // therefore count the second point as a single piece.
  record.AddReplayBase(
      foeKey, Event<ReplayMove>(1, 4, 0.126f, foe->id, 1,
                                {wf::Value(wf::Vector3{5.2f, 0, 8.1f}), wf::Value(wf::Vector3{1.2f, 0, 3.4f})}));
  // A unit passed as a value is written as two fields, its id and its side, so the hero becomes
  // its id followed by 0.
  record.AddReplayBase(foeKey, Event<ReplayBlood>(2, 9, 2.5f, foe->id, 1,
                                                  {wf::Value(true), wf::Value(33.333f), wf::Value(hero), wf::Value(2),
                                                   wf::Value(1), wf::Value(5001)}));
  record.AddReplayBase(foeKey, Event<ReplayBlood>(3, 10, 3, foe->id, 1, {wf::Value(false), wf::Value(12.0f)}));
  record.AddReplayBase(foeKey, Event<ReplayUnitState>(4, 11, 3, foe->id, 1,
                                                      {wf::Value(301), wf::Value(wf::Vector3{0, 90, 0}), wf::Value(),
                                                       wf::Value(wf::Vector3{1, 0, 2})}));
  // A list of hit units becomes one field: each unit is written as id_side followed by "&", the
  // last one included, giving "<hero>_0&<foe>_1&".
  wf::ValueArray hits{wf::Value(hero), wf::Value(foe)};
  record.AddReplayBase(foeKey, Event<ReplayUnitState>(5, 12, 3, foe->id, 1,
                                                      {wf::Value(302), wf::Value(wf::Vector3{0, 0, 0}), wf::Value(hits),
                                                       wf::Value(wf::Vector3{})}));
  record.AddReplayBase(foeKey, Event<ReplayDead>(6, 13, 4, foe->id, 1, {wf::Value(wf::Vector3{-3.07f, 0, 0.125f})}));
  // The float passed sixth has no fixed place in the text: it depends on the first flag. With
  // false, 1.5 stands before the position; with true, the 12 of the next event stands after the
  // target and the earlier place holds 0.
  record.AddReplayBase("0_0", Event<ReplayEffect>(0, 2, 1, 0, 0,
                                                  {wf::Value(false), wf::Value(40), wf::Value(hero), wf::Value(foe),
                                                   wf::Value(wf::Vector3{1, 2, 3}), wf::Value(1.5f)}));
  record.AddReplayBase("0_0", Event<ReplayEffect>(1, 3, 1, 0, 0,
                                                  {wf::Value(true), wf::Value(41), wf::Value(hero), wf::Value(foe),
                                                   wf::Value(wf::Vector3{4, 0, 1}), wf::Value(12.0f), wf::Value(true),
                                                   wf::Value(1), wf::Value(302)}));
  // ToJson is asked only after SetJson has turned the fields and events into text.
  record.SetJson();
  // Empty pieces are kept so that the line count is exact, including a last line with nothing on
  // it.
  auto lines = wf::SplitKeepEmpty(record.ToJson(), "\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1], "0");  // no fight running
  EXPECT_EQ(lines[2], "True");
  EXPECT_EQ(lines[3], "7,Mine,950[101,480.5,30,3.5,120.25;102,390,28,3.2,80]");
  const std::string h = std::to_string(hero->id), f = std::to_string(foe->id);
  // Lists follow the order in which their keys were first added, and events the order in which
  // they were added. Each list closes with "]" and a tab, the last one too.
  EXPECT_EQ(lines[5], f + "_1:[2,0,0,0," + f + ",1,run,0.8;" +             //
                          "3,1,4,0.13," + f + ",1,5.2,0,8.1,1.2_0_3.4;" +  //
                          "7,2,9,2.5," + f + ",1,1,33.33," + h + ",0,2,0,1,5001;" + "7,3,10,3," + f +
                          ",1,0,12,0,0,0,0,0,0;" +                     // a heal carries only its amount
                          "5,4,11,3," + f + ",1,301,0,90,0,,1_0_2;" +  // no unit hit: an empty field
                          "5,5,12,3," + f + ",1,302,0,0,0," + h + "_0&" + f + "_1&,0_0_0;" + "8,6,13,4," + f +
                          ",1,-3.07_0_0.12]\t" +  // a midpoint rounds to even
                          "0_0:[6,0,2,1,0,0,0,40," + h + ",0,1.5,1,2,3," + f + ",1,0,0,0,0;" + "6,1,3,1,0,0,1,41," + h +
                          ",0,0,4,0,1," + f + ",1,12,1,1,302]\t");
}

// Writes a record, reads it into a second object, checks fields of several kinds, and finally
// writes that object again. The last comparison catches anything lost in reading that the single
// field checks do not look at.
TEST_F(ReplayRecordText, ARecordReadsBackToTheSameTextAndFields) {
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {4, 0, 1});
  ReplayData written(Side(7, "Mi[ne"), Side(9, "Them"));
  const std::string key = ReplayData::UnitKey(foe->id, 1);
  written.AddReplayBase(key, Event<ReplayStopMove>(0, 1, 0.5f, foe->id, 1,
                                                   {wf::Value(true), wf::Value(wf::Vector3{0, 45.5f, 0}),
                                                    wf::Value(wf::Vector3{2, 0, 2})}));
  // Two units of one config id and camp share one key and one list.
  written.AddReplayBase(key, Event<ReplayRage>(1, 2, 0.75f, foe->id, 1, {wf::Value(-10.0f)}));
  written.AddReplayBase("0_0", Event<ReplayHeroAttr>(0, 3, 1, 0, 0, {wf::Value("atkSpeed"), wf::Value(1.25f)}));
  written.AddReplayBase("0_0", Event<ReplayGameSpeed>(1, 4, 1, 0, 0, {wf::Value(2.0f)}));
  written.SetJson();
  const std::string text = written.ToJson();

  // Reading takes two steps: Init takes the whole text and splits off the head, and ParserJson
  // then reads the sides and the events.
  ReplayData read;
  read.Init(text);
  read.ParserJson();
  EXPECT_EQ(read.GetMine()->name, "Mi[ne");  // one "[" inside a name
  ASSERT_EQ(read.GetMine()->heroInfoList.size(), 2u);
  EXPECT_FLOAT_EQ(read.GetMine()->GetHeroUnit(101)->hurt, 120.25f);
  // Asking for a hero the side does not have gives null, so a caller has to test the result before
  // using it.
  EXPECT_EQ(read.GetMine()->GetHeroUnit(103), nullptr);
  const auto* events = read.GetReplayDatas(key);
  ASSERT_NE(events, nullptr);
  ASSERT_EQ(events->size(), 2u);
  // The list holds pointers to the common base, so the cast also proves that the kind number in
  // the text brought back the right type.
  auto* stop = dynamic_cast<ReplayStopMove*>((*events)[0].get());
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->isPlayAnim, 1);
  EXPECT_FLOAT_EQ(stop->rotY, 45.5f);
  EXPECT_EQ(stop->currentPoint, (wf::Vector3{2, 0, 2}));
  // The lists are kept as an ordered sequence of pairs, so position 1 is the second key added.
  // Rewriting the same text depends on that order.
  EXPECT_EQ(read.GetReplayDataDics()[1].first, "0_0");
  // An unknown key gives null rather than an empty list.
  EXPECT_EQ(read.GetReplayDatas("1_1"), nullptr);
  // The text taken in by Init is dropped first, so that the comparison sees only what SetJson
  // rebuilds from the parsed fields.
  read.replayDataJson.clear();
  read.SetJson();
  EXPECT_EQ(read.ToJson(), text);
}

// Trailing fields may be missing from a record and then take zero or empty values, but a field
// that is present has to be readable. The two texts differ in one comma: "8,1,2,3,12,1,;" has an
// empty seventh piece and is refused, while "8,1,2,3,12,1;" simply ends early and is accepted.
TEST(ReplayRecordRead, OlderShortRecordsAndUnknownKindsReadWithDefaults) {
  ReplayData record;
  record.Init(
      "0\n1003\nfalse\n1,A,5[101,1,1,1,1]\n2,B,6[201,1,1,1,1]\n"
      "12_1:[7,0,0,1,12,1,1,50,3,0,1,0;8,1,2,3,12,1,;3,2,3,4,12,1,1,2,3;11,3,4,5,12,1,zz;4,4,5,6,12,1,0,0,0,0;"
      "5,5,6,7,12,1,9,0,0,0,]\t\t");
  // The outcome is written as "True" or "False", yet "false" here and "FALSE" below are read as
  // well, so its letter case does not matter.
  EXPECT_FALSE(record.isWin);
  // The checkpoint id is available after Init alone, before the sides and events have been parsed.
  EXPECT_EQ(record.checkPointId, 1003);
  // A Dead record whose position is an empty piece is refused; the others are short forms.
  EXPECT_THROW(record.ParserJson(), wf::FormatError);

  // The same object takes the second text after the refusal. Nothing of the failed parse may
  // remain, or 12_1 would count as a key seen twice.
  record.Init(
      "0\n1003\nFALSE\n1,A,5[101,1,1,1,1]\n2,B,6[201,1,1,1,1]\n"
      "12_1:[7,0,0,1,12,1,1,50,3,0,1,0;8,1,2,3,12,1;3,2,3,4,12,1,1,2,3;11,3,4,5,12,1,zz;4,4,5,6,12,1,0,0,0,0;"
      "5,5,6,7,12,1,9,0,0,0,]\t");
  record.ParserJson();
  // A skipped kind leaves no gap: six records go in and five come out, so index 3 is the record
  // that followed the unknown one. Its payload "zz" is not examined, which lets a kind unknown to
  // the reader pass.
  const auto& events = *record.GetReplayDatas("12_1");
  ASSERT_EQ(events.size(), 5u);  // kind 11 skipped
  auto* blood = dynamic_cast<ReplayBlood*>(events[0].get());
  ASSERT_NE(blood, nullptr);
  // This record stops after six of its eight own fields, so the two at the end stay 0 while the
  // amount, 50, is still read from its usual place.
  EXPECT_EQ(blood->NearDeathProtect, 0);
  EXPECT_EQ(blood->buffId, 0);
  EXPECT_FLOAT_EQ(blood->delta, 50);
  EXPECT_EQ(events[1]->currentPoint, wf::Vector3{});
  EXPECT_EQ(events[2]->currentPoint, wf::Vector3{});
  EXPECT_EQ(events[3]->currentPoint, wf::Vector3{});
  // The text ends in a comma, so the hit field is present but empty. That means no targets, not
  // one target with an empty id.
  EXPECT_TRUE(dynamic_cast<ReplayUnitState*>(events[4].get())->hitTargets.empty());
}

// Separates what Init refuses from what only ParserJson refuses; callers have to expect the format
// error from either step.
TEST(ReplayRecordRead, TextsThatCannotBeReadAreRefused) {
  const std::string sides = "1,A,5[101,1,1,1,1]\n2,B,6[201,1,1,1,1]\n";
  struct Case {
    const char* why;
    std::string text;
    bool atInit;
  };
  // The "five lines" case only drops the last line break. With it, the split yields a sixth, empty
  // line, which is a valid record without events, as the end of this test shows.
  const Case cases[] = {
      {"five lines", "0\n1\nTrue\n" + sides.substr(0, sides.size() - 1), true},
      {"outcome", "0\n1\nyes\n" + sides + "x", true},
      {"record id", "x\n1\nTrue\n" + sides, true},
      {"no hero list", "0\n1\nTrue\n1,A,5\n2,B,6[201,1,1,1,1]\n", false},
      {"hero without hurt", "0\n1\nTrue\n1,A,5[101,1,1,1]\n2,B,6[201,1,1,1,1]\n", false},
      {"key twice", "0\n1\nTrue\n" + sides + "1_0:[10,0,0,0,1,0,1]\t1_0:[10,0,0,0,1,0,1]\t", false},
      {"required field", "0\n1\nTrue\n" + sides + "1_0:[9,0,0,0,1,0,atkSpeed]\t", false},
      {"number", "0\n1\nTrue\n" + sides + "1_0:[10,0,0,0,1,0,fast]\t", false},
      {"kind", "0\n1\nTrue\n" + sides + "1_0:[x,0,0,0,1,0,1]\t", false},
  };
  for (const Case& c : cases) {
    ReplayData record;
    if (c.atInit) {
      EXPECT_THROW(record.Init(c.text), wf::FormatError) << c.why;
      continue;
    }
    // Init runs outside any expectation, so a throw here fails the test: these faults must surface
    // in the second step and not earlier.
    record.Init(c.text);
    EXPECT_THROW(record.ParserJson(), wf::FormatError) << c.why;
  }
  // A record of nothing reads back with no events.
  ReplayData empty;
  empty.Init("0\n1\nTrue\n" + sides);
  empty.ParserJson();
  EXPECT_TRUE(empty.GetReplayDataDics().empty());
}

// Another player's name is written as it is, but on one line; whatever else it holds reads back.
TEST(ReplayRecordRead, ASideReadsBackWhateverItsNameHolds) {
  const std::pair<const char*, const char*> names[] = {{"Plain", "Plain"}, {"a,b", "a,b"},  {"[x[y", "[x[y"},
                                                       {"x]y;", "x]y;"},   {"", ""},        {"a\nb", "a b"},
                                                       {"\r\n,[", "  ,["}, {"7,8[", "7,8["}};
  for (auto [name, read] : names) {
    auto side = Side(7, name);
    const std::string text = side->GetJsonStr();
    // A line break left in a name would add a line to the record, and Init goes by the line count.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << name;
    ReplayOtherPlayer back;
    back.ParserJson(text);
    EXPECT_EQ(back.roleId, 7u) << name;
    EXPECT_EQ(back.name, read) << name;
    EXPECT_EQ(back.power, 950u) << name;
    ASSERT_EQ(back.heroInfoList.size(), 2u) << name;
    EXPECT_EQ(back.heroInfoList[1]->id, 102u) << name;
  }
}

TEST(ReplayNumbers, AreWrittenToTwoPlacesOrUnrounded) {
  // 0.125 and 0.375 are exact in binary, so they are true midpoints and go to the even digit: 0.12
  // and 0.38. The small negative -0.001 comes out as "0", without a minus sign.
  const std::pair<float, const char*> places[] = {{2.5f, "2.5"},    {3, "3"},           {0.126f, "0.13"},
                                                  {0.125f, "0.12"}, {-3.07f, "-3.07"},  {0.375f, "0.38"},
                                                  {-0.001f, "0"},   {120.25f, "120.25"}};
  for (auto [value, text] : places) EXPECT_EQ(ReplayPlaces2(value), text) << value;
  // The unrounded form keeps about seven significant digits, enough to hide the tail of a float:
  // 0.8f is not exactly 0.8 but is written so.
  EXPECT_EQ(ReplayRealText(0.8f), "0.8");
  EXPECT_EQ(ReplayRealText(1.0f / 3), "0.3333333");
  EXPECT_FLOAT_EQ(ReplayFloat("1.5E-05", "x"), 1.5e-5f);
}

// Checks the packed bytes as well as the round trip, so that a change of packing settings is
// noticed even when this code can still read its own output.
TEST(ReplayTransport, TheTextTravelsLzmaPackedInBase64) {
  std::string text = "0\n1003\nTrue\n1,\xE6\x88\x91,5[101,1,1,1,1]\n2,B,6[201,1,1,1,1]\n1_0:[10,0,0,0,1,0,1]\t";
  std::string transport = ReplayData::ToTransport(text);
  EXPECT_EQ(transport.find_first_of("\r\n"), std::string::npos);
  std::string packed = wf::Base64Decode(transport);
  // The length 5 has to be passed: the literal holds zero bytes, and without a length the string
  // would end at the first of them.
  EXPECT_EQ(packed.substr(0, 5), std::string("\x5d\x00\x00\x40\x00", 5));
  // The text is shorter than 256 bytes, so its whole length fits in this one byte; a longer sample
  // would break the comparison.
  EXPECT_EQ(static_cast<unsigned char>(packed[5]), text.size());
  EXPECT_EQ(ReplayData::FromTransport(transport), text);
  EXPECT_THROW(ReplayData::FromTransport("not base64!"), wf::FormatError);
  // This input is valid base64, so it gets past the first step and fails in the unpacking. Both
  // failures surface as the same error type.
  EXPECT_THROW(ReplayData::FromTransport(wf::Base64Encode("not lzma at all")), wf::FormatError);
}

}  // namespace
}  // namespace game
