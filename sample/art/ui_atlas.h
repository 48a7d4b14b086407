#pragma once

#include <string>

namespace artgen {
// The sample's UI atlas: one picture of plain bar, panel, icon, arrow and digit shapes and the atlas that cuts it
// (common.png and common.atlas) into `dir`.
bool WriteUiAtlas(const std::string& dir, std::string& error);
}  // namespace artgen
