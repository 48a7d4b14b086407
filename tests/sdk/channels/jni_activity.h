// One of the tests' small Java activities through a real Java VM, installed as the host: the calls it was asked
// read back as lines "method(a|b|c)", and its static methods play what the player does on the channel's screens.
#pragma once

#include <memory>
#include <string>

#include "platform/java/jni_bridge.h"

namespace game::testing {

#ifdef WF_JAVA_TEST_CLASSES

class JniActivity {
 public:
  explicit JniActivity(std::string className)
      : className_(std::move(className)),
        jni_(wf::StartJniBridge({.classPath = {WF_JAVA_TEST_CLASSES}, .hostClass = className_})) {
    wf::InstallJavaBridge(jni_);
    TakeCalls();
  }
  // The calls since the last look, one line each.
  std::string TakeCalls() { return jni_->CallStatic(className_, "takeCalls", {}, wf::JavaType::Text).AsText(); }
  void Do(const char* staticMethod) { jni_->CallStatic(className_, staticMethod, {}, wf::JavaType::Void); }

 private:
  std::string className_;
  std::shared_ptr<wf::JavaBridge> jni_;
};

#endif

}  // namespace game::testing
