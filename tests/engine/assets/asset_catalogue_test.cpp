// Keyed asynchronous loads: progress over frames, completion on the main
// thread, handles and release, scenes, and bad input.
#include "engine/assets/asset_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/world/find.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/engine/audio/wav_builder.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedErrors;

// Drives an AssetCatalogue inside a real World, against files the fixture writes to a temporary
// directory. A load returns an operation at once; Finish then steps world frames until it is done,
// and only after that are results, handle counts and log messages worth checking. Released
// operations give up their handle, and an asset stays loaded while a handle or an outside
// shared_ptr still holds it. Marker carries no data: finding one in the world proves that the
// scene holding it was built.
class Marker : public Component {};

class AssetCatalogueTest : public ::testing::Test {
 protected:
  // The test's own name goes into the directory name, so tests running in parallel processes don't
  // overwrite each other's files. Leftovers from an earlier run that stopped midway are cleared
  // first.
  AssetCatalogueTest()
      : root(std::filesystem::temp_directory_path() /
             ("korvo_assets_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "audio");
    // 4800 samples of 16-bit mono take 9600 bytes, a tenth of a second of silence at 48 kHz. That
    // is already the mix rate, so the loaded clip keeps exactly 4800 frames.
    Write("audio/click.wav", testing::BuildWav(1, 1, 48000, 16, std::vector<uint8_t>(4800 * 2, 0)));
    // A correct RIFF/WAVE header with no chunks after it: the file opens, but decoding it fails.
    Write("audio/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    Write("level.json", {'{', '"', 'n', '"', ':', '7', '}'});
    Write("big.bin", std::vector<uint8_t>(3u << 20, 0x5A));
    // "gone" names a file that is not written and "nowhere" a scene missing from the build list.
    // The catalogue itself still loads, so both must fail later, when the key is requested.
    const std::string catalogue = R"({"assets": {"click": "audio/click.wav", "broken": "audio/broken.wav",
        "level": "level.json", "big": "big.bin", "gone": "audio/missing.wav"},
        "scenes": {"game": "Scenes/Game.scene", "nowhere": "Scenes/Nowhere.scene"}})";
    Write("catalogue.json", {catalogue.begin(), catalogue.end()});
    world.Scenes().AddToBuildList("Scenes/Game.scene", [](Scene& scene) {
      GameObject::Create("Board", scene)->AddComponent<Marker>();
    });
    catalogue_.SetContentRoot(root.string());
    EXPECT_TRUE(catalogue_.LoadCatalogue("catalogue.json"));
  }
  ~AssetCatalogueTest() override { std::filesystem::remove_all(root); }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next line can read it. The parent directory must exist already.
    std::ofstream((root / name).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  /// Runs frames until the operation is done; the progress seen after each frame.
  std::vector<float> Finish(const std::shared_ptr<AssetOperation>& operation) {
    std::vector<float> progress;
    // The cap of 2000 frames turns a stuck load into a failed expectation instead of a hang, so
    // callers must check the outcome themselves. An operation that is already done yields an empty
    // vector.
    for (int frame = 0; frame < 2000 && !operation->IsDone(); ++frame) {
      world.Frame(0.016);
      progress.push_back(operation->Progress());
      // World time advances by a fixed step however fast the loop runs; the sleep gives work on
      // other threads real time to progress.
      if (!operation->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return progress;
  }

  std::filesystem::path root;
  World world;
  // Bound to a module of world, so world must be declared before it.
  AssetCatalogue& catalogue_ = world.Module<AssetCatalogue>();
};

TEST_F(AssetCatalogueTest, LoadsReportProgressAndCompleteOnTheMainThread) {
  // Results come back in the order of the keys: click at index 0, level at 1, big at 2.
  auto operation = catalogue_.LoadAssetsAsync({"click", "level", "big"});
  std::thread::id completedOn;
  // Registering after the call is early enough only because an operation does not complete inside
  // it. A default thread id matches no running thread, so the later comparison also fails if the
  // callback is never run.
  operation->OnCompleted([&](AssetOperation&) { completedOn = std::this_thread::get_id(); });
  EXPECT_FALSE(operation->IsDone()) << "never inside the call";
  EXPECT_EQ(operation->Progress(), 0.0f);
  const auto progress = Finish(operation);
  ASSERT_TRUE(operation->IsDone());
  EXPECT_TRUE(operation->Succeeded()) << operation->Error();
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  // Equal neighbours count as sorted: progress may stand still between frames but must not fall
  // back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);

  auto clip = operation->Result<AudioClip>();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Frames(), 4800u);
  auto json = operation->Results<nlohmann::json>()[1];
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["n"], 7);
  EXPECT_EQ(operation->Results<AssetBytes>()[2]->bytes.size(), 3u << 20);
  // Result reads the first asset, here the clip, so asking for JSON gives null although the second
  // asset is JSON.
  EXPECT_EQ(operation->Result<nlohmann::json>(), nullptr) << "the wrong type reads as missing";
}

