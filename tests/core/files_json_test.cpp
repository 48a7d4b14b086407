/*
 * Covers the helpers for the data folder, file streams, JSON and address types. The folder tests
 * replace the call into the Java host with a lambda that notes which methods were asked, so both
 * the answer and the number of questions can be checked. The stream test writes a small file and
 * reads it through PKFileStream, while the JSON test describes a struct field by field and goes
 * from text to object and back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ios_ipv6.h"
#include "core/json_helper.h"
#include "core/persist_path_mgr.h"
#include "core/pk_file_stream.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/base/value.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using PathTest = wf::testing::FreshGame;

TEST_F(PathTest, EnginePathWinsAndTheHostIsAskedOnlyWithout) {
  std::vector<std::string> asked;
  std::string good = ::testing::TempDir() + "wf_internal";
  std::filesystem::create_directories(good);
  PersistPathMgr::set_hostCall([&](std::string_view cls, std::string_view method) {
    EXPECT_EQ(cls, PersistPathMgr::kHostClass);
    asked.emplace_back(method);
    // The external folder sits under a plain file, so it can never be made.
    if (method == "GetExternalPersistencePath") return ::testing::TempDir() + "wf_blocker/external";
    return good;
  });
  // The external answer lies beneath this plain file, so making that folder fails whatever rights
  // the process has.
  wf::WriteFileAtomic(::testing::TempDir() + "wf_blocker", "file");
  wf::Device::Instance().set_persistentDataPath("/engine/path/");
  // The engine's path comes back without its closing slash, which lets callers append "/..."
  // themselves.
  EXPECT_EQ(PersistPathMgr::GetPersistentDataPath(), "/engine/path");
  EXPECT_TRUE(asked.empty());
}

TEST_F(PathTest, UnmakeableExternalFolderFallsBackToInternalAndEmptyIsNotKept) {
  std::vector<std::string> asked;
  std::string good = ::testing::TempDir() + "wf_internal";
  std::filesystem::create_directories(good);
  wf::WriteFileAtomic(::testing::TempDir() + "wf_blocker", "file");
  EXPECT_EQ(PersistPathMgr::GetPersistentDataPath(), "");  // no engine path and no Java host
  // Captured by reference, so filling it in later changes what the host answers without installing
  // a new call.
  std::string answer;
  PersistPathMgr::set_hostCall([&](std::string_view, std::string_view method) -> std::string {
    asked.emplace_back(method);
    if (method == "GetExternalPersistencePath") return ::testing::TempDir() + "wf_blocker/external";
    return answer;
  });
  EXPECT_EQ(PersistPathMgr::GetPersistentDataPath(), "");  // nobody knows one yet
  answer = good;
  EXPECT_EQ(PersistPathMgr::GetPersistentDataPath(), good);  // asked again, and now kept
  // Two questions from the call that found nothing and two from the one that succeeded. An empty
  // result may not be cached, or the second pair would be absent.
  EXPECT_EQ(asked, (std::vector<std::string>{"GetExternalPersistencePath", "GetInternalPersistencePath",
                                             "GetExternalPersistencePath", "GetInternalPersistencePath"}));
  // This form adds the asset folder to the path and also creates it on disk.
  EXPECT_EQ(PersistPathMgr::persistentDataPath_fromC(), good + "/allAssets");
  EXPECT_TRUE(wf::DirectoryExists(good + "/allAssets"));
  // The host now throws, so the next call succeeds only if the known path is returned without
  // asking.
  PersistPathMgr::set_hostCall([](std::string_view, std::string_view) -> std::string { throw wf::Error("no"); });
  EXPECT_EQ(PersistPathMgr::GetPersistentDataPath(), good);  // fixed once known
}

TEST(PKFileStreamTest, ReadsInOneCallAndRefusesAnOffset) {
  std::string path = ::testing::TempDir() + "wf_pk.bin";
  wf::WriteFileAtomic(path, std::string(40, 'x'));
  auto stream = PKFileStream::FileOpenRead(path);
  EXPECT_TRUE(stream->CanRead());
  EXPECT_FALSE(stream->CanWrite());
  EXPECT_TRUE(stream->CanSeek());
  EXPECT_FALSE(stream->IsAsync());
  EXPECT_EQ(stream->Length(), 40);
  EXPECT_EQ(stream->Name(), path);
  EXPECT_EQ(stream->Read(0, 100).size(), 40u);
  // The first read took the whole 40 bytes though 100 were asked for. At the end of the file a
  // read gives an empty result, not an error.
  EXPECT_EQ(stream->Read(0, 100).size(), 0u);
  stream->set_Position(38);
  EXPECT_EQ(stream->Position(), 38);
  // The offset has to be zero: a positive one is an invalid argument, a negative one is out of
  // range.
  EXPECT_THROW(stream->Read(1, 10), std::invalid_argument);
  EXPECT_THROW(stream->Read(-1, 10), std::out_of_range);
  stream->Close();
  EXPECT_THROW(stream->Length(), wf::Error);
  EXPECT_THROW(PKFileStream(path, 7), std::invalid_argument);
  EXPECT_THROW(PKFileStream(path, 3, 0), std::invalid_argument);
  PKFileStream writer(path, 2, 3);
  writer.Write({1, 2, 3});
  writer.set_Position(0);
  // Eight bytes are asked for and three come back, so opening with these modes has dropped the 40
  // bytes the file held before.
  EXPECT_EQ(writer.Read(0, 8), (std::vector<std::uint8_t>{1, 2, 3}));
}

// Has one field of each kind the test converts. The initial values are what a field keeps when the
// text does not mention it, as happens with vip.
struct Profile {
  std::int32_t level = 0;
  float power = 0;
  std::string name;
  bool vip = false;
  std::uint32_t gold = 0;
};

using JsonTest = wf::testing::FreshGame;

TEST_F(JsonTest, ObjectsByFieldNameWithCaseFallback) {
  // The order of the Field calls is also the order in which stringify writes the members.
  const wf::TypeInfo& type = wf::TypeBuilder<Profile>("Profile", wf::TypeKind::Struct)
                                 .Field("level", &Profile::level)
                                 .Field("power", &Profile::power)
                                 .Field("name", &Profile::name)
                                 .Field("vip", &Profile::vip)
                                 .Field("gold", &Profile::gold);
  // "Level" and "NAME" find their fields despite the case, and the unknown key is skipped.
  // 4294967295 is the largest unsigned 32-bit value and would not fit a signed field.
  auto p = JSON::parse<Profile>(R"({"Level":7,"power":1.5,"NAME":"\u4e2d","unknown":1,"gold":4294967295})", type);
  EXPECT_EQ(p.level, 7);
  EXPECT_EQ(p.power, 1.5f);
  EXPECT_EQ(p.name, "\xE4\xB8\xAD");
  EXPECT_EQ(p.gold, 4294967295u);
  EXPECT_FALSE(p.vip);
  EXPECT_EQ(JSON::stringify(&p, type), R"({"level":7,"power":1.5,"name":"中","vip":false,"gold":4294967295})");
  p.power = 0.1f;
  // 0.1f has no exact binary form and would show more digits if widened to double. The search
  // demands "0.1," directly after the power key.
  EXPECT_EQ(JSON::stringify(&p, type).find("0.1,"), std::string(R"({"level":7,"power":)").size());
  // Nothing is converted quietly: a quoted number and a fraction are both refused for an integer
  // field.
  EXPECT_THROW(JSON::parse<Profile>(R"({"level":"7"})", type), wf::FormatError);
  EXPECT_THROW(JSON::parse<Profile>(R"({"level":1.5})", type), wf::FormatError);
  EXPECT_THROW(JSON::parse<Profile>("{", type), wf::FormatError);
  EXPECT_EQ(JSON::stringify(wf::Value(wf::ValueArray{wf::Value(1), wf::Value(), wf::Value("a")})), R"([1,null,"a"])");
}

TEST(IpTypeTest, AlwaysTheSameAddressAndIpv4) {
  std::string address;
  // Starts out as the other family, so the check proves that the call sets it.
  AddressFamily family = AddressFamily::InterNetworkV6;
  iOSipv6::getIPType("10.1.2.3", "80", address, family);
  EXPECT_EQ(address, "10.1.2.3");
  EXPECT_EQ(family, AddressFamily::InterNetwork);
  EXPECT_EQ(static_cast<int>(family), 2);
  // The port does not appear in the result, which is the host followed by the fixed "&&ipv4".
  EXPECT_EQ(iOSipv6::GetIPv6("h", "1"), "h&&ipv4");
}

}  // namespace
}  // namespace game
