// A content file list, read as both kinds of record the update reads ("vsconfig.uab" and "eff_crc.uab"), and each
// record written back and read again.
#include <exception>

#include "fuzz_support.h"
#include "startup/file_info.h"

namespace {

template <class T>
void ReadAndRewrite(std::string_view bytes) {
  std::shared_ptr<game::Filelist<T>> list;
  try {
    list = game::Filelist<T>::CreatFromBytes(bytes);
  } catch (const std::exception&) {
    return;
  }
  std::string written;
  for (const auto& record : list->resdata) written += record->ToString();
  // A first path that starts with U+FEFF reads back as a byte-order mark; no content path does.
  if (written.starts_with("\xEF\xBB\xBF")) return;
  auto again = game::Filelist<T>::CreatFromBytes(written);  // what was read must read back
  if (again->filelist != list->filelist) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FreshGame game;
  ReadAndRewrite<game::FileInfoRes>(wf::fuzz::Text(data, size));
  ReadAndRewrite<game::FileInfoCrc>(wf::fuzz::Text(data, size));
  return 0;
}
