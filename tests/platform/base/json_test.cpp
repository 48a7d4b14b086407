/*
 * Checks how JSON is parsed, looked up, converted and written, and how Settings reads its values
 * on top of that. The lookups come in degrees: Find answers with a null pointer for an absent key,
 * the Require functions throw FormatError, and FindMember also accepts another letter case.
 * Conversions are strict about type and range, so a wrong value raises an error and is not bent to
 * fit. Settings reports its own failures as SettingsError, with the name of the file in front.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/json.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"

namespace wf {
namespace {

TEST(Json, AbsentDiffersFromNull) {
  Json j = ParseJson(R"({"a":null,"b":1})");
  EXPECT_EQ(Find(j, "missing"), nullptr);
  // A key holding null yields a pointer to a null value, whereas a missing key yields no pointer;
  // callers must test for both.
  ASSERT_NE(Find(j, "a"), nullptr);
  EXPECT_TRUE(IsNull(*Find(j, "a")));
  EXPECT_EQ(RequireNullableText(j, "a"), std::nullopt);
  EXPECT_THROW(Require(j, "missing"), FormatError);
  EXPECT_EQ(JsonText(*Find(j, "a")), "");
  EXPECT_THROW(ParseJson("{\"a\":"), FormatError);
}

TEST(Json, CheckedConversions) {
  Json j = ParseJson(R"({"u":4294967295,"neg":-1,"big":2147483648,"f":1.5,"whole":3.0,"t":true,"s":"7","n":null})");
  // This is the largest 32-bit unsigned value. The signed checks use 2147483648, one past the
  // largest int, to show that it is refused and not wrapped.
  EXPECT_EQ(RequireUInt32(j, "u"), 4294967295u);
  EXPECT_THROW(RequireUInt32(j, "neg"), FormatError);
  EXPECT_EQ(RequireInt32(j, "neg"), -1);
  EXPECT_THROW(RequireInt32(j, "big"), FormatError);
  EXPECT_THROW(RequireInt32(j, "f"), FormatError);
  // 3.0 passes as an integer because it has no fraction; 1.5 is refused and not cut to 1.
  EXPECT_EQ(RequireInt32(j, "whole"), 3);
  EXPECT_EQ(RequireFloat(j, "f"), 1.5f);
  EXPECT_EQ(RequireFloat(j, "neg"), -1.f);
  EXPECT_TRUE(RequireBool(j, "t"));
  EXPECT_THROW(RequireBool(j, "s"), FormatError);
  EXPECT_THROW(RequireInt32(j, "s"), FormatError);  // a number held as text is not a number
  EXPECT_EQ(RequireNullableText(j, "s"), "7");
  EXPECT_THROW(RequireNullableText(j, "t"), FormatError);
  // 1e300 is a valid double but far above the float maximum of about 3.4e38, so it throws and does
  // not become infinity.
  EXPECT_THROW(RequireFloat(ParseJson(R"({"x":1e300})"), "x"), FormatError);
  try {
    RequireInt32(j, "s");
  } catch (const FormatError& e) {
    // The message carries the key in quotes, so a bad value can be found in a large document.
    EXPECT_NE(std::string(e.what()).find("\"s\""), std::string::npos) << e.what();
  }
}

TEST(Json, TextFormsAndOutputInKeyOrder) {
  Json j = ParseJson(R"({"z":1,"a":[true,null],"m":{"k":"v"},"f":0.1})");
  // The members come out in the order they were read; sorted keys would put "a" before "z".
  EXPECT_EQ(DumpCompact(j), R"({"z":1,"a":[true,null],"m":{"k":"v"},"f":0.1})");
  EXPECT_EQ(DumpIndented(ParseJson(R"({"b":1,"a":2})")), "{\n  \"b\": 1,\n  \"a\": 2\n}");
  EXPECT_EQ(JsonText(j["z"]), "1");
  EXPECT_EQ(JsonText(j["f"]), "0.1");
  // Booleans as text are capitalised, unlike the true in JSON output, and objects fall back to
  // their compact JSON.
  EXPECT_EQ(JsonText(j["a"][0]), "True");
  EXPECT_EQ(JsonText(j["m"]), R"({"k":"v"})");
  EXPECT_EQ(JsonText(j["m"]["k"]), "v");
}

TEST(Json, MemberLookupFallsBackToLetterCase) {
  Json j = ParseJson(R"({"Name":"loose","name":"exact","LEVEL":3})");
  // The exact spelling wins although "Name" stands first in the document; "level" has no exact
  // match and so finds "LEVEL".
  EXPECT_EQ(JsonText(*FindMember(j, "name")), "exact");
  EXPECT_EQ(JsonText(*FindMember(j, "level")), "3");
  EXPECT_EQ(FindMember(j, "power"), nullptr);
  // Asking an array for a member gives a null pointer and does not throw.
  EXPECT_EQ(FindMember(ParseJson("[1]"), "a"), nullptr);
}

TEST(Settings, ReadsDottedKeysAndNamesTheFileWhenBroken) {
  Settings s;
  s.LoadText(R"({"hosts":{"login":"127.0.0.1:1"},"appId":5,"editions":[{"code":1},{"code":2}],"on":true})",
             "game.json");
  EXPECT_EQ(s.Text("hosts.login"), "127.0.0.1:1");
  EXPECT_EQ(s.Text("hosts.order"), std::nullopt);
  EXPECT_EQ(s.TextOr("hosts.order", "none"), "none");
  EXPECT_EQ(s.Int("appId"), 5);
  EXPECT_EQ(s.Bool("on"), true);
  EXPECT_EQ(s.Rows("editions").size(), 2u);
  // An absent key gives nullopt, but a key that is there with the wrong type throws.
  EXPECT_THROW(s.Text("appId"), SettingsError);
  // The second text is valid JSON and is still refused, because the top level has to be an object.
  for (const char* broken : {"{\"a\":", "[1,2]", "{\"a\" 1}"}) {
    Settings bad;
    try {
      bad.LoadText(broken, "conf/game.json");
      ADD_FAILURE() << broken;
    } catch (const SettingsError& e) {
      std::string line = e.what();
      // Searching backwards from position 0 can match just the start of the line, so this tests
      // for a prefix.
      EXPECT_EQ(line.rfind("settings file conf/game.json: ", 0), 0u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
  Settings missing;
  EXPECT_THROW(missing.Load("/nonexistent/dir/game.json"), SettingsError);
}

}  // namespace
}  // namespace wf
