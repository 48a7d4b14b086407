/*
 * Exercises HttpRequest against a local Python server that is started once for the whole suite and
 * serves fixed routes. A request held by a handle moves forward when polled or pumped, so tests
 * start one, drive it with Finish or PollUntil, and then read status, headers, body or error;
 * Perform instead blocks until it has a result. The suite's static members hold the server, its
 * ports and the temporary folder with the certificate, and the application is reset after each
 * test.
 */
#include "platform/http/http_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/base/application.h"
#include "platform/scene/scene.h"
#include "support/child_process.h"

namespace wf {
namespace {

using namespace std::chrono_literals;

// Builds the body expected from /file, so the server has to produce the same sequence. The i / 251
// term keeps the bytes from repeating every 256: byte 0 is 0 but byte 256 is 1, so a block that is
// lost or out of place shows up.
std::string Blob() {
  std::string out(40000, '\0');
  for (int i = 0; i < 40000; ++i) out[i] = static_cast<char>((i * 7 + i / 251) % 256);
  return out;
}

class HttpRequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::string(testing::MakeTempFolder());
    std::string cert = *folder_ + "/cert.pem", key = *folder_ + "/key.pem";
    std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    // A missing or failing openssl does not stop the suite: the server is then started without
    // certificate arguments.
    bool tls = std::system(make.c_str()) == 0;
    std::vector<std::string> argv{"python3", WF_TESTS_DIR "/platform/http/test_server.py"};
    if (tls) argv.insert(argv.end(), {cert, key});
    server_ = new testing::ChildProcess(argv);
    // The server's first line is a word followed by the plain and the TLS port. Reading it here
    // means the ports are known before the first test builds a URL.
    std::istringstream ports(server_->ReadLine());
    std::string word;
    ports >> word >> plainPort_ >> tlsPort_;
    caFile_ = new std::string(cert);
  }
  static void TearDownTestSuite() {
    // The server goes before the folder, since it was given the certificate files stored there.
    delete server_;
    std::filesystem::remove_all(*folder_);
    delete folder_;
    delete caFile_;
  }
  void TearDown() override { Application::Reset(); }

  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(plainPort_) + path; }

  // Polls until the request ends; the deadline only keeps a broken build from hanging the suite.
  static void Finish(HttpRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!request.Poll() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on with its
    // own checks.
    ASSERT_TRUE(request.isDone()) << request.url();
  }
  // Pumps all running requests, including those whose handle was dropped, until the condition
  // holds. It returns quietly at the deadline, so callers must check the condition or its effects
  // afterwards.
  static void PollUntil(const std::function<bool()>& ready) {
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      PumpHttpRequests();
      std::this_thread::sleep_for(1ms);
    }
  }

  static inline testing::ChildProcess* server_ = nullptr;
  static inline std::string* folder_ = nullptr;
  static inline std::string* caFile_ = nullptr;
  static inline int plainPort_ = 0;
  static inline int tlsPort_ = 0;
};

TEST_F(HttpRequestTest, GetsAFileWithAndWithoutADeclaredLength) {
  // An undeclared length is reported as -1, yet progress must still reach 1 when the request ends.
  for (auto [path, length] : {std::pair{"/file", 40000}, {"/nolength", -1}}) {
    auto request = HttpRequest::Get(Url(path));
    Finish(request);
    EXPECT_TRUE(request.ok()) << path << ": " << request.error();
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.body(), Blob()) << path;
    EXPECT_EQ(request.contentLength(), length) << path;
    EXPECT_EQ(request.progress(), 1.0f);
  }
}

TEST_F(HttpRequestTest, HeadGivesHeadersAndNoBody) {
  auto request = HttpRequest::Head(Url("/file"));
  Finish(request);
  EXPECT_TRUE(request.ok()) << request.error();
  EXPECT_EQ(request.body(), "");
  // The length comes from the header and describes the file, although no body was sent.
  EXPECT_EQ(request.contentLength(), 40000);
  // Header names match in any case, and an absent header reads as empty text.
  EXPECT_EQ(request.Header("CONTENT-length"), "40000");
  EXPECT_EQ(request.Header("X-Absent"), "");
}

TEST_F(HttpRequestTest, RangesGiveTheirBytes) {
  struct Case {
    std::int64_t from, to;
    std::string expected;
  };
  // Both ends are inclusive, so 100 to 199 is 100 bytes. An end of -1 means up to the end of the
  // file, here the last 10 bytes.
  for (auto& c : {Case{100, 199, Blob().substr(100, 100)}, Case{39990, -1, Blob().substr(39990)}}) {
    auto request = HttpRequest::GetRange(Url("/file"), c.from, c.to);
    Finish(request);
    EXPECT_EQ(request.status(), 206) << c.from;
    EXPECT_EQ(request.body(), c.expected) << c.from;
    EXPECT_EQ(request.Header("Content-Range").substr(0, 6), "bytes ");
  }
}

