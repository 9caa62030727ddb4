/*
 * Plays clips through a fixed table of slots, each mirroring one mixer voice, and steers the mixer
 * by sending it commands. StartVoice claims a free slot and raises its generation, which makes
 * handles to the slot's earlier voices stop matching. At each BeginFrame, OnPhase settles the
 * output if needed, mixes the elapsed time itself when no device does, and then lets Sync free
 * ended slots and send changed settings. A slot holds its clip until the mixer reports that
 * generation as ended, because the mixer reads the samples through a raw pointer, possibly on
 * SDL's audio thread.
 */
#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "engine/world/application.h"

namespace korvo {

namespace {
constexpr uint32_t kPullBlockFrames = 1024;
constexpr uint16_t kDeviceBufferFrames = 512;  // about 10 ms at 48 kHz
constexpr double kMaxStep = 8.0;
}  // namespace

// No device is opened here, so UsePullMixing can still be called first and keep one from ever
// opening. The pull buffer gets its full size now, which spares PullMix from allocating during a
// frame.
AudioSystem::AudioSystem(World& world)
    : WorldModule(world), mixer_(std::make_unique<AudioMixer>()), slots_(kMaxVoices) {
  pullBuffer_.resize(size_t{kPullBlockFrames} * kMixChannels);
  world.Subscribe(FramePhase::BeginFrame, this);
}

void AudioSystem::ChooseOutput() {
  if (outputChosen_) return;
  outputChosen_ = true;
  World& world = GetWorld();
  // A device runs on its own time, so runs that must repeat exactly never try to open one. If
  // OpenDevice fails, output_ simply keeps its initial value, Pull.
  const bool deterministic = world.App().IsHeadless() || world.FixedFrameTime() > 0.0;
  if (!deterministic && OpenDevice()) output_ = AudioOutput::Device;
  // Pulled mixing counts from now: a sound asked for now plays from the next frame's start.
  pullOrigin_ = static_cast<int64_t>(std::llround(world.GetClock().unscaledTime * kMixRate));
}

AudioSystem::~AudioSystem() {
  GetWorld().Unsubscribe(this);
  CloseDevice();  // the callback must be stopped before any clip is let go
}

AudioSystem& AudioSystem::Current() { return World::Current().Module<AudioSystem>(); }

bool AudioSystem::OpenDevice() {
  // SDL counts subsystem starts, so each later way out of this function that has no device must
  // undo this one with SDL_QuitSubSystem.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("Audio: no audio driver ({}); mixing from the frame instead", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = kMixChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &AudioSystem::DeviceCallback;
  // The callback gets the mixer rather than this object, so the audio thread never touches the
  // slots, which need no lock.
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::string_view(driver) == "dummy") {
    // The dummy driver plays nothing; the frame-driven mix keeps time exactly instead.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning("Audio: the output device could not be opened ({}); mixing from the frame instead",
                 SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused; the callback starts running with this call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// Closing waits for a running callback to finish, so afterwards no other thread uses the mixer.
// The zero id makes a second call do nothing.
void AudioSystem::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

// Setting outputChosen_ stops ChooseOutput from opening a device later. The device closes before
// pulling begins, so the mixer is never run from two threads at once. Origin and count are reset
// together, so time before the switch is not mixed.
void AudioSystem::UsePullMixing() {
  outputChosen_ = true;
  CloseDevice();
  output_ = AudioOutput::Pull;
  pullOrigin_ = static_cast<int64_t>(std::llround(GetWorld().GetClock().unscaledTime * kMixRate));
  pulledFrames_ = 0;
}

void AudioSystem::DeviceCallback(void* user, uint8_t* stream, int length) {
  auto* mixer = static_cast<AudioMixer*>(user);
  // SDL gives the length in bytes, while Mix wants frames: 4096 bytes of stereo floats are 512
  // frames.
  mixer->Mix(reinterpret_cast<float*>(stream),
             static_cast<uint32_t>(length) / (sizeof(float) * kMixChannels));
}

// Pan works as a balance: it lowers the far side and leaves the near side alone. Volume 0.8 with
// pan 0.5 gives left 0.4 and right 0.8. Only the source's volume is capped at 1; volumeScale may
// lift the gain above that.
void AudioSystem::Gains(const AudioSource& source, float volumeScale, float& left, float& right) {
  float gain = std::clamp(source.volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale);
  if (source.outputAudioMixerGroup) gain *= source.outputAudioMixerGroup->Gain();
  if (!(gain >= 0.0f)) gain = 0.0f;  // NaN volume
  float pan = std::clamp(source.panStereo, -1.0f, 1.0f);
  // NaN passes through std::clamp and is the only value unequal to itself; it is played centred.
  if (!(pan == pan)) pan = 0.0f;
  left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
  right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
}

double AudioSystem::Step(const AudioSource& source) {
  const double pitch = source.pitch;
  // The comparison is false for NaN as well, so zero, negative and NaN pitches all hold the voice
  // still. A pitch of 20 plays as 8.
  return pitch > 0.0 ? std::min(pitch, kMaxStep) : 0.0;
}

AudioVoiceHandle AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip,
                                         float volumeScale, bool oneShot) {
  if (!clip) return {};
  ChooseOutput();
  for (int i = 0; i < kMaxVoices; ++i) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    if (slot.inUse) continue;
    MixCommand command;
    command.type = MixCommandType::Start;
    command.voice = static_cast<uint16_t>(i);
    // The slot takes this new generation only after the command was accepted, so a refused start
    // leaves the slot as it was.
    command.generation = slot.generation + 1;
    command.data = clip->Samples().data();
    command.frames = clip->Frames();
    command.channels = static_cast<uint8_t>(clip->Channels());
    command.flag = !oneShot && source.loop;
    command.step = Step(source);
    Gains(source, volumeScale, command.gainLeft, command.gainRight);
    // The other slots would send through the same mixer, so there is no point in trying them once
    // it refuses a command.
    if (!mixer_->Send(command)) break;
    slot.inUse = true;
    slot.oneShot = oneShot;
    slot.paused = false;
    slot.stopPending = false;
    slot.generation = command.generation;
    slot.ownerId = source.Id();
    slot.source = Ref<AudioSource>(&source);
    // This reference keeps the samples behind command.data alive while the mixer reads them.
    slot.clip = std::move(clip);
    slot.volumeScale = volumeScale;
    // The sent values record what the mixer was last told; Sync compares against them to send only
    // real changes.
    slot.sentLeft = command.gainLeft;
    slot.sentRight = command.gainRight;
    slot.sentStep = command.step;
    slot.sentLoop = command.flag;
    return {i, slot.generation};
  }
  // Once per frame at most: a burst of one-shots should not flood the log.
  if (const int64_t frame = GetWorld().GetClock().frameCount; frame != busyWarningFrame_) {
    busyWarningFrame_ = frame;
    Log::Warning("Audio: all {} voices are busy; '{}' was not played", kMaxVoices, clip->Name());
  }
  return {};
}

