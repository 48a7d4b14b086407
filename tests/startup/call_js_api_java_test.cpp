// The bridge's chunked read through a real Java VM: java.net.URL over a file.
#ifdef WF_JAVA_TEST_CLASSES
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/application.h"
#include "platform/java/jni_bridge.h"
#include "startup/call_js_api.h"

namespace game {
namespace {

// The bridge must be installed before the first load, since LoadDataFromStreamPath takes no host
// of its own. The reset at the end belongs after the last load.
TEST(CallJSApiJava, ReadsAUrlInChunksThroughTheHost) {
  auto bridge = wf::StartJniBridge({.classPath = {WF_JAVA_TEST_CLASSES}, .hostClass = "wavefall.test.TestHost"});
  wf::InstallJavaBridge(bridge);
  auto path = std::filesystem::temp_directory_path() / ("wf_stream_" + std::to_string(::getpid()) + ".bin");
  std::vector<std::uint8_t> content(70000);
  // The cast keeps i * 7 modulo 256, so index 37 holds 259 - 256 = 3. Neighbouring bytes differ,
  // so a shifted chunk shows.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), content.size());
  std::string url = "file://" + path.string();

  // A limit of 0 means the whole stream; a limit of 10 cuts it after ten bytes.
  EXPECT_EQ(CallJSApi::LoadDataFromStreamPath(url, 0), content);
  auto first = CallJSApi::LoadDataFromStreamPath(url, 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, std::vector<std::uint8_t>(content.begin(), content.begin() + 10));
  EXPECT_FALSE(CallJSApi::LoadDataFromStreamPath(url + ".missing", 0)) << "a Java error gives none";

  std::filesystem::remove(path);
  wf::Application::Reset();
}

}  // namespace
}  // namespace game
#endif
