// The loading board as the content downloads drive it: a description, a progress with its text, shown or cleared.
#pragma once

#include <string>

namespace game {

class LoadingBoardMgr {
 public:
  static LoadingBoardMgr& Instance();
  void Show();
  void SetDescri(const std::string& value);
  void SetPercent(float value, const std::string& msg);
  void Clear();

  bool isShown = false;
  std::string _des;
  float percent = 0;
};

}  // namespace game
