// A thin file stream for the script layer. Open modes: 1 create new, 2 create (truncate when present), 3 open,
// 4 open or create, 5 truncate, 6 append; access: 1 read, 2 write, 3 read and write.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wf {
class FileStream;
}

namespace game {

class PKFileStream {
 public:
  explicit PKFileStream(std::unique_ptr<wf::FileStream> file);
  PKFileStream(const std::string& path, int mode);
  PKFileStream(const std::string& path, int mode, int access);
  ~PKFileStream();
  // An existing file, for reading.
  static std::unique_ptr<PKFileStream> FileOpenRead(const std::string& path);

  bool CanRead() const;
  bool CanSeek() const;
  bool CanWrite() const;
  bool IsAsync() const { return false; }
  std::int64_t Length() const;
  std::string Name() const;
  std::int64_t Position() const;
  void set_Position(std::int64_t position);

  // One read of up to `count` bytes into a new buffer of `count` bytes at index `offset`: any offset above 0
  // leaves no room and fails as an argument error, as the script layer has always seen. Fewer bytes give a
  // shorter copy; at the end of the file, an empty one.
  std::vector<std::uint8_t> Read(int offset, int count);
  void Write(const std::vector<std::uint8_t>& bytes);

  void Dispose() { Close(); }
  void Close();

 private:
  wf::FileStream& File() const;
  std::unique_ptr<wf::FileStream> fileStream;
};

}  // namespace game
