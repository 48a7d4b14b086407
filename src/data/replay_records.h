// The sides of a replay record: the player and the opponent with their heroes, as the player models build them and
// the record text carries them. The recorder owns the rest of the record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct ReplayHeroUnit {
  std::uint32_t id = 0;
  float hp = 0;
  std::uint32_t lv = 0;
  float movespeed = 0;
  float hurt = 0;          // damage the hero dealt in the recorded fight
  std::int32_t anger = 0;  // not carried by the text

  // id, hp, lv, movespeed, hurt joined by ","; the reals to two places.
  std::string GetJsonStr() const;
  // Throws wf::FormatError on a missing field or a number that does not parse.
  void ParserJson(const std::string& text);
};

struct ReplayOtherPlayer {
  std::uint32_t roleId = 0;
  std::string name;
  std::uint32_t power = 0;
  std::vector<std::shared_ptr<ReplayHeroUnit>> heroInfoList;  // entries may be absent

  // roleId,name,power then the present heroes in brackets, ";" between them: 7,Name,950[101,480.5,30,3.5,120.25]
  std::string GetJsonStr() const;
  // Throws wf::FormatError on a side without a hero list or a bad hero.
  void ParserJson(const std::string& text);
  // The first present hero of that id; null when there is none.
  std::shared_ptr<ReplayHeroUnit> GetHeroUnit(std::uint32_t id) const;
};

// The record text's number forms: two decimal places (midpoints to the even neighbour), written in the shortest
// form without trailing zeros; and a real unrounded, seven significant digits.
std::string ReplayPlaces2(float value);
std::string ReplayRealText(float value);
// Readers of the same texts; a piece that is no number throws wf::FormatError naming what was read.
std::int32_t ReplayInt(const std::string& piece, const char* what);
std::uint32_t ReplayUInt(const std::string& piece, const char* what);
float ReplayFloat(const std::string& piece, const char* what);

}  // namespace game
