// The script layer's file stream: a script object that owns one open file.
#include "bindings/bindings.h"
#include "core/pk_file_stream.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

// Gives scripts one open native file behind a script object. RegisterCoreFiles builds the script
// type and keeps its info in the slot StreamType returns; GetTypeInfo reads the same slot, so
// registration must run before a stream is asked for its type. A stream gets its file from Open or
// OpenWith, or already made from FileOpenRead. The property, read and write calls then go through
// file(), which throws while there is none.
const wf::TypeInfo*& StreamType() { return wf::Lazy<const wf::TypeInfo*>(); }

class ScriptFileStream : public wf::Object {
 public:
  ScriptFileStream() = default;
  explicit ScriptFileStream(std::unique_ptr<PKFileStream> file) : file_(std::move(file)) {}
  const wf::TypeInfo* GetTypeInfo() const override { return StreamType(); }

  // Const, yet it hands out a mutable stream: a const unique_ptr does not make its target const.
  PKFileStream& file() const {
    if (!file_) throw wf::Error("the file stream was never opened");
    return *file_;
  }
  // Scripts open through these, as they cannot pass constructor arguments to a native type.
  void Open(std::string path, std::int32_t mode) { file_ = std::make_unique<PKFileStream>(path, mode); }
  // Scripts see this as a second Open, told apart by its third argument. The new stream is built
  // before the old one is released, so if the constructor throws, the earlier file stays in place.
  void OpenWith(std::string path, std::int32_t mode, std::int32_t access) {
    file_ = std::make_unique<PKFileStream>(path, mode, access);
  }

  bool CanRead() const { return file().CanRead(); }
  bool CanSeek() const { return file().CanSeek(); }
  bool CanWrite() const { return file().CanWrite(); }
  bool IsAsync() const { return file().IsAsync(); }
  std::int64_t Length() const { return file().Length(); }
  std::string Name() const { return file().Name(); }
  std::int64_t Position() const { return file().Position(); }
  void set_Position(std::int64_t v) { file().set_Position(v); }
  wf::ByteArray Read(std::int32_t offset, std::int32_t count) { return file().Read(offset, count); }
  void Write(wf::ByteArray bytes) { file().Write(bytes); }
  // Unlike the other calls it accepts a stream that was never opened. file_ is kept, so later
  // calls reach the closed stream, not the "never opened" error.
  void Close() {
    if (file_) file_->Close();
  }

 private:
  std::unique_ptr<PKFileStream> file_;
};

wf::Value FileOpenRead(std::string path) {
  return wf::Value(std::make_shared<ScriptFileStream>(PKFileStream::FileOpenRead(path)));
}

}  // namespace

void RegisterCoreFiles() {
  StreamType() = &wf::TypeBuilder<ScriptFileStream>("PKFileStream")
                      .Property<&ScriptFileStream::CanRead>("CanRead")
                      .Property<&ScriptFileStream::CanSeek>("CanSeek")
                      .Property<&ScriptFileStream::CanWrite>("CanWrite")
                      .Property<&ScriptFileStream::IsAsync>("IsAsync")
                      .Property<&ScriptFileStream::Length>("Length")
                      .Property<&ScriptFileStream::Name>("Name")
                      .Property<&ScriptFileStream::Position, &ScriptFileStream::set_Position>("Position")
                      .Method<&ScriptFileStream::Open>("Open")
                      .Method<&ScriptFileStream::OpenWith>("Open")
                      .Method<&ScriptFileStream::Read>("Read")
                      .Method<&ScriptFileStream::Write>("Write")
                      .Method<&ScriptFileStream::Close>("Dispose")
                      .Method<&ScriptFileStream::Close>("Close")
                      .Method<&FileOpenRead>("FileOpenRead")
                      .info();
}

}  // namespace game::bindings
