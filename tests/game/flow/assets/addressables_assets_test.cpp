// Asset loads through the addressables facade: results, progress, holders,
// the duplicate load, releases and waiting for every load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/device/app_system.h"
#include "tests/game/flow/assets/addressables_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

using MaterialPtr = std::shared_ptr<Material>;

// Runs asset loads through the system's facade against a test catalogue, and checks what the
// caller hears and who holds the asset afterwards. A load is listed in CurrentOperations while it
// runs, calls back in a later frame and leaves its handle in a holder until a release gives it
// back. The catalogue's live handle counts show whether handles came back, and an "already
// released" warning would show one given back twice. The number of frames a load takes is not
// fixed, so the tests step with FramesUntil before they read a result.
TEST_F(AddressablesTest, ReferenceLoadReportsProgressThenHoldsItsHandleUntilReleased) {
  AssetReferenceMaterial reference("materials/red");
  MaterialPtr loaded;
  int completions = 0;
  std::vector<float> progress;
  system->LoadAssetAsync<AssetReferenceMaterial, MaterialPtr>(
      reference,
      [&](MaterialPtr material) {
        loaded = std::move(material);
        ++completions;
      },
      [&](float percent) { progress.push_back(percent); });
  EXPECT_EQ(assets().CurrentOperations.size(), 1u);
  EXPECT_EQ(completions, 0) << "never inside the call";
  ASSERT_TRUE(FramesUntil([&] { return completions > 0; }));
  // Two more frames would bring out a second completion call.
  Frames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(loaded, red);
  EXPECT_EQ(reference.Asset(), red);
  EXPECT_FALSE(progress.empty());
  // The finished load has moved from the running operations into a holder, and the single live
  // handle counted below is the one kept there.
  EXPECT_TRUE(assets().CurrentOperations.empty());
  EXPECT_EQ(assets().OperationHolderDictionaryListAssetReferance.size(), 1u);
  EXPECT_EQ(catalogue().LiveHandleCount("materials/red"), 1);

  system->ReleaseLoadedTargetAsset(reference);
  EXPECT_EQ(catalogue().LiveHandleCount("materials/red"), 0);
  EXPECT_FALSE(reference.IsValid());
  system->ReleaseLoadedTargetAsset(reference);  // nothing held any more
  reference.ReleaseAsset();                     // already given back through the holder
  EXPECT_FALSE(log.Contains(LogType::Warning, "already released"));
}

