/*
 * Wraps one wf::FileStream for callers that pass open mode and access as plain integers and bytes
 * as vectors. The path constructors check the integers before a file is opened. Reads, writes,
 * length and position go through File(), which throws unless the stream is open, while the
 * capability queries, Name and Close accept a missing stream.
 */
#include "core/pk_file_stream.h"

#include <stdexcept>

#include "platform/base/error.h"
#include "platform/base/files.h"

namespace game {

namespace {

// The cast relies on wf::FileMode using the same numbers 1 to 6. The check runs while the
// constructor's arguments are evaluated, so mode 0 or 7 throws before the file is touched.
wf::FileMode Mode(int mode) {
  if (mode < 1 || mode > 6) throw std::invalid_argument("open mode " + std::to_string(mode) + " is not 1 to 6");
  return static_cast<wf::FileMode>(mode);
}

wf::FileAccess Access(int access) {
  if (access < 1 || access > 3) throw std::invalid_argument("file access " + std::to_string(access) + " is not 1 to 3");
  return static_cast<wf::FileAccess>(access);
}

}  // namespace

// Takes ownership. A null stream is accepted: the Can queries then answer false and Name() is
// empty.
PKFileStream::PKFileStream(std::unique_ptr<wf::FileStream> file) : fileStream(std::move(file)) {}
PKFileStream::PKFileStream(const std::string& path, int mode)
    : fileStream(std::make_unique<wf::FileStream>(path, Mode(mode))) {}
PKFileStream::PKFileStream(const std::string& path, int mode, int access)
    : fileStream(std::make_unique<wf::FileStream>(path, Mode(mode), Access(access))) {}
// Defined here because the header only forward-declares wf::FileStream, and unique_ptr needs the
// complete type to delete it.
PKFileStream::~PKFileStream() = default;

std::unique_ptr<PKFileStream> PKFileStream::FileOpenRead(const std::string& path) {
  return std::make_unique<PKFileStream>(path, 3, 1);
}

wf::FileStream& PKFileStream::File() const {
  if (!fileStream || !fileStream->open()) throw wf::Error("the file stream is closed");
  return *fileStream;
}

bool PKFileStream::CanRead() const { return fileStream && fileStream->CanRead(); }
bool PKFileStream::CanSeek() const { return fileStream && fileStream->CanSeek(); }
bool PKFileStream::CanWrite() const { return fileStream && fileStream->CanWrite(); }
std::int64_t PKFileStream::Length() const { return File().length(); }
std::string PKFileStream::Name() const { return fileStream ? fileStream->name() : std::string(); }
std::int64_t PKFileStream::Position() const { return File().position(); }
void PKFileStream::set_Position(std::int64_t position) { File().set_position(position); }

std::vector<std::uint8_t> PKFileStream::Read(int offset, int count) {
  if (offset < 0 || count < 0) throw std::out_of_range("negative offset or count");
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(count));
  // Summed in 64 bits so that two large ints cannot overflow. Offset 2 with count 8 gives 10 > 8
  // and throws; offset 0 passes. This comes before File(), so bad arguments are reported as such
  // even on a closed stream.
  if (static_cast<std::int64_t>(offset) + count > count)
    throw std::invalid_argument("offset " + std::to_string(offset) + " and count " + std::to_string(count) +
                                " do not fit a buffer of " + std::to_string(count) + " bytes");
  std::size_t got = File().Read(std::span<std::uint8_t>(buffer.data() + offset, buffer.size() - offset));
  // A short read is trimmed: count 8 with 3 bytes left returns 3 bytes, without zero padding.
  if (got < buffer.size()) buffer.resize(got);
  return buffer;
}

void PKFileStream::Write(const std::vector<std::uint8_t>& bytes) {
  File().Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Keeps the stream object, so Name() can still ask it after closing.
void PKFileStream::Close() {
  if (fileStream) fileStream->Close();
}

}  // namespace game
