// Digests and codecs on the standard libraries: MD5 (OpenSSL), CRC-32 and gzip (zlib), Base64, LZMA-alone
// (liblzma), and random UUIDs drawn from wf::Random so that a seeded run repeats.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wf {

std::array<std::uint8_t, 16> Md5(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);  // 32 lower-case hex digits

// CRC-32 as zip and PNG use it. Update form for data read in pieces: start from 0.
std::uint32_t Crc32(std::string_view bytes);
std::uint32_t Crc32Update(std::uint32_t crc, std::string_view bytes);

std::string HexLower(std::string_view bytes);

// Standard alphabet with padding. Decoding ignores blanks and line breaks; anything else invalid throws
// wf::FormatError.
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

// LZMA-alone streams: 5 property bytes, the uncompressed size as 8 little-endian bytes, then the data. Compressing
// writes the real size and a 4 MiB dictionary, and ends the data without an end marker; decompressing also takes
// streams whose size is unknown (all ones) and ends at their end marker. A damaged stream throws wf::FormatError.
std::string LzmaAloneCompress(std::string_view bytes, int preset = 6);
std::string LzmaAloneDecompress(std::string_view bytes);

// gzip members (RFC 1952). Decompressing a damaged or truncated member throws wf::FormatError.
std::string GzipCompress(std::string_view bytes, int level = 6);
std::string GzipDecompress(std::string_view bytes);

// HMAC-SHA1 of `bytes` keyed with `key` (an empty key is allowed): the 20 raw digest bytes.
std::string HmacSha1(std::string_view key, std::string_view bytes);

// RSAES-PKCS1-v1_5 encryption with the public key (modulus, exponent) given as big-endian bytes. The result is as
// long as the modulus; a message longer than the modulus length - 11 throws wf::FormatError.
std::string RsaPkcs1Encrypt(std::string_view modulus, std::string_view exponent, std::string_view message);

// A version 4 UUID from wf::Random: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", or its 32 hex digits alone.
std::string NewUuidV4();
std::string NewUuidHex();

}  // namespace wf