// Comparing generations keeps a reused slot apart from its past: the end of generation 4 does not
// end generation 5.
bool AudioSystem::Ended(const Slot& slot, int index) const {
  return mixer_->EndedGeneration(index) == slot.generation;
}

void AudioSystem::Send(Slot& slot, int index, MixCommandType type) {
  MixCommand command;
  command.type = type;
  command.voice = static_cast<uint16_t>(index);
  command.generation = slot.generation;
  // A lost Stop could leave a looping voice playing for good, so it is noted here and Sync sends
  // it again.
  if (!mixer_->Send(command) && type == MixCommandType::Stop) slot.stopPending = true;
}

// Stopping only detaches the voice from its source and asks the mixer to end it. The slot and its
// clip stay taken until Sync sees the mixer report the end, so a stopped voice cannot be reused at
// once.
void AudioSystem::StopVoice(AudioVoiceHandle handle) {
  if (handle.slot < 0 || handle.slot >= kMaxVoices) return;
  Slot& slot = slots_[static_cast<size_t>(handle.slot)];
  if (!slot.inUse || slot.generation != handle.generation) return;
  slot.paused = false;
  slot.ownerId = 0;  // no longer the source's: IsPlaying turns false at once
  slot.source.Reset();
  Send(slot, handle.slot, MixCommandType::Stop);
}

bool AudioSystem::IsVoiceSounding(AudioVoiceHandle handle) const {
  if (handle.slot < 0 || handle.slot >= kMaxVoices) return false;
  const Slot& slot = slots_[static_cast<size_t>(handle.slot)];
  return slot.inUse && slot.ownerId != 0 && slot.generation == handle.generation && !slot.paused &&
         !Ended(slot, handle.slot);
}

double AudioSystem::VoiceTime(AudioVoiceHandle handle) const {
  if (handle.slot < 0 || handle.slot >= kMaxVoices) return 0.0;
  const Slot& slot = slots_[static_cast<size_t>(handle.slot)];
  // Pausing is not checked here, unlike in IsVoiceSounding, so a held voice keeps reporting the
  // position where it stands.
  if (!slot.inUse || slot.generation != handle.generation || Ended(slot, handle.slot)) return 0.0;
  return static_cast<double>(mixer_->PositionFrames(handle.slot)) / kMixRate;
}

bool AudioSystem::IsSourceSounding(uint64_t sourceId) const {
  for (int i = 0; i < kMaxVoices; ++i) {
    const Slot& slot = slots_[static_cast<size_t>(i)];
    if (slot.inUse && slot.ownerId == sourceId && !slot.paused && !Ended(slot, i)) return true;
  }
  return false;
}

