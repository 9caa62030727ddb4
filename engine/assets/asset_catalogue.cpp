/*
 * Maps keys to files, registered objects or scenes, and turns load requests into operations that
 * finish over later frames. The load methods look the key up in entries_ and queue an operation;
 * OnPhase then calls Advance on each queued operation until it completes. Advance converts the
 * bytes that were read, records the result in cache_ and takes the handles, which Release gives
 * back. The cache keeps a strong reference while handles exist and a weak one beyond that, so an
 * asset still in use elsewhere is found again without reading its file.
 */
#include "engine/assets/asset_catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/catalogue_reader.h"
#include "engine/assets/content_path.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_reader.h"
#include "engine/core/log.h"
#include "engine/world/game_object.h"

namespace korvo {

namespace {
// 16 shifted left by 20 is 16,777,216 bytes, or 16 MiB. LoadCatalogue checks this before it
// allocates the text buffer.
constexpr size_t kMaxCatalogueBytes = 16u << 20;

// Returns the extension in lower case with its dot, or nothing if the last segment has none:
// "audio/Click.WAV" gives ".wav", while "pack.v2/readme" gives nothing because its last dot comes
// before the last slash.
std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

AnyAsset LoadWavAsset(std::span<const uint8_t> bytes, const std::string& path, std::string& error) {
  WavData wav;
  if (!ReadWav(bytes, wav, error)) return {};
  // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
  // taken. "audio/click.wav" names the clip "click".
  std::string name = path.substr(path.find_last_of('/') + 1);
  auto clip =
      AudioClip::Create(name.substr(0, name.find_last_of('.')), wav.samples, wav.channels, wav.sampleRate);
  if (!clip) error = "the clip could not be made";
  return AnyAsset::Of(std::move(clip));
}

AnyAsset LoadJsonAsset(std::span<const uint8_t> bytes, const std::string&, std::string& error) {
  // The last argument turns exceptions off, so bad input comes back as a discarded value and is
  // reported through error like other load failures.
  auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded()) {
    error = "it is not valid JSON";
    return {};
  }
  return AnyAsset::Of(std::make_shared<nlohmann::json>(std::move(json)));
}
}  // namespace

AssetCatalogue::AssetCatalogue(World& world)
    : WorldModule(world), contentRoot_(std::string(KORVO_SOURCE_DIR) + "/content") {
  // OnPhase is driven by this subscription; without it no operation would ever complete. The
  // destructor takes it back so that the world keeps no pointer to a destroyed module.
  world.Subscribe(FramePhase::Tasks, this);
  RegisterLoader(".wav", LoadWavAsset, typeid(AudioClip));
  RegisterLoader(".json", LoadJsonAsset, typeid(nlohmann::json));
}

AssetCatalogue::~AssetCatalogue() { GetWorld().Unsubscribe(this); }

AssetCatalogue& AssetCatalogue::Current() { return World::Current().Module<AssetCatalogue>(); }

bool AssetCatalogue::LoadCatalogue(const std::string& relativePath) {
  std::string reason;
  if (!IsSafeContentPath(relativePath, &reason)) {
    Log::Error("Asset catalogue '{}' refused: {}", relativePath, reason);
    return false;
  }
  const std::string path = contentRoot_ + "/" + relativePath;
  // Opening at the end makes tellg return the file's size; the seek back to 0 below is needed
  // before reading. A failed tellg gives -1, which the size check refuses.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("Asset catalogue '{}' could not be opened", path);
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > kMaxCatalogueBytes) {
    Log::Error("Asset catalogue '{}' could not be read: its size is out of range", path);
    return false;
  }
  in.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), size)) {
    Log::Error("Asset catalogue '{}' could not be read", path);
    return false;
  }
  return AddCatalogue(text, path);
}

bool AssetCatalogue::AddCatalogue(std::string_view text, const std::string& sourceName) {
  // The text is parsed in full into a local object first, so an invalid catalogue leaves the
  // existing entries untouched.
  CatalogueEntries entries;
  std::string error;
  if (!ReadCatalogue(text, entries, error)) {
    Log::Error("Asset catalogue '{}' is not valid: {}", sourceName, error);
    return false;
  }
  for (auto& [key, path] : entries.assets) {
    if (entries_.contains(key))
      Log::Warning("Asset catalogue '{}': key '{}' replaces an earlier entry", sourceName, key);
    entries_[key] = Entry{Entry::Kind::File, path, {}};
  }
  // Scenes are added after assets into the same map, so assets and scenes share one set of keys
  // and the later entry wins.
  for (auto& [key, path] : entries.scenes) {
    if (entries_.contains(key))
      Log::Warning("Asset catalogue '{}': key '{}' replaces an earlier entry", sourceName, key);
    entries_[key] = Entry{Entry::Kind::Scene, path, {}};
  }
  return true;
}

