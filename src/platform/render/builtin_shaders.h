#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"

namespace wf {
// Adds the built-in shaders (see shaders:: in material.h) to a library.
void RegisterBuiltinShaders(std::vector<std::unique_ptr<Shader>>& out);
// Bones a skinned draw can carry.
inline constexpr int kMaxBones = 64;
}  // namespace wf
