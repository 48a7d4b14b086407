// The pack tool: readable sources in, content files out.
//   wf_pack tables OUT DIR     every DIR/*.tsv, in name order, into one table store
//   wf_pack levels OUT FILE    a level/map file from protobuf text format
//   wf_pack camerashots OUT FILE    the camera-shot trigger file from protobuf text format
//   wf_pack bossani OUT FILE    the boss-intro file from protobuf text format
//   wf_pack bundle OUT ROOT FILE...   the files, named by their paths below ROOT, into one bundle
//   wf_pack catalogue OUTDIR ASSETS DEPENDS   the catalogue bundles from an asset table and a dependency table
//   wf_pack content VERSION STAGE [--package DIR] [--server DIR] [--sub-package PATH...]   a content version:
//                                    packaged folder, server tree; the files PATH names (a file, or a folder's
//                                    files) form a sub-package, on the server only, fetched once the player is in
//                                    the game
//   wf_pack versions SERVER VERSION URL [--edition NAME] [--sdk-url URL]   the edition's all-versions file for that
//                                                                          server (and the login and order servers)
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "catalogue_pack.h"
#include "content_tree.h"
#include "level_pack.h"
#include "platform/assets/bundle_archive.h"
#include "platform/base/files.h"
#include "table_pack.h"

#ifndef WF_MAP_DATA_DESC
#error "the build passes the level/map file's message description"
#endif

namespace {

void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  wf::WriteFileAtomic(path.string(), std::string_view(static_cast<const char*>(data), size));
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

int PackMessage(const std::filesystem::path& out, const char* descriptorSet, const char* rootType,
                const std::filesystem::path& source) {
  std::string bytes = pack::EncodeMessage(descriptorSet, rootType, source);
  WriteFile(out, bytes.data(), bytes.size());
  return 0;
}

// Entries keep the order given; a file outside ROOT is refused, as is any name a bundle may not hold.
int PackBundle(const std::filesystem::path& out, const std::filesystem::path& root,
               const std::vector<std::string>& files, bool store) {
  std::vector<wf::BundleEntry> entries;
  const auto base = std::filesystem::weakly_canonical(root);
  for (const auto& file : files) {
    auto full = std::filesystem::weakly_canonical(root / file);
    auto name = full.lexically_relative(base).generic_string();
    if (name.empty() || name.starts_with("..")) throw std::runtime_error(file + ": not inside " + root.string());
    std::ifstream in(full, std::ios::binary);
    if (!in) throw std::runtime_error(full.string() + ": cannot be read");
    entries.push_back({name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
  }
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  wf::WriteBundle(out.string(), entries, store);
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
  auto* shots = app.add_subcommand("camerashots", "protobuf text into the camera-shot trigger file");
  shots->add_option("out", out, "the trigger file to write")->required();
  shots->add_option("source", in, "the text-format source")->required()->check(CLI::ExistingFile);
  auto* bosses = app.add_subcommand("bossani", "protobuf text into the boss-intro file");
  bosses->add_option("out", out, "the boss-intro file to write")->required();
  bosses->add_option("source", in, "the text-format source")->required()->check(CLI::ExistingFile);
  auto* bundle = app.add_subcommand("bundle", "files into a bundle, named by their paths below a root");
  std::vector<std::string> files;
  bool store = false;
  bundle->add_option("out", out, "the bundle to write")->required();
  bundle->add_option("root", in, "the folder the entry names start from")->required()->check(CLI::ExistingDirectory);
  bundle->add_option("files", files, "the files, relative to the root, in entry order")->required();
  bundle->add_flag("--store", store, "keep the entries uncompressed");
  auto* catalogue = app.add_subcommand("catalogue", "the asset catalogue bundles from two TSV tables");
  std::string assets, depends;
  catalogue->add_option("outdir", out, "the folder to write abdepends.uab and resname.uab into")->required();
  catalogue->add_option("assets", assets, "loadPath, bundle, assetName, compressed")
      ->required()
      ->check(CLI::ExistingFile);
  catalogue->add_option("depends", depends, "bundle, depends")->required()->check(CLI::ExistingFile);
  auto* content = app.add_subcommand("content", "a content version's packaged folder and server tree");
  std::string version, package, server, url, edition = "dev";
  content->add_option("version", version, "the content version, e.g. 1.0.0")->required();
  content->add_option("stage", in, "the folder of content files")->required()->check(CLI::ExistingDirectory);
  content->add_option("--package", package, "the packaged folder to write");
  content->add_option("--server", server, "the server tree to write");
  std::vector<std::string> subPackage;
  content->add_option("--sub-package", subPackage,
                      "staged files (a data path, or a folder for every file below it) listed with load type 2: left "
                      "out of the packaged folder and fetched by the client once the player is in the game");
  auto* versions = app.add_subcommand("versions", "the all-versions file of an edition");
  versions->add_option("server", server, "the server tree")->required();
  versions->add_option("version", version, "the content version the entry offers")->required();
  versions->add_option("url", url, "the server tree's address, as clients reach it")->required();
  versions->add_option("--edition", edition, "the edition's file name part");
  std::string sdkUrl;
  versions->add_option("--sdk-url", sdkUrl, "the login and order servers' root address");
  CLI11_PARSE(app, argc, argv);
  try {
    if (bundle->parsed()) return PackBundle(out, in, files, store);
    if (content->parsed()) {
      pack::WriteContent(version, in, package, server, subPackage);
      return 0;
    }
    if (versions->parsed()) {
      pack::WriteAllVersions(server, edition, version, url, sdkUrl);
      return 0;
    }
    if (catalogue->parsed()) {
      pack::WriteCatalogue(out, assets, depends);
      return 0;
    }
    if (shots->parsed()) return PackMessage(out, WF_CAMERA_SHOT_DESC, "game.CameraAnis", in);
    if (bosses->parsed()) return PackMessage(out, WF_BOSS_ANI_DESC, "game.BossAnimationInfos", in);
    return tables->parsed() ? PackTables(out, in) : PackLevels(out, in);
  } catch (const std::exception& e) {
    std::cerr << "wf_pack: " << e.what() << "\n";
    return 1;
  }
}
