// The program's options, as the command line gives them. Bad input is one clear line naming the option or file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;                    // no window or sound; fixed step; the scenario plays itself
  std::optional<std::int32_t> checkpoint;   // log in and fight it
  std::optional<std::uint32_t> seed;        // the random seed
  std::int32_t repeat = 1;                  // fights in one process
  bool soak = false;                        // fight as a restless player: taps, skills, pauses, fights left mid-way
  std::optional<std::int32_t> playScreens;  // a player taps through the screens and fights this checkpoint
  std::string record;                       // keep the fight's replay record here
  std::string replay;                       // play this record
  std::string channel;                      // switch that channel on
  std::string screenshot;                   // draw frame `atFrame` of the scenario to this PNG
  std::int64_t atFrame = -1;
  std::int32_t width = 1280;  // the picture size of the window or the offscreen surface, from --size WxH
  std::int32_t height = 720;
  std::string dataDir;       // the writable folder (made when missing)
  std::string contentUrl;    // a content server other than the dev server
  std::string settingsFile;  // the settings file in use; empty when there is none
};

struct ParseOutcome {
  bool ok = false;
  int exitCode = 0;     // when not ok: 0 after --help, else non-zero
  std::string message;  // the help text, or the one line saying what is wrong
};

// Reads and checks the command line: values, the data folder (made and tested for writing) and the settings file
// (settings.json in the data folder, else beside the program), which it loads into wf::Settings.
ParseOutcome ParseOptions(int argc, const char* const* argv, Options& out);

// Reads a picture size written "WxH" (say "1024x768"); false for any other text or for a side outside
// kMinSide..kMaxSide pixels.
inline constexpr std::int32_t kMinSide = 160;
inline constexpr std::int32_t kMaxSide = 8192;
bool ParseSize(const std::string& text, std::int32_t& width, std::int32_t& height);

}  // namespace app
