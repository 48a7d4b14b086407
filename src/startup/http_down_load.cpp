/*
 * DownLoad starts a thread that runs Run, which repeats Attempt until the file is complete or
 * isStop is set. Attempt asks for the length, appends piece after piece and checks the result; it
 * reports trouble by throwing, which Run logs and answers with a pause. The file's length on disk
 * is the only record of how far a download got, so a later attempt resumes from it.
 */
#include "startup/http_down_load.h"

#include <filesystem>

#include "core/edebug.h"
#include "platform/base/codec.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/http/http_request.h"

namespace game {

namespace {

// Each request asks for this many reads of `speed` kilobytes, so memory follows one request, not the package.
constexpr std::int64_t kReadsPerRequest = 64;

// For the sample below the space is at 5 and the dash at 9, so the three characters from 6 give
// 100. Anything unreadable gives -1, which cannot equal an offset, so Attempt rejects the answer.
std::int64_t RangeStart(const std::string& contentRange) {
  // "bytes 100-199/1000"
  auto space = contentRange.find(' ');
  auto dash = contentRange.find('-');
  if (space == std::string::npos || dash == std::string::npos || dash < space) return -1;
  try {
    return wf::ParseInt64(contentRange.substr(space + 1, dash - space - 1));
  } catch (const std::exception&) {
    return -1;
  }
}

// A file that cannot be measured counts as empty, so the download starts at 0.
std::int64_t FileLength(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

void Append(const std::string& path, std::string_view bytes, bool replace) {
  wf::FileStream out(path, replace ? wf::FileMode::Create : wf::FileMode::OpenOrCreate, wf::FileAccess::Write);
  if (!replace) out.set_position(out.length());
  out.Write(bytes);
  out.Flush();
}

}  // namespace

// The thread uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is stopped and joined first.
HttpDownLoad::~HttpDownLoad() {
  Close();
  if (thread.joinable()) thread.join();
}

void HttpDownLoad::Close() {
  isStop = true;
  wake_.notify_all();
}

void HttpDownLoad::DownLoad(std::string url, std::string saveFullPath, std::function<void()> callBack,
                            std::string md5) {
  isStop = false;
  if (thread.joinable()) thread.join();
  // The thread owns its copies of the strings and the callback, so the references handed to Run
  // stay valid after DownLoad returns.
  thread =
      std::thread([this, url = std::move(url), path = std::move(saveFullPath), callBack = std::move(callBack),
                   md5 = std::move(md5)] { wf::Guard("thread HttpDownLoad", [&] { Run(url, path, callBack, md5); }); });
}

std::int64_t HttpDownLoad::GetLength(const std::string& url) {
  wf::HttpOptions head;
  head.url = url;
  head.method = wf::HttpMethod::Head;
  head.readTimeout = kReadTimeoutSeconds;
  wf::HttpResult r = wf::HttpRequest::Perform(head);
  if (!r.ok()) throw wf::Error("HEAD " + url + ": " + r.error);
  return r.contentLength;
}

void HttpDownLoad::Sleep(int ms) {
  std::unique_lock hold(lock_);
  // The condition keeps a spurious wake-up from shortening the pause; only isStop ends it early.
  wake_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return isStop.load(); });
}

void HttpDownLoad::Run(const std::string& url, const std::string& path, const std::function<void()>& callBack,
                       const std::string& md5) {
  while (!isStop) {
    bool complete = false;
    try {
      complete = Attempt(url, path, md5);
    } catch (const std::exception& ex) {
      EDebug::Log(std::string(ex.what()));
    }
    if (complete) {
      // Set before the callback, so code called from there already sees the download as done.
      isDone = true;
      if (callBack) callBack();
      return;
    }
    if (!isStop) Sleep(kRetryMs);
  }
}

// One pass from the HEAD request on; true when the file is complete.
bool HttpDownLoad::Attempt(const std::string& url, const std::string& path, const std::string& md5) {
  wf::CreateDirectories(std::filesystem::path(path).parent_path().string());
  { wf::FileStream touch(path, wf::FileMode::OpenOrCreate, wf::FileAccess::Write); }
  std::int64_t offset = FileLength(path);
  const std::int64_t length = GetLength(url);
  if (length <= 0) throw wf::Error("the server reports no length for " + url);
  if (offset > length) {  // not the file the server has: start again
    Append(path, {}, true);
    offset = 0;
  }
  // With speed 1 a piece is 1 * 1024 * 64 = 65536 bytes; zero or a negative speed counts as 1.
  const std::int64_t piece = std::max<std::int64_t>(1, speed) * 1024 * kReadsPerRequest;
  while (offset < length && !isStop) {
    wf::HttpOptions get;
    get.url = url;
    get.rangeFrom = offset;
    // The range end is inclusive, hence the - 1: a file of 100000 bytes is fetched as 0-65535 and
    // 65536-99999.
    get.rangeTo = std::min(length, offset + piece) - 1;
    get.readTimeout = kReadTimeoutSeconds;
    wf::HttpResult r = wf::HttpRequest::Perform(get);
    if (!r.ok()) throw wf::Error("GET " + url + ": " + r.error);
    // The start must match, or the bytes would be appended at the wrong place. A shorter body than
    // requested is fine, since the offset moves by what arrived.
    if (r.status == 206 && RangeStart(r.Header("Content-Range")) == offset && !r.body.empty()) {
      Append(path, r.body, false);
      offset += static_cast<std::int64_t>(r.body.size());
    } else if (r.status == 200 && static_cast<std::int64_t>(r.body.size()) == length) {
      Append(path, r.body, true);  // the range was ignored: the answer is the whole file
      offset = length;
    } else {
      throw wf::Error("GET " + url + ": the answer does not continue the file at " + std::to_string(offset));
    }
    progress = static_cast<float>(static_cast<double>(offset) / static_cast<double>(length));
  }
  if (isStop) return false;
  if (!md5.empty()) {
    auto bytes = wf::ReadFile(path);
    if (!bytes || wf::Md5Hex(*bytes) != md5) {
      // Without emptying the file, the next attempt would find it at full length, skip the loop
      // and fail the same check again.
      Append(path, {}, true);
      progress = 0;
      throw wf::Error("the downloaded package " + path + " does not match its checksum; downloading it again");
    }
  }
  // A file already at full length skips the loop, so progress is set here too.
  progress = 1;
  return true;
}

}  // namespace game
