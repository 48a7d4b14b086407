/*
 * Checks that bundles written into a scratch folder read back unchanged, and that damaged or badly
 * named ones end in BundleError. The tests write entries with WriteBundle, open the result through
 * BundleArchive::FromFile or FromBytes, and compare what Read returns with the sources. Several
 * failure tests also search the error text for the bundle or entry name, since that is how a
 * caller learns what was refused.
 */
#include "platform/assets/bundle_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace wf {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

class BundleArchiveTest : public testing::Test {
 protected:
  // The running test's name is part of the path, so two tests of this fixture never share files
  // and TearDown can remove the whole folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("wf_bundle_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                               testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
};

TEST(BundleEntryName, RefusesNamesThatLeaveTheBundle) {
  for (auto name : {"../x", "a/../../b", "/etc/a", "a\\b", "", "a//b", "./a", "a/", "a\tb"})
    EXPECT_FALSE(IsSafeEntryName(name)) << name;
  // Dots are refused only as a whole path segment: "..a" and "a.." pass although "../x" does not.
  // Names beyond ASCII pass too.
  for (auto name : {"a", "Data/allcfgs", "Assets/Resource/HotFixDll/ilrhf.bytes", "..a", "a..", "名字.png"})
    EXPECT_TRUE(IsSafeEntryName(name)) << name;
}

TEST_F(BundleArchiveTest, KeepsEntryOrderAndBytes) {
  // The names are deliberately unsorted, as a sorted listing would begin with a/b.bytes. The last
  // entry has no bytes and must still be listed and readable.
  std::vector<BundleEntry> entries = {
      {"z.json", Bytes("{}")}, {"a/b.bytes", Bytes(std::string(5000, 'q'))}, {"m.txt", {}}};
  for (bool store : {false, true}) {
    WriteBundle(Path("b.uab"), entries, store);
    auto bundle = BundleArchive::FromFile(Path("b.uab"));
    EXPECT_EQ(bundle->names(), (std::vector<std::string>{"z.json", "a/b.bytes", "m.txt"}));
    EXPECT_EQ(bundle->Read("a/b.bytes"), entries[1].bytes);
    EXPECT_EQ(bundle->ReadText("z.json"), "{}");
    EXPECT_TRUE(bundle->Read("m.txt").empty());
    EXPECT_EQ(bundle->ReadAt(0), entries[0].bytes);
    EXPECT_THROW(bundle->Read("absent"), BundleError);
    // Three entries take the indices 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(bundle->ReadAt(3), BundleError);
  }
}

// Anything that varies between two writes, such as a current time stored in an entry's header,
// would make this fail.
TEST_F(BundleArchiveTest, SameSourcesGiveSameBytes) {
  std::vector<BundleEntry> entries = {{"a", Bytes("one")}, {"b", Bytes("two")}};
  WriteBundle(Path("1.uab"), entries);
  WriteBundle(Path("2.uab"), entries);
  auto read = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(Path("1.uab")), read(Path("2.uab")));
}

TEST_F(BundleArchiveTest, BrokenBundlesAreErrorsThatNameThem) {
  WriteBundle(Path("good.uab"), {{"asset.json", Bytes(std::string(3000, 'x'))}});
  std::ifstream in(Path("good.uab"), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cuts leave nothing, part of the first header, half the file, and all but the last byte of
  // the end record.
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, bytes.size() / 2, bytes.size() - 1}) {
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    // Opening and reading share one try block because the damage may show at either step.
    try {
      auto bundle = BundleArchive::FromBytes(truncated, "cut.uab");
      bundle->Read("asset.json");
      ADD_FAILURE() << "a bundle cut at " << cut << " read";
    } catch (const BundleError& e) {
      EXPECT_NE(std::string(e.what()).find("cut.uab"), std::string::npos) << e.what();
    }
  }
  // The same bundle claiming its entry unpacks to 2 GB, in both of the archive's headers.
  auto claim = [&bytes](std::string_view signature, std::size_t at) {
    auto it = std::search(bytes.begin(), bytes.end(), signature.begin(), signature.end());
    ASSERT_NE(it, bytes.end());
    // Little-endian 0x7FFFFFF0, which is 2147483632 bytes, 16 short of 2 GiB.
    const std::uint8_t huge[4] = {0xf0, 0xff, 0xff, 0x7f};
    std::copy(huge, huge + 4, it + static_cast<std::ptrdiff_t>(at));
  };
  // A ZIP entry's unpacked size sits 22 bytes into its local header and 24 bytes into its central
  // directory record. These calls change `bytes` in place, so the truncation loop has to come
  // first.
  claim("PK\x03\x04", 22);
  claim("PK\x01\x02", 24);
  try {
    BundleArchive::FromBytes(bytes, "claims.uab")->Read("asset.json");
    ADD_FAILURE() << "an entry claiming 2 GB read";
  } catch (const BundleError& e) {
    EXPECT_NE(std::string(e.what()).find("claims.uab"), std::string::npos) << e.what();
  }
  EXPECT_THROW(BundleArchive::FromFile(Path("absent.uab")), BundleError);
  EXPECT_THROW(WriteBundle(Path("bad.uab"), {{"../x", Bytes("x")}}), BundleError);
}

TEST_F(BundleArchiveTest, RefusesAnArchiveWithAnEntryThatLeavesTheFolder) {
  // Written directly through the archive library, as a hostile server might.
  int code = 0;
  zip_t* z = zip_open(Path("evil.uab").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr);
  // libzip reads a source buffer when the archive is closed, so the data must live until
  // zip_close; the final 0 of zip_source_buffer leaves its ownership here.
  static const char kData[] = "x";
  zip_file_add(z, "../x", zip_source_buffer(z, kData, 1, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
  try {
    // Opening alone must throw; no entry is read.
    BundleArchive::FromFile(Path("evil.uab"));
    ADD_FAILURE() << "opened";
  } catch (const BundleError& e) {
    EXPECT_NE(std::string(e.what()).find("../x"), std::string::npos);
  }
}

}  // namespace
}  // namespace wf
