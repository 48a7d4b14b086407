// Writes the two catalogue bundles from readable TSV sources:
//   assets:  loadPath  bundle  assetName  compressed (1 stored compressed, 0 stored uncompressed)
//   depends: bundle    depends (every bundle it needs, direct or not, separated by blanks)
// "abdepends.uab" and "resname.uab" each hold one data object, the table, as their first asset.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace game {
class ABDepends;
class ResToABName;
}  // namespace game

namespace pack {

// The tables as the client reads them; throws SourceError for a bad row or a name a content path may not be.
std::shared_ptr<game::ResToABName> ReadAssetsTable(const std::filesystem::path& assets);
std::shared_ptr<game::ABDepends> ReadDependsTable(const std::filesystem::path& depends);
// The data objects' text.
std::string DependsAssetText(const game::ABDepends& table);
std::string ResNameAssetText(const game::ResToABName& table);
void WriteCatalogue(const std::filesystem::path& outDir, const std::filesystem::path& assets,
                    const std::filesystem::path& depends);

}  // namespace pack