void AssetCatalogue::Register(const std::string& key, AnyAsset asset) {
  std::string reason;
  // LoadAssetsAsync applies the same check to keys, so one refused here could not be loaded
  // anyway.
  if (!IsSafeContentPath(key, &reason)) {
    Log::Error("Asset key '{}' refused: {}", key, reason);
    return;
  }
  if (!asset.object) {
    Log::AssertFailure("Asset key '{}' refused: the asset is missing", key);
    return;
  }
  entries_[key] = Entry{Entry::Kind::Registered, {}, std::move(asset)};
}

void AssetCatalogue::RegisterTemplate(const std::string& key, GameObject* root) {
  if (!root) {
    Log::AssertFailure("Asset key '{}' refused: the template is missing", key);
    return;
  }
  Register(key, AnyAsset::Of(std::make_shared<TemplateAsset>(TemplateAsset{Ref<GameObject>(root)})));
}

void AssetCatalogue::RegisterScene(const std::string& key, std::string scenePath) {
  std::string reason;
  if (!IsSafeContentPath(key, &reason)) {
    Log::Error("Scene key '{}' refused: {}", key, reason);
    return;
  }
  entries_[key] = Entry{Entry::Kind::Scene, std::move(scenePath), {}};
}

void AssetCatalogue::RegisterLoader(std::string extension, AssetLoader loader, std::type_index yields) {
  if (!loader) return;
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The extension is copied here and moved on the next line, so the order matters.
  // insert_or_assign is used because std::type_index has no default constructor, which operator[]
  // would need.
  loaderTypes_.insert_or_assign(extension, yields);
  loaders_[std::move(extension)] = std::move(loader);
}

bool AssetCatalogue::Contains(const std::string& key) const { return entries_.contains(key); }

std::type_index AssetCatalogue::AssetType(const std::string& key) const {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return typeid(void);
  switch (entry->second.kind) {
    case Entry::Kind::Registered:
      return entry->second.registered.type;
    case Entry::Kind::Scene:
      return typeid(void);
    case Entry::Kind::File:
      break;
  }
  // Files without a loader load as their bytes.
  auto type = loaderTypes_.find(Extension(entry->second.path));
  return type != loaderTypes_.end() ? type->second : std::type_index(typeid(AssetBytes));
}

std::shared_ptr<AssetOperation> AssetCatalogue::Start() {
  auto operation = std::make_shared<AssetOperation>();
  // Advance completes an operation only once the frame count has passed this value. Even a cached
  // asset or an immediate error therefore completes on a later frame, which gives the caller time
  // to attach to the operation.
  operation->startFrame_ = GetWorld().GetClock().frameCount;
  pending_.push_back(operation);
  return operation;
}

std::shared_ptr<AssetOperation> AssetCatalogue::LoadAssetAsync(const std::string& key) {
  return LoadAssetsAsync(std::vector<std::string>{key});
}

std::shared_ptr<AssetOperation> AssetCatalogue::LoadAssetsAsync(const std::vector<std::string>& keys) {
  auto operation = Start();
  // The error also keeps an operation without items out of Advance's progress division by the
  // number of items.
  if (keys.empty()) operation->error_ = "no keys were given";
  for (const std::string& key : keys) {
    AssetOperation::Item item;
    item.key = key;
    std::string reason;
    auto it = entries_.find(key);
    if (!IsSafeContentPath(key, &reason)) {
      operation->error_ = fmt::format("asset key '{}' is refused: {}", key, reason);
    } else if (it == entries_.end()) {
      operation->error_ = fmt::format("asset key '{}' is not in the catalogue", key);
    } else if (it->second.kind == Entry::Kind::Scene) {
      operation->error_ = fmt::format("key '{}' names a scene; load it as a scene", key);
    } else if (it->second.kind == Entry::Kind::Registered) {
      item.asset = it->second.registered;
      item.ready = true;
    } else if (auto cached = cache_.find(key); cached != cache_.end() && !cached->second.alive.expired()) {
      // Reuses an asset that is still alive, even one whose handles are all released but which is
      // used elsewhere. Locking it here keeps it alive until the operation completes.
      item.asset = {cached->second.alive.lock(), cached->second.type};
      item.ready = true;
    } else {
      item.path = contentRoot_ + "/" + it->second.path;
      // A load of the same key already under way shares its file read.
      for (const auto& other : pending_)
        for (const auto& otherItem : other->items_)
          if (otherItem.key == key && otherItem.job && !otherItem.ready) item.job = otherItem.job;
      // Start has already put this operation in pending_, so a key given twice in one call finds
      // its own earlier item above and shares that read as well.
      if (!item.job) item.job = reader_.Read(item.path);
    }
    operation->items_.push_back(std::move(item));
    if (!operation->error_.empty()) break;
  }
  if (!operation->error_.empty()) {
    Log::Error("Asset load failed: {}", operation->error_);
    // Lets go of whatever the earlier keys had gathered, so a failed group holds nothing. Advance
    // reports the error without looking at the items.
    for (auto& item : operation->items_) {
      item.asset = {};
      item.job.reset();
    }
  }
  return operation;
}

