// Writes a content version from a staging folder: the packaged folder an app package carries, and the server's
// tree that any static web server can serve. Both hold every staged file, the file list "vsconfig.uab" and the
// version "vsnum.uab"; the all-versions file is written apart, once the server's address is known.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

// The load type of a file that belongs to a sub-package: fetched once the player is in the game, not at start-up.
inline constexpr std::int32_t kSubPackageLoadType = 2;

// The list line's fields of one staged file: MD5 for the files the client checks by MD5, CRC-32 for the rest; stored
// as served; loaded at start-up (load type 0), or later with its sub-package.
std::string ListLine(const std::string& dataPath, const std::string& bytes, std::int32_t loadType = 0);
// Every regular file below `stage`, by path, into `package` and/or `server` (an empty path skips that side). A name
// the content may not hold, or a native code pack (whose sum is of its unpacked code), is refused. The files that
// `subPackage` names (a data path, or a folder's path for every file below it) are listed as a sub-package and stay
// out of the packaged folder: the client fetches them from the server once the player is in the game. A name there
// that matches no staged file is refused.
void WriteContent(const std::string& version, const std::filesystem::path& stage, const std::filesystem::path& package,
                  const std::filesystem::path& server, const std::vector<std::string>& subPackage = {});
// The edition's all-versions file below `server`: one "normal" entry for `version`, served from `url` (the server
// root, ending in "/"). With `sdkUrl` (the root of the login and order servers) the entry also names the login
// server, the order server, the pay notification address and the channel parameters a channel's wrapper reads.
void WriteAllVersions(const std::filesystem::path& server, const std::string& edition, const std::string& version,
                      const std::string& url, const std::string& sdkUrl = "");

}  // namespace pack
