// The blocking form post: its escaping and its failures, which end in the record and never raise.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/x509_vfy.h>

#include "net/https_web_request.h"
#include "support/tls_listener.h"

namespace game {
namespace {

TEST(HttpsWebRequest, FormTextsAreEscapedByTheClientsRule) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a b", "a+b"},
      {"1&b=x", "1%26b%3dx"},
      {"~*()-_.", "~*()-_."},
      {"\xC3\xA9", "%c3%a9"},
      {"\n", "%0a"},
      {"@;:<>?\"'/\\!#%+$,{}|^[]`", "%40%3b%3a%3c%3e%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormEscape(c.in), c.out) << c.in;
}

TEST(HttpsWebRequest, AnUnreachableHostEndsInTheRecord) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";
  FormFields form{{"a", "1"}};
  auto data = HttpsWebRequest::SendHTTPSMessage(url, &form);
  ASSERT_TRUE(data->error);
  EXPECT_FALSE(data->isDone);
  EXPECT_EQ(data->progress, 0);
  EXPECT_EQ(data->url, url);
  EXPECT_THROW(HttpsWebRequest::CreatePostHttpResponse(url, nullptr, "utf-8"), std::runtime_error);
}

// Certificates made for the test: the helper checks the chain against the system's authorities and the name, so
// none of these gets a byte of the form. A client that trusts the test's authority shows what each one is.
TEST(HttpsWebRequest, RefusesCertificatesItCannotTrust) {
  wf::testing::TestAuthority authority;
  struct Case {
    const char* what;
    wf::testing::TestCertificate certificate;
    long withTheTestAuthority;
  } cases[] = {
      {"self-signed", wf::testing::SelfSignedCertificate("127.0.0.1"), X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
      {"for another name", authority.Issue("elsewhere.test"), X509_V_ERR_IP_ADDRESS_MISMATCH},
      {"from an authority the system does not know", authority.Issue("127.0.0.1"), X509_V_OK},
  };
  for (auto& c : cases) {
    wf::testing::TlsListener listener(c.certificate);
    std::string url = "https://127.0.0.1:" + std::to_string(listener.port()) + "/post";
    EXPECT_EQ(wf::testing::CheckCertificateWith(authority, listener.port(), "127.0.0.1"), c.withTheTestAuthority)
        << c.what;
    std::size_t served = listener.Requests().size();
    FormFields form{{"a", "1"}, {"b", "x"}};
    auto data = HttpsWebRequest::SendHTTPSMessage(url, &form);
    ASSERT_TRUE(data->error) << c.what;
    EXPECT_NE(data->error->find("certificate"), std::string::npos) << *data->error;
    EXPECT_FALSE(data->isDone) << c.what;
    EXPECT_EQ(data->progress, 0) << c.what;
    EXPECT_EQ(data->text, "") << c.what;
    EXPECT_THROW(HttpsWebRequest::CreatePostHttpResponse(url, &form, "utf-8"), std::runtime_error) << c.what;
    EXPECT_EQ(listener.Requests().size(), served) << c.what << ": the form reached the server";
  }
}

}  // namespace
}  // namespace game
