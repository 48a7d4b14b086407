/*
 * Checks paths, file writes, streams, background threads and UUIDs by using real folders and
 * threads and then looking at what they leave behind. The file tests build their own folder under
 * the test temp directory through TempFolder, write into it and read back with ReadFile or a
 * directory listing, so the result on disk is judged as well as the return value. The stream test
 * is one long sequence in which each block relies on the bytes the block before it left in the
 * same file. The UUID test depends on the shared Random instance, which it seeds itself before
 * comparing.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <filesystem>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/codec.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/base/threads.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

// Clears whatever an earlier run left before creating the folder, so that tests which count
// directory entries start from none. Two tests passing the same name would wipe each other's
// files.
std::string TempFolder(const std::string& name) {
  std::string dir = ::testing::TempDir() + "wf_files_" + name;
  std::filesystem::remove_all(dir);
  CreateDirectories(dir);
  return dir;
}

TEST(ContentPath, RefusesNamesThatLeaveTheFolder) {
  const std::string root = "/data/root";
  // The last name is built with an explicit length of 3 because it holds a zero byte; built from
  // the plain literal it would end at "a", which is an ordinary name.
  for (std::string_view name : std::initializer_list<std::string_view>{
           "../a", "a/../../b", "a/..", "..", "/etc/a", "a\\b", "", ".", "./", "c:/x", std::string_view("a\0b", 3)})
    EXPECT_FALSE(JoinInside(root, name)) << name;
  EXPECT_EQ(JoinInside(root, "a/b.txt"), "/data/root/a/b.txt");
  EXPECT_EQ(JoinInside(root + "/", "./a//b"), "/data/root/a/b");
  EXPECT_EQ(JoinInside(root, "..a/b..c"), "/data/root/..a/b..c");  // dots inside a name are a name
}

TEST(AtomicWriter, LeavesNoTemporaryFileAndKeepsTheOldOneOnFailure) {
  std::string dir = TempFolder("atomic");
  std::string path = dir + "/prefs.json";
  WriteFileAtomic(path, "one");
  // The second write goes over an existing file, so the size of 100000 read back shows that the
  // old three bytes were replaced.
  WriteFileAtomic(path, std::string(100000, 'z'));
  EXPECT_EQ(ReadFile(path)->size(), 100000u);
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);  // the temporary file is gone
  // Renaming over a folder fails: the error names the path and nothing is left behind.
  CreateDirectories(dir + "/taken");
  try {
    WriteFileAtomic(dir + "/taken", "x");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(dir + "/taken"), std::string::npos);
  }
  entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  // The two entries are prefs.json and the folder "taken"; a leftover temporary file would make
  // three.
  EXPECT_EQ(entries, 2);
}

TEST(FileStreamModes, EachModeAndAccess) {
  std::string dir = TempFolder("modes");
  std::string path = dir + "/f.bin";
  // Open and Truncate need a file that exists, so both are tried before CreateNew makes it;
  // CreateNew in turn refuses once it is there.
  EXPECT_THROW(FileStream(path, FileMode::Open), FileError);
  EXPECT_THROW(FileStream(path, FileMode::Truncate), FileError);
  { FileStream(path, FileMode::CreateNew).Write("hello"); }
  EXPECT_THROW(FileStream(path, FileMode::CreateNew), FileError);
  {
    FileStream s(path, FileMode::Append);
    EXPECT_FALSE(s.CanRead());
    s.Write(" world");
    // The file held 5 bytes when it was opened for appending, so position 0 lies in the part an
    // appending stream must not touch.
    EXPECT_THROW(s.set_position(0), FileError);  // not before the appended end
  }
  EXPECT_EQ(ReadFile(path), "hello world");
  {
    FileStream s(path, FileMode::Open, FileAccess::Read);
    EXPECT_TRUE(s.CanRead());
    EXPECT_FALSE(s.CanWrite());
    EXPECT_THROW(s.Write("x"), FileError);
    EXPECT_EQ(s.length(), 11);
    s.set_position(6);
    std::uint8_t buf[16];
    // From position 6 of 11 bytes, 5 remain although the buffer takes 16; the next read returns 0
    // at the end and does not throw.
    EXPECT_EQ(s.Read(buf), 5u);
    EXPECT_EQ(s.Read(buf), 0u);
  }
  {
    FileStream s(path, FileMode::OpenOrCreate);
    // OpenOrCreate keeps the existing content and starts at position 0, so "J" replaces just the
    // "h".
    s.Write("J");
  }
  EXPECT_EQ(ReadFile(path), "Jello world");
  { FileStream s(path, FileMode::Truncate, FileAccess::Write); }
  EXPECT_EQ(ReadFile(path), "");
  { FileStream(path, FileMode::Create).Write("new"); }
  EXPECT_EQ(ReadFile(path), "new");
  // Append and Create both imply writing, so asking for them with read access is refused.
  EXPECT_THROW(FileStream(path, FileMode::Append, FileAccess::Read), FileError);
  EXPECT_THROW(FileStream(path, FileMode::Create, FileAccess::Read), FileError);
  FileStream closed(path, FileMode::Open);
  closed.Close();
  EXPECT_FALSE(closed.CanRead());
  EXPECT_THROW(closed.length(), FileError);
}

using Threads = testing::FreshGame;

TEST_F(Threads, BackgroundThreadRunsAndItsErrorIsLoggedNotFatal) {
  std::atomic<int> state{0};
  StartBackgroundThread("LoadAllTable", [&] {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    // Three values tell the outcomes apart: 0 means the thread did not get this far, 2 that it ran
    // under another name, 1 that the name was set before the body began.
    state = std::string(name) == "LoadAllTable" ? 1 : 2;
    throw std::runtime_error("worker failed");
  });
  // Waits up to roughly two seconds for the error to be counted. The worker stores the state
  // before it throws, so a counted error means the state is already set.
  for (int i = 0; i < 2000 && AppLog::Instance().errorCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(state.load(), 1);
  EXPECT_EQ(AppLog::Instance().errorCount(), 1);
  RecursiveLock lock;
  RecursiveGuard outer(lock);
  RecursiveGuard inner(lock);  // the same thread takes it twice
}

TEST_F(Threads, UuidsAreVersionFourAndRepeatBySeed) {
  Random::Instance().Seed(7);
  std::string a = NewUuidV4();
  ASSERT_EQ(a.size(), 36u);
  EXPECT_EQ(a[14], '4');
  // Position 19 holds the variant digit: its top two bits are 10, which leaves 8, 9, a or b.
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
  EXPECT_EQ(a[8], '-');
  Random::Instance().Seed(7);
  std::string hex = NewUuidHex();
  EXPECT_EQ(hex.size(), 32u);
  // Seeding again with 7 gives the same digits, so the plain form equals the first one with the
  // dashes at 8, 13, 18 and 23 cut out.
  EXPECT_EQ(hex, a.substr(0, 8) + a.substr(9, 4) + a.substr(14, 4) + a.substr(19, 4) + a.substr(24));
  EXPECT_NE(NewUuidHex(), hex);
}

}  // namespace
}  // namespace wf
