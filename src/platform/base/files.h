// Stored files are replaced by one atomic writer: a temporary file beside the target, synced, then renamed over it,
// so a crash leaves the old file or the new one, never half of either.
#pragma once

#include <string>
#include <string_view>

namespace wf {

// Throws wf::Error naming the path when the folder is missing or unwritable.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace wf
