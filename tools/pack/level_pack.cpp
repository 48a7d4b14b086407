/*
 * Encodes protobuf text into binary using message types loaded at run time from a descriptor set,
 * so no generated message classes are needed here. EncodeMessage builds the types, finds the root
 * by its full name, parses the source into a dynamic message and serializes it, throwing at the
 * first step that fails.
 */
#include "level_pack.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "table_pack.h"

namespace pack {

namespace {

namespace pb = google::protobuf;

class Collector : public pb::io::ErrorCollector {
 public:
  explicit Collector(std::string file) : file_(std::move(file)) {}
  void AddError(int line, pb::io::ColumnNumber column, const std::string& message) override {
    if (first_.empty()) first_ = SourceError(file_, line + 1, column + 1, message).what();
  }
  const std::string& first() const { return first_; }

 private:
  std::string file_;
  std::string first_;
};

}  // namespace

std::string EncodeLevels(const std::filesystem::path& descriptorSet, const std::filesystem::path& source) {
  return EncodeMessage(descriptorSet, "game.JSCMapDataConfig", source);
}

std::string EncodeMessage(const std::filesystem::path& descriptorSet, const std::string& rootType,
                          const std::filesystem::path& source) {
  std::ifstream setIn(descriptorSet, std::ios::binary);
  pb::FileDescriptorSet set;
  if (!setIn || !set.ParseFromIstream(&setIn))
    throw std::runtime_error(descriptorSet.string() + ": not a readable message description");
  pb::DescriptorPool pool;
  // BuildFile needs a file's imports in the pool already, so the set must contain them, ahead of
  // the files that use them.
  for (const auto& fileProto : set.file())
    if (!pool.BuildFile(fileProto)) throw std::runtime_error(descriptorSet.string() + ": inconsistent description");
  const pb::Descriptor* root = pool.FindMessageTypeByName(rootType);
  if (!root) throw std::runtime_error(descriptorSet.string() + " has no " + rootType);

  std::ifstream in(source, std::ios::binary);
  if (!in) throw SourceError(source.string(), 0, 0, "cannot be opened");
  std::stringstream text;
  text << in.rdbuf();

  pb::DynamicMessageFactory factory;
  // The message relies on the factory and the factory on the pool's descriptors; declared in this
  // order, they are destroyed in reverse, message first.
  std::unique_ptr<pb::Message> message(factory.GetPrototype(root)->New());
  Collector errors(source.string());
  pb::TextFormat::Parser parser;
  parser.RecordErrorsTo(&errors);
  if (!parser.ParseFromString(text.str(), message.get())) throw std::runtime_error(errors.first());
  std::string bytes;
  if (!message->SerializeToString(&bytes)) throw std::runtime_error(source.string() + ": cannot be encoded");
  return bytes;
}

}  // namespace pack
