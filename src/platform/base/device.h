// What the phone tells about itself: the writable and packaged data folders, whether the game runs inside the
// editor, and how the network is reached.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace wf {

// How the device reaches the network now. The desktop host reports the one its setting "host.network" names (a
// local area network unless set); tests switch it.
enum class NetworkReachability : std::uint8_t {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Device {
 public:
  static Device& Instance();

  // The writable folder, without a trailing slash; empty when none is known.
  const std::string& persistentDataPath() const { return persistentDataPath_; }
  void set_persistentDataPath(std::string path);

  bool isEditor() const { return isEditor_; }
  void set_isEditor(bool editor) { isEditor_ = editor; }

  // The app package's read-only data folder and the installed package's own path, without a trailing slash;
  // empty when none is known.
  const std::string& streamingAssetsPath() const { return streamingAssetsPath_; }
  void set_streamingAssetsPath(std::string path) { streamingAssetsPath_ = std::move(path); }
  const std::string& appPath() const { return appPath_; }
  void set_appPath(std::string path) { appPath_ = std::move(path); }

  NetworkReachability internetReachability() const { return reachability_; }
  void set_internetReachability(NetworkReachability reach) { reachability_ = reach; }

  // The screen's sleep time-out in seconds; kNeverSleep keeps it lit while the game runs.
  static constexpr int kNeverSleep = -1;
  int sleepTimeout() const { return sleepTimeout_; }
  void set_sleepTimeout(int seconds) { sleepTimeout_ = seconds; }

  // One short vibration. A desktop has no motor: it only counts, so the host and tests can see it asked for.
  void Vibrate() { ++vibrations_; }
  int vibrations() const { return vibrations_; }

  // Who the device and the app are. A phone's host reports them; the desktop reads the settings "device.id",
  // "app.package" and "app.productName", with stand-ins when they are missing.
  std::string deviceUniqueIdentifier() const;
  std::string applicationIdentifier() const;
  std::string productName() const;
  // The engine's name of the running platform and the device's local address.
  std::string platformName() const { return "LinuxPlayer"; }
  std::string localIPAddress() const { return "127.0.0.1"; }

 private:
  std::string persistentDataPath_;
  std::string streamingAssetsPath_;
  std::string appPath_;
  bool isEditor_ = false;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  int vibrations_ = 0;
  int sleepTimeout_ = -2;  // the system's own setting
};

}  // namespace wf
