// A bundle's bytes: a ZIP archive whose entries, in archive order, are the bundle's assets (glTF models, PNG,
// MP3, JSON templates and data, plain bytes). `unzip -l` explains one. This layer only reads and checks entries;
// turning them into scene objects, textures and sounds is the asset loader's job.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class BundleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An entry name is safe when it is relative, has no empty, "." or ".." part, and holds no backslash or control
// byte. Bundles come from outside, so every name is checked before anything uses it.
bool IsSafeEntryName(std::string_view name);

class BundleArchive {
 public:
  // Opens an archive; throws BundleError naming `label` (a file name or URL) when the bytes are not a bundle
  // (truncated, corrupt, or holding an unsafe entry name).
  static std::unique_ptr<BundleArchive> FromFile(const std::string& path);
  static std::unique_ptr<BundleArchive> FromBytes(std::vector<std::uint8_t> bytes, std::string label);
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  const std::string& label() const { return label_; }
  // Entry names in archive order.
  const std::vector<std::string>& names() const { return names_; }
  bool Contains(std::string_view name) const { return IndexOf(name) >= 0; }
  int IndexOf(std::string_view name) const;
  // The entry's bytes; throws BundleError naming the bundle and the entry when it is missing or unreadable.
  std::vector<std::uint8_t> Read(std::string_view name) const;
  std::vector<std::uint8_t> ReadAt(int index) const;
  std::string ReadText(std::string_view name) const;

 private:
  BundleArchive() = default;
  void Open();
  struct Handle;
  std::unique_ptr<Handle> handle_;
  std::vector<std::uint8_t> bytes_;
  std::string label_;
  std::vector<std::string> names_;
};

// Writes a bundle: entries in the order given, with a fixed time stamp so that the same sources give the same
// bytes. `store` keeps entries uncompressed.
struct BundleEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
void WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries, bool store = false);

}  // namespace wf
