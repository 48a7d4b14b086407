// Files. Stored files are replaced by one atomic writer: a temporary file beside the target, synced, then renamed
// over it, so a crash leaves the old file or the new one, never half of either. A name from outside passes one
// checked join before it touches the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/error.h"

namespace wf {

// Throws wf::Error naming the path when the folder is missing or unwritable. `mode` is the file's permission bits
// (0600 keeps a file of secrets to its owner; the temporary file is owner-only from the start).
void WriteFileAtomic(const std::string& path, std::string_view bytes, int mode = 0644);

// `root` + "/" + `name` when `name` is a relative path that stays inside `root`: not empty, no absolute path, no
// ".." part, no backslash, no NUL. Empty and "." parts are dropped. Nothing else is refused or rewritten.
std::optional<std::string> JoinInside(std::string_view root, std::string_view name);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Makes the folder and its parents; false when that failed.
bool CreateDirectories(const std::string& path);
bool RemoveFile(const std::string& path);
// Moves a file, replacing one of the target's name; across file systems it is copied and the original removed.
// False, with the original left where it was, when the move failed.
bool MoveFile(const std::string& from, const std::string& to);

enum class FileMode : std::uint8_t { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
enum class FileAccess : std::uint8_t { Read = 1, Write = 2, ReadWrite = 3 };

class FileError : public Error {
 public:
  using Error::Error;
};

// A file opened by mode and access. Creating a file that exists with CreateNew, opening or truncating one that
// does not, writing a read-only stream or an access that the mode does not allow (Append and Truncate need write
// access) throw FileError naming the path. An appending stream cannot seek before its starting end.
class FileStream {
 public:
  FileStream(std::string path, FileMode mode, FileAccess access);
  FileStream(std::string path, FileMode mode);  // write access for Append, read and write otherwise
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  const std::string& name() const { return path_; }
  bool CanRead() const { return open() && (access_ == FileAccess::Read || access_ == FileAccess::ReadWrite); }
  bool CanWrite() const { return open() && (access_ == FileAccess::Write || access_ == FileAccess::ReadWrite); }
  bool CanSeek() const { return open(); }
  bool open() const { return fd_ >= 0; }

  std::int64_t length() const;
  std::int64_t position() const;
  void set_position(std::int64_t position);
  void SetLength(std::int64_t length);

  // Up to buffer.size() bytes from the position; 0 at the end.
  std::size_t Read(std::span<std::uint8_t> buffer);
  void Write(std::string_view bytes);
  void Flush();
  void Sync();  // to the disk
  void Close();

 private:
  [[noreturn]] void Fail(const char* what) const;
  void Require(bool ok, const char* what) const;
  std::string path_;
  FileAccess access_;
  int fd_ = -1;
  std::int64_t appendFloor_ = -1;
};

}  // namespace wf
