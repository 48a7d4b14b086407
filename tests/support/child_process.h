// Child processes for tests: a helper server that runs beside a test, and the built program run to its end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace wf::testing {

// A running child whose standard output the test reads line by line. Killed when this goes.
class ChildProcess {
 public:
  // With extra "NAME=value" environment entries.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of its output without the newline; empty at its end.
  std::string ReadLine();
  bool running() const { return pid_ > 0; }
  // Waits at most `limit` for it to end: its exit code, -1 when a signal ended it, -2 when it was still running.
  int Wait(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

struct RunResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs a program to its end with extra "NAME=value" environment entries.
RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// A fresh empty folder under the system's temporary folder.
std::string MakeTempFolder();

}  // namespace wf::testing
