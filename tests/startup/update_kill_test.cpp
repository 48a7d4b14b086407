#include <gtest/gtest.h>

#include <csignal>

#include "update_fixture.h"

namespace game {
namespace {

// The app killed at moments spread over an update, writes included: every next start must still reach the end
// of the check with exactly the server's content, and the receipt queue is never touched.
class UpdateKill : public testing::UpdateServer {
 protected:
  void WriteSettings() { Put(root + "/settings.json", SettingsText()); }
  static std::string Bytes(int seed, std::size_t size) {
    std::string out(size, '\0');
    std::uint32_t x = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
    for (char& c : out) {
      x = x * 1664525u + 1013904223u;
      c = static_cast<char>(x >> 24);
    }
    return out;
  }
  // The stored lists, when present, always read whole.
  void ExpectListsWhole() {
    for (const char* name : {"vsconfig.uab", "eff_crc.uab"}) {
      auto bytes = wf::ReadFile(writable + name);
      if (!bytes) continue;
      if (std::string(name) == "vsconfig.uab")
        EXPECT_NO_THROW(ResList::CreatFromBytes(*bytes)) << name;
      else
        EXPECT_NO_THROW(CrcList::CreatFromBytes(*bytes)) << name;
    }
  }
};

TEST_F(UpdateKill, EveryStartAfterASigkillEndsWithTheServersContent) {
  std::vector<File> v1, v2;
  for (int i = 0; i < 24; ++i) {
    File f{"f/" + std::to_string(i) + ".uab", Bytes(i, 96 * 1024)};
    v1.push_back(f);
    if (i % 3 != 0) f.bytes = Bytes(100 + i, 96 * 1024);  // two thirds change
    if (i != 5) v2.push_back(f);                          // one leaves
  }
  v1.push_back(File{"javascript.uab", "script one", true});
  v2.push_back(File{"javascript.uab", "script two", true});
  v2.push_back(File{"f/added.uab", Bytes(999, 50000)});
  Package("1.0.0", v1);
  Serve("1.0.1", v2);
  Put(writable + PathUtil::RECEIPT_QUEUE, "paid receipts");
  WriteSettings();
  // A few slow files stretch the update so that the kills land on downloads and on writes.
  Faults(R"({"/down/Android/allAssets/f/4.uab": {"stall": 0.15}, "/down/Android/allAssets/f/13.uab": {"stall": 0.3}})");

  for (int delayMs : {40, 90, 140, 200, 260, 330, 420, 520, 650}) {
    SCOPED_TRACE(delayMs);
    {
      wf::testing::ChildProcess child({WF_UPDATE_CHILD, root});
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }  // SIGKILL
    ExpectListsWhole();
    EXPECT_EQ(Read(writable + PathUtil::RECEIPT_QUEUE), "paid receipts");
  }
  Faults("{}");
  auto last = wf::testing::RunProgram({WF_UPDATE_CHILD, root});
  ASSERT_EQ(last.exitCode, 0) << last.err;
  EXPECT_EQ(last.out, "COMPLETE\n");
  for (const File& f : v2) {
    std::string stored = writable + f.path;
    bool packagedCurrent = false;
    for (const File& p : v1) packagedCurrent = packagedCurrent || (p.path == f.path && p.bytes == f.bytes);
    if (packagedCurrent)
      EXPECT_FALSE(wf::FileExists(stored)) << f.path;
    else
      EXPECT_EQ(Read(stored), f.bytes) << f.path;
  }
  EXPECT_FALSE(wf::FileExists(writable + "f/5.uab"));
  EXPECT_EQ(Read(writable + "vsconfig.uab"), ListOf(v2));
  EXPECT_EQ(Read(writable + "vsnum.uab"), "1.0.1");
  EXPECT_EQ(Read(writable + PathUtil::RECEIPT_QUEUE), "paid receipts");

  std::size_t before = Gets().size();
  auto again = wf::testing::RunProgram({WF_UPDATE_CHILD, root});
  EXPECT_EQ(again.out, "COMPLETE\n");
  auto gets = Gets();
  EXPECT_EQ(Count({gets.begin() + static_cast<std::ptrdiff_t>(before), gets.end()}, "/down/Android/allAssets/f/"), 0u);
}

}  // namespace
}  // namespace game
