// The desktop's stand-ins for what the phone's host app does around a content update: the app installer, and, when
// the setting "host.expansion" is on, shared storage with an expansion-file downloader that fills the main file in
// four progress steps. The native start-up library's stand-in is the platform's DesktopNativeBoot.
#pragma once

#include <string>

namespace app {

class DesktopHost;

// `storage` is the folder that stands for the device's shared storage.
void InstallUpdateStandIns(DesktopHost& host, const std::string& storage);

}  // namespace app
