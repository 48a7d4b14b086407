// The on-screen error overlay: the last 16 engine errors and stacks as a column of red labels, top left. It is on
// when switched on or when the marker file "startdebug.uab" lies in the writable content folder; the marker is
// looked for on every read, so creating it turns the overlay on without a restart. Drawing goes through a hook the
// renderer fills.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace game {

class ShowError : public wf::Component {
 public:
  struct Style {
    wf::Color color{1, 0, 0, 1};
    int fontSize = 20;
  };
  static constexpr std::size_t kMaxLines = 16;

  static bool isShow();
  static void set_isShow(bool show);
  // Shown only while the overlay is on.
  static void AddShow(std::string_view log);
  // The overlay component on the persistent global object, added on first need.
  static ShowError& showError();
  static ShowError* Find();  // null until made, or once destroyed

  void Show(std::string_view log);
  const std::deque<std::string>& lines() const { return mLines; }
  const Style& style() const { return style_; }

  // One pass of the immediate-mode GUI.
  void OnGUI() override;
  using DrawHook = std::function<void(const std::deque<std::string>& lines, const Style& style)>;
  static void set_drawHook(DrawHook hook);

 private:
  std::deque<std::string> mLines;
  Style style_;
};

}  // namespace game
