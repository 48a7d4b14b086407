/*
 * Drives the loading board, the touch locks and the manager locator by their script names, inside
 * a started first scene. The calls build on each other: text set by one shows up in the next, and
 * a lock taken is later cleared. Results are read back partly through the bindings and partly from
 * the C++ objects.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "core/krn.h"
#include "fight/global_go_mgr.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_label.h"
#include "startup/loading_board_mgr.h"
#include "startup/startup_fixture.h"

namespace game {
namespace {

class StartFlowBindings : public testing::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    bindings::RegisterStartupBoard();
    bindings::RegisterFightScenes();
  }
  static wf::Value Call(const char* type, const char* method, wf::ValueArray args = {}) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
    if (!info) throw std::runtime_error(std::string("no type ") + type);
    const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method + "/" + std::to_string(args.size()));
    // No object is ever passed, so this helper suits only methods that find their manager
    // themselves.
    return m->invoke(nullptr, args);
  }
};

TEST_F(StartFlowBindings, ScriptsDriveTheBoardTheLocksAndTheLocator) {
  FirstScene(false);
  EXPECT_TRUE(Call("KRN", "isNull").AsBool());
  Call("LoadingBoardMgr", "SetDescri", {wf::Value(std::string("Downloading..."))});
  // The description set before stays in front of the figure: 0.25 becomes "25%", giving
  // "Downloading...25%".
  Call("LoadingBoardMgr", "SetPercent", {wf::Value(0.25f), wf::Value(std::string())});
  EXPECT_EQ(LoadingBoardMgr::Instance().Percent_txt->text(), "Downloading...25%");
  EXPECT_EQ(Call("LoadingBoardMgr", "Text", {wf::Value(std::string("downing"))}).ToText(), "Downloading...");
  // An unknown key is an error, not an empty or echoed text.
  EXPECT_THROW(Call("LoadingBoardMgr", "Text", {wf::Value(std::string("nope"))}), wf::Error);
  Call("GlobalGOMgr", "Lock3DTouchEvent", {wf::Value(std::string("LS_STORY"))});
  EXPECT_FALSE(Call("GlobalGOMgr", "IsClick3D").AsBool());
  // The locator answered true at the start of the test and must answer false by now.
  EXPECT_FALSE(Call("KRN", "isNull").AsBool());
  // Clearing needs no lock name, and C++ then sees 3D clicks allowed again.
  Call("GlobalGOMgr", "ClearLock");
  EXPECT_TRUE(KRN::GlobalGOMgr()->IsClick3D());
  EXPECT_EQ(Call("SceneMgr", "checkPointId").ToInt(), 0);
  EXPECT_FALSE(Call("SceneMgr", "isloading").AsBool());
}

}  // namespace
}  // namespace game
