#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <unordered_map>

#include "platform/audio/audio.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/scene/scene.h"

namespace wf {

namespace {
constexpr int kVoices = 24;
constexpr float kDriftLimit = 0.15f;  // seconds the card may run apart from the clock before it is put back
}  // namespace

struct AudioDevice::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  struct Buffer {
    ALuint id = 0;
    std::shared_ptr<Liveness> life;
  };
  std::unordered_map<int, Buffer> buffers;  // by clip instance id
  struct Voice {
    ALuint id = 0;
    Ref<AudioSource> source;
    int shot = -1;  // -1: the source's clip, else the index of a one-shot
    Ref<AudioClip> clip;
  };
  std::vector<Voice> voices;

  ALuint BufferFor(AudioClip& clip) {
    Buffer& b = buffers[clip.GetInstanceID()];
    if (b.id && b.life == clip.life()) return b.id;
    if (!b.id) alGenBuffers(1, &b.id);
    ALenum format = clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    if (clip.channels() > 2) {
      // Only mono and stereo reach the card; more channels play their first two.
      std::vector<std::int16_t> two;
      for (std::size_t i = 0; i + 1 < clip.pcm().size(); i += static_cast<std::size_t>(clip.channels()))
        two.push_back(clip.pcm()[i]), two.push_back(clip.pcm()[i + 1]);
      alBufferData(b.id, AL_FORMAT_STEREO16, two.data(), static_cast<ALsizei>(two.size() * 2), clip.frequency());
    } else {
      alBufferData(b.id, format, clip.pcm().data(), static_cast<ALsizei>(clip.pcm().size() * 2), clip.frequency());
    }
    b.life = clip.life();
    return b.id;
  }

