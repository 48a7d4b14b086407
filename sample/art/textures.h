#pragma once

#include <string>

namespace artgen {
// PNG particle looks and shadow, and a JPEG loading picture, into `dir`.
bool WriteTextures(const std::string& dir, std::string& error);
// The pictures of the UI's texture widgets into `dir`: a shine band that sweeps over a panel, and a sprite sheet of
// 4 x 6 frames of a pulsing flame.
bool WriteWidgetTextures(const std::string& dir, std::string& error);
}  // namespace artgen
