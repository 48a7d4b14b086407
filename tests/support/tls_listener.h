// A small HTTPS listener on loopback for tests, with keys and certificates made when the test runs: a test
// authority, certificates it issues, self-signed ones. Each connection gets one short answer.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct evp_pkey_st;
struct x509_st;
struct ssl_ctx_st;

namespace wf::testing {

struct TestCertificate {
  std::shared_ptr<evp_pkey_st> key;
  std::shared_ptr<x509_st> cert;
};

// A certificate for `host` (an IPv4 address or a DNS name), signed by its own key.
TestCertificate SelfSignedCertificate(const std::string& host);

// A certificate authority that exists for one test.
class TestAuthority {
 public:
  TestAuthority();
  TestCertificate Issue(const std::string& host) const;
  const TestCertificate& root() const { return root_; }

 private:
  TestCertificate root_;
};

class TlsListener {
 public:
  // Serves over TLS with `certificate`.
  explicit TlsListener(TestCertificate certificate);
  ~TlsListener();
  TlsListener(const TlsListener&) = delete;
  TlsListener& operator=(const TlsListener&) = delete;

  int port() const { return port_; }
  // The whole requests read so far, headers and body, oldest first.
  std::vector<std::string> Requests() const;
  int FailedHandshakes() const { return failedHandshakes_.load(); }

 private:
  void Serve();
  void Answer(int fd);

  TestCertificate certificate_;
  ssl_ctx_st* ctx_ = nullptr;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> failedHandshakes_{0};
  mutable std::mutex lock_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A TLS client handshake with `port` on loopback that trusts only `authority` and checks `host` as the name:
// the certificate check's result (X509_V_OK when the certificate passes).
long CheckCertificateWith(const TestAuthority& authority, int port, const std::string& host);

}  // namespace wf::testing
