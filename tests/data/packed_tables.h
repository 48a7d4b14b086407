// Table stores for tests, written by the pack tool from rows given in the test (declared columns not given take
// their type's default), and the sample's packed config data.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "table_pack.h"

namespace game::testing {

struct TableSource {
  std::string name;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

inline std::vector<std::uint8_t> PackTables(const std::vector<TableSource>& sources) {
  std::vector<pack::TsvTable> tables;
  for (const auto& source : sources) {
    pack::TsvTable table;
    table.name = source.name;
    table.file = source.name + ".tsv";
    table.header = source.header;
    table.headerLines = {1};
    int line = 2;
    for (const auto& row : source.rows) table.rows.push_back({line++, row});
    tables.push_back(std::move(table));
  }
  return pack::EncodeTables(tables);
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::filesystem::path SampleConfig(const char* loadPath) {
  return std::filesystem::path(WF_SAMPLE_CONFIG_DIR) / (std::string(loadPath) + ".bytes");
}

}  // namespace game::testing
