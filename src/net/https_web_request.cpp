/*
 * Posts a URL-encoded form through libcurl, blocking the calling thread, and turns the reply into
 * text. CreatePostHttpResponse builds and sends the request and throws on failure;
 * SendHTTPSMessage catches that into a result object and decodes the body by its byte-order mark.
 * The encoding recorded there later decides whether WriteDownFileHTTPS saves the text or the raw
 * bytes.
 */
#include "net/https_web_request.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/event_bus.h"
#include "core/wait_main_thread.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace game {

const char* HttpsWebRequest::DefaultUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36";

// For example, "a b&é" becomes "a+b%26%c3%a9".
std::string FormEscape(std::string_view text) {
  static const char* kMarks = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (char ch : text) {
    // Unsigned, because a negative char would fail the range test and index outside the hex digits
    // when shifted.
    auto b = static_cast<unsigned char>(ch);
    if (b == ' ') {
      out += '+';
    } else if (b < 0x20 || b > 0x7E || std::strchr(kMarks, ch)) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

namespace {

// libcurl may call this many times per reply, so the data is appended. Returning any other count
// than the one received would abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::vector<std::uint8_t>*>(user);
  body->insert(body->end(), data, data + size * count);
  return size * count;
}

// Frees the handle and the header list on every way out, throws included. The list has to live
// until the transfer ends, since libcurl does not copy it.
struct Easy {
  CURL* h = curl_easy_init();
  curl_slist* headers = nullptr;
  ~Easy() {
    curl_slist_free_all(headers);
    if (h) curl_easy_cleanup(h);
  }
};

}  // namespace

HttpResponse HttpsWebRequest::CreatePostHttpResponse(const std::string& url, const FormFields* parameters,
                                                     const std::string& charset) {
  // The charset is only checked, never used for conversion: keys and values must already be UTF-8.
  std::string lower = wf::ToLowerAscii(charset);
  if (lower != "utf-8" && lower != "utf8") throw std::invalid_argument("unsupported form charset: " + charset);
  Easy easy;
  if (!easy.h) throw std::runtime_error("no HTTP handle");
  std::string body;
  if (parameters && !parameters->empty()) {
    for (const auto& [key, value] : *parameters) body += "&" + FormEscape(key) + "=" + FormEscape(value);
    // Every pair starts with "&", so "&a=1&b=2" loses its first character.
    body.erase(0, 1);
  }
  HttpResponse response;
  char errorText[CURL_ERROR_SIZE] = {};
  easy.headers = curl_slist_append(easy.headers, "Content-Type: application/x-www-form-urlencoded");
  curl_easy_setopt(easy.h, CURLOPT_URL, url.c_str());
  // Other schemes that libcurl knows, such as file, are refused.
  curl_easy_setopt(easy.h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  curl_easy_setopt(easy.h, CURLOPT_POST, 1L);
  // libcurl keeps this pointer without copying, so `body` must stay unchanged until the transfer
  // is done.
  curl_easy_setopt(easy.h, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(easy.h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(easy.h, CURLOPT_HTTPHEADER, easy.headers);
  curl_easy_setopt(easy.h, CURLOPT_USERAGENT, DefaultUserAgent);
  curl_easy_setopt(easy.h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy.h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which matters in a program with several
  // threads.
  curl_easy_setopt(easy.h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.h, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(easy.h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy.h, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy.h, CURLOPT_WRITEDATA, &response.body);
  CURLcode code = curl_easy_perform(easy.h);
  if (code != CURLE_OK)
    throw std::runtime_error(std::string(curl_easy_strerror(code)) + (errorText[0] ? ": " : "") + errorText + " (" +
                             url + ")");
  curl_easy_getinfo(easy.h, CURLINFO_RESPONSE_CODE, &response.status);
  curl_off_t declared = -1;
  curl_easy_getinfo(easy.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
  response.contentLength = declared;
  // libcurl reports a 404 as a successful transfer, so the status needs its own check. Redirects
  // are not followed: a 301 is returned like a normal reply.
  if (response.status >= 400)
    throw std::runtime_error("HTTP error " + std::to_string(response.status) + " (" + url + ")");
  return response;
}

std::shared_ptr<HttpsData> HttpsWebRequest::SendHTTPSMessage(const std::string& url, const FormFields* parameters) {
  auto data = std::make_shared<HttpsData>();
  try {
    HttpResponse response = CreatePostHttpResponse(url, parameters, "utf-8");
    data->contentLength = response.contentLength;
    const auto& b = response.body;
    // FF FE marks little-endian UTF-16: the bytes 41 00 give 0x0041, "A". An odd last byte is left
    // out of the text, while `bytes` keeps the whole body with its mark.
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
      std::u16string wide;
      for (std::size_t i = 2; i + 1 < b.size(); i += 2) wide += static_cast<char16_t>(b[i] | (b[i + 1] << 8));
      data->text = wf::Utf16ToUtf8(wide);
      data->encoding = "utf-16";
      data->bytes.assign(b.begin(), b.end());
    } else if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
      std::u16string wide;
      for (std::size_t i = 2; i + 1 < b.size(); i += 2) wide += static_cast<char16_t>((b[i] << 8) | b[i + 1]);
      data->text = wf::Utf16ToUtf8(wide);
      data->encoding = "utf-16BE";
      data->bytes.assign(b.begin(), b.end());
    } else {
      // Without a UTF-16 mark the body is taken as UTF-8. Its own mark, if there is one, is
      // dropped from both `text` and `bytes`, and `encoding` keeps its default.
      std::size_t skip = b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
      data->text.assign(b.begin() + static_cast<std::ptrdiff_t>(skip), b.end());
      data->bytes.assign(data->text.begin(), data->text.end());
    }
    data->progress = 1;
    data->isDone = true;
  } catch (const std::exception& e) {
    // `isDone` is set last in the try block, so it is still false whenever `error` is set here.
    data->error = e.what();
  }
  data->url = url;
  return data;
}

void HttpsWebRequest::DownFileHTTPSThread(const std::string& url) {
  std::shared_ptr<HttpsData> data = SendHTTPSMessage(url, nullptr);
  // The task shares ownership of the result, which therefore outlives this thread's function.
  WaitMainThread::Wait([url, data] { ZEventCenter::DispatchEvent(ZEvent(url, wf::Value(data))); });
}

void HttpsWebRequest::WriteDownFileHTTPS(const HttpsData& hData, const std::string& writeUrl) {
  if (hData.encoding == "utf-8") {
    wf::WriteFileAtomic(writeUrl, hData.text);
  } else {
    // UTF-16 replies are saved as received, mark included, not as the converted text.
    wf::WriteFileAtomic(writeUrl,
                        std::string_view(reinterpret_cast<const char*>(hData.bytes.data()), hData.bytes.size()));
  }
}

}  // namespace game
