/*
 * Writes whole files by replacement and gives stream access to a POSIX descriptor. WriteFileAtomic
 * fills a temporary file, syncs it and renames it over the target, so a reader sees the old
 * content or the new, not a mixture. FileStream checks its mode and access before opening, then
 * guards each operation by the descriptor's state. System failures become a FileError carrying the
 * path and the errno text.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace wf {

namespace {

[[noreturn]] void FailPath(const std::string& what, const std::string& path, int err) {
  throw FileError("cannot " + what + " " + path + ": " + std::strerror(err));
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/data/a.txt" gives "/data".
std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A write may take fewer bytes than asked: if 6 of 10 go out, the next round starts at byte 6. An
// interrupted call is retried, and a result of 0 counts as failure so the loop cannot spin. On
// false, part of the bytes may already be written.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view bytes, int mode) {
  // The temporary file sits beside the target because rename works only within one file system;
  // mkstemp fills in the X's in place.
  std::string temp = path + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) FailPath("write", path, errno);
  auto abandon = [&](const char* what) {
    // Saved first, as close and unlink may overwrite errno.
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    FailPath(what, path, err);
  };
  if (!WriteAll(fd, bytes)) abandon("write");
  (void)::fchmod(fd, static_cast<mode_t>(mode));
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(fd) != 0) abandon("sync");
  // Handled apart from abandon, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    FailPath("write", path, err);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    FailPath("replace", path, err);
  }
  // The rename itself must reach the disk, or a crash could bring back the old name.
  int dir = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
}

// FileStream ------------------------------------------------------------------------------------------------------

FileStream::FileStream(std::string path, FileMode mode)
    : FileStream(std::move(path), mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite) {}

FileStream::FileStream(std::string path, FileMode mode, FileAccess access) : path_(std::move(path)), access_(access) {
  // An enumeration can hold a number that names none of its members, so both ranges are checked
  // before the flags are built.
  if (static_cast<int>(mode) < 1 || static_cast<int>(mode) > 6) throw FileError("bad open mode for " + path_);
  if (static_cast<int>(access) < 1 || static_cast<int>(access) > 3) throw FileError("bad access for " + path_);
  bool write = access != FileAccess::Read;
  if (!write && (mode == FileMode::Append || mode == FileMode::Truncate || mode == FileMode::Create ||
                 mode == FileMode::CreateNew))
    throw FileError("open mode needs write access: " + path_);
  if (mode == FileMode::Append && access == FileAccess::ReadWrite)
    throw FileError("append takes write access only: " + path_);
  int flags = O_CLOEXEC | (access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR);
  switch (mode) {
    case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
    case FileMode::Open: break;
    case FileMode::OpenOrCreate: flags |= O_CREAT; break;
    case FileMode::Truncate: flags |= O_TRUNC; break;
    case FileMode::Append: flags |= O_CREAT; break;
  }
  fd_ = ::open(path_.c_str(), flags, 0644);
  if (fd_ < 0) FailPath("open", path_, errno);
  // The size at opening becomes the floor for later seeks and cuts: with 100 bytes present,
  // position 100 is accepted and 99 throws. A negative floor means no limit.
  if (mode == FileMode::Append) {
    appendFloor_ = ::lseek(fd_, 0, SEEK_END);
    if (appendFloor_ < 0) Fail("seek in");
  }
}

FileStream::~FileStream() { Close(); }

void FileStream::Fail(const char* what) const { FailPath(what, path_, errno); }

void FileStream::Require(bool ok, const char* what) const {
  if (!ok) throw FileError(std::string(what) + ": " + path_);
}

std::int64_t FileStream::length() const {
  Require(open(), "closed file");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) Fail("read the size of");
  return st.st_size;
}

std::int64_t FileStream::position() const {
  Require(open(), "closed file");
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) Fail("seek in");
  return at;
}

void FileStream::set_position(std::int64_t position) {
  Require(open(), "closed file");
  Require(position >= 0, "seek before the start of");
  Require(appendFloor_ < 0 || position >= appendFloor_, "seek before the appended end of");
  if (::lseek(fd_, position, SEEK_SET) < 0) Fail("seek in");
}

// Leaves the position where it was, even when the file becomes shorter than that.
void FileStream::SetLength(std::int64_t length) {
  Require(CanWrite(), "not open for writing");
  Require(appendFloor_ < 0 || length >= appendFloor_, "cut the appended part of");
  if (::ftruncate(fd_, length) != 0) Fail("resize");
}

// May fill less than the buffer; 0 for a non-empty buffer means the end of the file.
std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
  Require(CanRead(), "not open for reading");
  while (true) {
    ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read");
    return static_cast<std::size_t>(n);
  }
}

void FileStream::Write(std::string_view bytes) {
  Require(CanWrite(), "not open for writing");
  if (!WriteAll(fd_, bytes)) Fail("write");
}

void FileStream::Flush() {}  // writes go straight to the descriptor

void FileStream::Sync() {
  Require(open(), "closed file");
  if (::fsync(fd_) != 0) Fail("sync");
}

// Resetting the descriptor makes a second call harmless, so the destructor can follow an explicit
// Close.
void FileStream::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace wf
