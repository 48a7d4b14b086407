// The records of the content's file lists ("vsconfig.uab", "eff_crc.uab") and the ordered list that holds them.
// Records are shared: a list, a queue and its caller may hold the same record and see each other's changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace game {

class FileInfoBase {
 public:
  virtual ~FileInfoBase() = default;
  std::string mDataPath;
  // The record's line, ending with a line feed.
  virtual std::string ToString() const = 0;
  // Fills the record from a line's fields; too few fields, a bad number or an unsafe data path throw
  // wf::FormatError.
  virtual void LoadByString(const std::vector<std::string>& infoArr) = 0;
};

class FileInfoRes : public FileInfoBase {
 public:
  std::string mDataMD5;
  std::string mPath;  // where to fetch it from; not stored
  std::uint32_t mSize = 0;
  bool isCompress = false;  // false: gzip-packed in transit, unpacked when written
  std::int32_t loadType = 0;
  bool isWrite = false;  // not stored: the queue hands the bytes back and writes nothing

  std::string ToString() const override;
  void LoadByString(const std::vector<std::string>& infoArr) override;
};

class FileInfoCrc : public FileInfoBase {
 public:
  std::string mDataMD5;
  std::string mCrc32;  // the verification key

  std::string ToString() const override;
  void LoadByString(const std::vector<std::string>& infoArr) override;
};

// The lines of a list file, decoded as UTF-8 (a byte-order mark honoured and dropped): split at line feeds (empty lines
// skipped, a carriage return kept), each at blanks.
std::vector<std::vector<std::string>> SplitListLines(std::string_view bytes);
// Refuses a data path that fails the content path check.
void RequireSafeDataPath(const std::string& dataPath);

template <class T>
class Filelist {
 public:
  using Record = std::shared_ptr<T>;
  std::vector<std::string> filelist;
  std::vector<Record> resdata;

  static std::shared_ptr<Filelist> CreatFromBytes(std::string_view bytes) {
    auto list = std::make_shared<Filelist>();
    list->ReadBytes(bytes);
    return list;
  }
  // All lines or none: a bad line throws before the list changes. Duplicates are kept.
  void ReadBytes(std::string_view bytes) {
    std::vector<Record> read;
    for (const auto& fields : SplitListLines(bytes)) {
      auto record = std::make_shared<T>();
      record->LoadByString(fields);
      read.push_back(std::move(record));
    }
    for (auto& record : read) {
      filelist.push_back(record->mDataPath);
      resdata.push_back(std::move(record));
    }
  }
  void AddResData(const Record& data) {
    if (IndexOf(data->mDataPath) >= 0) return;
    filelist.push_back(data->mDataPath);
    resdata.push_back(data);
  }
  void AddOrReplaceResData(const Record& data) {
    int at = IndexOf(data->mDataPath);
    if (at < 0) return AddResData(data);
    resdata[static_cast<std::size_t>(at)] = data;
  }
  void RemoveResData(std::string_view dataPath) {
    int at = IndexOf(dataPath);
    if (at < 0) return;
    filelist.erase(filelist.begin() + at);
    resdata.erase(resdata.begin() + at);
  }
  void RemoveResData(const Record& data) { RemoveResData(data->mDataPath); }
  Record GetResData(std::string_view fileName) const {
    int at = IndexOf(fileName);
    return at < 0 ? nullptr : resdata[static_cast<std::size_t>(at)];
  }
  std::string ToString() const {
    std::string out;
    for (const auto& record : resdata) out += record->ToString();
    return out;
  }
  int IndexOf(std::string_view dataPath) const {
    for (std::size_t i = 0; i < filelist.size(); ++i)
      if (filelist[i] == dataPath) return static_cast<int>(i);
    return -1;
  }
};

using ResList = Filelist<FileInfoRes>;
using CrcList = Filelist<FileInfoCrc>;

// The two checksum texts of the content: CRC-32 as unpadded lower-case hexadecimal (at least two digits), MD5 as
// 32 lower-case hexadecimal digits.
class VSTools {
 public:
  static std::string GetCRC32(std::string_view bytes);
  static std::string GetMD5(std::string_view bytes);
  // The key that lets a stored file count as verified without hashing it: the CRC-32 text of its length, its
  // modification time (UTC seconds) and the checksum it was confirmed against; empty when the file is missing.
  static std::string VerificationKey(const std::string& fullPath, std::string_view checksum);
};

}  // namespace game
