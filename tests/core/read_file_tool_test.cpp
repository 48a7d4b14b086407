/*
 * Tests the store of configuration files: SetData puts named byte blobs in, and the getters look
 * them up without their extension and take them out. Parsing into protobuf messages and JSON rows
 * builds on the same tool. A missing, repeated or malformed blob is reported as ConfigBlobError.
 */
#include "core/read_file_tool.h"

#include <gtest/gtest.h>

#include "data/map_data.pb.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using ConfigBlobs = wf::testing::FreshGame;

// Turns text into the byte vector SetData expects. A literal passed here ends at its first zero
// byte, so test data can't contain one.
std::vector<std::uint8_t> B(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(ConfigBlobs, EachFileIsTakenOnce) {
  ReadFileTool::SetData({{"Data/allcfgs.bytes", B("tables")},
                         {"Data/handshake.bytes", B("\xEF\xBB\xBF{\"sys\":1}")},
                         {"ui_js.prefab", B("script")}});
  EXPECT_EQ(*ReadFileTool::GetBytesAsset("Data/allcfgs"), B("tables"));
  // The first read removed the blob, so a second one fails as if the file had never been set.
  EXPECT_THROW(ReadFileTool::GetBytesAsset("Data/allcfgs"), ConfigBlobError);
  EXPECT_EQ(ReadFileTool::GetTextAsset("Data/handshake"), "{\"sys\":1}");  // the byte-order mark goes
  // The .prefab entry was in the list given to SetData, yet it is not stored.
  EXPECT_FALSE(ReadFileTool::Cache().Has("ui_js.prefab"));
  EXPECT_THROW(ReadFileTool::GetBytesAsset("ui_js"), ConfigBlobError);
}

TEST_F(ConfigBlobs, RepeatedNamesAndBadMessagesFail) {
  ReadFileTool::SetData({{"a.bytes", B("x")}});
  // Names must be unique across calls as well as within one list, which the next check covers.
  EXPECT_THROW(ReadFileTool::SetData({{"a.bytes", B("y")}}), ConfigBlobError);
  EXPECT_THROW(ReadFileTool::SetData({{"b.bytes", B("1")}, {"b.bytes", B("2")}}), ConfigBlobError);
  // 0x0A opens a length-delimited field 1 and 0x7F promises 127 bytes that don't follow, so
  // parsing fails.
  ReadFileTool::SetData({{"level.bytes", B("\x0A\x7F")}});
  JSCMapDataConfig message;
  EXPECT_THROW(ReadFileTool::AddressToClass("level", message), ConfigBlobError);
  // Field 1 holds two bytes, which are themselves field 1 with the value 7: one jarr entry with id
  // 7.
  ReadFileTool::SetData({{"good.bytes", B("\x0A\x02\x08\x07")}});
  ReadFileTool::AddressToClass("good", message);
  ASSERT_EQ(message.jarr_size(), 1);
  EXPECT_EQ(message.jarr(0).id(), 7);
}

TEST_F(ConfigBlobs, TheCatalogueNamesTheAssets) {
  // The resolver turns the requested path into the stored name, so callers go on asking for
  // "Data/allcfgs".
  ReadFileTool::Cache().set_resolver([](std::string_view path) { return "assets/" + std::string(path); });
  ReadFileTool::SetData({{"assets/Data/allcfgs.bytes", B("t")}});
  EXPECT_EQ(*ReadFileTool::GetBytesAsset("Data/allcfgs"), B("t"));
}

}  // namespace
}  // namespace game

#include "data/misc_cfg.h"

namespace game {
namespace {

TEST_F(ConfigBlobs, JsonFillsADescribedType) {
  auto row = ReadFileTool::JsonToClass<SoundCfg>(R"({"id": 3, "path": "bgm", "loop": true, "volume": 0.25})");
  EXPECT_EQ(row->id, 3);
  EXPECT_EQ(row->path, "bgm");
  EXPECT_TRUE(row->loop);
  EXPECT_EQ(row->volume, 0.25f);
}

}  // namespace
}  // namespace game
