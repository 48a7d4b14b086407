// The game's HTTP login reply, as the members that take channel user data from it read it. A reply that fails
// is logged by its code alone: such replies can carry the channel's access token.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/event_bus.h"

namespace game {

// The reply's "data" object when its "code" is 0; none otherwise, logged without the reply's content.
std::optional<nlohmann::ordered_json> LoginReplyData(const ZEvent& ev);
// A member of "data" as text; none when it is absent or not a text or number.
std::optional<std::string> DataText(const nlohmann::ordered_json& data, const char* key);

}  // namespace game
