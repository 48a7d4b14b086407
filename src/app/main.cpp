#include <cstdio>
#include <exception>

#include "app/game_run.h"
#include "app/options.h"
#include "bindings/bindings.h"
#include "platform/script/script_runtime.h"

int main(int argc, char** argv) {
  // What scripts may call is registered whenever the script host first needs the type descriptions.
  wf::ScriptRuntime::SetBindingRegistrar(&game::bindings::RegisterAll);
  app::Options options;
  app::ParseOutcome outcome = app::ParseOptions(argc, argv, options);
  if (!outcome.ok) {
    std::fprintf(outcome.exitCode == 0 ? stdout : stderr, "%s\n", outcome.message.c_str());
    return outcome.exitCode;
  }
  try {
    return app::RunGame(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wavefall: %s\n", e.what());
    return 1;
  }
}
