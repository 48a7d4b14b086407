/*
 * Turns the two TSV tables into catalogue objects, renders each as JSON text and stores each text
 * as the sole entry of its own bundle. Headers and cells are checked while reading, so the JSON
 * step sees accepted rows only. WriteCatalogue reads both sources before it writes, so a bad row
 * in either one ends the run before a bundle is touched.
 */
#include "catalogue_pack.h"

#include <nlohmann/json.hpp>

#include "platform/assets/bundle_archive.h"
#include "startup/config_asset_mgr.h"
#include "startup/path_util.h"
#include "table_pack.h"

namespace pack {

namespace {

// A short row reads as empty text in its missing columns, so callers test for an empty value, not
// a cell count. The result refers into the row or to the shared empty string, so it must not be
// kept longer than the table.
const std::string& Cell(const TsvTable&, const TsvTable::Row& row, std::size_t column) {
  static const std::string kEmpty;
  return column < row.cells.size() ? row.cells[column] : kEmpty;
}

// Compares by position because the readers fetch cells by fixed index, and a swapped column would
// load as the wrong field. Extra columns after the listed ones are accepted.
void RequireColumns(const TsvTable& table, std::initializer_list<const char*> names) {
  std::size_t i = 0;
  for (const char* name : names) {
    if (i >= table.header.size() || table.header[i] != name)
      throw SourceError(table.file, table.headerLines.empty() ? 0 : table.headerLines[0], static_cast<int>(i) + 1,
                        std::string("column ") + std::to_string(i + 1) + " must be \"" + name + "\"");
    ++i;
  }
}

const std::string& BundleName(const TsvTable& table, const TsvTable::Row& row, std::size_t column) {
  const std::string& name = Cell(table, row, column);
  if (!game::PathUtil::IsSafeDataPath(name))
    throw SourceError(table.file, row.line, static_cast<int>(column) + 1, "\"" + name + "\" is not a content path");
  return name;
}

// Runs of spaces give no empty names: in "a  b" the second search finds the space at 2, equal to
// from, so nothing is added and "b" is taken from 3. Empty text gives an empty list.
std::vector<std::string> Blanks(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t blank = text.find(' ', from);
    if (blank == std::string::npos) blank = text.size();
    if (blank > from) out.push_back(text.substr(from, blank - from));
    from = blank + 1;
  }
  return out;
}

void WriteOne(const std::filesystem::path& file, const std::string& entry, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  wf::WriteBundle(file.string(), {{entry, std::vector<std::uint8_t>(text.begin(), text.end())}});
}

}  // namespace

std::shared_ptr<game::ResToABName> ReadAssetsTable(const std::filesystem::path& assets) {
  TsvTable table = ReadTsv(assets);
  RequireColumns(table, {"loadPath", "bundle", "assetName", "compressed"});
  auto out = std::make_shared<game::ResToABName>();
  for (const auto& row : table.rows) {
    const std::string& flag = Cell(table, row, 3);
    // A row without a fourth cell arrives here as empty text and is refused, so the flag has no
    // default.
    if (flag != "0" && flag != "1") throw SourceError(table.file, row.line, 4, "compressed must be 1 or 0");
    if (Cell(table, row, 0).empty() || Cell(table, row, 2).empty())
      throw SourceError(table.file, row.line, 0, "a load path and an asset name are needed");
    out->Add(Cell(table, row, 2), Cell(table, row, 0), BundleName(table, row, 1), flag == "1");
  }
  return out;
}

std::shared_ptr<game::ABDepends> ReadDependsTable(const std::filesystem::path& depends) {
  TsvTable table = ReadTsv(depends);
  RequireColumns(table, {"bundle", "depends"});
  auto out = std::make_shared<game::ABDepends>();
  for (const auto& row : table.rows) {
    std::vector<std::string> needs = Blanks(Cell(table, row, 1));
    for (const std::string& need : needs)
      if (!game::PathUtil::IsSafeDataPath(need))
        throw SourceError(table.file, row.line, 2, "\"" + need + "\" is not a content path");
    out->AddDepend(BundleName(table, row, 0), needs);
  }
  return out;
}

std::string DependsAssetText(const game::ABDepends& table) {
  nlohmann::ordered_json j;
  // The ordered JSON type keeps insertion order, so "type" is written ahead of "fields".
  j["type"] = "ABDepends";
  j["fields"]["nameList"] = table.nameList;
  j["fields"]["dependStrList"] = table.dependStrList;
  return j.dump(1);
}

std::string ResNameAssetText(const game::ResToABName& table) {
  nlohmann::ordered_json j;
  j["type"] = "ResToABName";
  j["fields"]["resNameList"] = table.resNameList;
  j["fields"]["loadResNameList"] = table.loadResNameList;
  j["fields"]["abNameList"] = table.abNameList;
  auto flags = nlohmann::ordered_json::array();
  // Added one at a time as bool, so the array holds true and false.
  for (bool flag : table.isCompressList) flags.push_back(flag);
  j["fields"]["isCompressList"] = flags;
  return j.dump(1);
}

void WriteCatalogue(const std::filesystem::path& outDir, const std::filesystem::path& assets,
                    const std::filesystem::path& depends) {
  auto names = ReadAssetsTable(assets);
  auto needs = ReadDependsTable(depends);
  WriteOne(outDir / game::PathUtil::PATH_ABDEPENDS, "ABDepends.asset", DependsAssetText(*needs));
  WriteOne(outDir / game::PathUtil::PATH_RESNAME, "ResToABName.asset", ResNameAssetText(*names));
}

}  // namespace pack
