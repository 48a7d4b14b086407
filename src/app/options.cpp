/*
 * Turns the command line into a checked Options, or into an exit code with a message. ParseOptions
 * lets CLI11 do the parsing, then CheckValues tests the remaining values and settles the data
 * folder, and LoadSettings looks for settings.json there first. That order matters, because the
 * search needs the final data folder. Everything is gathered in a local Options, and the caller's
 * is written only after each step has passed.
 */
#include "app/options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/settings.h"
#include "sdk/plugin_table.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Line breaks inside become spaces and trailing ones go, so "a\nb\n" comes out as "a b".
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and for HOME. The last resort is a
  // folder relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wavefall";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wavefall";
  return "wavefall-data";
}

// Makes the folder and proves it takes a file; the error names what failed.
std::string CheckWritableFolder(const std::string& folder) {
  std::error_code ec;
  // A folder that already exists is no error here, so repeated runs pass.
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the folder '" + folder + "': " + ec.message();
  if (!fs::is_directory(folder, ec)) return "'" + folder + "' is not a folder";
  // mkstemp replaces the X's in place, so the text must be writable, and afterwards it holds the
  // real name that the removal below needs.
  std::string probe = (fs::path(folder) / ".write-test-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd < 0)
    return "the folder '" + folder + "' is not writable: " + std::error_code(errno, std::generic_category()).message();
  close(fd);
  fs::remove(probe, ec);
  return {};
}

std::string ProgramFolder() {
  std::error_code ec;
  // On Linux this link leads to the running binary. If it cannot be read, the working directory
  // stands in.
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The settings file is read before anything needs it, so a broken one stops the program at once.
std::string LoadSettings(const Options& options, std::string& found) {
  // The first file that exists wins, so one in the data folder hides the one beside the program.
  // If that first file is broken, its error is returned and the second is not tried.
  for (const auto& candidate :
       {fs::path(options.dataDir) / "settings.json", fs::path(ProgramFolder()) / "settings.json"}) {
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    found = candidate.string();
    try {
      wf::Settings::Instance().Load(found);
    } catch (const wf::SettingsError& e) {
      return e.what();
    }
    return {};
  }
  return {};
}

std::string CheckValues(Options& o, const std::string& size) {
  // An empty size means the option was not given, and the defaults of 1280 by 720 stay.
  if (!size.empty() && !ParseSize(size, o.width, o.height))
    return "--size: '" + size + "' is not a picture size WxH with each side " + std::to_string(kMinSide) + " to " +
           std::to_string(kMaxSide) + " pixels";
  if (!o.contentUrl.empty() && !o.contentUrl.starts_with("http://") && !o.contentUrl.starts_with("https://"))
    return "--content-url: '" + o.contentUrl + "' is not an http or https URL";
  if (!o.record.empty()) {
    // Made absolute first, because a bare name such as "run.rec" has an empty parent path; this
    // way its folder is the working directory.
    fs::path folder = fs::absolute(o.record).parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "--record: the folder '" + folder.string() + "' does not exist";
  }
  if (!o.channel.empty()) {
    auto row = game::RowOfKey(o.channel);
    // A known key is not enough: the plugin table holds other kinds of rows too, and only a
    // channel may be switched on.
    if (!row || game::PluginRows()[*row].kind != game::PluginKind::Channel)
      return "--channel: there is no channel with the key '" + o.channel + "' (docs/channels.md lists them)";
  }
  // The default must be filled in before the check below and before LoadSettings, as both use the
  // folder.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  if (auto error = CheckWritableFolder(o.dataDir); !error.empty()) return "--data-dir: " + error;
  return {};
}

}  // namespace

// Both sides are parsed into locals, so a failure leaves the caller's width and height untouched.
// "1024x768" splits at index 4 into 1024 and 768.
bool ParseSize(const std::string& text, std::int32_t& width, std::int32_t& height) {
  auto side = [](std::string_view digits, std::int32_t& out) {
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;  // no sign, no space
    // The whole side must be digits: in "1024x768x2" the second side is "768x2", parsing stops at
    // its "x", and the text is refused. A number too big for 32 bits comes back as an error.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return error == std::errc() && end == digits.data() + digits.size() && out >= kMinSide && out <= kMaxSide;
  };
  auto cross = text.find('x');
  if (cross == std::string::npos) return false;
  std::int32_t w = 0, h = 0;
  if (!side(std::string_view(text).substr(0, cross), w) || !side(std::string_view(text).substr(cross + 1), h))
    return false;
  width = w;
  height = h;
  return true;
}

ParseOutcome ParseOptions(int argc, const char* const* argv, Options& out) {
  CLI::App cli("Wavefall, the client of a 3D action role-playing game", "wavefall");
  Options o;
  cli.add_flag("--headless", o.headless, "No window or sound; fixed step, uncapped; the scenario plays itself");
  auto* checkpoint = cli.add_option("--checkpoint", o.checkpoint, "Log in and fight this checkpoint")
                         ->type_name("ID")
                         ->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "The random seed")->type_name("N");
  cli.add_option("--repeat", o.repeat, "Fight N times in one process")->type_name("N")->check(CLI::PositiveNumber);
  cli.add_flag("--soak", o.soak,
               "Fight as a restless player: random taps, skills by hand, pauses, some fights left mid-way");
  cli.add_option("--play-screens", o.playScreens,
                 "Tap through the screens as a player: log in, pick this checkpoint, cast, see the stars, watch the "
                 "replay")
      ->type_name("ID")
      ->check(CLI::PositiveNumber)
      ->excludes(checkpoint);
  cli.add_option("--record", o.record, "Keep the fight's replay record in FILE")->type_name("FILE");
  cli.add_option("--replay", o.replay, "Play the replay record in FILE")->type_name("FILE")->check(CLI::ExistingFile);
  cli.add_option("--channel", o.channel, "Switch that channel on; log in, enter, buy once, log out")->type_name("KEY");
  auto* shot = cli.add_option("--screenshot", o.screenshot, "Draw frame N of the scenario to a PNG")->type_name("FILE");
  auto* frame = cli.add_option("--at-frame", o.atFrame, "The frame --screenshot draws")
                    ->type_name("N")
                    ->check(CLI::NonNegativeNumber);
  // Each option needs the other, so giving just one of them is a parse error.
  shot->needs(frame);
  frame->needs(shot);
  std::string size;
  cli.add_option("--size", size, "The picture size of the window or the offscreen surface, such as 1024x768")
      ->type_name("WxH");
  cli.add_option("--data-dir", o.dataDir, "The writable folder")->type_name("DIR");
  cli.add_option("--content-url", o.contentUrl, "A content server other than the dev server")->type_name("URL");

  try {
    // The help and extras exceptions derive from ParseError, so their handlers must come before
    // the general one. Help is also "not ok", but with exit code 0, which tells the caller it is
    // no failure.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {false, 0, cli.help()};
  } catch (const CLI::ExtrasError& e) {
    return {false, 2, "wavefall: unknown option or argument: " + OneLine(e.what()) + " (see --help)"};
  } catch (const CLI::ParseError& e) {
    return {false, 2, "wavefall: " + OneLine(e.what())};
  }
  if (auto error = CheckValues(o, size); !error.empty()) return {false, 2, "wavefall: " + error};
  if (auto error = LoadSettings(o, o.settingsFile); !error.empty()) return {false, 2, "wavefall: " + error};
  out = std::move(o);
  return {true, 0, {}};
}

}  // namespace app
