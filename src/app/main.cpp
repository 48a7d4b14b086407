#include <cstdio>

#include "app/options.h"

// The game is not assembled yet: the program reads and checks its options and ends.
int main(int argc, char** argv) {
  app::Options options;
  app::ParseOutcome outcome = app::ParseOptions(argc, argv, options);
  if (!outcome.ok) {
    std::fprintf(outcome.exitCode == 0 ? stdout : stderr, "%s\n", outcome.message.c_str());
    return outcome.exitCode;
  }
  return 0;
}
