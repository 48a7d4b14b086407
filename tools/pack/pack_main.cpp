// The pack tool: readable sources in, content files out.
//   wf_pack tables OUT DIR     every DIR/*.tsv, in name order, into one table store
//   wf_pack levels OUT FILE    a level/map file from protobuf text format
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "level_pack.h"
#include "table_pack.h"

#ifndef WF_MAP_DATA_DESC
#error "the build passes the level/map file's message description"
#endif

namespace {

void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
  }
  std::filesystem::rename(temporary, path);
}

int PackTables(const std::filesystem::path& out, const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<pack::TsvTable> tables;
  for (const auto& file : files) tables.push_back(pack::ReadTsv(file));
  auto bytes = pack::EncodeTables(tables);
  WriteFile(out, bytes.data(), bytes.size());
  return 0;
}

int PackLevels(const std::filesystem::path& out, const std::filesystem::path& source) {
  std::string bytes = pack::EncodeLevels(WF_MAP_DATA_DESC, source);
  WriteFile(out, bytes.data(), bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Packs readable sources into the game's content files"};
  app.require_subcommand(1);
  std::string out, in;
  auto* tables = app.add_subcommand("tables", "TSV tables into a config table store");
  tables->add_option("out", out, "the table store to write")->required();
  tables->add_option("dir", in, "the folder of .tsv files")->required()->check(CLI::ExistingDirectory);
  auto* levels = app.add_subcommand("levels", "protobuf text into a level/map file");
  levels->add_option("out", out, "the level/map file to write")->required();
  levels->add_option("source", in, "the text-format source")->required()->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);
  try {
    return tables->parsed() ? PackTables(out, in) : PackLevels(out, in);
  } catch (const std::exception& e) {
    std::cerr << "wf_pack: " << e.what() << "\n";
    return 1;
  }
}
