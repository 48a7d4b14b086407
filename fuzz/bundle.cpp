// A content bundle from memory: opened, every asset decoded by its kind, then closed with its objects.
#include <exception>
#include <vector>

#include "fuzz_support.h"
#include "platform/assets/asset_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FreshGame game;
  std::shared_ptr<wf::AssetBundle> bundle;
  try {
    bundle = wf::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size), "fuzz.uab");
  } catch (const std::exception&) {
    return 0;
  }
  if (!bundle) return 0;
  try {
    bundle->LoadAllAssets();
  } catch (const std::exception&) {
  }
  bundle->Unload(true);
  return 0;
}