void AudioSystem::StopSource(uint64_t sourceId) {
  for (int i = 0; i < kMaxVoices; ++i) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    // The handle is built from the slot's own generation, so StopVoice always accepts it.
    if (slot.inUse && slot.ownerId == sourceId) StopVoice({i, slot.generation});
  }
}

void AudioSystem::SetSourcePaused(uint64_t sourceId, bool paused) {
  for (int i = 0; i < kMaxVoices; ++i) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    // Voices already in the wanted state are skipped, so repeated calls send nothing more. The
    // state belongs to voices, not to the source: one started after Pause begins unpaused.
    if (!slot.inUse || slot.ownerId != sourceId || slot.paused == paused) continue;
    slot.paused = paused;
    Send(slot, i, paused ? MixCommandType::Pause : MixCommandType::Resume);
  }
}

// Paused voices count, and so do stopped ones until the mixer reports their end.
int AudioSystem::ActiveVoiceCount() const {
  int count = 0;
  for (int i = 0; i < kMaxVoices; ++i) {
    const Slot& slot = slots_[static_cast<size_t>(i)];
    count += slot.inUse && !Ended(slot, i);
  }
  return count;
}

// The order of the checks matters: ended slots are freed first, then waiting stops are sent again,
// then voices whose source has gone are stopped, and only what remains gets its settings updated.
void AudioSystem::Sync() {
  for (int i = 0; i < kMaxVoices; ++i) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    if (!slot.inUse) continue;
    if (Ended(slot, i)) {
      // The mixer no longer reads the clip: it may be freed now.
      slot.inUse = false;
      slot.ownerId = 0;
      slot.source.Reset();
      slot.clip.reset();
      continue;
    }
    if (slot.stopPending) {
      // Cleared before sending, because Send sets it again if there is still no room.
      slot.stopPending = false;
      Send(slot, i, MixCommandType::Stop);
      continue;
    }
    const AudioSource* source = slot.source.Get();
    if (!source) {
      // StopVoice clears both the reference and the owner. A missing source with an owner still
      // set therefore means the source went away without stopping its voice, and it is stopped
      // here once.
      if (slot.ownerId != 0) StopVoice({i, slot.generation});
      continue;
    }
    float left, right;
    Gains(*source, slot.volumeScale, left, right);
    if (left != slot.sentLeft || right != slot.sentRight) {
      MixCommand command;
      command.type = MixCommandType::SetGain;
      command.voice = static_cast<uint16_t>(i);
      command.generation = slot.generation;
      command.gainLeft = left;
      command.gainRight = right;
      // The sent values change only when the command was accepted, so a refused update is tried
      // again next frame. Step and loop below follow the same rule.
      if (mixer_->Send(command)) {
        slot.sentLeft = left;
        slot.sentRight = right;
      }
    }
    const double step = Step(*source);
    if (step != slot.sentStep) {
      MixCommand command;
      command.type = MixCommandType::SetStep;
      command.voice = static_cast<uint16_t>(i);
      command.generation = slot.generation;
      command.step = step;
      if (mixer_->Send(command)) slot.sentStep = step;
    }
    const bool loop = !slot.oneShot && source->loop;
    if (loop != slot.sentLoop) {
      MixCommand command;
      command.type = MixCommandType::SetLoop;
      command.voice = static_cast<uint16_t>(i);
      command.generation = slot.generation;
      command.flag = loop;
      if (mixer_->Send(command)) slot.sentLoop = loop;
    }
  }
}

void AudioSystem::PullMix() {
  // Frames are counted from the clock itself, so float frame deltas never drift.
  const auto target = static_cast<int64_t>(std::llround(GetWorld().GetClock().unscaledTime * kMixRate));
  // The amount due is what the clock has reached less what was already counted. With origin 1000,
  // 1600 frames pulled and a target of 3400, 800 are due; a target that lies behind gives 0.
  auto frames = static_cast<uint64_t>(std::max<int64_t>(0, target - pullOrigin_ - pulledFrames_));
  // Counted before the silent exit below, so quiet time is not made up in a burst when the next
  // sound starts.
  pulledFrames_ += static_cast<int64_t>(frames);
  // Nothing started and nothing left to end: silence needs no mixing.
  if (!outputTap && std::none_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.inUse; }))
    return;
  while (frames > 0) {
    // Long frames are split to fit the buffer: 2500 frames go out as 1024, 1024 and 452.
    const auto block = static_cast<uint32_t>(std::min<uint64_t>(frames, kPullBlockFrames));
    mixer_->Mix(pullBuffer_.data(), block);
    if (outputTap) outputTap(std::span<const float>(pullBuffer_.data(), size_t{block} * kMixChannels));
    frames -= block;
  }
}

void AudioSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::BeginFrame) return;
  ChooseOutput();
  // Sound started last frame plays for the time that has passed since.
  if (output_ == AudioOutput::Pull) PullMix();
  // Runs after the pulled mix, so voices that ended in it are freed in the same frame. Settings
  // sent here can be heard from the next mix on.
  Sync();
}

}  // namespace korvo
