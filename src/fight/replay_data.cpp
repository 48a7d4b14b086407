/*
 * Builds, writes and reads the text form of one recorded fight. While recording, events gather
 * under unit keys; SetJson then turns sides and events into texts, and ToJson joins those into
 * lines. Reading goes the other way: Init splits the lines and ParserJson makes objects of the
 * kept texts, so in both directions the second step relies on the first. The transport pair only
 * wraps and unwraps a finished text.
 */
#include "fight/replay_data.h"

#include <algorithm>

#include "data/checkpoint_cfg.h"
#include "fight/game_mgr.h"
#include "platform/base/codec.h"
#include "platform/base/text.h"

namespace game {

ReplayData::ReplayData(std::shared_ptr<ReplayOtherPlayer> mineSide, std::shared_ptr<ReplayOtherPlayer> enemySide)
    : mine(std::move(mineSide)), enemy(std::move(enemySide)) {
  // Without a running fight or its config the checkpoint id stays 0.
  if (GameMgr* fight = GameMgr::instance())
    if (const checkpointCfg* cfg = fight->cfg()) checkPointId = cfg->id;
}

std::string ReplayData::UnitKey(std::int32_t heroId, std::int32_t isEnemy) {
  return std::to_string(heroId) + "_" + std::to_string(isEnemy);
}

ReplayData::EventList* ReplayData::Find(const std::string& key) {
  auto at = std::find_if(replayDataDics.begin(), replayDataDics.end(), [&](const auto& e) { return e.first == key; });
  return at == replayDataDics.end() ? nullptr : &at->second;
}

// A new key may move the stored lists, so a pointer from GetReplayDatas must not be held across
// this call.
void ReplayData::AddReplayBase(const std::string& key, std::shared_ptr<ReplayBase> item) {
  EventList* list = Find(key);
  if (!list) list = &replayDataDics.emplace_back(key, EventList{}).second;
  list->push_back(std::move(item));
}

const ReplayData::EventList* ReplayData::GetReplayDatas(const std::string& key) const {
  return const_cast<ReplayData*>(this)->Find(key);
}

void ReplayData::SetJson() {
  mineJson = mine ? mine->GetJsonStr() : std::string();
  enemyJson = enemy ? enemy->GetJsonStr() : std::string();
  for (const auto& [key, events] : replayDataDics) {
    // For key 12_1 with events A and B the entry grows to "12_1:[A;B;" and its last character is
    // then replaced, giving "12_1:[A;B]". Entries are appended to replayDataJson, so a second
    // SetJson would write them twice.
    std::string entry = key + ":[";
    for (const auto& event : events)
      if (event) entry += event->GetJsonStr() + ";";
    entry.back() = ']';  // the last ";" closes the list
    replayDataJson += entry + "\t";
  }
}

std::string ReplayData::ToJson() const {
  return std::to_string(id) + "\n" + std::to_string(checkPointId) + "\n" + wf::BoolToText(isWin) + "\n" + mineJson +
         "\n" + enemyJson + "\n" + replayDataJson;
}

void ReplayData::Init(const std::string& text) {
  // Empty lines are kept, because a missing side is written as one and dropping it would shift the
  // lines after it.
  auto lines = wf::SplitKeepEmpty(text, "\n");
  if (lines.size() < 6) throw wf::FormatError("replay record: " + std::to_string(lines.size()) + " lines, not six");
  id = ReplayInt(lines[0], "record id");
  checkPointId = ReplayInt(lines[1], "checkpoint id");
  std::string win = wf::ToLowerAscii(lines[2]);
  if (win != "true" && win != "false") throw wf::FormatError("replay record: outcome \"" + lines[2] + "\"");
  isWin = win == "true";
  mineJson = lines[3];
  enemyJson = lines[4];
  replayDataJson = lines[5];
}

void ReplayData::ParserJson() {
  mine = std::make_shared<ReplayOtherPlayer>();
  mine->ParserJson(mineJson);
  enemy = std::make_shared<ReplayOtherPlayer>();
  enemy->ParserJson(enemyJson);
  replayDataDics.clear();
  for (const std::string& entry : wf::SplitDropEmpty(replayDataJson, "\t")) {
    auto parts = wf::SplitKeepEmpty(entry, ":");
    if (parts.size() < 2 || parts[1].size() < 2) throw wf::FormatError("replay record: an events entry without events");
    const std::string& key = parts[0];
    if (Find(key)) throw wf::FormatError("replay record: the unit " + key + " occurs twice");
    EventList events;
    // Cuts the brackets off: "[A;B]" has five characters, so three are taken from index 1, leaving
    // "A;B".
    for (const std::string& record : wf::SplitKeepEmpty(parts[1].substr(1, parts[1].size() - 2), ";")) {
      // The kind comes first in a record and is read on its own to choose the class; the event
      // then parses the full text, kind included.
      auto event = MakeEmptyReplayEvent(ReplayInt(record.substr(0, record.find(',')), "event kind"));
      if (!event) continue;  // a kind this client does not know
      event->ParserJsonStr(record);
      events.push_back(std::move(event));
    }
    replayDataDics.emplace_back(key, std::move(events));
  }
}

std::string ReplayData::ToTransport(const std::string& text) { return wf::Base64Encode(wf::LzmaAloneCompress(text)); }

std::string ReplayData::FromTransport(const std::string& transport) {
  return wf::LzmaAloneDecompress(wf::Base64Decode(transport));
}

}  // namespace game
