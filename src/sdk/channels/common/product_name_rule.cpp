#include "sdk/channels/common/product_name_rule.h"

#include <array>
#include <span>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::string_view, 11> kListA = {
    "月卡", "至尊", "超值", "禮包", "礼包", "王者投資", "王者", "貂蟬陪你包", "貂蝉陪你包", "基金", "投资",
};
constexpr std::array<std::string_view, 12> kListB = {
    "月卡",     "至尊卡",   "至尊",       "超值",       "禮包", "礼包",
    "王者投資", "王者投资", "貂蟬陪你包", "貂蝉陪你包", "基金", "投资",
};

std::span<const std::string_view> Keywords(ProductKeywords list) {
  if (list == ProductKeywords::A) return kListA;
  return kListB;
}

}  // namespace

ProductNameResult ProductNameRule(const std::string& productName, std::int32_t coins, ProductKeywords list) {
  // A bytewise search is right: UTF-8 never matches a character in the middle of another.
  for (std::string_view keyword : Keywords(list))
    if (productName.find(keyword) != std::string::npos) return {"1", productName};
  return {std::to_string(coins), kCoinName};
}

}  // namespace game
