// soak_memory: the built program fights one short checkpoint 200 times in one process, headless, against the
// sample's content server, and again 20 times; the line is the resident memory of the long run over that of the
// short one. A run's resident memory is its high-water mark as last read before it ended, which a run that keeps
// growing reaches at its end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ratio.h"
#include "support/child_process.h"
#include "support/sample_server.h"

extern char** environ;

namespace {

constexpr std::int32_t kCheckpoint = 1013;  // the duel: one of the shortest fights, a few hundred frames
constexpr int kShortRun = 20;
constexpr int kLongRun = 200;

// The high-water mark of a running process's resident memory in KiB; nothing once it has ended.
std::optional<long> HighWaterKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return std::nullopt;
}

// The peak resident memory in KiB of one headless run of `fights` fights, or nothing when the run did not fight
// them all to their end with no error logged.
std::optional<long> PeakKiB(const wf::testing::SampleServer& server, int fights) {
  const std::string data = wf::testing::MakeTempFolder();
  const std::string outPath = data + "/out";
  std::vector<std::string> args = {WF_PROGRAM,      "--headless", "--data-dir",   data,
                                   "--content-url", server.Url(), "--checkpoint", std::to_string(kCheckpoint),
                                   "--seed",        "1",          "--repeat",     std::to_string(fights)};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back("HOME=" + data);
  env.emplace_back("XDG_DATA_HOME=");
  auto pointers = [](std::vector<std::string>& items) {
    std::vector<char*> out;
    for (auto& item : items) out.push_back(item.data());
    out.push_back(nullptr);
    return out;
  };
  auto argv = pointers(args);
  auto envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  std::optional<long> peak;
  if (spawned == 0) {
    // Read from the child's own status while it runs: the usage that wait4 reports for a child counts the memory
    // of the process that started it.
    long highWater = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (auto kib = HighWaterKiB(pid)) highWater = *kib;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(outPath);
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    auto result = nlohmann::json::parse(last, nullptr, false);
    const bool fought = WIFEXITED(status) && WEXITSTATUS(status) == 0 && result.is_object() &&
                        result.value("fights", 0) == fights && result.value("errors", -1) == 0;
    if (fought)
      peak = highWater;
    else
      std::fprintf(stderr, "soak_memory: a run of %d fights did not end them all: %s\n", fights, last.c_str());
  } else {
    std::fprintf(stderr, "soak_memory: %s cannot be started\n", WF_PROGRAM);
  }
  std::filesystem::remove_all(data);
  return peak;
}

std::optional<double> SoakMemory() {
  wf::testing::SampleServer server;
  server.Serve(WF_SAMPLE_SERVER);
  auto shortRun = PeakKiB(server, kShortRun);
  if (!shortRun || *shortRun <= 0) return std::nullopt;
  auto longRun = PeakKiB(server, kLongRun);
  if (!longRun) return std::nullopt;
  std::fprintf(stderr, "soak_memory: %ld KiB after %d fights, %ld KiB after %d\n", *shortRun, kShortRun, *longRun,
               kLongRun);
  return static_cast<double>(*longRun) / static_cast<double>(*shortRun);
}

const wf::bench::MeasuredRatioRegistrar kSoakMemory("soak_memory", 1.05, SoakMemory);

}  // namespace
