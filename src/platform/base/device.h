// What the phone tells about itself: the writable data folder and whether the game runs inside the editor.
#pragma once

#include <string>

namespace wf {

class Device {
 public:
  static Device& Instance();

  // The writable folder, without a trailing slash; empty when none is known.
  const std::string& persistentDataPath() const { return persistentDataPath_; }
  void set_persistentDataPath(std::string path);

  bool isEditor() const { return isEditor_; }
  void set_isEditor(bool editor) { isEditor_ = editor; }

 private:
  std::string persistentDataPath_;
  bool isEditor_ = false;
};

}  // namespace wf