std::shared_ptr<AssetOperation> AssetCatalogue::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
  auto operation = Start();
  // The item has no job. Advance handles scene operations before its item loop, so that is never
  // followed, and since scene operations take no handles, releasing one gives back none.
  operation->items_.push_back({key, {}, nullptr, {}, false, false});
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.kind != Entry::Kind::Scene) {
    operation->error_ = fmt::format("scene key '{}' is not in the catalogue", key);
    Log::Error("Scene load failed: {}", operation->error_);
    return operation;
  }
  operation->sceneOperation_ = GetWorld().Scenes().LoadSceneAsync(it->second.path, mode);
  return operation;
}

std::shared_ptr<AssetOperation> AssetCatalogue::UnloadSceneAsync(const std::string& key) {
  auto operation = Start();
  operation->items_.push_back({key, {}, nullptr, {}, false, false});
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.kind != Entry::Kind::Scene) {
    operation->error_ = fmt::format("scene key '{}' is not in the catalogue", key);
    Log::Error("Scene unload failed: {}", operation->error_);
    return operation;
  }
  operation->sceneOperation_ = GetWorld().Scenes().UnloadSceneAsync(it->second.path);
  return operation;
}

AnyAsset AssetCatalogue::Convert(const AssetOperation::Item& item, std::string& error) {
  auto loader = loaders_.find(Extension(item.path));
  // With no loader the asset is the file's raw bytes. The bytes are not moved out of the job,
  // because another item may share the same read.
  if (loader == loaders_.end())
    return AnyAsset::Of(std::make_shared<AssetBytes>(AssetBytes{item.job->bytes}));
  AnyAsset asset = loader->second(item.job->bytes, item.path, error);
  // Advance recognises failure by a non-empty error, so a loader that returns nothing without a
  // reason is given one here.
  if (!asset.object && error.empty()) error = "its loader gave nothing";
  return asset;
}

