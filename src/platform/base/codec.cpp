/*
 * Turns byte strings into digests, text encodings and compressed streams, and back, through
 * OpenSSL, zlib and liblzma. Both compression libraries write into a 64 KiB stack buffer, whose
 * filled part is appended to the result until the library reports the end of the stream. Their
 * state sits in small owner structs, so a FormatError thrown midway still releases it. A decoder
 * that fails throws instead of returning the part it has decoded.
 */
#include "platform/base/codec.h"

#include <lzma.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include "platform/base/text.h"

namespace wf {

std::array<std::uint8_t, 16> Md5(std::string_view bytes) {
  std::array<std::uint8_t, 16> out{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_md5(), nullptr);
  return out;
}

std::string HexLower(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type matters: a plain char above 127 may be negative and would index before the
  // table. Byte 0xAF gives "af".
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Md5Hex(std::string_view bytes) {
  auto digest = Md5(bytes);
  return HexLower(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::uint32_t Crc32Update(std::uint32_t crc, std::string_view bytes) {
  // zlib takes lengths as uInt: feed large inputs in pieces.
  while (!bytes.empty()) {
    auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
    // zlib undoes and redoes its final inversion inside each call, so the result of one piece is a
    // valid start for the next. Empty input skips the loop and gives back crc unchanged.
    crc = static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece));
    bytes.remove_prefix(piece);
  }
  return crc;
}

std::uint32_t Crc32(std::string_view bytes) { return Crc32Update(0, bytes); }

std::string Base64Encode(std::string_view bytes) {
  // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * (6 / 3) = 8.
  // EVP_EncodeBlock also writes a NUL after them, which lands on the string's own terminator and
  // is not counted in n.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
  if (clean.size() % 4 != 0) throw FormatError("Base64 text whose length is not a multiple of 4");
  // At most two '=' at the very end count as padding. Any other '=' meets the alphabet check below
  // and throws, as the first two do in "====".
  std::size_t pad = 0;
  while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
  for (std::size_t i = 0; i < clean.size() - pad; ++i) {
    char c = clean[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!ok) throw FormatError("invalid character in Base64 text");
  }
  if (clean.empty()) return {};
  // Sized for full groups, because the decoder writes 3 bytes for every 4 characters. "TQ=="
  // yields n = 3 with pad = 2, so the one byte "M" is left.
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) throw FormatError("invalid Base64 text");
  out.resize(static_cast<std::size_t>(n) - pad);  // the block decoder counts padding as zero bytes
  return out;
}

namespace {

// Declared before the coder is started, so lzma_end runs on every way out; on a stream that was
// only initialised it has nothing to free.
struct LzmaStream {
  lzma_stream s = LZMA_STREAM_INIT;
  ~LzmaStream() { lzma_end(&s); }
};

// Runs a liblzma coder over all of `input`, appending to `out`.
void RunLzma(lzma_stream& s, std::string_view input, std::string& out, const char* what) {
  s.next_in = reinterpret_cast<const std::uint8_t*>(input.data());
  s.avail_in = input.size();
  std::uint8_t buf[64 * 1024];
  while (true) {
    s.next_out = buf;
    s.avail_out = sizeof buf;
    // LZMA_FINISH is right from the first call, since the whole input is already in next_in. The
    // same action must be repeated until the stream ends.
    lzma_ret ret = lzma_code(&s, LZMA_FINISH);
    // Appended before the status is looked at, because the call that returns LZMA_STREAM_END may
    // also have written the last bytes.
    out.append(reinterpret_cast<char*>(buf), sizeof buf - s.avail_out);
    if (ret == LZMA_STREAM_END) return;
    if (ret == LZMA_MEMLIMIT_ERROR) throw FormatError(std::string(what) + ": the dictionary is larger than allowed");
    if (ret != LZMA_OK) throw FormatError(std::string(what) + " failed (liblzma code " + std::to_string(ret) + ")");
    // Room left in the buffer means the coder was not held up by output; with no input left
    // either, it can never reach the end.
    if (s.avail_in == 0 && s.avail_out != 0) throw FormatError(std::string(what) + ": the stream is truncated");
  }
}

}  // namespace

std::string LzmaAloneCompress(std::string_view bytes, int preset) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, static_cast<std::uint32_t>(preset))) throw FormatError("bad LZMA preset");
  // The readers' layout: a 4 MiB dictionary, and no end marker, since the header carries the size.
  options.dict_size = 1u << 22;
  options.ext_flags = 0;
  // The extended LZMA1 filter takes the size as two 32-bit halves; with it the encoder knows the
  // length without an end marker.
  options.ext_size_low = static_cast<std::uint32_t>(bytes.size());
  options.ext_size_high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(bytes.size()) >> 32);
  // The raw encoder writes no header, so the 13 bytes of it are put together by hand below, before
  // any coded data.
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  LzmaStream stream;
  if (lzma_raw_encoder(&stream.s, filters) != LZMA_OK) throw FormatError("LZMA encoder could not start");
  std::string out;
  // The three LZMA parameters packed into one byte: lc = 3, lp = 0, pb = 2 give (2 * 5 + 0) * 9 +
  // 3 = 93.
  out += static_cast<char>((options.pb * 5 + options.lp) * 9 + options.lc);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((options.dict_size >> (8 * i)) & 0xFF);
  std::uint64_t size = bytes.size();
  for (int i = 0; i < 8; ++i) out += static_cast<char>((size >> (8 * i)) & 0xFF);
  RunLzma(stream.s, bytes, out, "LZMA compression");
  return out;
}

