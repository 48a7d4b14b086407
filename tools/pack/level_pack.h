// Writes the protobuf files of the content (the level/map file, the camera-shot trigger file) from protobuf text
// format, checked against the message description.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pack {

// Parses `source` (text format of the root message) with the messages described by `descriptorSet` (what protoc
// writes with --descriptor_set_out); throws with the file, line and column of the first problem.
std::string EncodeLevels(const std::filesystem::path& descriptorSet, const std::filesystem::path& source);
// The same for the root message of that full name ("game.CameraAnis").
std::string EncodeMessage(const std::filesystem::path& descriptorSet, const std::string& rootType,
                          const std::filesystem::path& source);

}  // namespace pack
