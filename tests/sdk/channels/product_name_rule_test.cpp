/*
 * Checks how a product name and a number become the item count and name shown at payment: a name
 * with a keyword of the chosen list is one item under its own name, any other is that number of
 * coins.
 */
#include "sdk/channels/common/product_name_rule.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ProductNameRule, SpecialProductsAreOneItemUnderTheirOwnName) {
  struct Case {
    const char* name;
    ProductKeywords list;
    const char* count;
    const char* result;
  } cases[] = {
      {"30天月卡", ProductKeywords::A, "1", "30天月卡"},
      {"30天月卡", ProductKeywords::B, "1", "30天月卡"},
      {"豪華禮包", ProductKeywords::A, "1", "豪華禮包"},
      {"豪华礼包", ProductKeywords::B, "1", "豪华礼包"},
      {"王者之剑", ProductKeywords::A, "1", "王者之剑"},
      {"王者之剑", ProductKeywords::B, "60", "元宝"},  // list B only knows the investment spellings
      {"王者投资", ProductKeywords::B, "1", "王者投资"},
      {"王者投資", ProductKeywords::B, "1", "王者投資"},
      {"至尊卡", ProductKeywords::A, "1", "至尊卡"},
      {"成长基金", ProductKeywords::B, "1", "成长基金"},
      {"月卡超值礼包", ProductKeywords::A, "1", "月卡超值礼包"},  // two keywords: the name once
      {"貂蟬陪你包", ProductKeywords::A, "1", "貂蟬陪你包"},
  };
  // The number is 60 for each row, so a count of 1 can only come from a keyword match.
  for (const auto& c : cases) {
    auto got = ProductNameRule(c.name, 60, c.list);
    EXPECT_EQ(got.count, c.count) << c.name;
    EXPECT_EQ(got.name, c.result) << c.name;
  }
}

TEST(ProductNameRule, OtherProductsAreCoinsTenToTheYuan) {
  for (auto list : {ProductKeywords::A, ProductKeywords::B}) {
    // The last two are the halves of the keyword 月卡; one half alone does not match.
    for (const char* name : {"", "60元宝", "Gems", "月", "卡"}) {
      auto got = ProductNameRule(name, 60, list);
      EXPECT_EQ(got.count, "60") << name;
      EXPECT_EQ(got.name, "元宝") << name;
    }
  }
  // Zero is passed on as the text 0 and not raised to one.
  EXPECT_EQ(ProductNameRule("Gems", 0, ProductKeywords::A).count, "0");
}

}  // namespace
}  // namespace game
