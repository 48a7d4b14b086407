/*
 * Checks the logging, text, JSON, date and byte helpers through the names scripts use. SetUp gives
 * each test an empty folder and points the device's persistent data path at it, so that the log
 * test can write a real file and FileText can read it back. The other tests compare returned
 * values, and in places their kinds, since a script sees the difference between a number, a text
 * and none.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bindings/bindings.h"
#include "core/edebug.h"
#include "core/log_writer.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/type_info.h"
#include "support/fresh_game.h"

namespace game {
namespace {

class CoreHelperBindings : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    // Each case has its own folder: ctest runs cases in parallel processes.
    root = ::testing::TempDir() + "wf_core_bindings_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Leftovers of an earlier run go first, since old log lines could satisfy or spoil the
    // searches in the file text.
    std::filesystem::remove_all(root);
    wf::CreateDirectories(root);
    wf::Device::Instance().set_persistentDataPath(root + "/");
    bindings::RegisterCoreHelpers();
  }
  static wf::Value Call(const char* type, const char* method, wf::ValueArray args = {}) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
    if (!info) throw std::runtime_error(std::string("no type ") + type);
    const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method + "/" + std::to_string(args.size()));
    return m->invoke(nullptr, args);
  }
  std::string FileText() { return wf::ReadFile(EDebug::writer().logFilePath()).value_or(""); }
  std::string root;
};

TEST_F(CoreHelperBindings, ScriptsLogThroughEveryLevelAndSetTheMask) {
  // 126 sets bits 1 to 6, which lets through the levels searched for below.
  Call("EDebug", "set_CurrentLogLevels", {wf::Value(std::int32_t{126})});
  Call("EDebug", "Log", {wf::Value("info line"), wf::Value(false)});
  Call("EDebug", "LogWarning", {wf::Value()});  // a null message is the empty text
  Call("EDebug", "LogError", {wf::Value("error line"), wf::Value(false)});
  Call("EDebug", "Critical", {wf::Value("critical line"), wf::Value(false)});
  Call("EDebug", "Debug", {wf::Value("numbered"), wf::Value(false)});
  // With three arguments the first is a filter word and the second the message; with two, as
  // above, the message comes first and an index is appended.
  Call("EDebug", "Debug", {wf::Value("word"), wf::Value("filtered"), wf::Value(false)});
  Call("EDebug", "Except", {wf::Value("boom"), wf::Value("while loading")});
  std::string text = FileText();
  for (const char* part : {" [INFO]: info line\n", " [ERROR]: error line\n\n", " [CRITICAL]: critical line\n\n",
                           " [DEBUG]: numbered Index = 0\n", " [DEBUG]: filtered\n", " [EXCEPT]: while loading\nboom"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;

  Call("EDebug", "set_DebugFilterStr", {wf::Value("other")});
  EXPECT_EQ(Call("EDebug", "get_DebugFilterStr").AsText(), "other");
  // The mask still lets debug lines through here, so it is the filter that drops this one: "word"
  // does not match "other".
  Call("EDebug", "Debug", {wf::Value("word"), wf::Value("hidden"), wf::Value(false)});
  // 112 keeps bits 4 to 6 and clears bits 1 to 3, after which Log must write nothing.
  Call("EDebug", "set_CurrentLogLevels", {wf::Value(std::int32_t{112})});
  EXPECT_EQ(Call("EDebug", "get_CurrentLogLevels").AsInt(), 112);
  Call("EDebug", "Log", {wf::Value("masked")});
  EXPECT_EQ(FileText().find("hidden"), std::string::npos);
  EXPECT_EQ(FileText().find("masked"), std::string::npos);
  EXPECT_TRUE(Call("EDebug", "UploadLogFile").AsBool());
}

TEST_F(CoreHelperBindings, ScriptsReachTheTextHelpers) {
  // Every script form hands its arguments over as one array; no culture formats by the current one.
  const wf::Value none;
  EXPECT_EQ(Call("EString", "EFormatWithRules",
                 {none, none, none, wf::Value("{0}-{1}"), wf::Value(wf::ValueArray{wf::Value("a"), wf::Value(2)})})
                .AsText(),
            "a-2");
  // The last argument must be an array; a bare 2 is an error, not a list of one.
  EXPECT_THROW(Call("EString", "EFormatWithRules", {none, none, none, wf::Value("{0}"), wf::Value(2)}), wf::Error);
  // Only the first match is replaced.
  EXPECT_EQ(Call("EString", "EReplace", {wf::Value("aXbX"), wf::Value("X"), wf::Value("-")}).AsText(), "a-bX");
  wf::ValueArray items{wf::Value(1), wf::Value(2), wf::Value(1)};
  EXPECT_EQ(Call("EArray", "IndexOf", {wf::Value(items), wf::Value(1)}).AsInt(), 0);
  EXPECT_EQ(Call("EArray", "LastIndexOf", {wf::Value(items), wf::Value(1)}).AsInt(), 2);
  // Start 1 with count 1 looks at the single element 2, so neither 1 is seen. The backward search
  // below starts at index 1 and walks down to index 0.
  EXPECT_EQ(Call("EArray", "IndexOf", {wf::Value(items), wf::Value(1), wf::Value(1), wf::Value(1)}).AsInt(), -1);
  EXPECT_EQ(Call("EArray", "LastIndexOf", {wf::Value(items), wf::Value(1), wf::Value(1)}).AsInt(), 0);
  // Empty pieces are dropped: of the four parts of "1,,2," only 1 and 2 remain.
  auto ints = Call("Util", "GetArticle_Int", {wf::Value("1,,2,")}).AsArray();
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_EQ(ints[1].AsInt(), 2);
  EXPECT_TRUE(Call("Util", "SplitStr", {wf::Value(), wf::Value(",")}).IsNone());
  EXPECT_EQ(Call("Util", "FormatTimeYYMMDD", {wf::Value(std::uint32_t{0})}).AsText(), "1970/01/01 00:00:00");
  EXPECT_EQ(Call("Util", "FormatIntToString_KB", {wf::Value(1024.0f)}).AsText(), "1.00kb");
  EXPECT_EQ(Call("JSON", "stringify", {wf::Value(wf::ValueArray{wf::Value(1), wf::Value("a")})}).AsText(),
            R"([1,"a"])");
  EXPECT_THROW(Call("JSON", "parse", {wf::Value("{}"), wf::Value("NoSuchType")}), wf::Error);
  // The result is 3 for two characters, so the count is not simply the text's length.
  EXPECT_EQ(Call("Util", "getBytesNum", {wf::Value("a?")}).AsInt(), 3);
}

TEST_F(CoreHelperBindings, TimestampsTicksAndBytesCrossWithTheirOwnKinds) {
  EXPECT_EQ(Call("DateUtil", "get_SecondsOf1970"), wf::Value(62135596800.0));
  Call("DateUtil", "set_SecondsOf1970", {wf::Value(1.0)});
  EXPECT_EQ(Call("DateUtil", "get_SecondsOf1970"), wf::Value(1.0));
  // Time 0 falls at hour 8 here, eight hours ahead of the 00:00:00 that Util gives for the same
  // number.
  EXPECT_EQ(Call("DateUtil", "GetHour", {wf::Value(0.0)}), wf::Value(8));
  EXPECT_EQ(Call("DateUtil", "ToShortDateString", {wf::Value(0.0)}), wf::Value("01/01/1970"));
  EXPECT_EQ(Call("DateUtil", "NowTicks").kind(), wf::ValueKind::Long);
  EXPECT_EQ(Call("Util", "GetHHMMSS", {wf::Value(3725.0)}).kind(), wf::ValueKind::Text);

  // Four bytes make one full group of three plus one left over, hence the two padding signs, and
  // these values produce both + and / in the text.
  wf::Value text = Call("Util", "ToBase64String", {wf::Value::Bytes({0, 1, 254, 255})});
  EXPECT_EQ(text, wf::Value("AAH+/w=="));
  EXPECT_EQ(Call("Util", "FromBase64String", {text}), wf::Value::Bytes({0, 1, 254, 255}));
  // The row is an array of four texts, and the fourth goes out as nexusname.
  wf::ValueArray rows{wf::Value(wf::ValueArray{wf::Value("7"), wf::Value("90"), wf::Value("3"), wf::Value("friend")})};
  std::string json = Call("Util", "ToJsoin", {wf::Value(rows)}).AsText();
  EXPECT_NE(json.find("\"nexusname\": \"friend\""), std::string::npos) << json;
}

}  // namespace
}  // namespace game
