/*
 * Calls the static helpers of the channel wrapper directly, with no channel running: scaling an
 * amount, splitting a message and reading an event's slots. Scaling and slot reading answer with
 * an empty optional where the input will not do, so a caller has to test the result before it
 * builds a call. The last test walks the plugin table instead and looks up the maker of each
 * channel row by its class name.
 */
#include "sdk/channels/common/channel_wrapper.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "sdk/plugin_table.h"

namespace game::testing {
namespace {

// The frame's helpers are protected: a bare wrapper opens them to the tests.
struct Frame : ChannelWrapper {
  using ChannelWrapper::Parts;
  using ChannelWrapper::ScaledAmount;
  using ChannelWrapper::Slots;
};

TEST(ChannelFrame, AmountsThatAreNotWholeOrDoNotFitMakeNoOrder) {
  struct Case {
    const char* amount;
    std::int32_t factor;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"6", 100, 600},
      {"0", 100, 0},
      {"21474836", 100, 2147483600},
      {"21474837", 100, std::nullopt},  // would wrap to a small number
      {"42949673", 100, std::nullopt},
      {"6.5", 100, std::nullopt},
      {"", 100, std::nullopt},
      {"abc", 10, std::nullopt},
      {"99999999999", 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Frame::ScaledAmount(c.amount, c.factor), c.expected) << c.amount;
}

TEST(ChannelFrame, MessagesKeepEveryPartEmptyOnesToo) {
  EXPECT_EQ(Frame::Parts("a|b||c", "|"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(Frame::Parts("", "|"), (std::vector<std::string>{""}));
  EXPECT_EQ(Frame::Parts("u::140::t", "::"), (std::vector<std::string>{"u", "140", "t"}));
}

TEST(ChannelFrame, ShortOrNullHoldingEventsGiveNoSlots) {
  auto args = std::make_shared<wf::ValueArray>(wf::ValueArray{wf::Value("a"), wf::Value(7), wf::Value()});
  ZEvent ev("USERPAY", args);
  // Two slots can be read although the third value is null. Asking for three meets that null, and
  // asking for four runs past the end.
  EXPECT_EQ(Frame::Slots(ev, 2), (std::vector<std::string>{"a", "7"}));
  EXPECT_FALSE(Frame::Slots(ev, 3).has_value());
  EXPECT_FALSE(Frame::Slots(ev, 4).has_value());
  EXPECT_FALSE(Frame::Slots(ZEvent("USERPAY"), 1).has_value());
}

TEST(ChannelFrame, EveryChannelOfTheTableHasItsWrapper) {
  int channels = 0;
  for (const PluginRow& row : PluginRows()) {
    if (row.kind != PluginKind::Channel) continue;
    ++channels;
    EXPECT_NE(PluginMakers::Instance().Find(row.className), nullptr) << row.key << " " << row.className;
  }
  EXPECT_EQ(channels, 67);  // the 66 channel wrappers and the own brand
}

}  // namespace
}  // namespace game::testing
