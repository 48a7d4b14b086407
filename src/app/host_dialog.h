// The host app's native dialog, as the desktop stand-in shows it: a modal box drawn with the game's widgets over
// everything, with a title, a message and an OK and (when it has a text) a cancel button. The choice goes back to
// the game as the host's "OnDialogOK" or "OnDialogCancel" message to "sdks", in a later frame. A headless run has no
// one to ask: it answers OK by itself.
#pragma once

#include <memory>
#include <string>

namespace wf {
class SceneObject;
}

namespace app {

class DesktopHost;

struct HostDialogRequest {
  std::string title, content;
  bool cancelable = true;
  std::string okText, cancelText;
};

class HostDialog {
 public:
  // Hooks "MakeDialog" of the host. `headless`: answer at once instead of showing.
  static void Install(DesktopHost& host, bool headless);
  // Shows a dialog (replacing one on screen).
  static void Show(const HostDialogRequest& request);
  // The dialog on screen, or null.
  static wf::SceneObject* current();
  // What a choice does: tells the game and closes the box.
  static void Answer(bool ok);
};

}  // namespace app
