// The sample's UI atlas against what names its sprites: every sprite of the sample's templates names the atlas and
// a sprite in it, and so does every name the HUD and panels set on a sprite themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/fresh_game.h"
#include "ui/blood.h"
#include "ui/float_panels.h"
#include "ui/hud_fixture.h"

namespace game::testing {
namespace {

const std::string kContent = std::string(WF_SOURCE_DIR) + "/sample/content/";
constexpr const char* kAtlasName = "UI/Atlas/common.atlas";

class SampleAtlasTest : public wf::testing::FreshGame {
 protected:
  std::shared_ptr<wf::AssetBundle> bundle;
  wf::UIAtlas* atlas = nullptr;

  void SetUp() override {
    FreshGame::SetUp();
    bundle = OpenSampleAtlas();
    atlas = bundle->LoadAsset<wf::UIAtlas>(kAtlasName);
    ASSERT_NE(atlas, nullptr);
  }
};

// Each sprite of a template: where it is, and its fields.
void Sprites(const nlohmann::json& node, const std::string& path,
             std::vector<std::pair<std::string, nlohmann::json>>& out) {
  const std::string at = path + "/" + node.value("name", std::string("?"));
  for (const auto& component : node.value("components", nlohmann::json::array()))
    if (component.value("type", std::string()) == "UISprite")
      out.emplace_back(at, component.value("fields", nlohmann::json::object()));
  for (const auto& child : node.value("children", nlohmann::json::array())) Sprites(child, at, out);
}

TEST_F(SampleAtlasTest, EverySpriteOfTheSampleTemplatesIsInTheAtlas) {
  int named = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(kContent)) {
    if (file.path().extension() != ".prefab") continue;
    auto text = wf::ReadFile(file.path().string());
    ASSERT_TRUE(text) << file.path();
    std::vector<std::pair<std::string, nlohmann::json>> sprites;
    Sprites(nlohmann::json::parse(*text), "", sprites);
    for (const auto& [at, fields] : sprites) {
      SCOPED_TRACE(file.path().filename().string() + " " + at);
      EXPECT_EQ(fields.value("atlas", nlohmann::json::object()).value("atlas", std::string()), kAtlasName);
      const std::string name = fields.value("spriteName", std::string());
      if (name.empty()) continue;  // set by the code that shows it
      EXPECT_NE(atlas->GetSprite(name), nullptr) << name;
      ++named;
    }
  }
  EXPECT_GT(named, 40);
}

TEST_F(SampleAtlasTest, TheNamesTheHudAndPanelsSetAreInTheAtlas) {
  std::set<std::string> names = {"jiantoushang", "jiantouxia", "伤害", "治疗"};
  for (int digit = 0; digit <= 9; ++digit) names.insert(std::to_string(digit));
  for (int duty = 1; duty <= 3; ++duty) names.insert(Blood::DutySprite(duty));
  for (int grade = 1; grade <= 4; ++grade) names.insert(SimpleFloatPanel::getSpriteName(grade));
  for (const std::string& name : names) EXPECT_NE(atlas->GetSprite(name), nullptr) << name;
}

// A buff row's effect texts are the sprites its words over a unit show.
TEST_F(SampleAtlasTest, TheWordsOfTheSampleBuffsAreInTheAtlas) {
  auto table = wf::ReadFile(std::string(WF_SOURCE_DIR) + "/sample/tables/buff.tsv");
  ASSERT_TRUE(table);
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : wf::SplitDropEmpty(*table, "\n")) rows.push_back(wf::SplitKeepEmpty(line, "\t"));
  ASSERT_FALSE(rows.empty());
  const auto column = std::find(rows[0].begin(), rows[0].end(), "effect_text") - rows[0].begin();
  ASSERT_LT(column, static_cast<std::ptrdiff_t>(rows[0].size()));
  int words = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (static_cast<std::size_t>(column) >= rows[r].size()) continue;
    for (const std::string& word : wf::SplitDropEmpty(rows[r][static_cast<std::size_t>(column)], ",")) {
      EXPECT_NE(atlas->GetSprite(word), nullptr) << word;
      ++words;
    }
  }
  EXPECT_GT(words, 0);
}

}  // namespace
}  // namespace game::testing
