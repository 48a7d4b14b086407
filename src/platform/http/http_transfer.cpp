/*
 * Sets up a curl handle from HttpOptions, collects the answer through curl's callbacks and turns
 * the outcome into an HttpResult. Configure must come first: it checks the URL, sets the options
 * and points curl at the Transfer. During the transfer OnHeader and OnBody fill that Transfer, and
 * Progress may read it at any step. Finish comes last, while the curl handle still exists, and
 * settles status, length and error text. The Transfer must therefore stay in place for as long as
 * the handle does.
 */
#include "platform/http/http_transfer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace wf::http {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

namespace {

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

// A new status line starts a new response (after a redirect or a 100 Continue): what came before is dropped.
void OnStatusLine(Transfer& t, std::string_view line) {
  t.result.headers.clear();
  t.declaredLength = -1;
  t.reason.clear();
  auto space = line.find(' ');
  if (space == std::string_view::npos) return;
  auto rest = line.substr(space + 1);
  long status = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), status);
  if (ec == std::errc()) t.result.status = status;
  // From "HTTP/1.1 404 Not Found" the number parser stops after 404, leaving " Not Found", which
  // is then trimmed. A status line without a phrase leaves the reason empty.
  auto reason = std::string_view(end, rest.data() + rest.size() - end);
  while (!reason.empty() && reason.front() == ' ') reason.remove_prefix(1);
  t.reason = std::string(reason);
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  // curl passes one header line at a time and does not end it with a zero byte, so its length
  // comes from the two sizes.
  std::string_view line = TrimLine(std::string_view(data, size * count));
  if (line.starts_with("HTTP/")) {
    OnStatusLine(t, line);
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    auto name = line.substr(0, colon);
    auto value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (EqualsNoCase(name, "content-length")) {
      std::int64_t length = -1;
      // A value that is no number leaves declaredLength as it was, yet the header is still listed
      // below.
      if (std::from_chars(value.data(), value.data() + value.size(), length).ec == std::errc())
        t.declaredLength = length;
    }
    // Repeated headers are all kept, in order of arrival.
    t.result.headers.emplace_back(std::string(name), std::string(value));
  }
  // Any other count would make curl abort the transfer; OnBody follows the same rule.
  return size * count;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  t.result.body.append(data, size * count);
  t.received += static_cast<std::int64_t>(size * count);
  return size * count;
}

// Rounds up so that a tiny positive limit does not turn into 0, which selects curl's default:
// 0.0004 seconds becomes 1 ms.
long Millis(float seconds) { return seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000)) : 0; }

std::string SchemeOf(const std::string& url) {
  auto colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::string LocalPathToUrl(std::string path, std::string& error) {
  if (auto query = path.find('?'); query != std::string::npos) path.resize(query);
  // A file URL needs an absolute path, so a relative one is resolved against the current
  // directory. The ".." parts are folded as text, without looking at the disk.
  path = std::filesystem::absolute(path).lexically_normal().string();
  CURLU* u = curl_url();
  char* out = nullptr;
  std::string url;
  if (curl_url_set(u, CURLUPART_SCHEME, "file", 0) == CURLUE_OK &&
      curl_url_set(u, CURLUPART_PATH, path.c_str(), CURLU_URLENCODE) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_URL, &out, 0) == CURLUE_OK)
    url = out;
  else
    error = "cannot make a file URL of '" + path + "'";
  // The text belongs to curl and must go back through curl_free, after `url` has its copy. A null
  // pointer is accepted.
  curl_free(out);
  curl_url_cleanup(u);
  return url;
}

}  // namespace

void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returns an empty string exactly when it sets an error on the paths here. An empty URL has no
// scheme either, but the second test keeps it from being taken as a path.
std::string PrepareUrl(const std::string& url, bool httpOnly, std::string& error) {
  std::string scheme = SchemeOf(url);
  if (scheme == "http" || scheme == "https") return url;
  if (scheme.empty() && !url.empty() && !httpOnly) return LocalPathToUrl(url, error);
  if (scheme == "file" && !httpOnly) {
    // A retry's "?minutes" names no other file.
    auto query = url.find('?');
    return query == std::string::npos ? url : url.substr(0, query);
  }
  error = "unsupported URL '" + url + "' (" + (httpOnly ? "http and https" : "http, https and file") + " only)";
  return {};
}

