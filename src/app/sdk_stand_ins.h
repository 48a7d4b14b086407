// The desktop's stand-ins for the phone host's SDKs: the analytics classes and the crash-report agent exist and
// answer, and the own-brand pay pages "pay" at once: the host reports the pay as done and hands the game the
// purchase receipt, addressed to the receipt endpoint of the settings ("host.receiptUrl"). The voice service logs
// in, grants the recording permission, makes and joins groups, records real clip files, keeps what is sent and
// downloads a clip as a real file of its own, which it hands to the game to move.
#pragma once

namespace app {

class DesktopHost;

void InstallSdkStandIns(DesktopHost& host);
// The voice service alone; InstallSdkStandIns installs it too.
void InstallVoiceStandIn(DesktopHost& host);

}  // namespace app