TEST_F(AddressablesTest, SecondLoadOfOneReferenceBeforeItsReleaseFailsAndIsGivenBack) {
  ExpectedErrors errors;
  AssetReferenceMaterial reference("materials/red");
  std::vector<MaterialPtr> results;
  auto collect = [&](MaterialPtr material) { results.push_back(std::move(material)); };
  // Both loads start before any frame runs, so the second finds the first still unreleased. A
  // holder takes one entry for each key, which is why the second is refused.
  system->LoadAssetAsync<AssetReferenceMaterial, MaterialPtr>(reference, collect);
  system->LoadAssetAsync<AssetReferenceMaterial, MaterialPtr>(reference, collect);
  bool allFinished = false;
  // Waits for the operations rather than for two results, because the refused load never calls
  // back and a wait for its result would run out.
  system->WaitTillAllCurrentOperationsFinish([&] { allFinished = true; });
  ASSERT_TRUE(FramesUntil([&] { return allFinished; })) << "the failed load does not stay in progress";

  ASSERT_EQ(results.size(), 1u) << "the duplicate fails: it calls nobody back, as if it had succeeded empty";
  EXPECT_EQ(results[0], red);
  EXPECT_TRUE(
      log.Contains(LogType::Error, "An item with the same key has already been added. Key: materials/red"));
  EXPECT_EQ(catalogue().LiveHandleCount("materials/red"), 1) << "only the first load holds the asset";
  EXPECT_TRUE(assets().CurrentOperations.empty());

  // After the release the reference loads again.
  system->ReleaseLoadedTargetAsset(reference);
  // Releasing took the key out of the holder, so the same reference can be added again.
  system->LoadAssetAsync<AssetReferenceMaterial, MaterialPtr>(reference, collect);
  ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(results[1], red);
  // Still the one error from the refused load; the load after the release adds none.
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(AddressablesTest, KeyCollectionsMergeTheirKeysAndReleaseAllGivesEverythingBack) {
  ExpectedErrors errors;
  struct Case {
    MergeMode mode;
    std::vector<std::string> keys;
    std::vector<MaterialPtr> expected;
  };
  // Union gives each asset once, in the order of the keys. UseFirst passes over the missing key
  // and takes the next one found, blue, leaving red out. Intersection keeps what every key leads
  // to, so red with red gives red and red with blue gives nothing. In the last case one missing
  // key fails the whole union, and red is not delivered either.
  const std::vector<Case> cases = {
      {MergeMode::Union, {"materials/red", "materials/blue", "materials/red"}, {red, blue}},
      {MergeMode::UseFirst, {"materials/missing", "materials/blue", "materials/red"}, {blue}},
      {MergeMode::Intersection, {"materials/red", "materials/red"}, {red}},
      {MergeMode::Intersection, {"materials/red", "materials/blue"}, {}},
      {MergeMode::Union, {"materials/red", "materials/missing"}, {}},
  };
  for (const Case& c : cases) {
    // The optional tells a callback that has not come yet from one that came with an empty list,
    // which two of the cases expect.
    std::optional<std::vector<MaterialPtr>> result;
    system->LoadAssetAsync<std::vector<std::string>, MaterialPtr>(
        c.keys, [&](std::vector<MaterialPtr> materials) { result = std::move(materials); }, c.mode, {});
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, c.expected) << static_cast<int>(c.mode) << " " << DescribeKeys(c.keys);
  }
  // The five loads, the failed one included, use the same key and asset types and so share a
  // single holder.
  EXPECT_EQ(assets().OperationHolderDictionaryListIEnumarable.size(), 1u) << "one holder per key type";

  AssetReferenceAtlas atlas("atlases/ui");
  ComponentReference<Marked> marked("templates/marked");
  int loaded = 0;
  system->LoadAssetAsync<AssetReferenceAtlas, std::shared_ptr<SpriteAtlas>>(atlas, [&](auto) { ++loaded; });
  system->LoadAssetAsync<ComponentReference<Marked>, Marked*>(marked, [&](Marked*) { ++loaded; });
  ASSERT_TRUE(FramesUntil([&] { return loaded == 2; }));
  // Two reference types, the atlas and the component reference, make two holders beside the one
  // for key collections.
  EXPECT_EQ(assets().OperationHolderDictionaryListAssetReferance.size(), 2u);
  // Makes sure there is something to give back, so that the zero below means something.
  EXPECT_GT(catalogue().LiveHandleCount(), 0);

  system->ReleaseAllLoadedAssets();
  EXPECT_EQ(catalogue().LiveHandleCount(), 0);
  EXPECT_FALSE(atlas.IsValid());
  EXPECT_FALSE(marked.IsValid());
  system->ReleaseAllLoadedAssets();  // everything was forgotten: nothing to give back twice
  // Part of a full release happens a frame later, so two frames pass before the log is searched.
  Frames(2);
  EXPECT_FALSE(log.Contains(LogType::Warning, "already released"));
}

TEST_F(AddressablesTest, ReleasingOneKeyCollectionLeavesTheOthersHeld) {
  const std::vector<std::string> first = {"materials/red"}, second = {"materials/blue"};
  int loaded = 0;
  // The two collections have the same key type and so share a holder, where each needs an entry of
  // its own to be released alone.
  for (const auto* keys : {&first, &second})
    system->LoadAssetAsync<std::vector<std::string>, MaterialPtr>(
        *keys, [&](std::vector<MaterialPtr>) { ++loaded; }, MergeMode::Union, {});
  ASSERT_TRUE(FramesUntil([&] { return loaded == 2; }));
  system->ReleaseLoadedTargetAssets(first);
  EXPECT_EQ(catalogue().LiveHandleCount("materials/red"), 0);
  EXPECT_EQ(catalogue().LiveHandleCount("materials/blue"), 1);
}

