// The loading board as scripts drive it: one static type whose calls reach the board, built on first use.
#include "bindings/bindings.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "startup/loading_board_mgr.h"

namespace game::bindings {
namespace {

// An empty tag for the type builder; scripts know the type as LoadingBoardMgr.
struct LoadingBoard {};

// Each call asks for the instance again and keeps no pointer, so the first script call, whichever
// it is, can be the one that builds the board.
LoadingBoardMgr& Board() { return LoadingBoardMgr::Instance(); }
void Show() { Board().Show(); }
void Close() { Board().Close(); }
void Reset() { Board().Reset(); }
void SetDepth(std::int32_t depth) { Board().SetDepth(depth); }
void SetDescri(std::string value) { Board().SetDescri(value); }
void SetPercent(float value, std::string msg) { Board().SetPercent(value, msg); }
void SetVer(std::string ver) { Board().SetVer(ver); }
void ShowAAS() { Board().ShowAAS(); }
void SetAASAlpha(float alpha) { Board().SetAASAlpha(alpha); }
void ShowAASEnd() { Board().ShowAASEnd(); }
void Clear() { Board().Clear(); }
void OpenDialog(wf::Value call) {
  // None gives an empty action, which is not an error: the dialog still opens, and answering it
  // then runs no script code.
  wf::Action action = call.IsNone() ? wf::Action() : wf::ToDelegate<void()>(call);
  // The board always receives a callable, and the test for an empty action happens when it is
  // called. The action is captured by value because the dialog outlasts this function.
  Board().OpenDialog([action] {
    if (!action.IsEmpty()) action();
  });
}

// The board's named texts, which scripts read by name.
std::string Text(std::string name) {
  // The keys repeat the C++ member names by hand, so a text added to LoadingBoardMgr stays unknown
  // to scripts until it gets a row here. The table is constexpr, which requires the texts to be
  // compile-time constants.
  static constexpr std::pair<const char*, const char*> kTexts[] = {{"checkUpdate", LoadingBoardMgr::checkUpdate},
                                                                   {"update", LoadingBoardMgr::update},
                                                                   {"unzipAss", LoadingBoardMgr::unzipAss},
                                                                   {"moveAss", LoadingBoardMgr::moveAss},
                                                                   {"loadJs", LoadingBoardMgr::loadJs},
                                                                   {"initAss", LoadingBoardMgr::initAss},
                                                                   {"loadCfg", LoadingBoardMgr::loadCfg},
                                                                   {"initCfg", LoadingBoardMgr::initCfg},
                                                                   {"AssetMgrInit", LoadingBoardMgr::AssetMgrInit},
                                                                   {"versionMsg", LoadingBoardMgr::versionMsg},
                                                                   {"readCfg", LoadingBoardMgr::readCfg},
                                                                   {"downError", LoadingBoardMgr::downError},
                                                                   {"downing", LoadingBoardMgr::downing}};
  // Compares whole names, case included: "loadJs" is found, "loadjs" is not.
  for (auto& [key, text] : kTexts)
    if (name == key) return text;
  // An unknown name throws instead of giving an empty text, so a misspelling shows at the call and
  // not as a blank line on the board.
  throw wf::Error("the loading board has no text named " + name);
}

}  // namespace

void RegisterStartupBoard() {
  // Text is the only function here that returns something to the script; the others just pass
  // their arguments to the board.
  wf::TypeBuilder<LoadingBoard>("LoadingBoardMgr", wf::TypeKind::Static)
      .Method<&Show>("Show")
      .Method<&Close>("Close")
      .Method<&Reset>("Reset")
      .Method<&SetDepth>("SetDepth")
      .Method<&SetDescri>("SetDescri")
      .Method<&SetPercent>("SetPercent")
      .Method<&SetVer>("SetVer")
      .Method<&OpenDialog>("OpenDialog")
      .Method<&ShowAAS>("ShowAAS")
      .Method<&SetAASAlpha>("SetAASAlpha")
      .Method<&ShowAASEnd>("ShowAASEnd")
      .Method<&Clear>("Clear")
      .Method<&Text>("Text");
}

}  // namespace game::bindings
