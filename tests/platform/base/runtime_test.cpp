// Time, chance, errors and the application log.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

using Runtime = testing::FreshGame;

TEST_F(Runtime, FixedStepClockScalesGameTimeOnly) {
  Clock& clock = Clock::Instance();
  clock.SetFixedStep(0.1f);
  // Each frame advances by the fixed 0.1 s. The first runs at normal scale and the second at scale
  // 0, so real time reaches 0.2 while game time stays at 0.1.
  clock.BeginFrame(5);  // ignored in fixed-step mode
  clock.set_timeScale(0);
  clock.BeginFrame(0);
  EXPECT_FLOAT_EQ(clock.realtimeSinceStartup(), 0.2f);
  EXPECT_FLOAT_EQ(clock.time(), 0.1f);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
  EXPECT_EQ(clock.frameCount(), 2);
  clock.SetWallClockStart(1000);
  // The wall clock is the given start plus real time: 1000 ms + 200 ms, not slowed by the time
  // scale.
  EXPECT_EQ(clock.WallClockMs(), 1200);
  clock.set_timeScale(2);
  clock.MarkLevelLoaded();
  clock.BeginFrame(0);
  // One frame of 0.1 s at scale 2 makes 0.2 s of game time since the level was marked as loaded.
  EXPECT_FLOAT_EQ(clock.timeSinceLevelLoad(), 0.2f);
}

TEST_F(Runtime, RandomRepeatsBySeedAndKeepsItsBounds) {
  Random& random = Random::Instance();
  random.Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(random.Range(0, 1000));
  random.Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(0, 1000), first[static_cast<std::size_t>(i)]);

  std::set<int> seen;
  // With 2000 draws over four values, missing one of them is practically impossible, so the set
  // shows both ends of the range.
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));  // the top is excluded
  // An empty or reversed integer range returns its first bound.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 1), 5);
  // The distance between these bounds does not fit in a signed 32-bit integer, so the range has to
  // be computed in a wider or unsigned type.
  EXPECT_EQ(random.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
  for (int i = 0; i < 2000; ++i) {
    float f = random.Range(10.0f, 3.0f);  // reversed bounds still land between them
    EXPECT_GE(f, 3.0f);
    EXPECT_LE(f, 10.0f);
  }
  Application::Reset();
  // After a reset the generator starts from seed 0. A draw is scaled by multiplying it with the
  // span and keeping the upper 32 bits: a draw of 2^31 with span 1000 gives 500. The product needs
  // 64 bits.
  EXPECT_EQ(Random::Instance().Range(0, 1000), [] {
    std::mt19937 fresh(0);
    return static_cast<int>((static_cast<std::uint64_t>(fresh()) * 1000) >> 32);
  }());
}

TEST_F(Runtime, GuardLogsTheErrorWithItsInnerCauseAndGoesOn) {
  testing::LogLines log;
  bool ran = Guard("Update of Trap", [] {
    try {
      throw std::out_of_range("slot 7");
    } catch (...) {
      // The cause has to be captured inside the catch block, where current_exception still refers
      // to it.
      throw Error("cannot arm", std::current_exception());
    }
  });
  EXPECT_FALSE(ran);
  // The outer error and its cause are reported together in one log line.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].type, LogType::Exception);
  EXPECT_TRUE(log.Has("exception in Update of Trap"));
  EXPECT_TRUE(log.Has("cannot arm"));
  EXPECT_TRUE(log.Has("slot 7"));
  EXPECT_EQ(AppLog::Instance().errorCount(), 1);
  EXPECT_TRUE(Guard("fine", [] {}));
  EXPECT_FALSE(Error("x").stack().empty());
}

TEST_F(Runtime, LinesFromOtherThreadsWaitForTheMainThread) {
  testing::LogLines log;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([] {
      for (int i = 0; i < 50; ++i) AppLog::Instance().Error("from a worker");
    });
  for (auto& w : workers) w.join();
  EXPECT_TRUE(log.lines.empty());
  // The count rises at once from any thread, 4 workers times 50 lines, while the lines themselves
  // are held back until Flush runs on the main thread.
  EXPECT_EQ(AppLog::Instance().errorCount(), 200);
  AppLog::Instance().Flush();
  EXPECT_EQ(log.lines.size(), 200u);
}

TEST_F(Runtime, AtomicWriteReplacesTheFileWhole) {
  std::string path = ::testing::TempDir() + "wf_atomic.txt";
  WriteFileAtomic(path, "first");
  WriteFileAtomic(path, "second");
  // Reads the file with the C library and not with the module's own reader, so the write is
  // checked independently.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buffer[16] = {};
  std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buffer, n), "second");
  // The parent folder does not exist, and the write reports that by throwing instead of creating
  // it.
  EXPECT_THROW(WriteFileAtomic("/nonexistent-folder/x", "y"), Error);
}

}  // namespace
}  // namespace wf
