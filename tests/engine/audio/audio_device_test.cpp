// The device path: the mixer running in SDL's audio callback on its own thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

/// Selects SDL's disk driver (a real callback thread writing to a file) while it lives.
class DiskAudioDriver {
 public:
  DiskAudioDriver()
      : file_(std::filesystem::temp_directory_path() / ("korvo_disk_audio_" + std::to_string(::getpid()))) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // An unset variable and an empty one are both stored as "", and both are put back as unset.
    previous_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  ~DiskAudioDriver() {
    if (previous_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }
    std::filesystem::remove(file_);
  }

 private:
  std::filesystem::path file_;
  std::string previous_;
};

TEST(AudioDevice, TheCallbackThreadPlaysVoicesToTheirEnd) {
  // Declared before world so that the variables are set before audio can open, and so that world
  // is destroyed before the file is removed.
  DiskAudioDriver driver;
  World world;
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = AudioClip::Tone("beep", 440, 0.05);
  source->Play();
  AudioSystem& audio = world.Module<AudioSystem>();
  if (audio.Output() != AudioOutput::Device) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_TRUE(source->IsPlaying());
  // Adds a second voice on the same source; IsPlaying stays true until both have ended.
  source->PlayOneShot(source->clip, 0.5f);
  // The callback thread runs in real time, so the loop sleeps as long as each frame claims to
  // last. The deadline keeps a stalled device from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    world.Frame(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(source->IsPlaying()) << "50 ms clips end in real time on the device";
  // One more frame gives the audio system the chance to collect the ended voices before they are
  // counted.
  world.Frame(0.01);
  EXPECT_EQ(audio.ActiveVoiceCount(), 0);
}

}  // namespace
}  // namespace korvo