TEST_F(AssetCatalogueTest, HandlesCountLoadsAndReleaseDropsTheAsset) {
  auto first = catalogue_.LoadAssetAsync("click");
  Finish(first);
  auto second = catalogue_.LoadAssetAsync("click");
  Finish(second);
  EXPECT_EQ(first->Result<AudioClip>(), second->Result<AudioClip>()) << "a loaded asset is shared";
  EXPECT_EQ(catalogue_.LiveHandleCount("click"), 2);
  EXPECT_EQ(catalogue_.LiveHandleCount(), 2);

  // A weak_ptr watches the clip without keeping it alive; a shared_ptr here would make the expiry
  // check below fail.
  std::weak_ptr<AudioClip> watch = first->Result<AudioClip>();
  catalogue_.Release(first);
  EXPECT_EQ(catalogue_.LiveHandleCount("click"), 1);
  EXPECT_TRUE(catalogue_.IsLoaded("click"));
  catalogue_.Release(second);
  EXPECT_EQ(catalogue_.LiveHandleCount(), 0);
  EXPECT_TRUE(watch.expired()) << "released by every handle and used by nothing: gone";
  EXPECT_FALSE(catalogue_.IsLoaded("click"));
  EXPECT_EQ(first->Result<AudioClip>(), nullptr);
  // The clip is already freed at this point, yet the sweep still counts its entry as one unloaded
  // asset.
  EXPECT_EQ(catalogue_.UnloadUnusedAssets(), 1);

  LogCapture log;
  // Releasing the same operation twice is harmless to the counts and only logs a warning.
  catalogue_.Release(first);
  EXPECT_TRUE(log.Contains(LogType::Warning, "already released"));
}

TEST_F(AssetCatalogueTest, AnAssetStillInUseSurvivesReleaseUntilUnused) {
  auto operation = catalogue_.LoadAssetAsync("level");
  Finish(operation);
  // This reference outside the catalogue is what keeps the asset loaded once its handle count
  // drops to zero.
  std::shared_ptr<nlohmann::json> kept = operation->Result<nlohmann::json>();
  catalogue_.Release(operation);
  EXPECT_TRUE(catalogue_.IsLoaded("level"));
  EXPECT_EQ(catalogue_.UnloadUnusedAssets(), 0);
  auto again = catalogue_.LoadAssetAsync("level");
  Finish(again);
  EXPECT_EQ(again->Result<nlohmann::json>(), kept) << "reused, not read again";
  catalogue_.Release(again);
  // With both operations released, kept is the last owner; dropping it lets the sweep remove the
  // asset.
  kept.reset();
  EXPECT_EQ(catalogue_.UnloadUnusedAssets(), 1);
}

TEST_F(AssetCatalogueTest, AssetsRegisteredByCodeLoadLikeFiles) {
  auto tone = AudioClip::Tone("beep", 440, 0.1);
  catalogue_.RegisterAsset("sounds/beep", tone);
  auto operation = catalogue_.LoadAssetAsync("sounds/beep");
  // The tone is already in memory, but the load still waits for a frame, so callers see the same
  // order of events as with files.
  EXPECT_FALSE(operation->IsDone());
  Finish(operation);
  EXPECT_EQ(operation->Result<AudioClip>(), tone);
  EXPECT_EQ(catalogue_.LiveHandleCount("sounds/beep"), 1);

  GameObject* fx = GameObject::CreateTemplate("WinFX");
  fx->AddComponent<Marker>();
  catalogue_.RegisterTemplate("fx/win", fx);
  auto templ = catalogue_.LoadAssetAsync("fx/win");
  Finish(templ);
  ASSERT_TRUE(templ->Result<TemplateAsset>());
  EXPECT_EQ(templ->Result<TemplateAsset>()->root.Get(), fx);

  ExpectedErrors log;
  // Keys registered by code pass the same path check as file keys: a refused one is logged and not
  // added.
  catalogue_.RegisterAsset<AudioClip>("../escape", tone);
  EXPECT_TRUE(log.Contains(LogType::Error, "'../escape' refused"));
  EXPECT_FALSE(catalogue_.Contains("../escape"));
}

