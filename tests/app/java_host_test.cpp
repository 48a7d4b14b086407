#include "app/java_host.h"

#include <gtest/gtest.h>

#include "app/desktop_host.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"

namespace app {
namespace {

class JavaHostChoice : public ::testing::Test {
 protected:
  void TearDown() override { wf::Application::Reset(); }
};

TEST_F(JavaHostChoice, WithoutAJavaHostEntryTheDesktopStandInAnswers) {
  wf::Settings::Instance().LoadText(R"({"hosts": {}})", "settings.json");
  auto bridge = InstallJavaHost();
  EXPECT_NE(dynamic_cast<DesktopHost*>(bridge.get()), nullptr);
  EXPECT_EQ(&wf::Java(), bridge.get());
}

TEST_F(JavaHostChoice, AJavaHostEntryStartsTheVm) {
  wf::Settings::Instance().LoadText(
      std::string(R"({"javaHost": {"hostClass": "wavefall.test.TestHost", "classPath": [")") + WF_JAVA_TEST_CLASSES +
          R"("]}})",
      "settings.json");
  auto bridge = InstallJavaHost();
  EXPECT_EQ(dynamic_cast<DesktopHost*>(bridge.get()), nullptr);
  EXPECT_TRUE(wf::Java().HasHost());
  // The second character lies outside the basic plane: four bytes in UTF-8 but a surrogate pair in
  // a Java string. The echo comes back equal only if both conversions handle that.
  EXPECT_EQ(wf::Java().CallStaticText("wavefall.test.TestHost", "echo", {Value("龙🐉")}), "龙🐉");
}

TEST_F(JavaHostChoice, ABrokenEntryNamesTheFile) {
  // classPath is a plain text here instead of a list, which makes the entry malformed.
  wf::Settings::Instance().LoadText(R"({"javaHost": {"hostClass": "a.B", "classPath": "x.jar"}})", "my.json");
  try {
    InstallJavaHost();
    FAIL();
  } catch (const wf::SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("my.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace app
