// The loading board as the update steps drive it: a description line, a progress value with an optional message
// shown in its place, the version label, and whether it is up.
#pragma once

#include <string>

namespace game {

class LoadingBoardMgr {
 public:
  static LoadingBoardMgr& Instance();
  void SetDescri(std::string text) { descri = std::move(text); }
  void Show() { isShow = true; }
  void Hide() { isShow = false; }
  void SetPercent(float value, std::string message = {}) {
    percent = value;
    percentMsg = std::move(message);
  }
  // The label reads "The version number:{0}".
  void SetVer(const std::string& version);

  std::string descri;
  float percent = 0;
  std::string percentMsg;
  std::string verText;
  bool isShow = false;
};

}  // namespace game
