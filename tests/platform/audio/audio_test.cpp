/*
 * Checks decoding of sound files and the way an AudioSource's position moves through play, pause,
 * stop, loop and pitch. The timing tests switch the audio device off and fix the clock's step at
 * 0.25 s, so positions can be worked out by hand from the number of frames run. The last test
 * leaves the device as it is and looks for logged errors.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/base/error.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioTest : public testing::FreshGame {
 protected:
  // Held by pointer so that a reference returned by Tone stays valid when a later call grows the
  // vector. The clips outlive TearDown, as members go after it.
  std::vector<std::unique_ptr<AudioClip>> clips;
  AudioClip& Tone(float seconds) {
    clips.push_back(std::make_unique<AudioClip>());
    // Silent mono at 1000 samples a second, so 0.3 s is 300 samples.
    clips.back()->SetData(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 0), 1, 1000);
    return *clips.back();
  }
};

TEST_F(AudioTest, GeneratedMp3DecodesAndBadBytesNameTheAsset) {
  AudioClip hit;
  hit.Load(ReadFile(std::string(WF_ART_DIR) + "/sounds/hit.mp3"), "hit.mp3");
  EXPECT_EQ(hit.channels(), 1);
  EXPECT_NEAR(hit.length(), 0.25f, 0.06f);
  AudioClip bad;
  // Nothing at all, then the start of an ID3 tag with no sound after it.
  for (auto bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'I', 'D', '3', 0, 1, 2}}) {
    try {
      bad.Load(bytes, "broken.mp3");
      ADD_FAILURE() << "read";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("broken.mp3"), std::string::npos);
    }
  }
}

// With a fixed step the clip's position follows the clock whether or not a card is there.
TEST_F(AudioTest, PlaybackFollowsTheClockAndEnds) {
  AudioDevice::Instance().set_enabled(false);
  AudioClip& clip = Tone(1.0f);
  auto* o = new SceneObject("speaker");
  auto* source = o->AddComponent<AudioSource>();
  source->clip = Ref<AudioClip>(&clip);
  Clock::Instance().SetFixedStep(0.25f);
  Frames(1);
  source->Play();
  // Two steps of 0.25 s give 0.5 s.
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
  // Two more steps reach the clip's full second even at time scale 0, so playback runs on unscaled
  // time.
  Clock::Instance().set_timeScale(0);  // a paused game still finishes its sounds
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->pitch = 2;
  source->Play();
  // Three steps at double pitch cover 3 * 0.25 * 2 = 1.5 s.
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f);  // 1.5 s of clip wrapped round
  // At pitch 2 one frame covers 0.5 s, past the 0.3 s of this clip; at pitch 1 it would still have
  // 0.05 s left.
  AudioClip& shot = Tone(0.3f);
  source->PlayOneShot(&shot);
  Frames(1);
  EXPECT_TRUE(source->shots().empty()) << "a one-shot ends with its clip";
}

TEST_F(AudioTest, PlayAfterPauseResumesAndAfterStopRestarts) {
  AudioDevice::Instance().set_enabled(false);
  AudioClip& clip = Tone(1.0f);
  auto* source = (new SceneObject("speaker"))->AddComponent<AudioSource>();
  source->clip = Ref<AudioClip>(&clip);
  Clock::Instance().SetFixedStep(0.25f);
  source->Play();
  Frames(2);
  source->Pause();
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "a paused source reads as not playing";
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f) << "and keeps its place";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f) << "play after pause resumes";
  source->Stop();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0) << "play after stop restarts";
}

TEST_F(AudioTest, PlaysOnInSilenceWhateverTheCard) {
  AudioClip& clip = Tone(0.5f);
  auto* source = (new SceneObject("speaker"))->AddComponent<AudioSource>();
  source->clip = Ref<AudioClip>(&clip);
  source->Play();
  Frames(3);  // opens the card if there is one; either way nothing is logged as an error
  EXPECT_EQ(AppLog::Instance().errorCount(), 0);
  EXPECT_TRUE(source->isPlaying());
  // Removes the speaker while its clip is playing, then runs a frame without it.
  Destroy(&source->gameObject());
  Frames(1);
}

}  // namespace
}  // namespace wf
