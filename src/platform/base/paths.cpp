// Path joins and whole-file reads. Kept apart from the writers, which report through wf::Error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/base/files.h"

namespace wf {

// Adds the parts of `name` to `root` one by one, skipping empty and "." parts and refusing "..":
// "/data/" with "a//./b" gives "/data/a/b".
std::optional<std::string> JoinInside(std::string_view root, std::string_view name) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a drive letter
  std::string joined(root);
  while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
  bool any = false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // Advances before the skips below, which would otherwise meet the same part for ever.
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;
    // A root of "/" already ends in its slash.
    if (!(joined.size() == 1 && joined[0] == '/')) joined += '/';
    joined += part;
    any = true;
  }
  // A name such as "./." has no real part and would give back the root itself.
  if (!any) return std::nullopt;
  return joined;
}

// An empty file gives an empty string; nullopt means the open or a read failed, and a partly read
// text is then dropped.
std::optional<std::string> ReadFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buf[64 * 1024];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Judged by the outcome, so a directory that was already there counts as success.
  return DirectoryExists(path);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool MoveFile(const std::string& from, const std::string& to) {
  if (!FileExists(from)) return false;
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  // EXDEV means the two paths are on different file systems, which rename cannot cross; only then
  // is the file copied. The source is removed after the copy succeeds.
  if (errno != EXDEV) return false;
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return false;
  return RemoveFile(from);
}

}  // namespace wf
