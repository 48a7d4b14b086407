/*
 * Checks the game's logger mostly by reading back the text file it writes, and also through the
 * on-screen overlay, the crash reporter and the application log. The fixture points the persistent
 * data path at an empty folder before a test logs its first line, since the writer places its file
 * under that path. Level mask, debug filter, running number and writer are static state of EDebug,
 * which the tests set and query directly. Two tests log from other threads to check time stamps,
 * whole lines and unique numbers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <set>
#include <thread>

#include "core/crash_report.h"
#include "core/edebug.h"
#include "core/global_object.h"
#include "core/log_writer.h"
#include "core/show_error.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/fresh_game.h"

namespace game {
namespace {

// Records what the logger hands to a crash reporter. The message arrives as the name and the kind
// of log entry as the reason, so the two lists line up by index; the third argument is not kept.
struct Reports : CrashReporter {
  std::vector<std::string> names, reasons;
  void ReportException(const std::string& name, const std::string& reason, const std::string&) override {
    names.push_back(name);
    reasons.push_back(reason);
  }
};

class EDebugTest : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    // The folder carries the running test's name, so tests do not share a log file, and removing
    // it first drops lines left by an earlier run that would upset the line counts.
    root = ::testing::TempDir() + "wf_edebug_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    wf::CreateDirectories(root);
    wf::Device::Instance().set_persistentDataPath(root + "/");
  }
  // If the file cannot be read the text becomes "<no file>", so a comparison fails with a readable
  // message instead of on an empty optional.
  std::string FileText() { return wf::ReadFile(EDebug::writer().logFilePath()).value_or("<no file>"); }
  // The lines of the file without their time stamps; a stamp is the first 23 characters.
  std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    // Empty pieces are kept, so the line feed at the end of the file yields one last empty entry.
    // Stack lines lack the dash at 4 and the comma at 19 and normally pass through uncut.
    for (auto& line : wf::SplitKeepEmpty(FileText(), "\n"))
      out.push_back(line.size() >= 23 && line[4] == '-' && line[19] == ',' ? line.substr(23) : line);
    return out;
  }
  std::string root;
};

// The game's clock belongs to the main thread, which moves it every frame; a socket or loader thread that logs
// meanwhile stamps its lines from the system's clock.
TEST_F(EDebugTest, LinesFromOtherThreadsAreStampedBySystemTime) {
  // Uses localtime_r with its own tm instead of the shared buffer of localtime; tm_year counts
  // from 1900.
  auto year = [] {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900);
  };
  wf::Clock::Instance().SetWallClockStart(978307200000);  // this run's wall clock starts on 2001-01-01
  EDebug::Log("main", false);
  // The year is read before and after the worker runs, so a run that crosses New Year still
  // accepts either value.
  std::string before = year();
  // The main thread keeps running frames, and so keeps moving the game clock, until the worker has
  // finished its 50 lines.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) EDebug::Log("worker", false);
    done = true;
  });
  while (!done) Frames(1);
  worker.join();
  std::string after = year();
  auto lines = wf::SplitKeepEmpty(FileText(), "\n");
  // One line from the main thread, 50 from the worker and the empty piece after the last line feed
  // make 52.
  ASSERT_EQ(lines.size(), 52u) << FileText();
  EXPECT_EQ(lines[0].substr(0, 4), "2001") << lines[0];
  for (std::size_t i = 1; i <= 50; ++i) {
    std::string stamped = lines[i].substr(0, 4);
    ASSERT_TRUE(stamped == before || stamped == after) << lines[i];
  }
}

TEST_F(EDebugTest, OneDailyFileUnderThePersistentPathWithStampedLines) {
  EDebug::Log("hello", false);
  EXPECT_EQ(EDebug::writer().logPath(), root + "/log/");
  std::string name = std::filesystem::path(EDebug::writer().logFilePath()).filename();
  ASSERT_EQ(name.size(), std::string("log_20240101.txt").size());
  EXPECT_EQ(name.rfind("log_", 0), 0u);
  std::string text = FileText();
  // "yyyy-MM-dd HH:mm:ss,fff [INFO]: hello\n", the date the same as the file's.
  ASSERT_EQ(text.size(), 23 + std::string(" [INFO]: hello\n").size()) << text;
  // Digits are picked around the dashes: "2024-01-01" gives "20240101", which has to equal the
  // eight characters after "log_" in the file name.
  EXPECT_EQ(text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2), name.substr(4, 8));
  EXPECT_EQ(text[10], ' ');
  EXPECT_EQ(text[19], ',');
  EXPECT_EQ(text.substr(23), " [INFO]: hello\n");
}

TEST_F(EDebugTest, LineFormatOfEachOperation) {
  // With the second argument left at its default, Log and LogWarning put the calling class and
  // method before the message. The class here is the one gtest generates from the fixture and test
  // names.
  EDebug::Log("a");
  EDebug::LogWarning(3);
  EDebug::LogError("bad", false);
  EDebug::Critical(1.5f, false);
  // A null message is written as an empty text after the tag and does not fail.
  EDebug::Log(nullptr, false);
  auto lines = Bodies();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], " [INFO]: EDebugTest_LineFormatOfEachOperation_Test.TestBody(): a");
  EXPECT_EQ(lines[1], " [WARNING]: EDebugTest_LineFormatOfEachOperation_Test.TestBody(): 3");
  EXPECT_EQ(lines[2], " [ERROR]: bad");
  EXPECT_EQ(lines[3], "");  // the line feed after an error message stands without a stack too
  EXPECT_EQ(lines[4], " [CRITICAL]: 1.5");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], " [INFO]: ");
}

TEST_F(EDebugTest, ErrorLinesCarryTheStack) {
  // An error with the default argument gets no caller prefix; the stack follows on the lines below
  // the message.
  EDebug::LogError("with stack");
  std::string text = FileText();
  auto at = text.find(" [ERROR]: with stack\n");
  ASSERT_NE(at, std::string::npos);
  // The matched text is 21 characters long, so more than 30 means that at least ten characters
  // follow it.
  EXPECT_GT(text.size(), at + 30) << "no stack frames";
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(EDebugTest, MaskIsTestedFirst) {
  // As the checks below show, 112 lets error, critical, except and system error lines through and
  // holds back info, warning and debug.
  EDebug::set_CurrentLogLevels(static_cast<LogLevel>(112));
  EDebug::Log("no", false);
  EDebug::LogWarning("no", false);
  EDebug::Debug("no", false);
  EDebug::Debug("filter", "no", false);
  EDebug::LogError("yes", false);
  EDebug::Critical("yes", false);
  EDebug::Except(std::runtime_error("boom"));
  EDebug::ProcessExceptionReport("engine warning", "", wf::LogType::Warning);
  EDebug::ProcessExceptionReport("engine error", "at X", wf::LogType::Error);
  EDebug::ProcessExceptionReport("plain", "", wf::LogType::Log);
  std::string text = FileText();
  // The search covers the whole file, so no message that is let through may contain the letters
  // "no".
  EXPECT_EQ(text.find("no"), std::string::npos) << text;
  EXPECT_NE(text.find(" [ERROR]: yes"), std::string::npos);
  EXPECT_NE(text.find(" [CRITICAL]: yes"), std::string::npos);
  EXPECT_NE(text.find(" [EXCEPT]: boom"), std::string::npos);
  EXPECT_EQ(text.find("engine warning"), std::string::npos);
  EXPECT_EQ(text.find("plain"), std::string::npos);
  EXPECT_NE(text.find(" [SYS_ERROR]: engine error\nat X\n"), std::string::npos) << text;
  EXPECT_EQ(EDebug::index(), 0u);  // a masked Debug takes no number
}

TEST_F(EDebugTest, DebugNumbersAndFilters) {
  EDebug::Debug("x", false);
  EDebug::Debug("y", false);
  // The extra 7 leaves no trace in the line: the number printed is still the running one, 2.
  EDebug::Debug("z", false, 7);
  EDebug::set_DebugFilterStr("net");
  // A Debug call that names no filter is held back too while a filter is set. The form with a
  // filter name prints no index.
  EDebug::Debug("hidden", false);
  EDebug::Debug("net", "shown", false);
  EDebug::Debug("ui", "hidden", false);
  EDebug::set_DebugFilterStr("");
  EDebug::Debug("ui", "any filter while none is set", false);
  auto lines = Bodies();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], " [DEBUG]: x Index = 0");
  EXPECT_EQ(lines[1], " [DEBUG]: y Index = 1");
  EXPECT_EQ(lines[2], " [DEBUG]: z Index = 2");
  EXPECT_EQ(lines[3], " [DEBUG]: shown");
  EXPECT_EQ(lines[4], " [DEBUG]: any filter while none is set");
}

TEST_F(EDebugTest, ExceptWritesMessageOuterTextAndInnermostStack) {
  std::exception_ptr innermost;
  try {
    throw wf::Error("disk gone");
  } catch (...) {
    innermost = std::current_exception();
  }
  std::exception_ptr middle;
  try {
    // Each level wraps the one before, giving load failed, read failed, disk gone. The outer error
    // is built but not thrown, as Except needs just the object.
    throw wf::Error("read failed", innermost);
  } catch (...) {
    middle = std::current_exception();
  }
  wf::Error outer("load failed", middle);
  std::string innerStack;
  // An exception_ptr gives no direct access to what it holds, so the stack is read by rethrowing
  // and catching it.
  try {
    std::rethrow_exception(innermost);
  } catch (const wf::Error& e) {
    innerStack = e.stack();
  }
  EDebug::Except(outer, "while loading");
  EDebug::Except(std::runtime_error("plain"), nullptr);
  std::string text = FileText();
  // The stack has to be that of "disk gone", two levels down, since that is where the trouble
  // began. It follows directly on the outer message.
  EXPECT_NE(text.find(" [EXCEPT]: while loading\nload failed" + innerStack), std::string::npos) << text;
  EXPECT_NE(text.find(" [EXCEPT]: plain\n"), std::string::npos) << text;
}

TEST_F(EDebugTest, EngineErrorsReachOverlayAndCrashReportsEvenWithMaskZero) {
  auto reports = std::make_shared<Reports>();
  EDebug::set_crashReporter(reports);
  // A zero mask keeps the error out of the file but must not silence the overlay or the crash
  // reporter, which get their copies regardless.
  EDebug::set_CurrentLogLevels(static_cast<LogLevel>(0));
  ShowError::set_isShow(true);
  wf::AppLog::Instance().Error("null reference");
  wf::AppLog::Instance().Warning("just a warning");
  ASSERT_NE(ShowError::Find(), nullptr);
  auto& lines = ShowError::Find()->lines();
  ASSERT_EQ(lines.size(), 2u);  // message and stack, two entries
  EXPECT_EQ(lines[0], "null reference");
  // The count of one also shows that the warning was not reported.
  ASSERT_EQ(reports->names.size(), 1u);
  EXPECT_EQ(reports->reasons[0], "Error");
  EXPECT_EQ(reports->names[0].rfind("null reference", 0), 0u);
  EXPECT_EQ(FileText().find("null reference"), std::string::npos);
}

TEST_F(EDebugTest, OverlayKeepsSixteenLinesAndHearsTheMarkerFileAtOnce) {
  ShowError::AddShow("ignored while off");
  // Adding a line while the overlay is off must not create the component.
  EXPECT_EQ(ShowError::Find(), nullptr);
  EXPECT_FALSE(ShowError::isShow());
  wf::CreateDirectories(root + "/allAssets");
  // isShow has already answered false above, so that answer may not be cached: the marker file has
  // to be noticed on the next question.
  wf::WriteFileAtomic(root + "/allAssets/startdebug.uab", "");
  EXPECT_TRUE(ShowError::isShow());
  for (int i = 1; i <= 17; ++i) ShowError::AddShow("line " + std::to_string(i));
  auto& lines = ShowError::showError().lines();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front(), "line 2");
  EXPECT_EQ(lines.back(), "line 17");
  EXPECT_EQ(ShowError::showError().style().fontSize, 20);
  EXPECT_EQ(GlobalObject::GlobalObj()->GetComponent<ShowError>(), &ShowError::showError());
  std::size_t drawn = 0;
  // The hook captures a local by reference; OnGUI is called by hand here, so the draw happens
  // while that local is alive.
  ShowError::set_drawHook([&](const std::deque<std::string>& l, const ShowError::Style&) { drawn = l.size(); });
  ShowError::showError().OnGUI();
  EXPECT_EQ(drawn, 16u);
}

TEST_F(EDebugTest, AFailedFileNeverFailsTheCallerNorLoops) {
  // A plain file where the log folder should be: the folder cannot be made.
  wf::WriteFileAtomic(root + "/log", "in the way");
  // The listener has to exist before the first Log, because that call tries to make the folder and
  // reports the failure.
  wf::testing::LogLines appLog;
  EDebug::Log("dropped", false);
  EXPECT_FALSE(EDebug::writer().hasFile());
  EXPECT_TRUE(appLog.Has("log"));  // the reason went to the application log, once
  EXPECT_EQ(appLog.lines.size(), 1u);
  // Nothing is compared after this call: it passes by returning without an exception even though
  // there is no file to write to.
  EDebug::LogError("also dropped", false);
}

TEST_F(EDebugTest, AfterReleaseLinesAreDroppedSilently) {
  EDebug::Log("kept", false);
  EDebug::Release();
  EDebug::Log("dropped", false);
  // The writer still knows its path after Release, so the file can be read and compared.
  std::string text = wf::ReadFile(EDebug::writer().logFilePath()).value_or("");
  EXPECT_NE(text.find("kept"), std::string::npos);
  EXPECT_EQ(text.find("dropped"), std::string::npos);
  EXPECT_TRUE(EDebug::UploadLogFile());
}

TEST_F(EDebugTest, ThreadsLogWholeLinesWithDistinctNumbers) {
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([] {
      for (int i = 0; i < 100; ++i) EDebug::Debug("w", false);
    });
  for (auto& w : workers) w.join();
  std::set<std::string> numbers;
  for (auto& body : Bodies())
    if (!body.empty()) {
      // A line broken up by another thread would not start with this prefix. If two threads took
      // the same number, the set would end up below 4 x 100 entries.
      ASSERT_EQ(body.rfind(" [DEBUG]: w Index = ", 0), 0u) << body;
      numbers.insert(body);
    }
  EXPECT_EQ(numbers.size(), 400u);
}

}  // namespace
}  // namespace game
