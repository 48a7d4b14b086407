// A message from the host app to the SDK manager's object "sdks": the method's name, a line feed, then its text.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/java/host_messages.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, '\n', size));
  if (!end) return 0;
  wf::fuzz::FreshGame game;
  wf::Device::Instance().set_isEditor(true);  // no host app here, so no plug-in that needs one
  auto edition = std::make_shared<game::VersionInfo>();
  game::VersionMgr::Instance().currentVS = edition;
  game::PluginsSdkMgr::Instance().Init();
  wf::HostMessages::Instance().Post(
      {"sdks", std::string(wf::fuzz::Text(data, static_cast<std::size_t>(end - data))),
       std::string(wf::fuzz::Text(end + 1, static_cast<std::size_t>(data + size - end - 1)))});
  wf::HostMessages::Instance().DeliverToScene();
  return 0;
}