// Returns true once the operation is complete and can leave the pending list. Errors, scenes and
// files take separate branches, and each waits for a frame after the start.
bool AssetCatalogue::Advance(AssetOperation& operation) {
  const bool nextFrame = GetWorld().GetClock().frameCount > operation.startFrame_;
  if (!operation.error_.empty()) {
    if (!nextFrame) return false;
    operation.Complete(false, operation.error_);
    return true;
  }
  if (operation.sceneOperation_) {
    const SceneOperation& scene = *operation.sceneOperation_;
    // Progress never falls, and is held at 0.99 until the operation really completes.
    operation.progress_ = std::max(operation.progress_, std::min(scene.Progress(), 0.99f));
    if (!scene.IsDone() || !nextFrame) return false;
    operation.scene_ = Ref<Scene>(scene.GetScene());
    std::string error;
    if (!scene.Succeeded()) {
      error = fmt::format("scene key '{}' could not be loaded or unloaded", operation.Key());
      Log::Error("{}", error);
    }
    operation.Complete(scene.Succeeded(), std::move(error));
    return true;
  }

  float progress = 0.0f;
  std::string failure;
  for (auto& item : operation.items_) {
    // The done flag is read with acquire before the job's result is touched, pairing with the
    // worker's store. The ready and failed flags see to it that an item is converted once,
    // although this loop runs every frame.
    if (!item.ready && !item.failed && item.job && item.job->done.load(std::memory_order_acquire)) {
      std::string error = item.job->succeeded ? "" : item.job->error;
      if (item.job->succeeded) item.asset = Convert(item, error);
      item.failed = !error.empty();
      item.ready = !item.failed;
      if (item.failed) item.asset = {};
      if (item.failed && failure.empty())
        failure =
            fmt::format("file '{}' of asset key '{}' could not be loaded: {}", item.path, item.key, error);
    }
    // The failure text lives for one call. An item that failed on an earlier frame, while others
    // were still loading, gets this shorter message.
    if (item.failed && failure.empty()) failure = fmt::format("asset key '{}' could not be loaded", item.key);
    // Reading counts for nine tenths of an item, conversion for the rest. With one item ready and
    // another half read the sum is 1 + 0.45, so the operation shows 1.45 / 2 = 0.725.
    progress += item.ready || item.failed ? 1.0f : 0.9f * item.job->progress.load(std::memory_order_relaxed);
  }
  const bool finished = std::all_of(operation.items_.begin(), operation.items_.end(),
                                    [](const auto& item) { return item.ready || item.failed; });
  operation.progress_ =
      std::max(operation.progress_, std::min(0.99f, progress / static_cast<float>(operation.items_.size())));
  // A failed item does not end the operation early; the remaining reads are waited for first.
  if (!finished || !nextFrame) return false;

  if (!failure.empty()) {
    Log::Error("Asset load failed: {}", failure);
    for (auto& item : operation.items_) item.asset = {};
    operation.Complete(false, std::move(failure));
    return true;
  }
  for (auto& item : operation.items_) {
    item.job.reset();
    Cached& cached = cache_[item.key];
    // Two loads of one key in flight at once end with the same object.
    if (auto existing = cached.alive.lock(); existing && cached.type == item.asset.type)
      item.asset.object = existing;
    if (!operation.released_) {
      cached.held = item.asset;
      // One handle per item, not per distinct key: a key listed twice takes two, and Release gives
      // back two by walking the same items.
      cached.handles += 1;
    }
    cached.alive = item.asset.object;
    cached.type = item.asset.type;
  }
  operation.handlesTaken_ = !operation.released_;
  // Released while still loading: no handles were taken, and dropping the assets here leaves the
  // cache with just its weak reference.
  if (operation.released_) {
    for (auto& item : operation.items_) item.asset = {};
  }
  // Completion comes last because its callbacks may call Release, which relies on handlesTaken_
  // and the handle counts being up to date.
  operation.Complete(true, {});
  return true;
}

void AssetCatalogue::Release(const std::shared_ptr<AssetOperation>& operation) {
  if (!operation) {
    Log::Warning("Asset release refused: the operation is missing");
    return;
  }
  if (operation->released_) {
    Log::Warning("Asset release refused: '{}' was already released", operation->Key());
    return;
  }
  // Before completion this flag is all that changes: Advance sees it and takes no handles. After
  // completion the handles are given back below.
  operation->released_ = true;
  if (!operation->handlesTaken_) return;
  for (auto& item : operation->items_) {
    item.asset = {};
    auto cached = cache_.find(item.key);
    if (cached == cache_.end() || cached->second.handles <= 0) continue;
    // The last handle drops the strong reference but keeps the cache entry, so its weak reference
    // can still find the asset while others use it.
    if (--cached->second.handles == 0) cached->second.held = {};
  }
}

int AssetCatalogue::LiveHandleCount(const std::string& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? 0 : it->second.handles;
}

int AssetCatalogue::LiveHandleCount() const {
  int count = 0;
  for (const auto& [key, cached] : cache_) count += cached.handles;
  return count;
}

bool AssetCatalogue::IsLoaded(const std::string& key) const {
  auto it = cache_.find(key);
  return it != cache_.end() && !it->second.alive.expired();
}

// Removes only bookkeeping: an entry qualifies when its asset is already gone and no handle is
// counted on it.
int AssetCatalogue::UnloadUnusedAssets() {
  return static_cast<int>(std::erase_if(
      cache_, [](const auto& pair) { return pair.second.handles == 0 && pair.second.alive.expired(); }));
}

void AssetCatalogue::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tasks || pending_.empty()) return;
  // Completion callbacks may start new loads: those join the list and wait for the next frame.
  const size_t count = pending_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    // A copy, not a reference: a callback inside Advance may add to pending_ and reallocate it.
    // Unfinished operations move down to the front as the loop goes.
    std::shared_ptr<AssetOperation> operation = pending_[i];
    if (!Advance(*operation)) pending_[kept++] = std::move(operation);
  }
  // Closes the gap before the operations added meanwhile. If B of A, B, C completes and starts D,
  // the list A, B, C, D becomes A, C, D.
  for (size_t i = count; i < pending_.size(); ++i) pending_[kept++] = std::move(pending_[i]);
  pending_.resize(kept);
}

}  // namespace korvo
