/*
 * Turns the lines of the content's file lists into records and back, and computes the checksum
 * texts kept in them. Filelist passes a list's bytes through SplitListLines and gives each line's
 * fields to LoadByString; ToString writes those fields back in the same order, so the two must
 * change together. A bad line surfaces as an exception, while a file that can't be examined gives
 * an empty verification key.
 */
#include "startup/file_info.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/base/codec.h"
#include "startup/ab_check_update.h"
#include "startup/path_util.h"

namespace game {

namespace {

// Must run before a loader indexes its fields, as operator[] does no bounds check. Surplus fields
// pass and are ignored.
void RequireFields(const std::vector<std::string>& fields, std::size_t count) {
  if (fields.size() < count)
    throw wf::FormatError("list line has " + std::to_string(fields.size()) + " fields, needs " + std::to_string(count));
}

}  // namespace

void RequireSafeDataPath(const std::string& dataPath) {
  if (!PathUtil::IsSafeDataPath(dataPath)) throw wf::FormatError("list names an unsafe path \"" + dataPath + "\"");
}

std::vector<std::vector<std::string>> SplitListLines(std::string_view bytes) {
  std::vector<std::vector<std::string>> lines;
  std::string text = ABCheckUpdate::BytesToString(bytes, TextEncoding::UTF8);
  // Empty fields are kept so that positions hold: "a  5" gives "a", "" and "5", and an empty
  // checksum can't pull the size into its place.
  for (const auto& line : wf::SplitDropEmpty(text, "\n")) lines.push_back(wf::SplitKeepEmpty(line, " "));
  return lines;
}

std::string FileInfoRes::ToString() const {
  return mDataPath + " " + mDataMD5 + " " + std::to_string(mSize) + " " + (isCompress ? "1" : "0") + " " +
         std::to_string(loadType) + "\n";
}

void FileInfoRes::LoadByString(const std::vector<std::string>& infoArr) {
  RequireFields(infoArr, 5);
  RequireSafeDataPath(infoArr[0]);
  mDataPath = infoArr[0];
  mDataMD5 = infoArr[1];
  mSize = wf::ParseUInt(infoArr[2]);
  // Any positive number reads as true, but ToString writes it back as 1.
  isCompress = wf::ParseInt(infoArr[3]) > 0;
  loadType = wf::ParseInt(infoArr[4]);
}

std::string FileInfoCrc::ToString() const { return mDataPath + " " + mDataMD5 + " " + mCrc32 + "\n"; }

void FileInfoCrc::LoadByString(const std::vector<std::string>& infoArr) {
  RequireFields(infoArr, 3);
  RequireSafeDataPath(infoArr[0]);
  mDataPath = infoArr[0];
  mDataMD5 = infoArr[1];
  mCrc32 = infoArr[2];
}

std::string VSTools::GetCRC32(std::string_view bytes) {
  char text[16];
  // A 32-bit value needs at most eight digits, so the buffer has room to spare.
  std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(wf::Crc32(bytes)));
  return text;
}

std::string VSTools::GetMD5(std::string_view bytes) { return wf::Md5Hex(bytes); }

std::string VSTools::VerificationKey(const std::string& fullPath, std::string_view checksum) {
  namespace fs = std::filesystem;
  // The error-code overloads report a missing file through this variable instead of throwing.
  std::error_code error;
  auto size = fs::file_size(fullPath, error);
  if (error) return {};
  auto written = fs::last_write_time(fullPath, error);
  if (error) return {};
  // UTC seconds: a change of time zone must not invalidate every entry.
  auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(written).time_since_epoch())
          .count();
  // The parts are joined without separators: 1200 bytes written at second 1700000000 with checksum
  // "ab" hash the text "12001700000000ab". Changing the order or format makes stored keys stop
  // matching.
  return GetCRC32(std::to_string(size) + std::to_string(seconds) + std::string(checksum));
}

}  // namespace game
