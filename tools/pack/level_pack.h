// Writes the level/map file from protobuf text format, checked against the message description.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pack {

// Parses `source` (text format of the root message) with the messages described by `descriptorSet` (what protoc
// writes with --descriptor_set_out); throws with the file, line and column of the first problem.
std::string EncodeLevels(const std::filesystem::path& descriptorSet, const std::filesystem::path& source);

}  // namespace pack