TEST_F(AddressablesTest, FileAssetsAndLocationsLoadThroughTheCatalogue) {
  ExpectedErrors errors;
  using Locations = std::vector<ResourceLocation>;
  // "values" leads to a JSON file and "materials/red" to a Material, while "nothing" is not in the
  // catalogue. Unlike an asset load, a search for locations does not fail on the unknown key.
  const std::vector<std::string> keys{"values", "nothing", "materials/red"};
  std::optional<Locations> locations;
  system->LoadResourceLocationsAsync<std::vector<std::string>, Locations>(
      keys, MergeMode::Union, nullptr, [&](Locations found) { locations = std::move(found); });
  EXPECT_FALSE(locations) << "never inside the call";
  ASSERT_TRUE(FramesUntil([&] { return locations.has_value(); }));
  ASSERT_EQ(locations->size(), 2u) << "unknown keys have no location";
  // Locations keep the order of the keys, so the front one is the JSON file, which is loaded from
  // its location further down.
  EXPECT_EQ(locations->front().ResourceType, std::type_index(typeid(nlohmann::json)));

  // A type keeps the locations of assets of that type, for key collections and references alike.
  const struct {
    const std::type_info* type;
    std::vector<std::string> found;
  } filters[] = {
      {&typeid(nlohmann::json), {"values"}}, {&typeid(Material), {"materials/red"}}, {&typeid(int), {}}};
  // No key leads to an int, yet that search still calls back, with an empty list.
  for (const auto& filter : filters) {
    std::optional<Locations> typed;
    system->LoadResourceLocationsAsync<std::vector<std::string>, Locations>(
        keys, MergeMode::Union, filter.type, [&](Locations found) { typed = std::move(found); });
    ASSERT_TRUE(FramesUntil([&] { return typed.has_value(); }));
    EXPECT_EQ(KeysOf(*typed), filter.found) << filter.type->name();
  }
  std::optional<Locations> ofReference;
  // The reference passed here is a temporary that is gone when the call returns, while the answer
  // comes in a later frame.
  system->LoadResourceLocationsAsync<AssetReferenceMaterial, Locations>(
      AssetReferenceMaterial("materials/red"), &typeid(Material),
      [&](Locations found) { ofReference = found; });
  ASSERT_TRUE(FramesUntil([&] { return ofReference.has_value(); }));
  EXPECT_EQ(KeysOf(*ofReference), std::vector<std::string>{"materials/red"});

  std::optional<std::vector<std::shared_ptr<nlohmann::json>>> values;
  system->LoadAssetsFromLocationsAsync<std::shared_ptr<nlohmann::json>>(
      {locations->front()}, [&](auto loaded) { values = std::move(loaded); });
  ASSERT_TRUE(FramesUntil([&] { return values.has_value(); }));
  ASSERT_EQ(values->size(), 1u);
  ASSERT_NE(values->front(), nullptr);
  EXPECT_EQ(values->front()->at("RateUsLevel"), 4);

  // Releasing everything gives the file back; a frame later what nothing uses is unloaded.
  int unloadRequests = 0;
  World::Current().Module<AssetRelease>().unloadUnusedAssets.ConnectPermanently([&] { ++unloadRequests; });
  // The test gives up its own shared pointer first: the file is to be unloaded only if nothing
  // uses it any more.
  values.reset();
  system->ReleaseAllLoadedAssets();
  // The handle is returned within the release call, whereas the request to unload follows in a
  // later frame.
  EXPECT_EQ(catalogue().LiveHandleCount("values"), 0);
  EXPECT_EQ(unloadRequests, 0) << "waits a frame";
  Frames(2);
  EXPECT_EQ(unloadRequests, 1);
  EXPECT_FALSE(catalogue().IsLoaded("values"));

  // A missing key fails the load: the callback hears nothing loaded, and the
  // failed load is held like any other until it is released.
  AssetReferenceMaterial missing("materials/none");
  int calls = 0;
  // Starts out as red, so that the null found below must have been written by the callback.
  MaterialPtr result = red;
  auto note = [&](MaterialPtr material) {
    ++calls;
    result = std::move(material);
  };
  system->LoadAssetAsync<AssetReferenceMaterial, MaterialPtr>(missing, note);
  ASSERT_TRUE(FramesUntil([&] { return calls == 1; }));
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(assets().CurrentOperations.empty());
  using Holder = AssetReferanceAsyncOperationHandleDictionaryHolder<AssetReferenceMaterial>;
  // The key is looked up before and after the release, which shows that a failed load takes up an
  // entry and that releasing clears it.
  EXPECT_TRUE(Holder::Instance().Contains("materials/none"));
  system->ReleaseLoadedTargetAsset(missing);
  EXPECT_FALSE(Holder::Instance().Contains("materials/none"));
}

