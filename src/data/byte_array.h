// The game's own binary encoding over an in-memory buffer. Integers are little-endian while float, double and char
// are big-endian; text is an int16 little-endian byte count and UTF-8. The table store and the receipt queue file
// are written in it, so the byte order is a file format and must not be "fixed".
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using Bytes = std::vector<std::uint8_t>;

// Raised when fewer bytes remain than a fixed-width value needs, and for an invalid text length.
class EndOfDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class InvalidLengthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Texts longer than this cannot be read back, so the writer refuses them.
inline constexpr std::size_t kMaxUtfBytes = 32767;

class ByteReadArray {
 public:
  // Shares the caller's bytes; the reader never writes to them.
  explicit ByteReadArray(std::shared_ptr<const Bytes> buffer);
  explicit ByteReadArray(Bytes buffer);
  // A reader over bytes [offset, offset + length) of a shared buffer: the table store's rows share the file.
  ByteReadArray(std::shared_ptr<const Bytes> buffer, std::size_t offset, std::size_t length);

  bool ReadBoolean();
  std::uint8_t ReadByte();
  std::int16_t ReadShort();
  std::int32_t ReadInt();
  std::uint32_t ReadUInt32();
  std::int64_t ReadLong();
  std::uint64_t ReadUlong();
  char16_t ReadChar();
  float ReadFloat();
  double ReadDouble();
  std::string ReadUTF();
  std::string ReadUTFBytes(std::uint32_t length);
  // Copies up to `length` bytes (fewer where the data ends) to bytes[offset...]; returns how many were copied.
  std::int32_t ReadBytes(Bytes& bytes, std::uint32_t offset, std::int32_t length);

  static Bytes inverse(const Bytes& source);

  Bytes Buffer() const { return Bytes(begin(), begin() + size_); }  // a copy
  std::int32_t Length() const { return static_cast<std::int32_t>(size_); }
  std::int32_t Postion() const { return static_cast<std::int32_t>(pos_); }
  void set_Postion(std::int32_t position);
  std::size_t Remaining() const { return size_ - pos_; }

 private:
  const std::uint8_t* begin() const { return data_->data() + offset_; }
  const std::uint8_t* Take(std::size_t width);
  std::shared_ptr<const Bytes> data_;
  std::size_t offset_ = 0;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
};

class ByteWriteArray {
 public:
  ByteWriteArray() = default;

  void WriteBoolean(bool value);
  void WriteByte(std::uint8_t value);
  void WriteShort(std::int16_t value);
  void WriteShort(std::int32_t value);  // the low 16 bits
  void WriteInt(std::int32_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteLong(std::int64_t value);
  void WriteULong(std::uint64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // Throws InvalidLengthError, writing nothing, for more than kMaxUtfBytes bytes: a wrapped count would make the
  // file unreadable.
  void WriteUTF(std::string_view value);
  void WriteBytes(const Bytes* buffer);
  void WriteBytes(const Bytes& bytes, std::int32_t offset, std::int32_t length);
  void WriteRaw(const void* data, std::size_t size);

  static Bytes inverse(const Bytes& source) { return ByteReadArray::inverse(source); }

  Bytes Buffer() const { return bytes_; }
  const Bytes& bytes() const { return bytes_; }
  std::int32_t Length() const { return static_cast<std::int32_t>(bytes_.size()); }
  std::int32_t Postion() const { return static_cast<std::int32_t>(pos_); }
  void set_Postion(std::int32_t position);

 private:
  template <class U>
  void WriteLittle(U value);
  template <class U>
  void WriteBig(U value);
  Bytes bytes_;
  std::size_t pos_ = 0;
};

}  // namespace game
