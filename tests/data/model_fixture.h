// The sample's tables loaded, and JSON builders for the script layer's hero and model texts.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "data_fixture.h"
#include "packed_tables.h"

namespace game::testing {

using Json = nlohmann::ordered_json;

// Every key the hero constructor requires, with neutral values; tests override what they need.
inline Json HeroJson(std::uint32_t id, std::uint32_t location = 0, int state = 4) {
  Json j;
  j["id"] = id;
  j["NameQty"] = "hero";
  // The default state 4 gives a hero without a reinforcement bonus; tests of that bonus pass 5.
  j["state"] = state;
  j["lineup"] = 1;
  j["quatily"] = 1;
  for (const char* key : {"lv", "exp", "starLevel", "soulLevel", "soulValue", "power"}) j[key] = 1;
  j["location"] = location;
  j["skillIdList"] = Json::array();
  j["skillLvList"] = Json::array();
  j["skillStateList"] = Json::array();
  j["skillUpLvIDList"] = Json::array();
  j["GodEquipAwakenSkillIDs"] = Json::array();
  j["GodEquipAwakenSkillGradeIDs"] = Json::array();
  j["awakenLv"] = 0;
  for (const char* key : {"attack",       "phy_def",       "mag_def",     "hp",        "hitrate",        "dodge",
                          "destroy",      "block",         "crit",        "anticrit",  "damage_reflect", "heal_bonus",
                          "damage_bonus", "damage_reduce", "real_damage", "firm",      "pure",           "stubborn",
                          "hitrate_per",  "dodge_per",     "destory_per", "block_per", "crit_per",       "crit_hurt",
                          "anticrit_per"})
    j[key] = 0;
  for (const char* key : {"anger_initial", "anger_max", "beHurtAnger", "anger_growth"}) j[key] = 0;
  j["atkrange"] = 1.5;
  j["movespeed"] = 3;
  return j;
}

// The four skill lists are parallel: entry i of each describes the same skill, so they must grow
// together. An id gets level 1, state 1 and -1 as its upgrade id. The hero is taken by value, so
// the caller's JSON stays as it was and the result has to be used.
inline Json WithSkills(Json hero, std::initializer_list<int> ids) {
  for (int id : ids) {
    hero["skillIdList"].push_back(id);
    hero["skillLvList"].push_back(1);
    hero["skillStateList"].push_back(1);
    hero["skillUpLvIDList"].push_back(-1);
  }
  return hero;
}

// Base for tests whose models look up table rows. The base SetUp has to come first, then the
// sample tables. The assertion stops a test whose tables did not load, with the loader's own
// reason, before later lookups fail in less clear ways.
class ModelTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    LoadTables(ReadFileBytes(SampleConfig("Data/allcfgs")));
    ASSERT_TRUE(JsDBMgr::inited()) << JsDBMgr::failure();
  }
};

}  // namespace game::testing