TEST_F(AddressablesTest, StoppingTheSharedRoutinesDoesNotStrandALoad) {
  AssetReferenceMaterial reference("materials/red");
  MaterialPtr loaded;
  // The progress callback does nothing; it is passed so that the load being interrupted is one
  // that also reports progress.
  system->LoadAssetAsync<AssetReferenceMaterial, MaterialPtr>(
      reference, [&](MaterialPtr material) { loaded = std::move(material); }, [](float) {});
  StopAllSharedRoutines();  // as the ready state does when it ends
  // The stop came before the first frame, so the whole load still lay ahead, and it must finish
  // all the same and leave CurrentOperations.
  ASSERT_TRUE(FramesUntil([&] { return loaded != nullptr; }));
  EXPECT_TRUE(assets().CurrentOperations.empty());
}

TEST_F(AddressablesTest, ComponentReferenceLoadsTheTemplatesComponentAndValidatesTemplates) {
  ComponentReference<Marked> reference("templates/marked");
  Marked* loaded = nullptr;
  system->LoadAssetAsync<ComponentReference<Marked>, Marked*>(reference,
                                                              [&](Marked* marked) { loaded = marked; });
  ASSERT_TRUE(FramesUntil([&] { return loaded != nullptr; }));
  // The result is the component on the template itself, not on a copy made from it.
  EXPECT_EQ(loaded, templateRoot->GetComponent<Marked>());
  EXPECT_EQ(reference.Component(), loaded);

  // Each object misses one condition: the plain template has no Marked component, and the live
  // object has one but is not a template.
  GameObject* plainTemplate = GameObject::CreateTemplate("Plain");
  GameObject* live = GameObject::Create("Live");
  live->AddComponent<Marked>();
  EXPECT_TRUE(reference.ValidateAsset(templateRoot));
  EXPECT_FALSE(reference.ValidateAsset(plainTemplate));
  EXPECT_FALSE(reference.ValidateAsset(live)) << "a live object is not a template";
  // The cast selects the overload for objects. The next line goes to the one for text, which
  // refuses even the key of a valid template.
  EXPECT_FALSE(reference.ValidateAsset(static_cast<const Object*>(nullptr)));
  EXPECT_FALSE(reference.ValidateAsset(std::string_view("templates/marked")));

  // Given back through the reference itself, so the system is not told and its holder still has
  // the entry. ReleaseAllLoadedAssets must notice this instead of returning the handle a second
  // time.
  reference.ReleaseAsset();
  EXPECT_EQ(catalogue().LiveHandleCount("templates/marked"), 0);
  system->ReleaseAllLoadedAssets();  // the holder sees it was given back already
  EXPECT_FALSE(log.Contains(LogType::Warning, "already released"));
}

}  // namespace
}  // namespace korvo::game::testing
