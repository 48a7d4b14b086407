/*
 * Checks what happens to values, objects, errors and assemblies as they pass between native code
 * and scripts. Call runs a method on the fixture's script object, while rt() gives the runtime
 * itself for static methods, new objects and loading. Many script methods join several results
 * with '|' into one text, so a single comparison covers them all. ScriptProbe is the native object
 * that scripts read, edit and hold on to. The runtime is shared by the whole process, so live
 * probes are counted against a starting number, and several tests end a failure with a plain Add
 * to show that calls still work.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include "core/event_bus.h"
#include "core/krn.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"
#include "fight/sound_mgr.h"
#include "platform/scene/scene.h"
#include "platform/script/script_callback.h"
#include "platform/script/script_collections.h"
#include "platform/script/script_fixture.h"
#include "support/log_file.h"

namespace wf::testing {
namespace {

using Crossing = ScriptTest;

// KindOf returns the name of the type that the script received, which checks the way in; the other
// methods return a changed value, which checks the way back as well.
TEST_F(Crossing, ValuesKeepTheirKindBothWays) {
  struct Case {
    const char* method;
    ValueArray args;
    Value expected;
  };
  // Two rows widen their argument: Third takes a double and accepts the single 3.0, giving the
  // double 1.0, and Later takes a 64-bit number and accepts the int 4, giving a 64-bit 5. The
  // value 9000000000 does not fit in 32 bits, so a narrowing on either way would change it.
  const Case cases[] = {
      {"Add", {Value(2), Value(3)}, Value(5)},
      {"Twice", {Value(4u)}, Value(8u)},
      {"Half", {Value(3.0f)}, Value(1.5f)},
      {"Not", {Value(true)}, Value(false)},
      {"Greet", {Value("名字")}, Value("hi 名字")},
      {"Scale", {Value(Vector3(1, 2, 3)), Value(2.0f)}, Value(Vector3(2, 4, 6))},
      {"KindOf", {Value(1)}, Value("System.Int32")},
      {"KindOf", {Value(1u)}, Value("System.UInt32")},
      {"KindOf", {Value(1.0f)}, Value("System.Single")},
      {"KindOf", {Value(false)}, Value("System.Boolean")},
      {"KindOf", {Value("")}, Value("System.String")},
      {"KindOf", {Value(Vector3())}, Value("Wavefall.Vector3")},
      {"KindOf", {Value()}, Value("null")},
      {"Third", {Value(1.0)}, Value(1.0 / 3)},
      {"Third", {Value(3.0f)}, Value(1.0)},
      {"KindOf", {Value(1.0)}, Value("System.Double")},
      {"Later", {Value(std::int64_t{9000000000})}, Value(std::int64_t{9000000001})},
      {"Later", {Value(4)}, Value(std::int64_t{5})},
      {"KindOf", {Value(std::int64_t{1})}, Value("System.Int64")},
      {"KindOf", {Value(Quaternion(1, 0, 0, 0))}, Value("Wavefall.Quaternion")},
      {"Reverse", {Value::Bytes({1, 2, 255})}, Value::Bytes({255, 2, 1})},
      {"KindOf", {Value::Bytes({})}, Value("System.Byte[]")},
      {"Dim", {Value(Color{1, 0.5f, 0.25f, 0.75f})}, Value(Color{0.5f, 0.5f, 0.25f, 0.75f})},
      {"Count", {Value(ValueArray{Value(1), Value("a"), Value()})}, Value(3)},
      {"Pair", {Value(7), Value("b")}, Value(ValueArray{Value(7), Value("b")})},
      {"Numbers", {}, Value(ValueArray{Value(1), Value(2), Value(3)})},
  };
  for (const Case& c : cases) {
    ValueArray args = c.args;
    Value got = Call(c.method, args);
    // The kind is compared apart from the value, so that a number coming back in another kind,
    // such as 8 for 8u, is reported as just that.
    EXPECT_EQ(got.kind(), c.expected.kind()) << c.method << " " << c.expected.ToText();
    EXPECT_EQ(got, c.expected) << c.method << " gave " << got.ToText();
  }
}

TEST_F(Crossing, RotationsKeepTheirComponentOrder) {
  // w comes last on the script side and first in the native constructor: a swap would turn about another axis.
  Value turned = Call("Turn", {Value(Quaternion(1, 0, 0, 0))});
  ASSERT_EQ(turned.kind(), ValueKind::Quaternion);
  // A quarter turn about the y axis takes +z to +x, and its w is cos 45° = 0.7071068. The vector
  // shows that the axis is right and w that the component order is.
  EXPECT_TRUE(NearlyEqual(turned.AsQuaternion() * Vector3(0, 0, 1), {1, 0, 0}));
  EXPECT_NEAR(turned.AsQuaternion().w, 0.7071068f, 1e-6f);
}

// Heard returns a running sum of the numbers that the script's listener was given, so each
// expected value below includes the ones before it.
TEST_F(Crossing, ScriptListenersHearTheBusOnceAndLetGo) {
  Call("ListenBus");
  Call("ListenBus");  // the same method on the same object is one listener
  game::ZEvent hello("HELLO", Value(5));
  game::ZEventCenter::DispatchEvent(hello);
  // The listener adds 5 once. Had the second ListenBus made a second entry, the sum would be 10.
  EXPECT_EQ(Call("Heard"), Value(5));
  EXPECT_EQ(hello.arg1, Value("seen")) << "a script's change reaches the sender's event";
  EXPECT_THROW(Call("KeptName"), ScriptError) << "a kept event is gone after its dispatch";

  // The script is the sender this time, and its own listener hears the 2: 5 + 2 = 7.
  Call("SendBus", {Value(2)});
  EXPECT_EQ(Call("Heard"), Value(7));
  Call("UnlistenBus");
  EXPECT_FALSE(game::ZEventCenter::E().HasEventListener("HELLO"));
  // Sent with no listener left, so the sum has to stay at 7.
  game::ZEventCenter::DispatchEvent(hello);
  EXPECT_EQ(Call("Heard"), Value(7));

  EXPECT_EQ(Call("LoadRate"), Value(40));
  EXPECT_EQ(Call("BusNames"), Value("Screen_Size_Changed|LS_STORY"));
  EXPECT_EQ(Call("Ask", {Value(true)}), Value(true));
  EXPECT_EQ(Call("Ask", {Value(false)}), Value(false));
}

TEST_F(Crossing, ScriptsOpenWriteAndReadFiles) {
  // The process id keeps test processes that run side by side from writing to one file.
  std::string path = ::testing::TempDir() + "wf_script_stream_" + std::to_string(::getpid());
  EXPECT_EQ(Call("FileRoundTrip", {Value(path)}), Value("3:3:!:True:False:2"));
  std::remove(path.c_str());
}

TEST_F(Crossing, DatesAndSpansArriveAsTheScriptSidesTypes) {
  // FormatDateTime is UTC+8: the first second of 1970 falls on the first day, a day later on the second.
  EXPECT_EQ(Call("Dates"), Value("1970:2:6:1970"));
}

// The script side takes the plain number 1 for Calm and hands back Angry, which arrives as an
// ordinary Int of 7 with no trace of the enumeration.
TEST_F(Crossing, EnumerationsCrossAsTheirValue) {
  Value angry = Call("Flip", {Value(1)});
  EXPECT_EQ(angry.kind(), ValueKind::Int);
  EXPECT_EQ(angry.AsInt(), 7);
}

// An absent type, an absent method and a wrong number of arguments give null or an empty value
// without throwing. A wrong argument type is treated differently: see the next test.
TEST_F(Crossing, MissingTypesAndMethodsDoNothing) {
  EXPECT_EQ(rt().New("Fixture.Absent"), nullptr);
  EXPECT_FALSE(rt().HasType("Fixture.Absent"));
  EXPECT_TRUE(Call("Absent").IsNone());
  EXPECT_TRUE(Call("Add", {Value(1)}).IsNone()) << "no Add takes one argument";
  EXPECT_TRUE(rt().InvokeStatic("Fixture.Absent", "StaticAdd", {Value(1), Value(2)}).IsNone());
  // The same call on a type that exists, to show that the empty result above comes from the
  // missing type and not from the way of calling.
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "StaticAdd", {Value(1), Value(2)}), Value(3));
}

TEST_F(Crossing, AnArgumentThatDoesNotFitIsAnErrorOfTheCall) {
  // No conversion is tried for an int parameter: an unsigned 1, a single 1.0, the text "1" and an
  // empty value are each refused, even where the number would fit.
  for (Value wrong : {Value(1u), Value(1.0f), Value("1"), Value()}) {
    try {
      Call("Add", {wrong, Value(1)});
      ADD_FAILURE() << "accepted a " << ValueKindName(wrong.kind());
    } catch (const Error& e) {
      // The message counts arguments from 1 and names the script class and method, which is what
      // leads a reader of the log to the faulty call.
      EXPECT_NE(std::string(e.what()).find("argument 1 of Crossings.Add"), std::string::npos) << e.what();
    }
  }
}

TEST_F(Crossing, OverloadsGoByArgumentCountAndOutParametersComeBack) {
  EXPECT_EQ(Call("Pick", {Value(1)}), Value("one"));
  EXPECT_EQ(Call("Pick", {Value(1), Value(2)}), Value("two"));
  // The results are written back into the caller's array, so it has to be a named one that
  // outlives the call. The two out parameters need entries of their own, left empty on the way in;
  // Split halves 7 into 3 and 4.
  ValueArray split{Value(7), Value(), Value()};
  rt().Invoke(crossings, "Split", split);
  EXPECT_EQ(split[1], Value(3));
  EXPECT_EQ(split[2], Value(4));
  // A ref parameter uses one entry for both ways: 1 goes in and 2 replaces it.
  ValueArray bump{Value(1)};
  rt().Invoke(crossings, "Bump", bump);
  EXPECT_EQ(bump[0], Value(2));
}

TEST_F(Crossing, AScriptExceptionBecomesAnErrorWithTheScriptStackInTheLog) {
  try {
    Call("ThrowIt", {Value("bad thing")});
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    // The message holds the script exception's full type name and its text, while the script's
    // stack is kept apart in scriptStack().
    EXPECT_NE(std::string(e.what()).find("System.InvalidOperationException: bad thing"), std::string::npos);
    EXPECT_NE(e.scriptStack().find("Fixture.Crossings.ThrowIt"), std::string::npos) << e.scriptStack();
  }
  // Guard turns the exception into a false result and a log entry. The collector of lines is made
  // before the call so that the entry reaches it, and the log is flushed before it is searched.
  LogLines log;
  EXPECT_FALSE(Guard("script call", [&] { Call("ThrowIt", {Value("logged")}); }));
  AppLog::Instance().Flush();
  EXPECT_TRUE(log.Has("logged"));
  EXPECT_TRUE(log.Has("Fixture.Crossings.ThrowIt"));
  // The runtime is unharmed.
  EXPECT_EQ(Call("Add", {Value(1), Value(1)}), Value(2));
}

// Start may be called again with the folder it runs on, which does nothing. Another folder is an
// error that names both, the one in use and the one asked for, and the running API stays as it
// was.
TEST_F(Crossing, TheRuntimeDoesNotStartAgainOnAnotherApi) {
  EXPECT_NO_THROW(rt().Start(WF_TEST_SCRIPT_DIR)) << "the same API: nothing to do";
  try {
    rt().Start("/elsewhere");
    ADD_FAILURE() << "started on another API";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(WF_TEST_SCRIPT_DIR), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("/elsewhere"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Call("Add", {Value(1), Value(1)}), Value(2));
}

// Unlike an absent type, for which New returns null, a type whose constructor throws raises the
// script's exception.
TEST_F(Crossing, AConstructorThatThrowsIsAnError) { EXPECT_THROW(rt().New("Fixture.BadConstructor"), ScriptError); }

TEST_F(Crossing, ScriptsReadAndWriteNativeMembersWithTheirEffects) {
  auto probe = std::make_shared<ScriptProbe>();
  // The texts are the probe's initial field values in the script's own notation, with the
  // enumeration by name and, at the end, level 1 read through its getter.
  EXPECT_EQ(Call("ReadAll", {Value(probe)}), Value("10|3|1.5|True|probe|(1.0, 2.0, 3.0)|Calm|1"));
  Call("WriteAll", {Value(probe)});
  EXPECT_EQ(probe->hp, 42);
  EXPECT_EQ(probe->flags, 9u);
  EXPECT_EQ(probe->speed, 0.25f);
  EXPECT_FALSE(probe->awake);
  EXPECT_EQ(probe->title, "renamed 名字");
  EXPECT_EQ(probe->position, Vector3(4, 5, 6));
  EXPECT_EQ(probe->mood, ProbeMood::Angry);
  // The script assigned a negative level. Had it written to the storage directly, that number
  // would be seen here instead of 0.
  EXPECT_EQ(probe->level(), 0) << "the setter's clamp ran";
  // 5 comes from Add. Both "one 1" and "two 3" come from the script name Describe, which reaches
  // one of two native functions by the number of arguments.
  EXPECT_EQ(Call("CallNative", {Value(probe)}), Value("5 one 1 two 3"));
}

// Fail throws a native Error in the middle of a script call. The script catches it as an exception
// of its own and returns the text, so the native message has to survive the change of type.
TEST_F(Crossing, ANativeErrorBecomesAScriptException) {
  auto probe = std::make_shared<ScriptProbe>();
  Value got = Call("CatchNative", {Value(probe)});
  EXPECT_NE(got.AsText().find("caught: "), std::string::npos);
  EXPECT_NE(got.AsText().find("probe failed: on purpose"), std::string::npos) << got.AsText();
}

TEST_F(Crossing, AScriptHoldingADestroyedObjectGetsAnException) {
  auto probe = std::make_unique<ScriptProbe>();
  // A Ref does not own the probe, so the script's hold on it cannot keep it alive and the test
  // decides when it goes.
  Value weak(Ref<ScriptProbe>(probe.get()));
  Call("Keep", {weak});
  EXPECT_EQ(Call("TouchKept"), Value("read 10"));
  // Kill marks the probe as destroyed while its memory is still there, so this step checks the
  // mark, and the reset further down checks the freed object.
  probe->Kill();
  EXPECT_EQ(Call("TouchKept"), Value("missing"));
  // The script is handed the reference anew here, where the call above used the one it had kept.
  EXPECT_EQ(Call("TouchDestroyed", {weak}), Value("missing")) << "passed after its destruction";
  probe.reset();  // its memory goes too
  EXPECT_EQ(Call("TouchKept"), Value("missing"));
  Call("Forget");
}

TEST_F(Crossing, ObjectsKeepIdentityAndWhatScriptsDropIsFreedAfterACollection) {
  OnCleanStack([&] {
    // Other tests may have left probes alive, so counts are taken relative to this number.
    int before = ScriptProbe::Alive();
    auto probe = std::make_shared<ScriptProbe>();
    EXPECT_EQ(Call("Same", {Value(probe), Value(probe)}), Value(true));
    Call("Keep", {Value(probe)});
    // Watches the probe without owning it. After the reset below, the script's hold is what keeps
    // it alive.
    std::weak_ptr<ScriptProbe> watch = probe;
    probe.reset();
    rt().InvokeStatic("Fixture.Crossings", "MakeGarbage", {Value(50)});
    // 50 dropped children and the kept probe make 51; nothing has to be freed before a collection
    // is asked for.
    EXPECT_GE(ScriptProbe::Alive(), before + 51);

    EXPECT_TRUE(CollectUntil([&] { return ScriptProbe::Alive() == before + 1; }))
        << "the kept one stays, the garbage goes";
    EXPECT_FALSE(watch.expired());
    // A child made by the script comes back as a real ScriptProbe and can be passed in again,
    // which shows that the wrapper and the native object stay tied together.
    Value made = Call("Made");
    ASSERT_NE(made.As<ScriptProbe>(), nullptr);
    EXPECT_EQ(Call("ReadHp", {made}), Value(10));

    Call("Forget");
    // This value is an owner too: unless it is cleared, the count cannot return to where it began.
    made = Value();
    // Both go: the one kept until now and the one made since.
    CollectUntil([&] { return watch.expired() && ScriptProbe::Alive() == before; });
    // Asked separately from the collection above, so that a failure tells which of the two probes
    // was still held.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(ScriptProbe::Alive(), before);
  });
}

TEST_F(Crossing, ObjectResultsAndFieldsArriveAsTheNativeTypesOwnClass) {
  auto probe = std::make_shared<ScriptProbe>();
  probe->title = "p";
  // The twin is read once as a method's result and once through the partner field, and the last
  // part is the class name that the script sees: its own ScriptProbe, not a general object type.
  EXPECT_EQ(Call("TwinOf", {Value(probe)}), Value("p twin|p twin|ScriptProbe"));
  // partner is a Ref and does not own the twin, so it is checked to be alive before its title is
  // read.
  ASSERT_TRUE(probe->partner);
  EXPECT_EQ(probe->partner->title, "p twin");
}

TEST_F(Crossing, ScriptsReadTheLocatorsManagersAsTheirOwnClasses) {
  game::testing::GameLog log;  // the managers keep their files in a data folder of the test's own
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "LocatorManagers", {}),
            Value("GlobalGOMgr,SceneMgr,TimeMgr,TimeUpdateMgr,EffectMgr,SoundMgr,TeamSkillMgr,UIEffectMgr,"
                  "FloatTextMgr,CSGameDataMgr,StoryMgr,CSDatacfgManager,ZiShiYingMgr,PluginsSdkMgr,SubAssetMgr,"
                  "GameQutilyCtr,CameraShotMgr,ProductsCfgMgr,PelkoPayMgr,GooglePayMgr,CaptureScreenshotMgr|"
                  "TrueTrueTrue"));
  // The row is added on the native side and then looked up by the script, so "1005,火" in the
  // result shows that both work on the same table.
  auto skill = std::make_shared<game::skillCfg>();
  skill->id = 1005;
  skill->name = "火";
  game::CSDatacfgManager::Instance().skillCfgDic.Add(skill->id, skill);
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "LocatorManagerCalls", {Value(1005)}),
            Value("1005,火|False|False,0,UI/Float/,True,True"));
  Value sound = rt().InvokeStatic("Fixture.Crossings", "LocatorSoundMgr", {});
  // Compares addresses: the script has to get the game's own manager and not a second one made for
  // it.
  EXPECT_EQ(sound.AsRef<game::SoundMgr>().Raw(), game::KRN::SoundMgr());
  game::EDebug::Release();
}

TEST_F(Crossing, ScriptsFormatNumbersByTheCultureTheyHandOver) {
  // One call returns ten results for the named culture, joined by '|', among them numbers, money
  // and percentages, positive and negative.
  auto formatIn = [&](const char* culture) {
    return rt().InvokeStatic("Fixture.Crossings", "FormatIn", {Value(culture)}).AsText();
  };
  // The culture's layouts of "C" and "P", its default digits and its group sizes cross with it.
  EXPECT_EQ(formatIn(""),
            "1,234.50|25 %|-1.5|1b2c2.5|¤1,234,567.89|(¤1,234,567.89)|12.34 %|-50.00 %|1,234,567.89|123,456,800.0");
  EXPECT_EQ(formatIn("de-DE"),
            "1.234,50|25 %|-1,5|1b2c2.5|1.234.567,89 €|-1.234.567,89 €|12,34 %|-50,00 %|1.234.567,89|123.456.800,0");
  // Groups here are three digits and then twos, so 1234567.89 is written 12,34,567.89. An
  // implementation that assumed groups of three would fail on this culture.
  EXPECT_EQ(formatIn("en-IN"),
            "1,234.50|25%|-1.5|1b2c2.5|₹ 12,34,567.89|₹ -12,34,567.89|12.34%|-50.00%|12,34,567.89|12,34,56,800.0");
  // Yen are written without decimals, so the money fields round 1,234,567.89 up to 1,234,568 while
  // the plain number keeps its two digits.
  EXPECT_EQ(formatIn("ja-JP"),
            "1,234.50|25%|-1.5|1b2c2.5|￥1,234,568|-￥1,234,568|12.34%|-50.00%|1,234,567.89|123,456,800.0");
  // Money has separators of its own: sv-SE groups it with '.' and numbers with a no-break space, and mr-IN writes
  // its decimals after '`'.
  EXPECT_EQ(formatIn("sv-SE"),
            "1\u00A0234,50|25 %|-1,5|1b2c2.5|1.234.567,89 kr|-1.234.567,89 kr|12,34 %|-50,00 %|1\u00A0234\u00A0567,89|"
            "123\u00A0456\u00A0800,0");
  EXPECT_EQ(formatIn("mr-IN"),
            "1,234.50|25 %|-1.5|1b2c2.5|₹ 12,34,567`89|₹ -12,34,567`89|12.34 %|-50.00 %|12,34,567.89|12,34,56,800.0");
}

// The thread's own culture never leaks in: a missing provider is the invariant culture, and a provider of numbers
// alone writes its dates by the invariant rules.
TEST_F(Crossing, ScriptsFormatWithoutAProviderByTheInvariantCulture) {
  // The first three fields are written without a provider and the last three with one of numbers
  // alone. That one turns 1,234.50 into 1.234,50, yet leaves the date and the month name as they
  // were.
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "FormatWithoutCulture").AsText(),
            "1,234.50|03/05/2024|March|1.234,50|03/05/2024|March");
}

// A single moment, 5 March 2024 at 14:07, is written by several forms and formats. The German
// weekday and month names show that the culture handed over reaches the date, too.
TEST_F(Crossing, ScriptDatesFormatAsDatesInEveryFormOfEFormat) {
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "FormatDates").AsText(),
            "2024-03-05 14:07|03/05/2024!|1x14|Z5|Dienstag, 5. März 2024|14:07|True");
}

// A script value that has no native kind writes itself as the runtime's string.Format writes the same item (the
// texts here are its), with the item's format and width, by the culture handed over, in every form of EFormat. A
// native object keeps printing its description's name.
TEST_F(Crossing, ScriptValuesFormatAsTheRuntimeWritesThemInEveryFormOfEFormat) {
  // value names one of the values that the fixture script holds, and item is the format item
  // applied to it; the other two are the texts expected by the invariant and by the German
  // culture.
  struct Case {
    const char* value;
    const char* item;
    const char* invariant;
    const char* german;
  };
  // A positive width pads on the left and a negative one on the right, which the closing '.' makes
  // visible. The short's FED4 is -300 in 16 bits: 65536 - 300 = 65236. "coins" follows the culture
  // and "nested" keeps its 1,234.5 under both, since the culture is not passed on to its inner
  // text. "named" and "plain" take no format, so an X leaves the text alone.
  const Case cases[] = {
      {"span", "{0}", "1.02:03:04.5000000", "1.02:03:04.5000000"},
      {"span", "{0:hh\\:mm}", "02:03", "02:03"},
      {"span", "{0:g}", "1:2:03:04.5", "1:2:03:04,5"},
      {"char", "{0,5}", "    a", "    a"},
      {"char", "{0,-3:X}.", "a  .", "a  ."},
      {"short", "{0:X}", "FED4", "FED4"},
      {"byte", "{0:X}", "C8", "C8"},
      {"byte", "{0,-6:D4}.", "0200  .", "0200  ."},
      {"ulong", "{0}", "18446744073709551615", "18446744073709551615"},
      {"ulong", "{0:N0}", "18,446,744,073,709,551,615", "18.446.744.073.709.551.615"},
      {"decimal", "{0}", "1234.565", "1234,565"},
      {"decimal", "{0:N2}", "1,234.57", "1.234,57"},
      {"decimal", "{0:C}", "¤1,234.57", "1.234,57 €"},
      {"decimal", "{0,10:0.0}", "    1234.6", "    1234,6"},
      {"named", "{0,8}", "   named", "   named"},
      {"named", "{0:X}", "named", "named"},
      {"plain", "{0}", "Fixture.Plain", "Fixture.Plain"},
      {"coins", "{0}", "1234.5 coins", "1234,5 coins"},
      {"coins", "{0:N1}", "1,234.5 coins", "1.234,5 coins"},
      {"nested", "{0}", "1,234.5", "1,234.5"},
      {"func", "{0}", "System.Func`2[System.Int32,System.Int32]", "System.Func`2[System.Int32,System.Int32]"},
      {"probe", "{0,12}", " ScriptProbe", " ScriptProbe"},
  };
  for (const Case& c : cases) {
    const std::string e = c.invariant;
    // The script joins six results, five by the invariant culture and the last by the German one.
    // The second form adds a '!' and the third puts 12.5 in front, so the byte 200 with X is
    // expected as C8|C8!|12.5C8|C8|C8|C8.
    EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "FormatValue", {Value(c.value), Value(c.item)}).AsText(),
              e + "|" + e + "!|12.5" + e + "|" + e + "|" + e + "|" + c.german)
        << c.value << " " << c.item;
  }
}

// A script's own enumeration prints as the runtime prints it (the expected texts are the runtime's string.Format,
// which the fixture runs beside each form of EFormat): by name, and in its "D", "X", "G" and "F" forms at the width
// of its underlying type. A native enumeration keeps its own text.
TEST_F(Crossing, ScriptEnumerationsFormatAsTheRuntimeWritesThem) {
  struct Case {
    const char* value;
    const char* item;
    const char* runtime;  // what string.Format writes for the item alone, by the invariant culture
  };
  // X is as wide as the underlying type: 7 is 00000007 in four bytes, 129 is 81 in one, -1 is FF
  // in one and -5 is sixteen digits in eight. 129 is two flags at once and prints both names,
  // while 5 has no member and prints as a number. The D form of "huge" is above the signed 64-bit
  // range, so it has to be treated as unsigned.
  const Case cases[] = {
      {"mood", "{0}", "Angry"},
      {"mood", "{0:D}", "7"},
      {"mood", "{0:X}", "00000007"},
      {"mood", "{0:G}", "Angry"},
      {"mood", "{0:F}", "Angry"},
      {"mood", "{0,-7}.", "Angry  ."},
      {"unnamed", "{0}", "5"},
      {"unnamed", "{0:F}", "5"},
      {"senses", "{0}", "Sight, Smell"},
      {"senses", "{0:X}", "81"},
      {"senses", "{0:D}", "129"},
      {"tilt", "{0}", "Down"},
      {"tilt", "{0:D}", "-1"},
      {"tilt", "{0:X}", "FF"},
      {"depth", "{0:X}", "FED4"},
      {"port", "{0:D}", "65535"},
      {"wide", "{0:D}", "4000000000"},
      {"wide", "{0:X}", "EE6B2800"},
      {"span", "{0}", "Back"},
      {"span", "{0:X}", "FFFFFFFFFFFFFFFB"},
      {"huge", "{0}", "Top"},
      {"huge", "{0:D}", "9223372036854775809"},
      {"huge", "{0:F}", "Top"},
  };
  for (const Case& c : cases) {
    // The script returns two texts, first what EFormat wrote and then what the runtime's
    // string.Format wrote for the same item.
    Value both = rt().InvokeStatic("Fixture.Crossings", "FormatEnum", {Value(c.value), Value(c.item)});
    ASSERT_EQ(both.kind(), ValueKind::Array);
    const std::string ours = both.AsArray()[0].AsText();
    const std::string runtime = both.AsArray()[1].AsText();
    const std::string e = c.runtime;
    // The table is held against the runtime first. If this fails, the expected text is wrong; if
    // the next one fails, EFormat departs from the runtime.
    EXPECT_EQ(runtime, e + "|" + e + "!|12.5" + e + "|" + e + "|" + e + "|" + e) << c.value << " " << c.item;
    EXPECT_EQ(ours, runtime) << c.value << " " << c.item;
  }
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "FormatEnum", {Value("native"), Value("{0}")}).AsArray()[0],
            Value("Angry|Angry!|12.5Angry|Angry|Angry|Angry"));
}

// Every width crosses with its own value: the narrow ones and the 32-bit ones as the numbers that native callees
// take, a long-based one as a 64-bit number, and a ulong-based one, which no native number holds, as itself.
TEST_F(Crossing, ScriptEnumerationsCrossWithTheirOwnValueAndWidth) {
  // In the order in which the script's Enumerations returns its values. The ulong-based one comes
  // last there and has no entry here, hence the size + 1 below.
  const ValueArray numbers{
      Value(7), Value(-1), Value(129), Value(-300), Value(65535), Value(4000000000u), Value(std::int64_t{9000000000})};
  Value all = rt().InvokeStatic("Fixture.Crossings", "Enumerations");
  ASSERT_EQ(all.kind(), ValueKind::Array);
  ASSERT_EQ(all.AsArray().size(), numbers.size() + 1);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Equal numbers are not enough: 4000000000 has to arrive unsigned and 9000000000 as a 64-bit
    // number.
    EXPECT_EQ(all.AsArray()[i].kind(), numbers[i].kind()) << i;
    EXPECT_EQ(all.AsArray()[i], numbers[i]) << i;
  }
  const Value huge = all.AsArray().back();
  // Being above the signed 64-bit maximum, the value stays a script object, and its text is the
  // member's name.
  EXPECT_EQ(huge.kind(), ValueKind::Object);
  EXPECT_EQ(huge.ToText(), "Top");

  // The same values once more, this time handed by the script to a native list instead of being
  // returned, so the arguments of native calls are covered as well.
  auto probe = std::make_shared<ScriptProbe>();
  rt().InvokeStatic("Fixture.Crossings", "ListEnumerations", {Value(probe)});
  ASSERT_EQ(probe->items->size(), numbers.size() + 1);
  EXPECT_EQ((*probe->items)[1].AsInt(), -1) << "a native callee reads a script enumeration as its number";
  EXPECT_EQ((*probe->items)[6].ToLong(), 9000000000);

  // Back into parameters of the enumeration types, and out again.
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "DescribeEnumerations",
                              {numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], numbers[6], huge})
                .AsText(),
            "-1|129|-300|65535|4000000000|9000000000|9223372036854775809");
  // The object goes back in as the enumeration value it was, not merely as something with the same
  // text.
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "IsTop", {huge}), Value(true));
  // The first three entries go in and the last three are out parameters, so entry 3 is the copy of
  // entry 0, 4 of 1 and 5 of 2.
  ValueArray copied{numbers[1], numbers[6], huge, Value(), Value(), Value()};
  rt().InvokeStatic("Fixture.Crossings", "CopyEnumerations", copied);
  EXPECT_EQ(copied[3], numbers[1]);
  EXPECT_EQ(copied[4], numbers[6]);
  EXPECT_EQ(copied[5].ToText(), "Top");

  // A number that the underlying type does not hold is refused, never cut to its low bytes.
  for (Value wrong : {Value(128), Value(-129), Value(std::int64_t{1} << 40)})
    EXPECT_THROW(rt().InvokeStatic("Fixture.Crossings", "CopyEnumerations",
                                   {wrong, numbers[6], huge, Value(), Value(), Value()}),
                 Error)
        << wrong.ToText();
  // The second parameter takes 129 above and is byte-based, so it holds 0 to 255; cut to its low
  // byte, -1 would pass as 255. The loop before this tries the first parameter just outside a
  // signed byte, at 128 and -129, and with a number whose low 32 bits are all zero.
  EXPECT_THROW(rt().InvokeStatic("Fixture.Crossings", "DescribeEnumerations",
                                 {numbers[1], Value(-1), numbers[3], numbers[4], numbers[5], numbers[6], huge}),
               Error)
      << "a negative number for a byte-based enumeration";
}

// A lone surrogate has no UTF-8 form: it crosses as U+FFFD, as the runtime's own UTF-8 encoder writes it, and the
// rest of the text crosses whole, returned or handed to a native callee; a NUL inside a text crosses with it.
TEST_F(Crossing, ATextWithALoneSurrogateKeepsTheRestOfItself) {
  // The same texts are fetched in three ways: returned as text, encoded to bytes by the script
  // runtime's own encoder, and added by the script to a native list.
  Value texts = rt().InvokeStatic("Fixture.Crossings", "BrokenTexts");
  Value utf8 = rt().InvokeStatic("Fixture.Crossings", "BrokenTextsAsUtf8");
  auto probe = std::make_shared<ScriptProbe>();
  rt().InvokeStatic("Fixture.Crossings", "ListBrokenTexts", {Value(probe)});
  // Two lone surrogates in a row become two replacement characters, not one, and a proper pair
  // such as the emoji stays whole. The last text is built with its length, 6, because a plain
  // literal would end at the NUL.
  const std::string expected[] = {"a\uFFFDb",     "\uFFFD",    "end\uFFFD",
                                  "\uFFFD\uFFFD", "名😀\uFFFD", std::string("nul\0in", 6)};
  ASSERT_EQ(texts.AsArray().size(), std::size(expected));
  ASSERT_EQ(utf8.AsArray().size(), std::size(expected));
  ASSERT_EQ(probe->items->size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ByteArray& bytes = utf8.AsArray()[i].AsBytes();
    const std::string runtime(bytes.begin(), bytes.end());
    // The encoder's bytes are checked against the table first, and then serve as the measure for
    // the two native ways.
    EXPECT_EQ(runtime, expected[i]) << i;
    EXPECT_EQ(texts.AsArray()[i].AsText(), runtime) << i;
    EXPECT_EQ((*probe->items)[i].AsText(), runtime) << i;
  }
}

// A native format error reaches scripts as the runtime's FormatException, and a date out of range as its
// ArgumentOutOfRangeException, each with the native message: the types are the ones the runtime itself throws for
// the same request, which the fixture makes beside ours.
TEST_F(Crossing, NativeErrorsReachScriptsAsTheRuntimesOwnExceptions) {
  // failure picks the faulty request that the fixture makes, and type is the exception expected
  // from both the native formatter and the runtime.
  struct Case {
    const char* failure;
    const char* type;
    const char* message;  // a part of the native message
  };
  const Case cases[] = {
      {"index", "System.FormatException", "index 1"},
      {"open", "System.FormatException", "{0"},
      {"close", "System.FormatException", "a}b"},
      {"array", "System.FormatException", "index 2"},
      {"provider", "System.FormatException", "D"},
      {"date", "System.ArgumentOutOfRangeException", "date"},
      {"early", "System.ArgumentOutOfRangeException", "date"},
  };
  for (const Case& c : cases) {
    std::string got = rt().InvokeStatic("Fixture.Crossings", "NativeFailure", {Value(c.failure)}).AsText();
    // The text is "type|type|message", and the nested find gives the position of the second '|'.
    // For "A|A|index 1" the inner one finds 1, the outer starts at 2 and finds 3, and the first
    // three characters are "A|A".
    EXPECT_EQ(got.substr(0, got.find('|', got.find('|') + 1)), std::string(c.type) + "|" + c.type) << got;
    // The search starts at the last '|', so a part that happens to occur in a type name does not
    // count as found in the message.
    EXPECT_NE(got.find(c.message, got.rfind('|')), std::string::npos) << got;
  }
  // A script's own catch clause for the exception type has to take it, which a matching type name
  // alone would not prove.
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "CatchFormat"), Value("caught"));
}

TEST_F(Crossing, DatesCrossBothWaysWithTheirTicksAndKind) {
  DateTime utc = MakeDate(2024, 3, 5, 14, 7, 9, 0, DateKind::Utc);
  // One tick is 100 nanoseconds, the seventh decimal of a second, so any rounding on the way would
  // turn .0000001 into .0000000. Made from ticks alone, the date has no kind.
  DateTime plain = DateFromTicks(utc.ticks + 1);
  // The last moment a date can hold; it is passed inside an array to cover elements as well as
  // plain arguments.
  DateTime local = LocalDate(kMaxDateTicks);
  EXPECT_EQ(rt().InvokeStatic("Fixture.Crossings", "DescribeDates",
                              {Value(utc), Value(plain), Value(ValueArray{Value(local)})})
                .AsText(),
            "System.DateTime|2024-03-05 14:07:09.0000000 Utc|2024-03-05 14:07:09.0000001 Unspecified|"
            "9999-12-31 23:59:59.9999999 Local");

  Value made = rt().InvokeStatic("Fixture.Crossings", "MakeDates");
  ASSERT_EQ(made.kind(), ValueKind::Array);
  const ValueArray& dates = made.AsArray();
  ASSERT_EQ(dates.size(), 3u);
  for (const Value& d : dates) EXPECT_EQ(d.kind(), ValueKind::Date) << d.ToText();
  // The script makes the same moment plus one tick, then the earliest date at tick 0 and the
  // latest one, each with a kind of its own. The ends of the range would show an offset applied by
  // mistake.
  EXPECT_EQ(dates[0].AsDate().ticks, utc.ticks + 1);
  EXPECT_EQ(dates[0].AsDate().kind, DateKind::Utc);
  EXPECT_EQ(dates[1].AsDate().ticks, 0);
  EXPECT_EQ(dates[1].AsDate().kind, DateKind::Unspecified);
  EXPECT_EQ(dates[2].AsDate().ticks, kMaxDateTicks);
  EXPECT_EQ(dates[2].AsDate().kind, DateKind::Local);

  // A date parameter does not read a number as ticks; the call is refused.
  EXPECT_THROW(rt().InvokeStatic("Fixture.Crossings", "DescribeDates", {Value(7), Value(plain), Value(ValueArray{})}),
               Error)
      << "a number is no date";
}

// Script code names native types and members on any thread (a static constructor runs on the thread that first
// touches its class) while other script code reads native members: two threads naming at once get ids of their own,
// and a name asked for again gets its id again.
TEST_F(Crossing, ScriptsNameNativeMembersOnTwoThreadsAtOnce) {
  static int run = 0;  // the tables live as long as the process: each run names members never named before
  const std::string prefix = "Race" + std::to_string(++run);
  // Enough names for the two threads to overlap for a while, rather than one being done before the
  // other starts.
  constexpr int kCount = 2000;
  auto mine = std::make_shared<ScriptProbe>();
  auto theirs = std::make_shared<ScriptProbe>();
  Value both = rt().InvokeStatic("Fixture.Crossings", "NameOnTwoThreads",
                                 {Value(prefix), Value(kCount), Value(mine), Value(theirs)});
  ASSERT_EQ(both.kind(), ValueKind::Array);
  const ValueArray& ids = both.AsArray();
  ASSERT_EQ(ids.size(), 2u * kCount);
  std::set<std::int32_t> distinct;
  for (const Value& id : ids) distinct.insert(id.AsInt());
  // A set drops duplicates, so it has all 4000 entries when no id was given out twice, by one
  // thread or across both.
  EXPECT_EQ(distinct.size(), ids.size()) << "an id was handed out for two members";
  // The first half of the ids belongs to the worker's names and the second to the main thread's.
  // Each half is asked for again under its own prefix, such as "Race1.worker", and has to give the
  // same ids in the same order.
  for (auto [who, from] : {std::pair{".worker", 0}, std::pair{".main", kCount}}) {
    Value again =
        rt().InvokeStatic("Fixture.Crossings", "NameNativeMembers", {Value(prefix + who), Value(kCount), Value(mine)});
    EXPECT_TRUE(again.AsArray() == ValueArray(ids.begin() + from, ids.begin() + from + kCount))
        << who << " names found other ids when asked again";
  }
}

TEST_F(Crossing, WhatScriptsDropIsReleasedByTheNextFrame) {
  const int before = ScriptProbe::Alive();
  rt().InvokeStatic("Fixture.Crossings", "MakeGarbage", {Value(50)});
  rt().InvokeStatic("Fixture.Crossings", "FinalizeGarbage");
  // The finalizer does not free the native object, so all 50 still count here, although the script
  // has let go of them. The Tick below is what releases them.
  EXPECT_GE(ScriptProbe::Alive(), before + 50) << "finalized wrappers are released on the main thread only";
  SceneWorld::Instance().Tick(0.02f);
  // As a collection may miss one (see CollectUntil), the script finalizes again and a frame passes, a few times.
  for (int round = 0; round < 10 && ScriptProbe::Alive() != before; ++round) {
    for (int i = 0; i < 20; ++i) rt().InvokeStatic("Fixture.Crossings", "StaticAdd", {Value(i), Value(1)});
    rt().InvokeStatic("Fixture.Crossings", "FinalizeGarbage");
    SceneWorld::Instance().Tick(0.02f);
  }
  // The loop above ends after ten rounds, so a probe that is still held shows as a wrong count
  // here instead of a test that hangs.
  EXPECT_EQ(ScriptProbe::Alive(), before);
}

TEST_F(Crossing, ScriptDelegatesHaveIdentityAndSurviveACollection) {
  auto probe = std::make_shared<ScriptProbe>();
  Call("Listen", {Value(probe)});
  Call("Listen", {Value(probe)});
  EXPECT_EQ(probe->listenerCount(), 1) << "the same method of the same object is one listener";
  // The probe's delegate has to keep the script's listener alive through this collection, or the
  // Fire below would call something already gone.
  rt().Collect();
  // With one listener the sum is its single result, 1001; a duplicate would have doubled it.
  EXPECT_EQ(probe->Fire(1), 1001);
  Call("Unlisten", {Value(probe)});
  EXPECT_EQ(probe->listenerCount(), 0);

  Value doubler = Call("Doubler");
  auto twice = ToDelegate<std::int32_t(std::int32_t)>(doubler);
  // With the value cleared, the delegate made from it is what native code still holds, and it has
  // to be enough to keep the script function: twice(4) gives 8 after the collection.
  doubler = Value();
  rt().Collect();
  EXPECT_EQ(twice(4), 8);

  Call("ListenThrowing", {Value(probe)});
  // The listener's exception passes through the native Fire and comes out as a ScriptError, with
  // no sum returned.
  EXPECT_THROW(probe->Fire(1), ScriptError);
}

TEST_F(Crossing, ListsAndMapsAreLiveOnBothSides) {
  auto probe = std::make_shared<ScriptProbe>();
  // One entry is put in natively before the script edits the list. Had the script worked on a
  // copy, the three entries expected below would not be in the probe.
  probe->items->push_back(Value(1));
  EXPECT_EQ(Call("EditList", {Value(probe)}), Value(3));
  EXPECT_EQ(*probe->items, (ValueArray{Value(9), Value(5), Value("six")}));
  // Changed natively after the script has used the list, to show that the script does not go on
  // reading an earlier state of it.
  probe->items->push_back(Value(true));
  EXPECT_EQ(Call("ReadList", {Value(probe)}), Value("9,5,six,True"));

  EXPECT_EQ(Call("EditMap", {Value(probe)}), Value("2 True 5 False"));
  // The table is empty until the script asks for it, and the map made then is the one read here.
  // The pointer does not own it; the probe does.
  auto* map = probe->table.As<ValueMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->entries.at("gold"), Value(5));
  EXPECT_EQ(map->entries.at("name"), Value("x"));
}

TEST_F(Crossing, ScriptTypesReadAndWriteJson) {
  Value json = Call("ToJson");
  // The enumeration is written as its number, 7, and read back as Angry in the round trip. The
  // quotation marks in the name are escaped and the Chinese character is written as it is.
  EXPECT_EQ(json.AsText(), R"({"id":7,"name":"七 \"q\"","values":[1,2],"mood":7,"weights":{"a":0.5}})");
  EXPECT_EQ(Call("RoundTrip", {json}), Value("7 七 \"q\" 2 Angry 0.5"));
  // A value of the wrong type and a text that breaks off are both refused with an error, rather
  // than giving an object that is filled in part.
  EXPECT_THROW(Call("RoundTrip", {Value(R"({"id":"seven"})")}), ScriptError);
  EXPECT_THROW(Call("RoundTrip", {Value(R"({"id":7,)")}), ScriptError);
}

TEST_F(Crossing, AnImageThatIsNotAnAssemblyIsRefusedClearly) {
  std::vector<std::uint8_t> real = ReadScriptFile("FixtureV1.dll");
  // No bytes at all, bytes that are plain text, and the first half of a real assembly, which
  // begins correctly and then breaks off.
  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 's', 's', 'e', 'm', 'b', 'l', 'y'},
      std::vector<std::uint8_t>(real.begin(), real.begin() + real.size() / 2),
  };
  for (auto& image : bad) {
    try {
      rt().LoadAssembly(image, "Broken");
      ADD_FAILURE() << "accepted " << image.size() << " bytes";
    } catch (const ScriptError& e) {
      // The error has to carry the name given to LoadAssembly, since the bytes themselves say
      // nothing a reader could use.
      EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Call("Add", {Value(2), Value(2)}), Value(4));
}

TEST_F(Crossing, AnImageIsReadForItselfWhateverNameItWasLoadedUnder) {
  rt().LoadAssembly(ReadScriptFile("FixtureV1.dll"), "SameName");
  // A bad image under a name already in use is still read and refused, so the assembly loaded
  // before does not stand in for it. The failure does not block the name either, as the next load
  // shows.
  EXPECT_THROW(rt().LoadAssembly(std::vector<std::uint8_t>{'M', 'Z', 0, 0}, "SameName"), ScriptError);
  rt().LoadAssembly(ReadScriptFile("FixtureV2.dll"), "SameName");
  EXPECT_EQ(rt().Invoke(rt().New("Fixture.Crossings"), "Version"), Value(2)) << "the second image's code runs";
  // Loading the first image again puts its types in front once more; an earlier load of the same
  // bytes does not leave it behind the second.
  rt().LoadAssembly(ReadScriptFile("FixtureV1.dll"), "SameName");
  EXPECT_EQ(rt().Invoke(rt().New("Fixture.Crossings"), "Version"), Value(1)) << "the last loaded comes first";
}

TEST_F(Crossing, AReplacedAssemblyLoadedOnAWorkerThreadChangesBehaviour) {
  EXPECT_EQ(Call("Version"), Value(1));
  std::string error;
  // The exception is caught inside the thread, because one that leaves a thread's function ends
  // the process. Its text is read after the join, so the string needs no lock.
  std::thread loader([&] {
    try {
      rt().LoadAssembly(ReadScriptFile("FixtureV2.dll"), "FixtureV2");
    } catch (const std::exception& e) {
      error = e.what();
    }
  });
  loader.join();
  ASSERT_EQ(error, "");
  // New looks the type up after the load and gets the replacement, while the fixture's object,
  // made before it, goes on answering 1.
  auto replaced = rt().New("Fixture.Crossings");
  EXPECT_EQ(rt().Invoke(replaced, "Version"), Value(2));
  EXPECT_EQ(Call("Version"), Value(1)) << "an object made before keeps its own code";
}

}  // namespace
}  // namespace wf::testing
