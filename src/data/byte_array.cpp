/*
 * Reads and writes typed values in a byte buffer at a moving position. Reads of fixed width pass
 * through one bounds check, and writes end in one routine that grows the buffer. The shift loops
 * assemble values byte by byte, so the result does not depend on the machine's own byte order.
 * Values carry no type mark, so a reader must ask for them in the order and widths in which they
 * were written.
 */
#include "data/byte_array.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace game {

namespace {

template <class U>
U LoadLittle(const std::uint8_t* p) {
  U value = 0;
  // The byte is widened to U before the shift, since shifting a plain int by 32 or more is
  // undefined. Bytes 34 12 give 0x1234.
  for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return value;
}

template <class U>
U LoadBig(const std::uint8_t* p) {
  U value = 0;
  // Each step moves the earlier bytes up, so bytes 12 34 give 0x1234.
  for (std::size_t i = 0; i < sizeof(U); ++i) value = static_cast<U>((value << 8) | p[i]);
  return value;
}

// Accepts what a UTF-8 decoder would, replacing each invalid sequence with U+FFFD.
std::string DecodeUtf8(const std::uint8_t* p, std::size_t n) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(n);
  std::size_t i = 0;
  while (i < n) {
    std::uint8_t c = p[i];
    // The lead byte tells the sequence length; 0 marks a byte that cannot start one, such as a
    // stray continuation byte.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = len != 0 && i + len <= n;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (ok) {
      static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      // Refuses overlong forms, surrogates and values past the Unicode range: C0 80 decodes to 0,
      // below the 0x80 that two bytes must reach.
      ok = cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }
    // One mark stands for the bad lead byte and the continuation bytes that belong to it. In E2 82
    // 41 the first two bytes become one mark, and 41 is then read as "A".
    if (!ok) {
      out += kReplacement;
      ++i;
      while (i < n && (p[i] & 0xC0) == 0x80 && len > 1) ++i, --len;
      continue;
    }
    out.append(reinterpret_cast<const char*>(p + i), len);
    i += len;
  }
  return out;
}

}  // namespace

// A null buffer is replaced by an empty one, so data_ is never null afterwards. size_ is declared
// after data_ and can therefore be taken from it.
ByteReadArray::ByteReadArray(std::shared_ptr<const Bytes> buffer)
    : data_(buffer ? std::move(buffer) : std::make_shared<const Bytes>()), size_(data_->size()) {}
ByteReadArray::ByteReadArray(Bytes buffer)
    : data_(std::make_shared<const Bytes>(std::move(buffer))), size_(data_->size()) {}
ByteReadArray::ByteReadArray(std::shared_ptr<const Bytes> buffer, std::size_t offset, std::size_t length)
    : data_(std::move(buffer)), offset_(offset), size_(length) {
  // Comparing the length with what is left after the offset avoids a sum that could wrap.
  if (!data_ || offset > data_->size() || length > data_->size() - offset)
    throw std::out_of_range("reader window outside its buffer");
}

// The check comes before the move, so a failed read leaves the position where it was.
const std::uint8_t* ByteReadArray::Take(std::size_t width) {
  if (Remaining() < width) throw EndOfDataError("unable to read beyond the end of the data");
  const std::uint8_t* p = begin() + pos_;
  pos_ += width;
  return p;
}

void ByteReadArray::set_Postion(std::int32_t position) {
  if (position < 0) throw InvalidLengthError("a read position cannot be negative");
  pos_ = static_cast<std::size_t>(position);
  // Clamping keeps the position within the size; otherwise the subtraction in Remaining would wrap
  // to a huge count.
  if (pos_ > size_) pos_ = size_;
}

bool ByteReadArray::ReadBoolean() { return *Take(1) != 0; }
std::uint8_t ByteReadArray::ReadByte() { return *Take(1); }
std::int16_t ByteReadArray::ReadShort() { return static_cast<std::int16_t>(LoadLittle<std::uint16_t>(Take(2))); }
std::int32_t ByteReadArray::ReadInt() { return static_cast<std::int32_t>(LoadLittle<std::uint32_t>(Take(4))); }
std::uint32_t ByteReadArray::ReadUInt32() { return LoadLittle<std::uint32_t>(Take(4)); }
std::int64_t ByteReadArray::ReadLong() { return static_cast<std::int64_t>(LoadLittle<std::uint64_t>(Take(8))); }
std::uint64_t ByteReadArray::ReadUlong() { return LoadLittle<std::uint64_t>(Take(8)); }
char16_t ByteReadArray::ReadChar() { return static_cast<char16_t>(LoadBig<std::uint16_t>(Take(2))); }
float ByteReadArray::ReadFloat() { return std::bit_cast<float>(LoadBig<std::uint32_t>(Take(4))); }
double ByteReadArray::ReadDouble() { return std::bit_cast<double>(LoadBig<std::uint64_t>(Take(8))); }

std::string ByteReadArray::ReadUTF() {
  // The count is consumed first, so the position has moved by two even when a negative count
  // throws. Bytes 02 00 68 69 read as "hi".
  std::int16_t count = ReadShort();
  if (count < 0) throw InvalidLengthError("text length " + std::to_string(count) + " is negative");
  return ReadUTFBytes(static_cast<std::uint32_t>(count));
}

