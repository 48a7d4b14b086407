// Which Java host this run talks to. The settings file may name a Java host:
//   "javaHost": {"hostClass": "com.example.Host", "classPath": ["host.jar"], "libjvm": "", "vmOptions": []}
// Then a Java VM is started in this process (before any script runtime: see platform/java/jni_bridge.h);
// without that entry the desktop stand-in answers and no VM is loaded.
#pragma once

#include <memory>

#include "platform/java/java_bridge.h"

namespace app {

// Installs the host the settings ask for and gives it. A broken "javaHost" entry throws wf::SettingsError naming
// the file; a VM that will not start throws wf::JavaError.
std::shared_ptr<wf::JavaBridge> InstallJavaHost();

}  // namespace app
