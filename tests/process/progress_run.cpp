/*
 * Boots a small world whose one progress system holds a generation number and values computed from
 * it, then acts on the mode: save once, report what was loaded, or save until killed. Pausing the
 * application is what triggers a save, and the state is inspected only after the boot scene has
 * run a frame. Since checksum, payload and history can all be recomputed from the generation, a
 * reader can judge a save without knowing which one it got.
 */
#include "tests/process/progress_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/base_system.h"
#include "game/core/korvo.h"
#include "game/device/app_system.h"
#include "game/save/save_system.h"

namespace korvo::testing {
namespace {

using namespace korvo::game;

// Length and letters both depend on the generation: 41 gives 4137 characters starting with 'p', 42
// gives 4138 starting with 'q'.
std::string PayloadFor(int32_t generation) {
  // A few kilobytes, so that a write takes long enough to be interrupted.
  std::string payload(4096 + generation % 512, 'a');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + (generation + i) % 26);
  return payload;
}

// The LL factor widens the product to 64 bits; in 32 bits it would overflow from generation 271182
// on.
int32_t ChecksumFor(int32_t generation) { return static_cast<int32_t>((generation * 7919LL + 13) % 1000003); }

class ProgressSystem : public BaseSystem<ProgressSystem> {
 public:
  int32_t generation = 0;
  int32_t checksum = ChecksumFor(0);
  std::string payload = PayloadFor(0);
  std::vector<std::string> history;

  void Advance(int32_t next) {
    generation = next;
    checksum = ChecksumFor(next);
    payload = PayloadFor(next);
    // The list shrinks as well as grows: 44 stores four entries, 45 none, 46 one.
    history.assign(static_cast<size_t>(next % 5), "korvo.game.State" + std::to_string(next));
  }
  bool Consistent() const {
    return checksum == ChecksumFor(generation) && payload == PayloadFor(generation) &&
           history.size() == static_cast<size_t>(generation % 5) &&
           (history.empty() || history.back() == "korvo.game.State" + std::to_string(generation));
  }

  const SavedFieldTable& SavedFields() const override {
    static const SavedFieldTable table = InheritSavedFields(
        BaseSystem::SavedFields(), {SavedAs("Korvo.Process.Generation", &ProgressSystem::generation),
                                    SavedAs("Korvo.Process.Checksum", &ProgressSystem::checksum),
                                    SavedAs("Korvo.Process.Payload", &ProgressSystem::payload),
                                    SavedAs("Korvo.Process.History", &ProgressSystem::history)});
    return table;
  }
};

}  // namespace

int RunSaveProcess(std::string_view mode, const char* dataDir, std::string_view formatName, int value) {
  if (formatName != "json" && formatName != "binary") return 2;
  Log::SetStderrEnabled(mode != "churn");

  // Created before the world, so that warnings logged during loading are there for the read mode
  // to find.
  LogCapture log;
  World world;
  world.SetFixedFrameTime(0.02);
  world.App().SetPersistentDataPath(dataDir);
  auto settings = std::make_shared<AppSettings>();
  settings->SetSaveFormat(formatName == "json" ? SaveFormat::JSON : SaveFormat::Binary);
  settings->SetAppLogType(LogType::Warning);

  // The boot scene as the game authors it: host and systems, started by priority.
  world.Scenes().AddToBuildList("Scenes/Boot.scene", [settings](Scene& scene) {
    GameObject::Create("Progress", scene)->AddComponent<ProgressSystem>();
    GameObject::Create("Save", scene)->AddComponent<SaveSystem>();
    GameObject::Create("App", scene)->AddComponent<AppSystem>()->appSettings = settings;
    GameObject::Create("Korvo", scene)->AddComponent<Korvo>();
  });
  world.Scenes().LoadScene("Scenes/Boot.scene");
  world.Frame(0.02);
  ProgressSystem* progress = Korvo::GetSystem<ProgressSystem>();
  SaveSystem* save = Korvo::GetSystem<SaveSystem>();
  if (!progress || !save) return 4;

  if (mode == "write") {
    progress->Advance(value);
    world.Frame(0.02);
    world.App().Shutdown();  // pauses first: that is the save
    return 0;
  }
  if (mode == "read") {
    // With crash-safe writes the file itself is never torn: the backup is a second line of defence.
    const bool fileRead = !log.Contains(LogType::Warning, "Reading error");
    std::printf("generation=%d first_run=%d consistent=%d file_read=%d\n", progress->generation,
                save->IsFirstRun() ? 1 : 0, progress->Consistent() ? 1 : 0, fileRead ? 1 : 0);
    // An untouched generation 0 is consistent too, so only the first-run check tells an empty
    // directory from a loaded save.
    return progress->Consistent() && !save->IsFirstRun() && fileRead ? 0 : 3;
  }
  if (mode == "churn") {
    std::printf("saving\n");
    // Output to a pipe is buffered and this loop never returns, so without the flush a parent
    // waiting for the line would hang.
    std::fflush(stdout);
    for (;;) {
      // Counts on from the loaded generation, so numbers keep rising across killed runs and a drop
      // reveals an older save.
      progress->Advance(progress->generation + 1);
      world.App().SetPaused(true);
      world.App().SetPaused(false);  // from the second resume on, this reads the file back
      world.Frame(0.02);
    }
  }
  return 2;
}

}  // namespace korvo::testing
