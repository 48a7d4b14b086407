/*
 * Decodes a sound held in memory into interleaved 16-bit samples. libsndfile reads the bytes
 * through the callbacks below, which share a MemoryFile as their cursor; Load checks the format,
 * reads all frames and hands them to SetData. A failed Load throws before it changes the clip.
 */
#include <sndfile.h>

#include <cstring>

#include "platform/audio/audio.h"
#include "platform/base/error.h"

namespace wf {

namespace {

// Reads from a byte array through the sound library's virtual file calls.
struct MemoryFile {
  // Borrowed, not copied: the bytes must stay alive until the sound is closed.
  const std::vector<std::uint8_t>* bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
  sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->at + offset : size + offset;
  // A target outside the array leaves the cursor alone: at 900 of 1000 bytes, 200 further would be
  // 1100, so the answer is -1.
  if (to < 0 || to > size) return -1;
  f->at = to;
  return to;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t left = static_cast<sf_count_t>(f->bytes->size()) - f->at;
  // Clamped to what is left, so a read at the end returns 0.
  sf_count_t n = count < left ? count : left;
  if (n > 0) std::memcpy(out, f->bytes->data() + f->at, static_cast<std::size_t>(n));
  f->at += n;
  return n;
}
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

}  // namespace

void AudioClip::Load(const std::vector<std::uint8_t>& bytes, const std::string& assetName) {
  MemoryFile file{&bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sound) throw Error("sound " + assetName + " cannot be decoded: " + sf_strerror(nullptr));
  // Checked before the buffer is sized from these numbers; the length limit is 30 minutes, or
  // 79,380,000 frames at 44,100 Hz.
  if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 || info.frames < 0 ||
      info.frames > static_cast<sf_count_t>(info.samplerate) * 60 * 30) {
    sf_close(sound);
    throw Error("sound " + assetName + " has an unplayable format");
  }
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(info.frames * info.channels));
  sf_count_t got = sf_readf_short(sound, pcm.data(), info.frames);
  sf_close(sound);
  // Decoding may yield fewer frames than the header promised; the unread tail is cut off.
  pcm.resize(static_cast<std::size_t>(got * info.channels));
  name = assetName;
  SetData(std::move(pcm), info.channels, info.samplerate);
}

void AudioClip::SetData(std::vector<std::int16_t> pcm, int channels, int frequency) {
  pcm_ = std::move(pcm);
  channels_ = channels;
  frequency_ = frequency;
}

}  // namespace wf
