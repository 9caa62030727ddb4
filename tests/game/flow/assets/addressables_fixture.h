/*
 * Sets up, in the constructor, assets that can be reached by key, so a test body can start with a
 * request. The JSON file is written before the catalogue is pointed at its folder, while
 * materials, atlas and template are registered as live objects. Tests start a task and then run
 * frames through the helpers until it is done.
 */
#pragma once
// A world with a registry host and a catalogue holding a material, a sprite
// atlas, a JSON file, a template with a marked component and three scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/asset_catalogue.h"
#include "engine/world/game_object.h"
#include "game/flow/assets/addressables_system.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

class Marked : public Component {};

class AddressablesTest : public SystemTest {
 protected:
  AddressablesTest() {
    std::filesystem::create_directories(dataDir.path / "content");
    std::ofstream(dataDir.path / "content" / "values.json") << R"({"RateUsLevel": 4})";
    catalogue().SetContentRoot((dataDir.path / "content").string());
    catalogue().AddCatalogue(R"({"assets": {"values": "values.json"}})", "test catalogue");
    catalogue().RegisterAsset("materials/red", red);
    catalogue().RegisterAsset("materials/blue", blue);
    catalogue().RegisterAsset("atlases/ui", std::make_shared<SpriteAtlas>());
    templateRoot = GameObject::CreateTemplate("Marked");
    templateRoot->AddComponent<Marked>();
    catalogue().RegisterTemplate("templates/marked", templateRoot);
    // A key leads to a path, and a load needs that path in the build list. The builders are empty
    // because only which scenes are loaded matters.
    for (const char* name : {"Scenes/Menu.scene", "Scenes/Bonus.scene", "Scenes/Shop.scene"})
      game->world.Scenes().AddToBuildList(name, [](Scene&) {});
    catalogue().RegisterScene("menu", "Scenes/Menu.scene");
    catalogue().RegisterScene("bonus", "Scenes/Bonus.scene");
    catalogue().RegisterScene("shop", "Scenes/Shop.scene");
    system = Korvo::GetSystem<AddressablesSystem>();
    // Drops what the set-up logged, so log checks see the test's own messages.
    log.Clear();
  }

  AssetCatalogue& catalogue() { return AssetCatalogue::Current(); }
  AddressablesAssetManager& assets() { return AddressablesAssetManager::Current(); }
  AddressablesSceneManager& scenes() { return AddressablesSceneManager::Current(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
  /// Frames until done() holds (files are read on a worker thread); false after the limit.
  template <class F>
  bool FramesUntil(F done, int limit = 500) {
    // The condition is checked before each frame, so one that already holds costs no frame.
    for (int i = 0; i < limit && !done(); ++i) {
      Frames(1);
      // Gives the worker thread real time; frames alone could use up the limit before a file is
      // read.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Initialised before the constructor body runs, which is why the body can register them.
  std::shared_ptr<Material> red = std::make_shared<Material>();
  std::shared_ptr<Material> blue = std::make_shared<Material>();
  GameObject* templateRoot = nullptr;
  AddressablesSystem* system = nullptr;
};

}  // namespace korvo::game::testing
