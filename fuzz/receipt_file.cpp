// The purchase receipt queue file as the next start finds it: a count, then each receipt's text.
#include <filesystem>

#include "fuzz_support.h"
#include "platform/base/files.h"
#include "sdk/pelko_pay_mgr.h"
#include "startup/path_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FreshGame game;
  const std::string folder = game::PathUtil::slots().persistentDataPath;
  if (!folder.starts_with(wf::fuzz::TempFolder())) std::abort();  // never a real player's queue
  std::filesystem::create_directories(folder);
  wf::WriteFileAtomic(folder + game::PathUtil::RECEIPT_QUEUE, wf::fuzz::Text(data, size));
  game::PelkoPayMgr queue;  // reads the file as it starts
  queue.Save();
  queue.Read();  // what it saved reads back whole
  return 0;
}
