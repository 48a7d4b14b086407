// Some channels take a purchase as an item count and an item name. A special product (a month card, a gift pack, a
// fund and the like) is one item under its own name; anything else is a number of coins, 10 to the yuan.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// The two keyword lists in use. They hold traditional and simplified spellings side by side on purpose: the
// product tables carry both, and no folding between the scripts is done.
enum class ProductKeywords : std::uint8_t { A, B };

struct ProductNameResult {
  std::string count;
  std::string name;
};

// The coin that a plain product is counted in.
inline constexpr const char* kCoinName = "元宝";

// Count "1" and the name unchanged when the name holds a keyword of the list anywhere; otherwise the coins in
// decimal and the coin's name. Neither part is ever empty.
ProductNameResult ProductNameRule(const std::string& productName, std::int32_t coins, ProductKeywords list);

}  // namespace game
