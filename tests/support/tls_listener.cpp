/*
 * Makes short-lived certificates with OpenSSL and serves them from a background thread, with a
 * matching client check. Every certificate goes through Make, which signs it with its own key or
 * with an authority's. The listener's constructor binds a port and then starts Serve, which passes
 * one connection at a time to Answer. The test thread and the serving thread share the request
 * list under a lock, and the stop flag and failure counter as atomics.
 */
#include "support/tls_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace wf::testing {

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

// Only dotted IPv4 counts as an address; any other text is treated as a DNS name, both when
// issuing and when checking.
bool IsAddress(const std::string& host) {
  in_addr addr{};
  return inet_pton(AF_INET, host.c_str(), &addr) == 1;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extension");
  // X509_add_ext stores a copy, so `ext` still belongs to this function and is freed after it. The
  // -1 appends it behind the extensions already there.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for `name`, signed by `issuer` (itself when null), valid from an hour ago for a day.
TestCertificate Make(const std::string& name, bool authority, const TestCertificate* issuer) {
  // Shared by all calls, so no two certificates of one issuer carry the same serial number in a
  // run.
  static std::atomic<long> serial{1};
  TestCertificate out;
  out.key.reset(EVP_EC_gen("P-256"), EVP_PKEY_free);
  Check(out.key != nullptr, "key");
  out.cert.reset(X509_new(), X509_free);
  X509* cert = out.cert.get();
  // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, out.key.get());
  X509_NAME* subject = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1,
                             0);
  // A self-signed certificate is its own signer, so its subject has to be filled in before the
  // issuer name is copied from it.
  X509* signer = issuer ? issuer->cert.get() : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(signer));
  if (authority) {
    AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert, signer, NID_basic_constraints, "CA:FALSE");
    AddExtension(cert, signer, NID_subject_alt_name, (IsAddress(name) ? "IP:" : "DNS:") + name);
  }
  // Signing comes last because the signature covers every field and extension set above.
  Check(X509_sign(cert, issuer ? issuer->key.get() : out.key.get(), EVP_sha256()) > 0, "signing");
  return out;
}

// The port stays 0, which lets bind pick a free one; the client side fills in the port before it
// connects.
int LoopbackSocket(sockaddr_in& addr) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return fd;
}

}  // namespace

TestCertificate SelfSignedCertificate(const std::string& host) { return Make(host, false, nullptr); }

TestAuthority::TestAuthority() : root_(Make("Wavefall Test Authority", true, nullptr)) {}

TestCertificate TestAuthority::Issue(const std::string& host) const { return Make(host, false, &root_); }

TlsListener::TlsListener(TestCertificate certificate) : certificate_(std::move(certificate)) {
  ctx_ = SSL_CTX_new(TLS_server_method());
  Check(ctx_ != nullptr, "TLS context");
  Check(SSL_CTX_use_certificate(ctx_, certificate_.cert.get()) == 1, "server certificate");
  // With the certificate already loaded, OpenSSL refuses a key that does not belong to it.
  Check(SSL_CTX_use_PrivateKey(ctx_, certificate_.key.get()) == 1, "server key");
  sockaddr_in addr;
  listenFd_ = LoopbackSocket(addr);
  Check(::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "bind");
  Check(::listen(listenFd_, 16) == 0, "listen");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // The thread starts last, as Serve uses the context and the listening socket at once.
  thread_ = std::thread([this] { Serve(); });
}

TlsListener::~TlsListener() {
  stop_ = true;
  // The join comes before the socket and the context are released, since Serve may still be
  // answering a client with them.
  thread_.join();
  ::close(listenFd_);
  SSL_CTX_free(ctx_);
}

std::vector<std::string> TlsListener::Requests() const {
  std::lock_guard lock(lock_);
  return requests_;
}

void TlsListener::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 20 ms timeout brings the loop back to `stop_` even when nobody connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval limit{5, 0};  // a client that stops talking cannot hold the listener
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    Answer(fd);
    ::close(fd);
  }
}

void TlsListener::Answer(int fd) {
  SSL* ssl = SSL_new(ctx_);
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) != 1) {
    ++failedHandshakes_;
    ERR_clear_error();
    SSL_free(ssl);
    return;
  }
  // Headers, then as many body bytes as they declare.
  std::string request;
  char buffer[4096];
  // npos stands for "length not known yet", so reading goes on until the blank line after the
  // headers turns up.
  std::size_t wanted = std::string::npos;
  while (request.size() < wanted) {
    int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
    std::size_t end = request.find("\r\n\r\n");
    if (end != std::string::npos && wanted == std::string::npos) {
      std::size_t length = 0;
      std::size_t at = request.find("Content-Length: ");
      // Only a match before the blank line counts, so the same words in a body are ignored; 16 is
      // the length of "Content-Length: ".
      if (at != std::string::npos && at < end) length = std::stoul(request.substr(at + 16));
      // With the blank line found at 76 and a declared length of 5, reading stops at 76 + 4 + 5 =
      // 85 bytes.
      wanted = end + 4 + length;
    }
  }
  {
    std::lock_guard lock(lock_);
    // Recorded before the answer is sent, so a client that has its answer will find its request in
    // Requests().
    requests_.push_back(request);
  }
  static const char kAnswer[] = "HTTP/1.0 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\nsecured";
  SSL_write(ssl, kAnswer, sizeof kAnswer - 1);
  SSL_shutdown(ssl);
  SSL_free(ssl);
  ERR_clear_error();
}

long CheckCertificateWith(const TestAuthority& authority, int port, const std::string& host) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), authority.root().cert.get());
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  SSL* ssl = SSL_new(ctx);
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  if (IsAddress(host))
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  else
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
  sockaddr_in addr;
  int fd = LoopbackSocket(addr);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  // Returned when the connection itself fails, so that case cannot pass for X509_V_OK.
  long result = X509_V_ERR_UNSPECIFIED;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    SSL_set_fd(ssl, fd);
    int ok = SSL_connect(ssl);
    // A rejected certificate makes SSL_connect fail, but the reason is still kept in `ssl`, so it
    // is read whether or not the handshake succeeded.
    result = SSL_get_verify_result(ssl);
    if (ok == 1) {
      static const char kRequest[] = "GET / HTTP/1.0\r\n\r\n";
      // A full request lets the listener record something and answer; reading until the end then
      // waits for it to finish.
      SSL_write(ssl, kRequest, sizeof kRequest - 1);
      char buffer[256];
      while (SSL_read(ssl, buffer, sizeof buffer) > 0) {
      }
    }
  }
  ::close(fd);
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  ERR_clear_error();
  return result;
}

}  // namespace wf::testing
