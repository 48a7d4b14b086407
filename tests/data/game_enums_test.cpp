/*
 * Checks the names, values and order that DescribeGameEnums puts in the type registry, which has
 * to be filled before Find can return them.
 */
#include "data/game_enums.h"

#include <gtest/gtest.h>

#include "platform/base/type_info.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using GameEnums = wf::testing::FreshGame;

TEST_F(GameEnums, NamesAndValuesAreTheContract) {
  DescribeGameEnums();
  auto& types = wf::TypeRegistry::Instance();
  const wf::TypeInfo* head = types.Find("Head_State");
  ASSERT_NE(head, nullptr);
  // Entries keep the order of declaration, so the first one need not have the lowest value.
  EXPECT_EQ(head->enumEntries().front().name, "HE_WEI");  // declared first, valued 2
  EXPECT_EQ(static_cast<int>(Head_State::HE_WEI), 2);
  EXPECT_STREQ(head->EnumName(0), "HE_HUO");
  for (const char* name : {"PassType", "PanelType", "FinishPanelType"}) {
    ASSERT_NE(types.Find(name), nullptr) << name;
    // These enums have no member valued 0, so a zeroed variable of such a type has no name and the
    // lookup gives null.
    EXPECT_EQ(types.Find(name)->EnumName(0), nullptr) << name;
  }
  std::int32_t value = 0;
  ASSERT_TRUE(types.Find("PROP_QUATILY")->EnumValue("PQ_BIAOCHE", value));
  EXPECT_EQ(value, 11);
  ASSERT_TRUE(types.Find("FunctionType")->EnumValue("CBT_PVP_InterService", value));
  EXPECT_EQ(value, 23);
  EXPECT_EQ(types.Find("HERO_STATE")->EnumName(1), nullptr);
  EXPECT_EQ(types.Find("HERO_EVOLVE_LEVEL")->enumEntries().size(), 20u);
}

}  // namespace
}  // namespace game
