#pragma once

#include <string>

namespace artgen {
// PNG particle looks and shadow, and a JPEG loading picture, into `dir`.
bool WriteTextures(const std::string& dir, std::string& error);
}  // namespace artgen
