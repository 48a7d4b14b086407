/*
 * Checks stored content files against the sums listed for them, writes content and the local lists
 * back to disk, and decodes text bytes into UTF-8. VerifyMD5 either hashes the file or relies on
 * clientCrcList, which it extends as it meets new files, so that list must be set first. The
 * writers end in WriteByteFile, which maps a key to its place under the content folder. The
 * progress getters only pass on what AssetDownMgr reports.
 */
#include "startup/ab_check_update.h"

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "startup/asset_down_mgr.h"
#include "startup/path_util.h"

namespace game {

namespace {

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending, and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Joins bytes in pairs; an odd byte at the end is dropped. Little-endian 41 00 gives (0x00 << 8) |
// 0x41, which is 'A'.
std::u16string Utf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    out += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  return out;
}

std::u32string Utf32(std::string_view bytes, bool bigEndian) {
  std::u32string out;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      // The most significant byte must be taken first, so little-endian input is read backwards:
      // 41 00 00 00 is visited at offsets 3, 2, 1, 0 and gives 0x41.
      auto byte = static_cast<unsigned char>(bytes[i + (bigEndian ? k : 3 - k)]);
      v = (v << 8) | byte;
    }
    // Values past the last Unicode code point become the replacement character U+FFFD.
    out += static_cast<char32_t>(v > 0x10FFFF ? 0xFFFD : v);
  }
  return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

ABCheckUpdate& ABCheckUpdate::Instance() { return wf::Lazy<ABCheckUpdate>(); }

bool ABCheckUpdate::IsDownSuccess() { return AssetDownMgr::Instance().IsDownSuccess; }
float ABCheckUpdate::Progress() { return AssetDownMgr::Instance().Progress(); }
std::string ABCheckUpdate::ProgressMsg() { return AssetDownMgr::Instance().ProgressMsg(); }
float ABCheckUpdate::WriteProgress() { return AssetDownMgr::Instance().WriteProgress(); }

// Matching by ending lets both a bare key and a full path be tested.
bool ABCheckUpdate::IsMd5StoredName(std::string_view path) {
  return EndsWith(path, "javascript.uab") || EndsWith(path, "config.uab") || EndsWith(path, "csscript.uab");
}

bool ABCheckUpdate::VerifyMD5(std::string_view path, std::string_view md5) {
  if (!PathUtil::IsSafeDataPath(path)) return false;
  std::string file = PathUtil::ContentFile(path);
  if (!wf::FileExists(file)) return false;
  if (IsMd5StoredName(file)) {
    auto bytes = wf::ReadFile(file);
    return bytes && VSTools::GetMD5(*bytes) == md5;
  }
  // For a known file nothing is hashed in full here: the expected sum must equal the recorded one,
  // then the key computed from the file must equal the recorded mCrc32.
  if (auto entry = clientCrcList->GetResData(path)) {
    if (entry->mDataMD5 != md5) return false;
    return VSTools::VerificationKey(file, md5) == entry->mCrc32;
  }
  auto bytes = wf::ReadFile(file);
  if (!bytes) return false;
  auto entry = std::make_shared<FileInfoCrc>();
  entry->mDataPath = std::string(path);
  // Despite its name the field holds a CRC32 here. The entry is added even when the comparison
  // below fails, so it records what is on disk, not what was expected.
  entry->mDataMD5 = VSTools::GetCRC32(*bytes);
  entry->mCrc32 = VSTools::VerificationKey(file, entry->mDataMD5);
  clientCrcList->AddResData(entry);
  return entry->mDataMD5 == md5;
}

void ABCheckUpdate::WriteByteFile(std::string_view key, std::string_view abBytes) {
  std::string file = PathUtil::ContentFile(key);
  // The folder must exist before the write: for "a/b/c.uab" this creates "a/b".
  wf::CreateDirectories(file.substr(0, file.rfind('/')));
  wf::WriteFileAtomic(file, abBytes);
}

void ABCheckUpdate::WriteTextFile(std::string_view key, std::string_view text) { WriteByteFile(key, text); }

void ABCheckUpdate::WriteClientVS(const ResList& fileList) {
  WriteTextFile(PathUtil::PATH_VS_CONFIG, fileList.ToString());
}

void ABCheckUpdate::WriteClientVer() { WriteTextFile(PathUtil::PATH_VS_NUM, clientVer); }

void ABCheckUpdate::WriteCrc(const CrcList& fileList) { WriteTextFile(PathUtil::PATH_CRC, fileList.ToString()); }

std::string ABCheckUpdate::SavePath() { return PathUtil::slots().persistentDataPath; }

std::string ABCheckUpdate::BytesToString(std::string_view bytes, TextEncoding encoding) {
  using namespace std::string_view_literals;
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return wf::SanitizeUtf8(bytes.substr(3));
  // The four-byte marks must be tested before the two-byte ones, since FF FE 00 00 also begins
  // with FF FE. The sv suffix keeps the zero bytes in the literals. A mark found here overrides
  // the encoding argument.
  if (StartsWith(bytes, "\xFF\xFE\0\0"sv)) return wf::Utf32ToUtf8(Utf32(bytes.substr(4), false));
  if (StartsWith(bytes, "\0\0\xFE\xFF"sv)) return wf::Utf32ToUtf8(Utf32(bytes.substr(4), true));
  if (StartsWith(bytes, "\xFF\xFE"sv)) return wf::Utf16ToUtf8(Utf16(bytes.substr(2), false));
  if (StartsWith(bytes, "\xFE\xFF"sv)) return wf::Utf16ToUtf8(Utf16(bytes.substr(2), true));
  switch (encoding) {
    case TextEncoding::Unicode: return wf::Utf16ToUtf8(Utf16(bytes, false));
    case TextEncoding::BigEndianUnicode: return wf::Utf16ToUtf8(Utf16(bytes, true));
    case TextEncoding::UTF32: return wf::Utf32ToUtf8(Utf32(bytes, false));
    case TextEncoding::ASCII: {
      std::string out(bytes);
      for (char& c : out)
        if (static_cast<unsigned char>(c) > 0x7F) c = '?';
      return out;
    }
    case TextEncoding::UTF8: break;
  }
  return wf::SanitizeUtf8(bytes);
}

}  // namespace game
