/*
 * Reads and writes bundles through libzip. Opening takes over the whole file in memory, lists the
 * entry names and refuses the archive at the first bad one; lookups and reads then go by name
 * against that list. The archive reads out of the object's own byte buffer, so that buffer has to
 * be filled before Open and left alone afterwards. Writing goes to a temporary file that replaces
 * the target as the last step.
 */
#include "platform/assets/bundle_archive.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wf {

struct BundleArchive::Handle {
  zip_t* archive = nullptr;
  ~Handle() {
    if (archive) zip_discard(archive);
  }
};

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // Unsigned, because a plain char may be signed and bytes from 0x80 up, as in UTF-8 names, would
  // then count as below 0x20.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  std::size_t start = 0;
  // The bound includes name.size() so that a trailing slash yields one last, empty part: "a/"
  // gives "a", then start 2 equals the size and the empty part is refused.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::unique_ptr<BundleArchive> BundleArchive::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BundleError("bundle " + path + ": cannot be opened");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), path);
}

std::unique_ptr<BundleArchive> BundleArchive::FromBytes(std::vector<std::uint8_t> bytes, std::string label) {
  std::unique_ptr<BundleArchive> bundle(new BundleArchive());
  bundle->bytes_ = std::move(bytes);
  bundle->label_ = std::move(label);
  bundle->Open();
  return bundle;
}

// Defaulted here, where Handle is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
BundleArchive::~BundleArchive() = default;

void BundleArchive::Open() {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer ours: libzip neither copies nor frees it.
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (!source) throw BundleError("bundle " + label_ + ": " + zip_error_strerror(&error));
  handle_ = std::make_unique<Handle>();
  handle_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!handle_->archive) {
    // A source passes to the archive only when the open succeeds, so here it is still ours to
    // free. The reason is copied before zip_error_fini, which may release its text.
    zip_source_free(source);
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw BundleError("bundle " + label_ + " is not a bundle: " + reason);
  }
  zip_int64_t count = zip_get_num_entries(handle_->archive, 0);
  names_.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(handle_->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!name) throw BundleError("bundle " + label_ + ": entry " + std::to_string(i) + " has no name");
    std::string entry(name);
    // Skipping these makes positions in names_ differ from archive indices: with "models/" then
    // "models/a.glb", the model is 0 here and 1 in the archive. ReadAt therefore goes through the
    // name.
    if (!entry.empty() && entry.back() == '/') continue;  // a folder record, not an asset
    if (!IsSafeEntryName(entry))
      throw BundleError("bundle " + label_ + " holds an unsafe entry name \"" + entry + "\"");
    names_.push_back(std::move(entry));
  }
}

int BundleArchive::IndexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

std::vector<std::uint8_t> BundleArchive::ReadAt(int index) const {
  if (index < 0 || index >= static_cast<int>(names_.size()))
    throw BundleError("bundle " + label_ + ": no entry at " + std::to_string(index));
  return Read(names_[static_cast<std::size_t>(index)]);
}

std::vector<std::uint8_t> BundleArchive::Read(std::string_view name) const {
  std::string entry(name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (IndexOf(name) < 0 || zip_stat(handle_->archive, entry.c_str(), 0, &stat) != 0)
    throw BundleError("bundle " + label_ + " has no asset \"" + entry + "\"");
  // The stored size is the file's own claim: deflate packs at most about 1032 to 1, so a claim beyond that (or,
  // stored, beyond the packed bytes) is a damaged entry, not a reason to reserve gigabytes.
  const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
  // Dividing the claim avoids overflow, and the + 1 leaves room for tiny entries. With 10 packed
  // bytes the limit is 11, so 13199 bytes pass and 13200 are refused.
  if ((stat.valid & needed) == needed && (stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE) &&
      stat.size / 1100 > stat.comp_size + 1)
    throw BundleError("bundle " + label_ + ": asset \"" + entry + "\" is damaged");
  zip_file_t* file = zip_fopen(handle_->archive, entry.c_str(), 0);
  if (!file) throw BundleError("bundle " + label_ + ": asset \"" + entry + "\" cannot be read");
  std::vector<std::uint8_t> out(static_cast<std::size_t>(stat.size));
  zip_int64_t got = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
  // Closed before either result is judged, so the throw below leaves no open file.
  int closed = zip_fclose(file);  // reports a checksum mismatch
  if (got != static_cast<zip_int64_t>(out.size()) || closed != 0)
    throw BundleError("bundle " + label_ + ": asset \"" + entry + "\" is damaged");
  return out;
}

std::string BundleArchive::ReadText(std::string_view name) const {
  auto bytes = Read(name);
  return std::string(bytes.begin(), bytes.end());
}

void WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries, bool store) {
  for (const BundleEntry& e : entries)
    if (!IsSafeEntryName(e.name)) throw BundleError("cannot pack the unsafe entry name \"" + e.name + "\"");
  std::string temp = path + ".tmp";
  std::filesystem::remove(temp);
  int code = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw BundleError("cannot create bundle " + path);
  for (const BundleEntry& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    // A repeated name fails here, since overwriting is not asked for. Once added, the source
    // belongs to the archive; before that it must be freed by hand.
    zip_int64_t index = source ? zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      zip_discard(archive);
      throw BundleError("cannot add \"" + e.name + "\" to bundle " + path);
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);  // 1980-01-01, the format's first day
  }
  // libzip compresses and writes during this call, reading the caller's entry bytes, which it did
  // not copy. A failed close leaves the archive open, hence the discard.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw BundleError("cannot write bundle " + path);
  }
  // Synced before the rename, so a kill leaves the old bundle or the new one, never a torn one.
  if (int fd = ::open(temp.c_str(), O_RDONLY); fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  std::filesystem::rename(temp, path);
}

}  // namespace wf
