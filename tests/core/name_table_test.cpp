#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/name_table.h"

namespace game {
namespace {

// Names of every length the hash and the comparison read differently, and names that differ in one byte only, at
// the front, in the middle and at the end.
std::vector<std::string> Names() {
  std::vector<std::string> names = {"", "a", "b", "ab", "abc", "abd", "bbc", "abcd", "abce"};
  for (std::size_t length : {5u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 33u}) {
    std::string base(length, 'x');
    names.push_back(base);
    for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      std::string other = base;
      other[at] = 'y';
      names.push_back(other);
    }
  }
  for (int i = 0; i < 300; ++i) names.push_back("EV_" + std::to_string(i));
  return names;
}

// Random adds, finds and erases against std::map: through growth, runs of neighbouring slots and erasure in the
// middle of a run, every name must still be found exactly when it is held.
TEST(NameTable, AgreesWithAnOrderedMapThroughAddsAndErases) {
  const auto names = Names();
  NameTable<int> table;
  std::map<std::string, int> model;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
  for (int step = 0; step < 20000; ++step) {
    const std::string& name = names[pick(random)];
    switch (random() % 3) {
      case 0:
        table.Get(name) = step;
        model[name] = step;
        break;
      case 1: EXPECT_EQ(table.Erase(name), model.erase(name) == 1) << name; break;
      default: {
        const int* found = table.Find(name);
        auto it = model.find(name);
        ASSERT_EQ(found != nullptr, it != model.end()) << "step " << step << " name '" << name << "'";
        if (found) {
          EXPECT_EQ(*found, it->second) << name;
        }
      }
    }
    ASSERT_EQ(table.size(), model.size());
  }
  for (const auto& name : names) EXPECT_EQ(table.Find(name) != nullptr, model.count(name) == 1) << name;
}

TEST(NameTable, GetKeepsTheValueOfANameAlreadyHeld) {
  NameTable<std::string> table;
  EXPECT_EQ(table.Find("LOGIN"), nullptr);
  table.Get("LOGIN") = "first";
  EXPECT_EQ(table.Get("LOGIN"), "first");
  EXPECT_EQ(table.size(), 1u);
  EXPECT_FALSE(table.Erase("LOGOUT"));
  EXPECT_TRUE(table.Erase("LOGIN"));
  EXPECT_EQ(table.Get("LOGIN"), "") << "a name added again starts afresh";
}

}  // namespace
}  // namespace game
