// One transfer's plumbing, shared by the polled and the blocking request: setting up a curl handle from the
// options, collecting what it sends back, and turning its end into a result.
#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/http/http_request.h"

namespace wf::http {

void EnsureCurlReady();
bool EqualsNoCase(std::string_view a, std::string_view b);

struct Transfer {
  HttpResult result;
  std::int64_t received = 0;
  std::int64_t declaredLength = -1;  // of the response being read, from its headers
  std::string reason;                // the status line's text
  std::string postBody;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() { curl_slist_free_all(headerList); }
};

// The URL as it will be fetched: local paths become file URLs (with any "?..." suffix a retry added dropped);
// an unsupported scheme sets `error` and gives "".
std::string PrepareUrl(const std::string& url, bool httpOnly, std::string& error);

// Configures `easy` to run `options` into `transfer`. False with `error` set when the options cannot be used.
bool Configure(CURL* easy, const HttpOptions& options, Transfer& transfer, std::string& error);

// Fills status, declared length and error text once curl has finished with `code`.
void Finish(CURL* easy, CURLcode code, Transfer& transfer);

float Progress(const Transfer& transfer);

}  // namespace wf::http
