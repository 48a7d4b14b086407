/*
 * Drives the loading board through its public calls and reads the outcome back from its widgets:
 * label text, bar value, active flags and scene paths. The board is a singleton that Instance()
 * builds when none exists, so a test can clear it and get a new one with new scene objects. The
 * fixture prepares a first scene and a registration text before each test body, because the board
 * and its notice take their widgets and wording from there.
 */
#include "startup/loading_board_mgr.h"

#include <gtest/gtest.h>

#include "platform/tween/tweener.h"
#include "platform/widgets/ui_anchor.h"
#include "platform/widgets/ui_controls.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_widget.h"
#include "startup/startup_fixture.h"
#include "startup/startup_links.h"

namespace game {
namespace {

class LoadingBoard : public testing::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    FirstScene(false);
    // Given as a callable; the notice test expects its label to show exactly this string.
    StartupLinks::Instance().registrationText = [] { return "沪ICP备00000000号"; };
  }
  static std::string Line() { return LoadingBoardMgr::Instance().Percent_txt->text(); }
};

TEST_F(LoadingBoard, TheTextLineJoinsDescriptionAndProgress) {
  auto& board = LoadingBoardMgr::Instance();
  // The description stays in place while later SetPercent calls replace only the part after it.
  board.SetDescri("Checking for updates...");
  EXPECT_EQ(Line(), "Checking for updates...0 %");  // the constructor's text, with its blank
  struct Case {
    float value;
    const char* msg;
    const char* line;
    bool thumb;
  } cases[] = {{0.456f, "", "Checking for updates...46%", true},
               {1, "", "Checking for updates...100%", true},
               {0.05f, "", "Checking for updates...5%", false},
               {0.2f, "", "Checking for updates...20%", true},
               {0.3f, "12/40", "Checking for updates...12/40", true}};
  // The cases share one board. 0.456 is shown rounded, as 46%, while the bar keeps the exact
  // value. A message such as 12/40 takes the place of the percentage but leaves the bar at 0.3.
  // The thumb is hidden at 0.05 and visible from 0.2 up, so its threshold lies between the two.
  for (auto c : cases) {
    board.SetPercent(c.value, c.msg);
    EXPECT_EQ(Line(), c.line) << c.value;
    EXPECT_EQ(board.Thumb_sp->gameObject().activeSelf(), c.thumb) << c.value;
    EXPECT_FLOAT_EQ(board.ProgressBar_sdr->value(), c.value);
    EXPECT_FLOAT_EQ(board.ForeGround_sp->fillAmount(), c.value);
  }
  board.Close();
  EXPECT_FALSE(board.go->activeSelf());
  // Close() also dropped the description: this line starts with the default text and not with the
  // earlier one.
  board.SetPercent(0.5f);
  EXPECT_EQ(Line(), "Loading...50%");
  board.SetVer("1.0.2");
  EXPECT_EQ(board.ClientVer_txt->text(), "The version number:1.0.2");
}

TEST_F(LoadingBoard, IsBuiltUnderTheUiCameraAndRebuiltAfterClear) {
  auto& board = LoadingBoardMgr::Instance();
  EXPECT_EQ(board.go->name(), "Panel_update");
  EXPECT_EQ(board.go->transform().parent()->gameObject().name(), "Camera");
  EXPECT_EQ(board.dialogPnl->depth(), board.go->GetComponent<wf::UIPanel>()->depth() + 1);
  // Held across Clear() so that the old object can be asked whether it was destroyed and compared
  // with its successor.
  wf::Ref<wf::SceneObject> first = board.go;
  board.Clear();
  // A second Clear() finds nothing left to remove and must be harmless.
  board.Clear();
  Frames(1);
  EXPECT_TRUE(first.IsDestroyed());
  EXPECT_FALSE(LoadingBoardMgr::Exists());
  board.SetAASAlpha(0.5f);  // the notice's calls on a cleared board do nothing
  board.ShowAASEnd();
  auto& again = LoadingBoardMgr::Instance();
  ASSERT_TRUE(again.go);
  EXPECT_NE(again.go, first);
  // The lookup by path has to reach the new panel, not the one just destroyed.
  EXPECT_EQ(wf::SceneObject::Find("UI Root/Camera/Panel_update"), again.go.Raw());
}

TEST_F(LoadingBoard, NoticeShowsTheRegistrationTextFadesAndMovesTheBar) {
  auto& board = LoadingBoardMgr::Instance();
  board.ShowAAS();
  auto* label = wf::SceneObject::Find("UI Root/Camera/Panel_AntiAddiction/BGTweenAlpha/rz_txt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<wf::UILabel>()->text(), "沪ICP备00000000号");
  board.SetAASAlpha(0.25f);
  EXPECT_FLOAT_EQ(board.BGTweenAlpha->value(), 0.25f);
  board.ShowAASEnd();
  EXPECT_FALSE(board.AASgo->activeSelf());
  auto* anchor = board.ProgressBar_sdr->gameObject().GetComponent<wf::UIAnchor>();
  ASSERT_NE(anchor, nullptr);
  // Ending the notice leaves the bar anchored to the board itself, at a fixed offset that is
  // applied only once.
  EXPECT_EQ(anchor->container, board.mTransform);
  EXPECT_EQ(anchor->pixelOffset.y, -435);
  EXPECT_TRUE(anchor->runOnlyOnce);
}

TEST_F(LoadingBoard, ANoticeWithoutItsRegistrationLabelStillWorks) {
  // Removed before this test asks for the board, with a frame in between, so ShowAAS() meets a
  // panel that lacks the label.
  wf::Destroy(wf::SceneObject::Find("UI Root/Camera/Panel_AntiAddiction/BGTweenAlpha/rz_txt"));
  Frames(1);
  auto& board = LoadingBoardMgr::Instance();
  board.ShowAAS();
  board.SetAASAlpha(0.5f);
  EXPECT_FLOAT_EQ(board.BGTweenAlpha->value(), 0.5f);
}

TEST_F(LoadingBoard, TheDialogRunsItsLatestActionOnceAndAnActionMayOpenItAgain) {
  auto& board = LoadingBoardMgr::Instance();
  int first = 0, second = 0, reopened = 0;
  board.OpenDialog([&] { ++first; });
  board.OpenDialog([&] { ++second; });  // replaces
  EXPECT_TRUE(board.dialogPnl->gameObject().activeSelf());
  EXPECT_EQ(board.dialogText->text(), LoadingBoardMgr::downError);
  auto* button = wf::UIEventListener::Get(board.dialogBtn.Raw());
  EXPECT_EQ(button->clickSoundId, 0);
  button->OnClick();
  // The second click must find no action: the first one used it up, so the count stays at 1.
  button->OnClick();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(board.dialogPnl->gameObject().activeSelf());
  // The dialog has to close and give up its action before running it. Done afterwards, the closing
  // would hide the dialog that the action has just opened and lose the new action.
  board.OpenDialog([&] { board.OpenDialog([&] { ++reopened; }); });
  button->OnClick();
  EXPECT_TRUE(board.dialogPnl->gameObject().activeSelf());
  button->OnClick();
  EXPECT_EQ(reopened, 1);
}

}  // namespace
}  // namespace game
