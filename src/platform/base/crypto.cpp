// The keyed digest and public-key encryption that reports and signed logs need, on OpenSSL.
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>

#include "platform/base/codec.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace wf {
namespace {

// Makes a C free function part of the deleter's type, so these pointers store no function pointer
// and free their object on every return or throw.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, Freer<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using ParamBld = std::unique_ptr<OSSL_PARAM_BLD, Freer<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Freer<OSSL_PARAM, OSSL_PARAM_free>>;
using Bn = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Builds an OpenSSL key from the two big-endian numbers. The builder keeps pointers to n and e
// until OSSL_PARAM_BLD_to_param copies them, so both must stay alive up to that call.
Pkey PublicKey(std::string_view modulus, std::string_view exponent) {
  Bn n(BN_bin2bn(Bytes(modulus), static_cast<int>(modulus.size()), nullptr));
  Bn e(BN_bin2bn(Bytes(exponent), static_cast<int>(exponent.size()), nullptr));
  ParamBld bld(OSSL_PARAM_BLD_new());
  if (!n || !e || !bld || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
      !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get()))
    throw FormatError("cannot build the RSA public key");
  Params params(OSSL_PARAM_BLD_to_param(bld.get()));
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
      EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
    throw FormatError("cannot build the RSA public key");
  return Pkey(key);
}

}  // namespace

std::string HmacSha1(std::string_view key, std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty view may carry a null data pointer, which HMAC functions can take as "no key given".
  // This byte supplies a valid address; the length passed is still 0, so it is not read.
  static const unsigned char kNoKey = 0;
  const void* keyBytes = key.empty() ? static_cast<const void*>(&kNoKey) : static_cast<const void*>(key.data());
  if (!HMAC(EVP_sha1(), keyBytes, static_cast<int>(key.size()), Bytes(bytes), bytes.size(), digest, &length))
    throw FormatError("HMAC-SHA1 failed");
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string RsaPkcs1Encrypt(std::string_view modulus, std::string_view exponent, std::string_view message) {
  Pkey key = PublicKey(modulus, exponent);
  std::size_t limit = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
  // The padding takes at least 11 bytes: three fixed ones and eight random. A 2048-bit key has
  // limit = 256 and so takes up to 245 bytes. Adding on the left avoids an unsigned wrap when
  // limit is below 11.
  if (message.size() + 11 > limit)
    throw FormatError("a message of " + std::to_string(message.size()) + " bytes is too long for this RSA key");
  PkeyCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
    throw FormatError("cannot start RSA encryption");
  std::string out(limit, '\0');
  // Goes in as the room available and comes back as the length written. The random padding comes
  // from OpenSSL, not from wf::Random, so equal messages encrypt differently even in a seeded run.
  std::size_t written = out.size();
  if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written, Bytes(message),
                       message.size()) <= 0)
    throw FormatError("RSA encryption failed");
  out.resize(written);
  return out;
}

}  // namespace wf
