// The game's time scale as a product of keyed factors (camera zoom, motion blur, game speed and the script layer's
// own keys), and the server clock. One per game, kept for the whole run.
#pragma once

#include <map>
#include <string>

#include "platform/base/object.h"

namespace game {

class TimeMgr : public wf::Object {
 public:
  static constexpr const char* CAMERAHELPER = "CAMERAHELPER";
  static constexpr const char* TARGETMOTIONBLUR = "TARGETMOTIONBLUR";
  static constexpr const char* BOSSDATA = "BOSSDATA";
  static constexpr const char* SHILIFUBENDATA = "SHILIFUBENDATA";
  static constexpr const char* GAMESPEED = "GAMESPEED";

  static TimeMgr& Instance();
  TimeMgr();

  // Holds a factor under a key, replacing the key's old one. A factor of 0 or less pauses the game while it is the
  // latest change; it never enters the product.
  void AddTimeScale(float timeScale, const std::string& timeKey);
  // Drops the key's stored factor; the first argument is not used.
  void DelTimeScale(float timeScale, const std::string& timeKey);

  // Seconds since 1970; a time of 0 or less keeps the old base but restarts the elapsed count.
  void SetServerTime(double time);
  double serverTime() const;
  void SetServerStarTime(double time) { serverStartTime_ = time; }
  double serverStartTime() const { return serverStartTime_; }
  double mergeServerTime = 0;

  float timeScale = 1;
  std::map<std::string, float> timeEvents;

 private:
  double serverTime_ = 0;
  float serverSetAt_ = 0;  // real time since start-up when the server time was set
  double serverStartTime_ = 0;
};

}  // namespace game
