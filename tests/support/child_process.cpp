/*
 * Starts programs with posix_spawn and gives a test their output in one of two ways. ChildProcess
 * keeps a pipe to a program that is still running, while RunProgram sends both output streams to
 * files, waits for the end and reads them back. Both build their argument and environment arrays
 * with the same two helpers.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace wf::testing {

namespace {

// The pointers lead into `items`, so that vector must stay alive and unchanged until the spawn
// call returns. The null at the end is what marks the length of argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& items) {
  std::vector<char*> out;
  for (auto& s : items) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// The inherited environment with `extra` in force: an entry of `extra` takes the place of an inherited one of the
// same name (a program's getenv finds the first).
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> items;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    bool replaced = false;
    // With A=1 inherited and A=2 in `extra`, A=1 is dropped here and A=2 is appended after the
    // loop.
    for (const std::string& x : extra) replaced = replaced || name(x) == name(entry);
    if (!replaced) items.push_back(std::move(entry));
  }
  items.insert(items.end(), extra.begin(), extra.end());
  return items;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> envItems = Environment(env);
  auto args = argv;
  auto ptrs = Pointers(args);
  auto envPtrs = Pointers(envItems);
  int rc = posix_spawnp(&pid_, ptrs[0], &actions, nullptr, ptrs.data(), envPtrs.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the write end. With this one left open, ReadLine would never see
  // the end of the output.
  close(fds[1]);
  out_ = fds[0];
  if (rc != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + argv[0]);
  }
}

ChildProcess::~ChildProcess() {
  // Wait sets `pid_` to -1 once it has collected the child, so a process id that the system has
  // reused is not killed here.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    // `pid_` is kept on this path, so Wait can be called again and the destructor still ends the
    // child.
    if (std::chrono::steady_clock::now() > until) return -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::ReadLine() {
  std::string line;
  char c;
  // Reading single bytes leaves everything after the newline in the pipe for the next call.
  while (read(out_, &c, 1) == 1) {
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::string folder = MakeTempFolder();
  std::string outPath = folder + "/out", errPath = folder + "/err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Files take output of any length; a pipe that nobody reads during waitpid could fill up and
  // stall the program.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> envItems = Environment(env);
  auto args = argv;
  auto argPtrs = Pointers(args);
  auto envPtrs = Pointers(envItems);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argPtrs[0], &actions, nullptr, argPtrs.data(), envPtrs.data());
  posix_spawn_file_actions_destroy(&actions);
  RunResult result;
  if (rc == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  result.out = ReadAll(outPath);
  result.err = ReadAll(errPath);
  std::filesystem::remove_all(folder);
  return result;
}

std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wf-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so `pattern` then holds the real path. Removing the
  // folder is up to the caller.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace wf::testing