std::string ByteReadArray::ReadUTFBytes(std::uint32_t length) {
  if (length == 0) return {};
  if (length > 0x7FFFFFFFu) throw InvalidLengthError("text length out of range");
  std::size_t n = std::min<std::size_t>(length, Remaining());  // a short read at the end decodes what is there
  std::string text = DecodeUtf8(begin() + pos_, n);
  // Advances by the bytes consumed, not by the size of the decoded text, which replacement marks
  // can make longer.
  pos_ += n;
  return text;
}

std::int32_t ByteReadArray::ReadBytes(Bytes& bytes, std::uint32_t offset, std::int32_t length) {
  if (length < 0) throw InvalidLengthError("byte count " + std::to_string(length) + " is negative");
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), Remaining());
  // Room is needed only for the bytes really available: asking for 10 with 3 left needs 3. A throw
  // here leaves target and position unchanged.
  if (offset > bytes.size() || n > bytes.size() - offset)
    throw std::out_of_range("byte range outside the target array");
  if (n) std::memcpy(bytes.data() + offset, begin() + pos_, n);
  pos_ += n;
  return static_cast<std::int32_t>(n);
}

Bytes ByteReadArray::inverse(const Bytes& source) { return Bytes(source.rbegin(), source.rend()); }

void ByteWriteArray::WriteRaw(const void* data, std::size_t size) {
  // Writing inside the buffer overwrites; writing past its end grows it and fills any gap with
  // zeros. With 4 bytes stored and position 6, two bytes give size 8. The source must not lie
  // inside bytes_, because growing can move it.
  if (pos_ + size > bytes_.size()) bytes_.resize(pos_ + size);
  if (size) std::memcpy(bytes_.data() + pos_, data, size);
  pos_ += size;
}

template <class U>
void ByteWriteArray::WriteLittle(U value) {
  std::uint8_t b[sizeof(U)];
  // Lowest byte first: 0x1234 is stored as 34 12.
  for (std::size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<std::uint8_t>(value >> (8 * i));
  WriteRaw(b, sizeof(U));
}

template <class U>
void ByteWriteArray::WriteBig(U value) {
  std::uint8_t b[sizeof(U)];
  for (std::size_t i = 0; i < sizeof(U); ++i) b[sizeof(U) - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
  WriteRaw(b, sizeof(U));
}

void ByteWriteArray::set_Postion(std::int32_t position) {
  if (position < 0) throw InvalidLengthError("a write position cannot be negative");
  // A position past the end is kept, not clamped as in the reader; the buffer grows only at the
  // next write.
  pos_ = static_cast<std::size_t>(position);
}

void ByteWriteArray::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
void ByteWriteArray::WriteByte(std::uint8_t value) { WriteRaw(&value, 1); }
void ByteWriteArray::WriteShort(std::int16_t value) { WriteLittle(static_cast<std::uint16_t>(value)); }
// Higher bits are dropped without an error: 70000 is stored as 4464.
void ByteWriteArray::WriteShort(std::int32_t value) { WriteLittle(static_cast<std::uint16_t>(value & 0xFFFF)); }
void ByteWriteArray::WriteInt(std::int32_t value) { WriteLittle(static_cast<std::uint32_t>(value)); }
void ByteWriteArray::WriteUInt32(std::uint32_t value) { WriteLittle(value); }
void ByteWriteArray::WriteLong(std::int64_t value) { WriteLittle(static_cast<std::uint64_t>(value)); }
void ByteWriteArray::WriteULong(std::uint64_t value) { WriteLittle(value); }
// The stored bytes are the IEEE bits most significant first: the little-endian integer of the reversed bytes.
void ByteWriteArray::WriteFloat(float value) { WriteBig(std::bit_cast<std::uint32_t>(value)); }
void ByteWriteArray::WriteDouble(double value) { WriteBig(std::bit_cast<std::uint64_t>(value)); }

void ByteWriteArray::WriteUTF(std::string_view value) {
  if (value.size() > kMaxUtfBytes)
    throw InvalidLengthError("text of " + std::to_string(value.size()) +
                             " bytes exceeds the 32767 bytes a count holds");
  // The cast to int32 settles which WriteShort is meant, as a size_t would be ambiguous. The limit
  // above keeps the count positive when it is read back.
  WriteShort(static_cast<std::int32_t>(value.size()));
  WriteRaw(value.data(), value.size());
}

void ByteWriteArray::WriteBytes(const Bytes* buffer) {
  // No count is stored with raw bytes, so the reader must learn the length some other way. Null
  // writes nothing.
  if (buffer) WriteRaw(buffer->data(), buffer->size());
}

void ByteWriteArray::WriteBytes(const Bytes& bytes, std::int32_t offset, std::int32_t length) {
  if (length <= 0) return;
  // Both values are widened before they are added, so the sum cannot overflow an int32. An empty
  // range has already returned, whatever its offset.
  if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size())
    throw std::out_of_range("byte range outside the source array");
  WriteRaw(bytes.data() + offset, static_cast<std::size_t>(length));
}

}  // namespace game
