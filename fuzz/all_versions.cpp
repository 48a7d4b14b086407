// The all-versions file: every entry read, then the entries the update looks for by name.
#include <exception>

#include "fuzz_support.h"
#include "startup/ab_check_update.h"
#include "startup/version_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FreshGame game;
  game::VersionMgr versions;
  try {
    versions.Init(game::ABCheckUpdate::BytesToString(wf::fuzz::Text(data, size)));
  } catch (const std::exception&) {
    return 0;
  }
  for (const char* name : {"review", "normal", "first"}) versions.GetvsInfoByName(name);
  for (const auto& entry : versions.vsArr)
    if (entry->name && versions.GetvsInfoByName(*entry->name) == nullptr) std::abort();
  return 0;
}