TEST_F(AssetCatalogueTest, BadKeysAndFilesFailWithAnErrorNamingThem) {
  // The cases fail at different stages: an unknown key, keys refused as paths, files that can't be
  // decoded or found, and a key that exists but belongs to a scene.
  struct Case {
    const char* key;
    const char* message;
  } cases[] = {
      {"nothing", "'nothing' is not in the catalogue"},
      {"../catalogue.json", "refused"},
      {"/etc/passwd", "refused"},
      {"broken", "broken.wav"},
      {"gone", "missing.wav"},
      {"game", "names a scene"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a message logged by an earlier case can't satisfy this
    // one.
    ExpectedErrors log;
    auto operation = catalogue_.LoadAssetAsync(c.key);
    Finish(operation);
    EXPECT_TRUE(operation->IsDone()) << c.key;
    EXPECT_FALSE(operation->Succeeded()) << c.key;
    EXPECT_NE(operation->Error().find(c.message), std::string::npos) << c.key << ": " << operation->Error();
    EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << c.key;
  }
  ExpectedErrors mixedErrors;
  // One bad member fails the whole group: the good clip is not handed out either, and no handle
  // stays counted for it.
  auto mixed = catalogue_.LoadAssetsAsync({"click", "broken"});
  Finish(mixed);
  EXPECT_FALSE(mixed->Succeeded());
  EXPECT_EQ(mixed->Result<AudioClip>(), nullptr);
  EXPECT_EQ(catalogue_.LiveHandleCount(), 0) << "a failed load holds nothing";
}

TEST_F(AssetCatalogueTest, UnreadableOrInvalidCataloguesAreReported) {
  ExpectedErrors log;
  EXPECT_FALSE(catalogue_.LoadCatalogue("missing.json"));
  EXPECT_TRUE(log.Contains(LogType::Error, "missing.json"));
  // This file exists and can be read but is not JSON, which sets it apart from the missing file
  // above and the refused path below.
  EXPECT_FALSE(catalogue_.LoadCatalogue("audio/broken.wav"));
  EXPECT_TRUE(log.Contains(LogType::Error, "broken.wav"));
  EXPECT_FALSE(catalogue_.LoadCatalogue("../outside.json"));
  EXPECT_TRUE(log.Contains(LogType::Error, "refused"));
  EXPECT_TRUE(catalogue_.Contains("click")) << "earlier entries stay";
}

TEST_F(AssetCatalogueTest, SceneKeysLoadThroughTheSceneManager) {
  auto operation = catalogue_.LoadSceneAsync("game");
  const auto progress = Finish(operation);
  ASSERT_TRUE(operation->Succeeded()) << operation->Error();
  // Three values or more mean that the scene load was spread over at least three frames.
  EXPECT_GE(progress.size(), 3u);
  ASSERT_NE(operation->GetScene(), nullptr);
  EXPECT_EQ(operation->GetScene()->Name(), "Game");
  EXPECT_NE(FindObjectByType<Marker>(), nullptr);

  auto unload = catalogue_.UnloadSceneAsync("game");
  Finish(unload);
  EXPECT_TRUE(unload->Succeeded());
  EXPECT_EQ(FindObjectByType<Marker>(), nullptr);

  ExpectedErrors log;
  // The three keys fail for different reasons: a scene missing from the build list, a key that
  // names an asset, and a key found nowhere.
  for (const char* key : {"nowhere", "click", "unknown"}) {
    auto failed = catalogue_.LoadSceneAsync(key);
    Finish(failed);
    EXPECT_FALSE(failed->Succeeded()) << key;
    EXPECT_TRUE(log.Contains(LogType::Error, key)) << key;
  }
}

}  // namespace
}  // namespace korvo
