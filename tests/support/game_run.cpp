/*
 * Runs the built program through RunProgram and turns what it leaves behind into values a test can
 * compare. The result of a run comes from its standard output, the game's log from the data
 * folder, and the servers' view from their own request logs, fetched over HTTP at "__log".
 */
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/http/http_request.h"
#include "support/sample_server.h"
#include "support/sdk_server.h"

namespace wf::testing {

namespace fs = std::filesystem;

GameRun RunGame(const std::string& dataDir, const std::string& contentUrl, const std::vector<std::string>& scenario) {
  std::vector<std::string> args = {WF_PROGRAM, "--headless", "--data-dir", dataDir, "--content-url", contentUrl};
  args.insert(args.end(), scenario.begin(), scenario.end());
  // HOME points at the data folder and XDG_DATA_HOME is emptied, so the values inherited from the
  // person running the tests do not reach the program.
  GameRun o{RunProgram(args, {"HOME=" + dataDir, "XDG_DATA_HOME="}), nullptr};
  o.line = LastLine(o.run.out);
  return o;
}

nlohmann::json LastLine(std::string out) {
  while (!out.empty() && out.back() == '\n') out.pop_back();
  // Without any newline rfind gives npos, and npos + 1 wraps to 0, so the whole text is parsed.
  // The final false makes bad JSON a discarded value instead of an exception.
  return nlohmann::json::parse(out.substr(out.rfind('\n') + 1), nullptr, false);
}

std::string GameLog(const std::string& dataDir) {
  if (!fs::is_directory(dataDir + "/log")) return {};
  std::vector<fs::path> files;
  for (const auto& file : fs::directory_iterator(dataDir + "/log")) files.push_back(file.path());
  // A directory iterator promises no order, so the names are sorted before the texts are joined.
  std::sort(files.begin(), files.end());
  std::string text;
  for (const auto& file : files)
    if (auto bytes = wf::ReadFile(file.string())) text += std::string(bytes->begin(), bytes->end());
  return text;
}

void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const auto& line : lines) {
    auto found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << "not found after the lines before it: " << line;
    // The search goes on behind the match, so a line listed twice must also occur twice. A failed
    // assertion leaves only this function, and the calling test runs on.
    at = found + line.size();
  }
}

std::string Fetch(const std::string& url) {
  auto request = wf::HttpRequest::Get(url);
  while (!request.Poll()) {
  }
  return request.body();
}

std::vector<nlohmann::json> SdkRequests(const SdkServer& server, const std::string& path) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(Fetch(server.Url("/__log")));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty())
      if (auto entry = nlohmann::json::parse(line); entry["path"] == path) out.push_back(entry);
  return out;
}

std::vector<std::string> ContentFetched(const SampleServer& server, std::size_t& seen) {
  static constexpr std::string_view kFolder = "/down/Android/allAssets/";
  auto lines = wf::SplitDropEmpty(Fetch(server.Url() + "__log"), "\n");
  std::vector<std::string> out;
  for (std::size_t i = seen; i < lines.size(); ++i) {
    auto at = lines[i].find(kFolder);
    if (at == std::string::npos) continue;
    at += kFolder.size();
    // The path ends at a query or at the closing quote: "/down/Android/allAssets/a/b.uab?v=1"
    // gives "a/b.uab". With neither present, substr stops at the end of the line.
    std::string path = lines[i].substr(at, lines[i].find_first_of("?\"", at) - at);
    if (path != "vsconfig.uab" && path != "vsnum.uab") out.push_back(path);
  }
  seen = lines.size();
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace wf::testing
