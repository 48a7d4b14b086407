// Feeds every kept case of one fuzz target to it: `wf_fuzz_cases TARGET FOLDER`. A crash or a sanitizer report
// fails the run; a folder with no case fails too, so that a mistyped folder cannot pass.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TARGET FOLDER\n", argv[0]);
    return 2;
  }
  const FuzzTarget* target = nullptr;
  for (const FuzzTarget& t : kFuzzTargets)
    if (std::strcmp(t.name, argv[1]) == 0) target = &t;
  if (!target) {
    std::fprintf(stderr, "no fuzz target \"%s\"\n", argv[1]);
    return 2;
  }
  std::error_code error;
  std::vector<std::filesystem::path> cases;
  for (const auto& entry : std::filesystem::directory_iterator(argv[2], error))
    if (entry.is_regular_file()) cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  if (cases.empty()) {
    std::fprintf(stderr, "no cases in %s\n", argv[2]);
    return 1;
  }
  for (const auto& path : cases) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("%s: %s (%zu bytes)\n", target->name, path.filename().c_str(), bytes.size());
    std::fflush(stdout);
    target->run(bytes.data(), bytes.size());
  }
  std::printf("%zu cases replayed\n", cases.size());
  return 0;
}