TEST_F(HttpRequestTest, FormPostKeepsOrderDuplicatesAndAnEmptyField) {
  // The fields form an ordered list and not a map, which is what lets the repeated name survive.
  HttpFields form{{"roleName", "甲🙂"}, {"roleName", "a b&c=d"}, {"", ""}};
  auto request = HttpRequest::PostForm(Url("/echo?data=a+b/c=="), form);
  Finish(request);
  ASSERT_TRUE(request.ok()) << request.error();
  EXPECT_NE(request.body().find("\"path\": \"/echo?data=a+b/c==\""), std::string::npos);  // addresses go out verbatim
  EXPECT_NE(request.body().find("\"method\": \"POST\""), std::string::npos) << request.body();
  EXPECT_NE(request.body().find("application/x-www-form-urlencoded"), std::string::npos);
  // Values are escaped byte by byte in UTF-8, and a blank becomes %20 rather than a plus sign. The
  // empty pair still leaves its "=" behind.
  EXPECT_NE(request.body().find("\"body\": \"roleName=%E7%94%B2%F0%9F%99%82&roleName=a%20b%26c%3Dd&=\""),
            std::string::npos)
      << request.body();
  EXPECT_EQ(EncodeHttpForm({{"", ""}}), "=");
}

TEST_F(HttpRequestTest, RawPostSendsItsTypeHeadersAndBody) {
  auto request = HttpRequest::PostRaw(Url("/echo"), R"({"a":1})", "application/json", {{"X-Custom", "yes"}});
  Finish(request);
  ASSERT_TRUE(request.ok()) << request.error();
  EXPECT_NE(request.body().find("\"contentType\": \"application/json\""), std::string::npos) << request.body();
  EXPECT_NE(request.body().find("\"custom\": \"yes\""), std::string::npos);
  // The server answers in JSON, so the quotes of the posted body come back escaped.
  EXPECT_NE(request.body().find(R"("body": "{\"a\":1}")"), std::string::npos);
}

TEST_F(HttpRequestTest, BlockingFormSendsHttp10WithItsUserAgentOnAWorkerThread) {
  HttpResult result;
  // The worker writes the result and this thread reads it only after the join, so no lock is
  // needed. Nothing polls or pumps in the meantime.
  std::thread worker(
      [&] { result = HttpRequest::Perform({.url = Url("/echo"), .http10 = true, .userAgent = "wavefall-test"}); });
  worker.join();
  EXPECT_TRUE(result.ok()) << result.error;
  EXPECT_NE(result.body.find("\"version\": \"HTTP/1.0\""), std::string::npos) << result.body;
  EXPECT_NE(result.body.find("\"agent\": \"wavefall-test\""), std::string::npos);
  auto head = HttpRequest::Perform({.url = Url("/file"), .method = HttpMethod::Head});
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.contentLength, 40000);
}

TEST_F(HttpRequestTest, ErrorStatusesAndCutBodiesFail) {
  // An error status makes ok() false and fills the error with code and reason, but leaves status
  // and body readable.
  for (auto [path, status, error] :
       {std::tuple{"/status/404", 404, "404 Not Found"}, {"/status/500", 500, "500 Internal Server Error"}}) {
    auto request = HttpRequest::Get(Url(path));
    Finish(request);
    EXPECT_FALSE(request.ok()) << path;
    EXPECT_EQ(request.status(), status);
    EXPECT_EQ(request.error(), error);
    EXPECT_EQ(request.body(), "nope");  // still readable for a caller that wants the server's words
  }
  auto cut = HttpRequest::Get(Url("/short"));
  Finish(cut);
  EXPECT_FALSE(cut.ok());
  // Only the presence of an error is checked here, not its wording.
  EXPECT_FALSE(cut.error().empty());
}

TEST_F(HttpRequestTest, AStallShowsProgressThenTheReadTimeOutEndsIt) {
  // Without a length progress still moves with the bytes, so a stall watcher can tell slow from stuck.
  auto unsized = HttpRequest::Get(Url("/stall-nolength"));
  // Ten bytes arrive and then the transfer stalls, which gives a stable point at which to look at
  // progress.
  PollUntil([&] { return unsized.bytesReceived() == 10; });
  EXPECT_GT(unsized.progress(), 0.0f);
  EXPECT_LT(unsized.progress(), 0.01f);
  unsized.Cancel();

  auto watched = HttpRequest::Get(Url("/stall"));
  PollUntil([&] { return watched.bytesReceived() == 10; });
  EXPECT_FALSE(watched.isDone());
  EXPECT_FLOAT_EQ(watched.progress(), 0.01f);
  EXPECT_EQ(watched.status(), 200);  // visible while the body is still coming
  // Cancelling takes effect at once, with no further poll: the request is done, its error is
  // "aborted", and it no longer counts as running.
  watched.Cancel();
  EXPECT_TRUE(watched.isDone());
  EXPECT_EQ(watched.error(), "aborted");
  EXPECT_EQ(RunningHttpRequests(), 0);

  // Nobody cancels this one; the read timeout alone has to end the stalled transfer.
  auto limited = HttpRequest::Start({.url = Url("/stall"), .readTimeout = 1});
  Finish(limited);
  EXPECT_FALSE(limited.ok());
  EXPECT_NE(limited.error().find("too slow"), std::string::npos) << limited.error();
}

TEST_F(HttpRequestTest, CallbacksRunFromAPumpOnceAndACancelledOneNever) {
  struct Counter : Object {
    int calls = 0;
    // A successful request has an empty error, so this start value tells "succeeded" from "never
    // called".
    std::string lastError = "unset";
    void OnDone(HttpRequest& r) {
      ++calls;
      lastError = r.error();
    }
  } counter;
  auto callback = HttpRequest::Callback::Bind<&Counter::OnDone>(&counter);
  HttpRequest::Get("ftp://127.0.0.1/x", callback);  // refused at once, handle dropped
  EXPECT_EQ(counter.calls, 0);                      // never inside the starting call
  PumpHttpRequests();
  EXPECT_EQ(counter.calls, 1);
  EXPECT_NE(counter.lastError.find("unsupported URL"), std::string::npos);

  HttpRequest::Get(Url("/file"), callback);  // dropped, but its callback still wants the answer
  PollUntil([&] { return counter.calls == 2; });
  EXPECT_EQ(counter.lastError, "");
  // One more pump after delivery shows that the answer is not handed out twice.
  PumpHttpRequests();
  EXPECT_EQ(counter.calls, 2);

  auto cancelled = HttpRequest::Get(Url("/stall"), callback);
  // Cancelling also drops the callback, so the pump that follows must leave the count at 2.
  cancelled.Cancel();
  PumpHttpRequests();
  EXPECT_EQ(counter.calls, 2);

  { auto unobserved = HttpRequest::Get(Url("/stall")); }  // nobody can see its answer: it stops
  // Without a callback, destroying the handle ends the request. The zero also covers the one
  // cancelled above.
  EXPECT_EQ(RunningHttpRequests(), 0);

  HttpRequest::Get(Url("/file"), callback);  // the frame loop pumps requests by itself
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (counter.calls < 3 && std::chrono::steady_clock::now() < deadline) SceneWorld::Instance().Tick(0.001f);
  EXPECT_EQ(counter.calls, 3);
}

TEST_F(HttpRequestTest, ReadsFileUrlsAndLocalPathsIgnoringARetryQuery) {
  std::string path = *folder_ + "/local file.txt";
  std::ofstream(path) << "packaged";
  // The name contains a blank: the file URL carries it as %20 and must be decoded, while a plain
  // path is taken as written. The query after the question mark is ignored in both forms.
  for (auto url : {"file://" + *folder_ + "/local%20file.txt?28391", path, path + "?28391"}) {
    auto request = HttpRequest::Get(url);
    Finish(request);
    EXPECT_TRUE(request.ok()) << url << ": " << request.error();
    EXPECT_EQ(request.body(), "packaged") << url;
  }
  auto missing = HttpRequest::Get(*folder_ + "/missing.txt");
  Finish(missing);
  EXPECT_FALSE(missing.ok());
}

TEST_F(HttpRequestTest, RefusesOtherSchemesFileForOutsideAddressesAndRedirectsToFiles) {
  for (auto url : {std::string("ftp://127.0.0.1/a"), std::string("gopher://127.0.0.1/"), std::string("")}) {
    auto request = HttpRequest::Get(url);
    // Refused addresses are finished as soon as Get returns, without any polling.
    EXPECT_TRUE(request.isDone()) << url;
    EXPECT_NE(request.error().find("unsupported URL"), std::string::npos) << url;
  }
  // Local paths are readable by default; httpOnly turns that off for addresses that come from
  // outside.
  auto outside = HttpRequest::Start({.url = "/etc/hostname", .httpOnly = true});
  EXPECT_NE(outside.error().find("unsupported URL"), std::string::npos);

  auto followed = HttpRequest::Get(Url("/redirect?to=/status/200"));
  Finish(followed);
  EXPECT_EQ(followed.status(), 200);
  // Get reads a file URL passed to it directly, but a redirect must not lead to one, or a server
  // could choose which local file is read. The empty body shows that nothing of it reached the
  // caller.
  auto toFile = HttpRequest::Get(Url("/redirect?to=file:///etc/hostname"));
  Finish(toFile);
  EXPECT_FALSE(toFile.ok());
  EXPECT_EQ(toFile.body(), "");
}

TEST_F(HttpRequestTest, ChecksCertificates) {
  if (tlsPort_ == 0) GTEST_SKIP() << "openssl could not make a certificate";
  std::string url = "https://127.0.0.1:" + std::to_string(tlsPort_) + "/file";
  // The certificate is self-signed, so it is refused until it is named as the authority. The
  // second request uses the same URL, which shows that trust and not the connection made the
  // difference.
  auto untrusted = HttpRequest::Get(url);
  Finish(untrusted);
  EXPECT_FALSE(untrusted.ok());
  auto trusted = HttpRequest::Start({.url = url, .caFile = *caFile_});
  Finish(trusted);
  EXPECT_TRUE(trusted.ok()) << trusted.error();
  EXPECT_EQ(trusted.body(), Blob());
}

}  // namespace
}  // namespace wf
