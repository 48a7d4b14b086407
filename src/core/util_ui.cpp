// Util's UI texts, attribute names, digests and packing.
#include <array>
#include <utility>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "startup/file_info.h"
#include "startup/unzip_asset_mgr.h"

namespace game {

namespace {

// Attribute keys and the TextString rows that name them.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 25> kAttributeRows{{
    {"attack", 602},         {"hp", 601},
    {"phy_def", 2060},       {"mag_def", 2059},
    {"hitrate", 609},        {"dodge", 608},
    {"destory", 607},        {"block", 606},
    {"crit", 604},           {"anticrit", 605},
    {"hitrate_per", 2049},   {"dodge_per", 2050},
    {"destory_per", 2051},   {"block_per", 2052},
    {"crit_per", 2053},      {"damage_reflect", 2054},
    {"heal_bonus", 2055},    {"damage_bonus", 2056},
    {"damage_reduce", 2057}, {"anticrit_per", 2058},
    {"firm", 2081},          {"pure", 2082},
    {"stubborn", 2083},      {"power", 2089},
    {"real_damage", 2097},
}};

}  // namespace

// The try covers the lookup as well as the formatting, so a missing row, a failed lookup and
// arguments that do not fit the text all give an empty string.
std::string Util::FormatUIString(std::int32_t key, std::span<const wf::Value> datas) {
  try {
    const TextStringCfg* row = CSDatacfgManager::Instance().GetTextStringCfg(key);
    if (!row) return {};
    return EString::EFormat(row->value, datas);
  } catch (const std::exception&) {
    return {};
  }
}

// Nothing is caught in this overload: a text that cannot be formatted throws to the caller.
std::string Util::FormatUIString(std::string_view str, std::span<const wf::Value> datas) {
  return EString::EFormat(str, datas);
}

std::string Util::GetAttributeName(OptText text) {
  if (!text) return {};
  // Keys match exactly, letter case included: "hp" leads to row 601. An unknown key falls through
  // to the empty string.
  for (const auto& [key, row] : kAttributeRows)
    if (key == *text) return FormatUIString(row, {});
  return {};
}

std::string Util::GetMD5(const std::vector<std::uint8_t>& bytes) {
  // The view borrows the bytes without copying, and its explicit length keeps zero bytes in the
  // digest.
  return VSTools::GetMD5(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Util::GetCrc32(std::string_view info) {
  std::string crc = VSTools::GetCRC32(info);
  // Leading zeros bring the checksum to a fixed eight digits: "1A2B3C" becomes "001A2B3C".
  if (crc.size() < 8) crc.insert(0, 8 - crc.size(), '0');
  return crc;
}

std::vector<std::uint8_t> Util::ZipCompress(std::string_view jsonDatas) {
  std::string packed = UnzipAssetMgr::Compress(jsonDatas);
  // The packed data is binary held in a string, so it is copied by range and zero bytes survive.
  return {packed.begin(), packed.end()};
}

std::string Util::ZipDecompress(const std::vector<std::uint8_t>& bytes) {
  return UnzipAssetMgr::Decompress(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace game
