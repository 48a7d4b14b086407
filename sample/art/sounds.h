#pragma once

#include <string>

namespace artgen {
// Synthesised MP3 effects and a looping battle tune, into `dir`.
bool WriteSounds(const std::string& dir, std::string& error);
}  // namespace artgen
