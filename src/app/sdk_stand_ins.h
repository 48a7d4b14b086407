// The desktop's stand-ins for the phone host's SDKs: the analytics classes and the crash-report agent exist and
// answer, and the own-brand pay pages "pay" at once: the host reports the pay as done and hands the game the
// purchase receipt, addressed to the receipt endpoint of the settings ("host.receiptUrl").
#pragma once

namespace app {

class DesktopHost;

void InstallSdkStandIns(DesktopHost& host);

}  // namespace app