std::string LzmaAloneDecompress(std::string_view bytes) {
  // The header names the dictionary the decoder allocates, and the bytes come from outside: allow what the
  // largest preset uses (64 MiB), not whatever a damaged or hostile header asks for.
  constexpr std::uint64_t kMaxDecoderMemory = 80ull << 20;
  LzmaStream stream;
  if (lzma_alone_decoder(&stream.s, kMaxDecoderMemory) != LZMA_OK) throw FormatError("LZMA decoder could not start");
  std::string out;
  RunLzma(stream.s, bytes, out, "LZMA decompression");
  return out;
}

namespace {

// The zeroed z_stream makes zlib use its default allocator. It also lets the destructor call the
// End function after a failed Init, which then just returns an error. The flag must match the Init
// call used.
struct ZStream {
  z_stream s{};
  bool inflating;
  explicit ZStream(bool inflate) : inflating(inflate) {}
  ~ZStream() { inflating ? inflateEnd(&s) : deflateEnd(&s); }
};

}  // namespace

std::string GzipCompress(std::string_view bytes, int level) {
  ZStream z(false);
  // 15 is the largest window, 32 KiB; adding 16 selects the gzip header and trailer instead of
  // zlib's.
  if (deflateInit2(&z.s, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw FormatError("gzip compressor could not start");
  z.s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.s.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  unsigned char buf[64 * 1024];
  int ret;
  do {
    z.s.next_out = buf;
    z.s.avail_out = sizeof buf;
    // Z_FINISH with a full output buffer returns Z_OK or Z_BUF_ERROR, which here mean "call again
    // with more room" and keep the loop going.
    ret = deflate(&z.s, Z_FINISH);
    out.append(reinterpret_cast<char*>(buf), sizeof buf - z.s.avail_out);
  } while (ret == Z_OK || ret == Z_BUF_ERROR);
  if (ret != Z_STREAM_END) throw FormatError("gzip compression failed");
  return out;
}

std::string GzipDecompress(std::string_view bytes) {
  ZStream z(true);
  if (inflateInit2(&z.s, 15 + 16) != Z_OK) throw FormatError("gzip decompressor could not start");
  z.s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.s.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  unsigned char buf[64 * 1024];
  while (true) {
    z.s.next_out = buf;
    z.s.avail_out = sizeof buf;
    int ret = inflate(&z.s, Z_NO_FLUSH);
    out.append(reinterpret_cast<char*>(buf), sizeof buf - z.s.avail_out);
    // zlib reports the end only after the trailer's CRC and length have matched. Bytes after this
    // first member are not read.
    if (ret == Z_STREAM_END) return out;
    if (ret != Z_OK && ret != Z_BUF_ERROR) throw FormatError("damaged gzip data");
    // Z_BUF_ERROR passes the check above because it can mean a full buffer; with room to spare and
    // no input it means the data stopped early. Empty input ends here too.
    if (z.s.avail_in == 0 && z.s.avail_out != 0) throw FormatError("truncated gzip data");
  }
}

}  // namespace wf