  // Null without a sound card. A device that gives no context stays open, to be closed with the rest.
  static Impl* Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
      AppLog::Instance().Info("no sound device: the game plays on in silence");
      return nullptr;
    }
    auto* d = new Impl();
    d->device = device;
    d->context = alcCreateContext(device, nullptr);
    if (!d->context || !alcMakeContextCurrent(d->context)) {
      AppLog::Instance().Info("the sound device gave no context: the game plays on in silence");
      return d;
    }
    d->voices.resize(kVoices);
    for (auto& v : d->voices) alGenSources(1, &v.id);
    return d;
  }

  static void PlaceListener(float gain) {
    if (AudioListener* l = AudioListener::main()) {
      Vector3 p = l->transform().position(), f = l->transform().forward(), u = l->transform().up();
      alListener3f(AL_POSITION, p.x, p.y, -p.z);  // the card's space is right-handed
      const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
      alListenerfv(AL_ORIENTATION, orientation);
    }
    alListenerf(AL_GAIN, gain);
  }

  // Releases voices whose sound has ended or whose source is gone.
  void ReleaseEnded() {
    for (auto& v : voices) {
      AudioSource* s = v.source.Alive();
      bool wanted = s && s->isActiveAndEnabled() &&
                    (v.shot < 0 ? s->playing_ && s->clip == v.clip
                                : v.shot < static_cast<int>(s->shots().size()) &&
                                      s->shots()[static_cast<std::size_t>(v.shot)].clip == v.clip);
      if (!wanted && v.source.Life()) {
        alSourceStop(v.id);
        alSourcei(v.id, AL_BUFFER, 0);
        v.source.Reset(), v.clip.Reset(), v.shot = -1;
      }
    }
  }

  // Binds what plays to a voice, the one it has or a free one, and keeps that voice in step with the clock.
  void Keep(AudioSource& s, int shot) {
    bool on = shot < 0 ? s.playing_ : true;  // a paused sound keeps its voice, which FollowClock pauses
    if (!on) return;
    AudioClip* clip = shot < 0 ? s.clip.Alive() : s.shots()[static_cast<std::size_t>(shot)].clip.Alive();
    if (!clip) return;
    float at = shot < 0 ? s.time() : s.shots()[static_cast<std::size_t>(shot)].time;
    Voice* voice = VoiceFor(s, shot, *clip, at);
    if (!voice) return;  // every voice is busy with something more important
    float gain = s.mute ? 0 : s.volume * (shot < 0 ? 1 : s.shots()[static_cast<std::size_t>(shot)].volume);
    alSourcef(voice->id, AL_GAIN, gain);
    alSourcef(voice->id, AL_PITCH, std::fmax(s.pitch, 0.01f));
    alSourcei(voice->id, AL_LOOPING, shot < 0 && s.loop ? AL_TRUE : AL_FALSE);
    bool placed = s.spatialBlend >= 0.5f;
    alSourcei(voice->id, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    Vector3 p = placed ? s.transform().position() : Vector3(0);
    alSource3f(voice->id, AL_POSITION, p.x, p.y, -p.z);
    FollowClock(voice->id, s.paused_, at);
  }

  // The voice already playing this sound, else a free one that starts it at `at`; null when all are busy.
  Voice* VoiceFor(AudioSource& s, int shot, AudioClip& clip, float at) {
    Voice* voice = nullptr;
    for (auto& v : voices)
      if (v.source == Ref<AudioSource>(&s) && v.shot == shot) voice = &v;
    if (voice) return voice;
    for (auto& v : voices)
      if (!v.source.Life()) {
        v.source = Ref<AudioSource>(&s), v.shot = shot, v.clip = Ref<AudioClip>(&clip);
        alSourcei(v.id, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        alSourcef(v.id, AL_SEC_OFFSET, at);
        alSourcePlay(v.id);
        return &v;
      }
    return nullptr;
  }

  // Puts a voice back on the clock when it has drifted, and pauses or resumes it with its source.
  static void FollowClock(ALuint id, bool paused, float at) {
    ALfloat offset = 0;
    alGetSourcef(id, AL_SEC_OFFSET, &offset);
    if (std::fabs(offset - at) > kDriftLimit) alSourcef(id, AL_SEC_OFFSET, at);
    ALint state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    if (paused) {
      if (state == AL_PLAYING) alSourcePause(id);
    } else if (state != AL_PLAYING) {
      alSourcePlay(id);
    }
  }
};

namespace {

// Every source of the open scenes, the most important (lowest priority number) first.
std::vector<AudioSource*> SourcesByPriority() {
  auto& world = SceneWorld::Instance();
  std::vector<AudioSource*> sources;
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (SceneObject* root : scene->GetRootGameObjects())
      for (AudioSource* s : root->GetComponentsInChildren<AudioSource>()) sources.push_back(s);
  std::stable_sort(sources.begin(), sources.end(),
                   [](AudioSource* a, AudioSource* b) { return a->priority < b->priority; });
  return sources;
}

}  // namespace

AudioDevice& AudioDevice::Instance() { return Lazy<AudioDevice>(); }

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
  if (hooked_ && Application::Current().Find<SceneWorld>())
    SceneWorld::Instance().RemoveFrameHook(Action::Bind<&AudioDevice::Sync>(this));
  if (!impl_) return;
  for (auto& v : impl_->voices) alDeleteSources(1, &v.id);
  for (auto& [id, b] : impl_->buffers) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  if (impl_->context) alcDestroyContext(impl_->context);
  if (impl_->device) alcCloseDevice(impl_->device);
  delete impl_;
}

bool AudioDevice::isOpen() const { return impl_ && impl_->context; }

void AudioDevice::Hook() {
  if (hooked_) return;
  hooked_ = true;
  SceneWorld::Instance().AddFrameHook(Action::Bind<&AudioDevice::Sync>(this));
}

void AudioDevice::Sync() {
  if (!enabled_) return;
  if (!tried_) {
    tried_ = true;
    impl_ = Impl::Open();
    if (!impl_ || impl_->voices.empty()) return;  // no card, or one that gave no context
  }
  if (!isOpen()) return;
  Impl::PlaceListener(masterVolume);
  impl_->ReleaseEnded();
  for (AudioSource* s : SourcesByPriority())
    for (int shot = -1; shot < static_cast<int>(s->shots().size()); ++shot) impl_->Keep(*s, shot);
}

}  // namespace wf
