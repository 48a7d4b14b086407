// The JNI back end of the Java bridge: a Java VM created in this process. libjvm is loaded with dlopen only when
// a Java host is configured, so the program runs on machines without a JVM.
//
// Order matters when the script runtime shares the process: the VM must be started BEFORE the script runtime, and
// the script host must call mono_set_signal_chaining(true) before it starts, so that both keep their signal
// handlers. A process can hold one VM only: a second StartJniBridge reuses the first VM (its class path stays).
//
// Text crosses as UTF-16, never as JNI's modified UTF-8, so emoji survive both ways. Any thread may call; a thread
// the VM does not know is attached on its first call and detached when it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/java/java_bridge.h"

namespace wf {

struct JavaHostConfig {
  // The VM library; empty: $JAVA_HOME/lib/server/libjvm.so.
  std::string libjvm;
  std::vector<std::string> classPath;
  std::vector<std::string> vmOptions;
  // The host's bridge class, dotted: its static field `activityField` is the current activity, and its
  // `static native void sendMessage(String object, String method, String text)`, when declared, posts to
  // HostMessages. Empty: no activity and no messages.
  std::string hostClass;
  std::string activityField = "currentActivity";
};

// Starts (or joins) the VM and gives a bridge on it. Throws JavaError when the VM cannot be loaded or started.
std::shared_ptr<JavaBridge> StartJniBridge(const JavaHostConfig& config);

}  // namespace wf
