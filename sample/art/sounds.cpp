// Sound effects and music, synthesised: a few oscillators, noise and envelopes, written as MP3.
#include "sounds.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <sndfile.h>

namespace artgen {

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

float Noise(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
}

bool WriteMp3(const std::string& path, const std::vector<float>& samples, std::string& error) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    error = "could not write " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return true;
}

std::vector<float> Render(float seconds, const std::function<float(float t, std::uint32_t& rng)>& voice) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  std::uint32_t rng = 12345;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.8f * voice(static_cast<float>(i) / kRate, rng);
  return out;
}

float Env(float t, float attack, float decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

}  // namespace

bool WriteSounds(const std::string& dir, std::string& error) {
  struct Effect {
    const char* name;
    float seconds;
    std::function<float(float, std::uint32_t&)> voice;
  };
  const std::vector<Effect> effects = {
      {"hit.mp3", 0.25f,
       [](float t, std::uint32_t& r) {
         return Env(t, 0.002f, 0.05f) * (0.7f * Noise(r) + 0.3f * std::sin(2 * kPi * 110 * t));
       }},
      {"swing.mp3", 0.3f,
       [](float t, std::uint32_t& r) {
         float sweep = 0.5f + 0.5f * std::sin(kPi * t / 0.3f);
         return 0.5f * sweep * Noise(r) * std::sin(2 * kPi * (600 + 1800 * t) * t) * Env(t, 0.08f, 0.1f);
       }},
      {"death.mp3", 0.9f,
       [](float t, std::uint32_t&) { return Env(t, 0.01f, 0.3f) * std::sin(2 * kPi * (220 - 150 * t) * t); }},
      {"skill.mp3", 0.8f,
       [](float t, std::uint32_t&) {
         float f = 330 + 660 * t;
         return Env(t, 0.05f, 0.35f) * (std::sin(2 * kPi * f * t) + 0.5f * std::sin(2 * kPi * 1.5f * f * t)) * 0.6f;
       }},
      {"click.mp3", 0.08f,
       [](float t, std::uint32_t&) { return Env(t, 0.001f, 0.015f) * std::sin(2 * kPi * 1400 * t); }},
      {"bgm_battle.mp3", 8.0f,
       [](float t, std::uint32_t& r) {
         // A minor riff over a drum beat, 120 beats a minute; eight seconds loop cleanly.
         static const float notes[8] = {220.0f, 261.63f, 329.63f, 293.66f, 220.0f, 196.0f, 246.94f, 261.63f};
         float beat = t * 2;
         int step = static_cast<int>(beat) % 8;
         float inBeat = beat - std::floor(beat);
         float lead = std::sin(2 * kPi * notes[step] * t) * Env(inBeat / 2, 0.01f, 0.2f) * 0.35f;
         float bass = std::sin(2 * kPi * notes[step] * 0.5f * t) * 0.25f;
         float kick = std::sin(2 * kPi * (60 + 80 * std::exp(-inBeat * 30)) * inBeat) * std::exp(-inBeat * 8) * 0.5f;
         float hat = (static_cast<int>(beat * 2) % 2)
                         ? Noise(r) * std::exp(-(beat * 2 - std::floor(beat * 2)) * 30) * 0.15f
                         : 0;
         return lead + bass + kick + hat;
       }},
  };
  for (const Effect& e : effects)
    if (!WriteMp3(dir + "/" + e.name, Render(e.seconds, e.voice), error)) return false;
  return true;
}

}  // namespace artgen