bool Configure(CURL* easy, const HttpOptions& o, Transfer& t, std::string& error) {
  std::string url = PrepareUrl(o.url, o.httpOnly, error);
  if (url.empty()) return false;
  // curl copies string options, so this local may go out of scope. The post body and the header
  // list are not copied and live in `t`.
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, o.httpOnly ? "http,https" : "http,https,file");
  // Narrower than the line above, so a server's redirect cannot lead to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);  // addresses go out as given
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, o.caFile.c_str());
  // Keeps curl from using signals for its timeouts, which does not mix with transfers on several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(o.timeout));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(o.connectTimeout));
  if (o.readTimeout > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Fails the transfer when it stays below 1 byte per second for this long. curl counts whole
    // seconds, so 0.4 is raised to 1 and 2.6 becomes 3.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(o.readTimeout)));
  }
  if (o.http10) curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  if (!o.userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, o.userAgent.c_str());

  std::string range;
  if (o.rangeFrom >= 0) {
    // From 100 without an end gives "100-"; with 199 as the end it gives "100-199".
    range = std::to_string(o.rangeFrom) + "-" + (o.rangeTo >= 0 ? std::to_string(o.rangeTo) : "");
    curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());  // copied by curl
  }

  std::string contentType = o.contentType;
  // Head wins over a form or body, which are then ignored. A form, on the other hand, makes even a
  // Get request a POST.
  if (o.method == HttpMethod::Head) {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (o.method == HttpMethod::Post || o.form) {
    t.postBody = o.form ? EncodeHttpForm(*o.form) : o.body;
    if (o.form) contentType = "application/x-www-form-urlencoded";
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.data());
    // The explicit size lets a body contain zero bytes, where curl would otherwise stop at the
    // first one.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
    t.headerList = curl_slist_append(t.headerList, "Expect:");  // no wait for a 100 Continue on large bodies
    if (!contentType.empty()) t.headerList = curl_slist_append(t.headerList, ("Content-Type: " + contentType).c_str());
  }
  for (auto& [name, value] : o.headers) {
    // A line break would split one header into two, and a colon in the name would move the point
    // where the value begins, so either refuses the whole request.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      error = "bad request header '" + name + "'";
      return false;
    }
    t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
  }
  if (t.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
  return true;
}

void Finish(CURL* easy, CURLcode code, Transfer& t) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  if (status) t.result.status = status;
  curl_off_t length = -1;
  curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // curl reports -1 when it knows no length; the one read from the headers then stands in.
  t.result.contentLength = length >= 0 ? length : t.declaredLength;
  t.result.done = true;
  if (code != CURLE_OK) {
    // A transport failure takes precedence over the status. curl's own message is more exact than
    // the generic text for the code, so it is used when there is one.
    t.result.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
  } else if (t.result.status >= 400) {
    // Gives "404 Not Found", or just "404" without a phrase. The body received with the error
    // remains in the result.
    t.result.error = std::to_string(t.result.status) + (t.reason.empty() ? "" : " " + t.reason);
  }
}

float Progress(const Transfer& t) {
  if (t.result.done) return 1;
  if (t.received <= 0) return 0;
  if (t.declaredLength > 0)
    return std::min(1.0f, static_cast<float>(t.received) / static_cast<float>(t.declaredLength));
  // No length: still move with every byte, so a watcher of progress can tell a slow answer from a stalled one.
  constexpr double kHalfway = 65536;
  // 65536 bytes give 0.5 and 196608 give 0.75: the value keeps climbing but slows down as it nears
  // 1.
  return static_cast<float>(static_cast<double>(t.received) / (static_cast<double>(t.received) + kHalfway));
}

}  // namespace wf::http

namespace wf {

std::string HttpResult::Header(std::string_view name) const {
  for (auto& [key, value] : headers)
    if (http::EqualsNoCase(key, name)) return value;
  return {};
}

std::string EncodeHttpForm(const HttpFields& form) {
  std::string out;
  auto escape = [&](const std::string& s) {
    // A length of 0 tells curl to measure the text itself, which for an empty string also gives 0.
    // Spaces come out as %20, not as a plus sign.
    char* e = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
    out += e ? e : "";
    curl_free(e);
  };
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (i) out += '&';
    escape(form[i].first);
    out += '=';
    escape(form[i].second);
  }
  return out;
}

}  // namespace wf
