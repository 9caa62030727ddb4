/*
 * Moves state between savables, a dictionary in memory and two stored copies. Saving goes from
 * savable fields into saveData, then into one sealed buffer that is written to the file and, as
 * Base64, to the key-value store. Loading checks both copies, picks one and applies its values
 * field by field. The list of savables and the format belong to the current world, while the
 * generation, progress floors and direct-writable objects live in the SaveSystem. Field changes
 * reach Write only after Save has copied them into the dictionary.
 */
#include "game/save/save_system.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/kept_aside.h"
#include "engine/platform/key_value_store.h"
#include "engine/routine/wait.h"
#include "engine/serial/base64.h"
#include "engine/serial/serializer.h"
#include "engine/world/application.h"
#include "game/save/savable_list.h"

namespace korvo::game {
namespace {

namespace fs = std::filesystem;

SavableList& Savables() { return World::Current().Module<SavableList>(); }

/// The format the current world's save data is read and written in.
class SaveFormatChoice : public WorldModule {
 public:
  using WorldModule::WorldModule;
  SaveFormat format = SaveFormat::JSON;
};

ISaveService* ObtainSaveSystem() { return Korvo::GetSystem<SaveSystem>(); }
ISaveService* FindSaveSystem() { return Korvo::FindSystem<SaveSystem>(); }

std::string UpperCase(std::string text) {
  // The lambda takes unsigned char because std::toupper is undefined for negative char values,
  // which non-ASCII bytes can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

/// A key names one file inside the directory: no separators, no parent steps.
bool IsSafeFileKey(std::string_view key) {
  // The test works on plain text, so a name such as "a..b" is refused too, although it is no
  // parent step.
  return key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
         key.find("..") == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

}  // namespace

// Named by the build (a linker "undefined" of korvo_game) so that every
// program holding systems links this file and with it the installation.
extern "C" {
extern const bool korvo_save_service_installed;
// The comma expression runs the installation during static initialization and then yields true for
// the constant.
const bool korvo_save_service_installed = (InstallSaveService({&ObtainSaveSystem, &FindSaveSystem}), true);
}

// ---- places -----------------------------------------------------------------

std::string SaveSystem::SavePath() { return Application::Current().PersistentDataPath(); }

std::string SaveSystem::SaveFullPath() { return (fs::path(SavePath()) / SaveFileNameWithExtention).string(); }

std::string SaveSystem::SavePrefsBackupKey() { return Application::Current().ProductName() + "_BACKUP"; }

std::vector<ISavable*> SaveSystem::savables() { return Savables().Snapshot(); }

// The empty key always yields a path, so callers that pass "" may dereference the result
// unchecked; for other keys they must test it. The key "Board" gives "Board.dat" inside the
// directory.
std::optional<fs::path> SaveSystem::GetDirectWriteablePath(std::string_view key) {
  const fs::path directory = fs::path(SavePath()) / kDirectPath;
  if (key.empty()) return directory;
  if (!IsSafeFileKey(key)) return std::nullopt;
  return directory / (std::string(key) + ".dat");
}

SaveFormat SaveSystem::DataFormat() const { return World::Current().Module<SaveFormatChoice>().format; }

void SaveSystem::SetDataFormat(SaveFormat format) {
  World::Current().Module<SaveFormatChoice>().format = format;
}

// ---- lifecycle --------------------------------------------------------------

void SaveSystem::Initialize() {
  BaseSystem::Initialize();
  StartHibritSaveCoroutine();
}

void SaveSystem::StartHibritSaveCoroutine() {
  if (!hibritSave) return;
  // Stopping the earlier routine keeps a resume from leaving two timers running; the new one
  // starts its full wait again.
  StopRoutine(hibritSaveCoroutine);
  hibritSaveCoroutine = StartRoutine(*this, HibritSaveRoutine());
}

Routine SaveSystem::HibritSaveRoutine() {
  for (;;) {
    // The wait comes first, so starting the routine does not itself cause a save.
    co_await WaitForSeconds(HIBRIT_SAVE_DURATION);
    SaveToDisk();
  }
}

// The order matters: SaveAll copies fields into saveData, Write seals that dictionary and sets the
// backup text, and Flush then pushes the key-value store out.
void SaveSystem::SaveToDisk() {
  SaveAll();
  Write();
  KeyValueStore::Current().Flush();
}

void SaveSystem::OnApplicationPaused(bool paused) {
  if (paused) {
    SaveToDisk();
    return;
  }
  // The flag is cleared by the first call with paused false, which therefore neither reloads nor
  // restarts the timer.
  if (isSessionFirstRead) {
    isSessionFirstRead = false;
    return;
  }
  // Read replaces the whole dictionary, so anything set since the last write is dropped here; the
  // save made on pause is what preserves it. LoadAll then hands the fresh values to the savables.
  Read();
  LoadAll();
  StartHibritSaveCoroutine();
}

// ---- file and backup --------------------------------------------------------

namespace {

int64_t ProgressSum(const SerialDictionary& values) {
  // The sum is 64 bits wide because several large 32-bit counters could overflow an int.
  int64_t sum = 0;
  for (std::string_view key : ProgressKeys())
    if (auto it = values.find(key); it != values.end() && it->second.IsInt()) sum += it->second.AsInt();
  return sum;
}

}  // namespace

// Damaged bytes are recognised by checksum alone, whatever their place, so identical damage in the
// file and the backup is kept once.
void SaveSystem::KeepDamagedCopy(const fs::path& place, std::span<const uint8_t> bytes) {
  // A resume reads the same damaged copy again; one kept copy of it is enough.
  if (bytes.empty() || !keptAside_.insert(BytesChecksum(bytes)).second) return;
  std::string error;
  const fs::path kept = KeepAside(place, bytes, error);
  if (kept.empty())
    Log::Warning("The damaged copy could not be kept aside: {}", error);
  else
    Log::Warning("The damaged copy is kept as '{}'", kept.string());
}

SaveSystem::StoredCopy SaveSystem::ReadSaveFile(SerialFormat format) {
  StoredCopy stored;
  const fs::path file = SaveFullPath();
  std::error_code missing;
  // symlink_status looks at the link itself, so a link with a missing target still counts as
  // present and ends in a logged reading error instead of passing for no save.
  if (!fs::exists(fs::symlink_status(file, missing))) return stored;
  stored.present = true;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(file, bytes, error, kSerialMaxInputBytes)) {
    Log::Warning("Reading error: {}", error);
    return stored;
  }
  stored.copy = CheckSaveCopy(bytes, format);
  if (!stored.copy.valid) {
    Log::Warning("Reading error: {} is refused: {}", SaveFileNameWithExtention, stored.copy.reason);
    KeepDamagedCopy(file, bytes);
  }
  return stored;
}

SaveSystem::StoredCopy SaveSystem::ReadBackup(SerialFormat format) {
  StoredCopy stored;
  KeyValueStore& store = KeyValueStore::Current();
  const std::string backupKey = SavePrefsBackupKey();
  if (!store.HasKey(backupKey)) return stored;
  stored.present = true;
  const std::string text = store.GetString(backupKey);
  // The backup has no file of its own; this path only gives a damaged backup a name in the data
  // directory.
  const fs::path place = fs::path(SavePath()) / backupKey;
  const std::optional<std::vector<uint8_t>> bytes = Base64Decode(text);
  if (!bytes) {
    Log::Warning("Backup reading error: the backup under '{}' is not Base64 text", backupKey);
    // Nothing could be decoded, so the raw text itself is what gets kept.
    KeepDamagedCopy(place, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return stored;
  }
  stored.copy = CheckSaveCopy(*bytes, format);
  if (!stored.copy.valid) {
    Log::Warning("Backup reading error: the backup under '{}' is refused: {}", backupKey, stored.copy.reason);
    KeepDamagedCopy(place, *bytes);
  }
  return stored;
}

void SaveSystem::Read() {
  // Clearing first means that two missing or refused copies leave the dictionary empty, which the
  // end of this method takes as a first run.
  saveData.clear();
  const SerialFormat format = ToSerialFormat(DataFormat());
  // Every copy is checked; of the valid ones the newest generation wins. Copies
  // without a seal (generation 0) tie-break on progress, then the file first.
  StoredCopy file = ReadSaveFile(format);
  StoredCopy backup = ReadBackup(format);
  const bool fileValid = file.copy.valid, backupValid = backup.copy.valid;
  bool useBackup = backupValid;
  if (fileValid && backupValid) {
    const auto rank = [](const CheckedSaveCopy& copy) {
      // Pairs compare generation first and progress second: (6, 10) beats (5, 40), and (5, 40)
      // beats (5, 38). The strict comparison below leaves a full tie to the file.
      return std::pair(copy.generation, ProgressSum(copy.values));
    };
    useBackup = rank(backup.copy) > rank(file.copy);
  }
  // Taking the maximum over both copies and the value in memory puts the next write above them
  // all: a file at 7 and a backup at 9 lead to 10.
  if (fileValid) generation_ = std::max(generation_, file.copy.generation);
  if (backupValid) generation_ = std::max(generation_, backup.copy.generation);
  if (useBackup) {
    if (fileValid)
      Log::Warning(
          "Save data is read from the key-value store backup '{}': its generation {} is newer than {}'s {}",
          SavePrefsBackupKey(), backup.copy.generation, SaveFileNameWithExtention, file.copy.generation);
    else
      Log::Warning("Save data is read from the key-value store backup '{}' (generation {})",
                   SavePrefsBackupKey(), backup.copy.generation);
    saveData = std::move(backup.copy.values);
  } else if (fileValid) {
    if (backupValid && backup.copy.generation < file.copy.generation)
      Log::Info("The backup (generation {}) is older than {} (generation {}); the file is read",
                backup.copy.generation, SaveFileNameWithExtention, file.copy.generation);
    saveData = std::move(file.copy.values);
  }
  // Floors come from the chosen copy alone, so progress found only in the losing copy does not
  // hold back later writes.
  progressFloor_.clear();
  for (std::string_view key : ProgressKeys())
    if (auto it = saveData.find(key); it != saveData.end() && it->second.IsInt())
      progressFloor_.insert_or_assign(std::string(key), it->second.AsInt());
  if (saveData.empty()) {
    // While this is set, Load registers a savable but applies nothing and does not call PostLoad.
    isFirstRun = true;
    saveData.clear();
    Log::Info("First run...");
  }
}

// Works in two passes. The first restores entries that are missing, mistyped or too low; the
// second takes the resulting values as new floors. With a floor of 12, a value of 9 is written as
// 12, while 15 is written as it is and becomes the floor.
void SaveSystem::KeepProgress() {
  for (const auto& [key, floor] : progressFloor_) {
    auto it = saveData.find(key);
    if (it == saveData.end()) {
      Log::Warning("Progress kept: '{}' is missing from the save data; the stored {} stays", key, floor);
      saveData.insert_or_assign(key, SerialValue::Int(floor));
    } else if (!it->second.IsInt() || it->second.AsInt() < floor) {
      Log::Warning(
          "Progress kept: '{}' would go back from {} to {}; the stored {} stays", key, floor,
          it->second.IsInt() ? std::to_string(it->second.AsInt()) : std::string("a value of another type"),
          floor);
      it->second = SerialValue::Int(floor);
    }
  }
  for (std::string_view key : ProgressKeys())
    if (auto it = saveData.find(key); it != saveData.end() && it->second.IsInt())
      progressFloor_.insert_or_assign(std::string(key), it->second.AsInt());
}

// The permission lasts for one write: with no floors the lower values pass, and KeepProgress then
// records them as the new floors.
void SaveSystem::AcceptLowerProgress() { progressFloor_.clear(); }

void SaveSystem::Write() {
  // Progress has to be repaired before sealing, because the checksum and both stored copies are
  // made from this state of saveData.
  KeepProgress();
  // The counter stops at INT32_MAX, since a signed overflow would be undefined and a negative
  // generation would be refused on reading.
  if (generation_ < INT32_MAX) ++generation_;
  writeBuffer_ = SealSaveCopy(saveData, generation_, ToSerialFormat(DataFormat()));
  std::string error;
  // A failure here skips the direct-writable files, and the first of those to fail ends their
  // loop; the backup is set in either case.
  bool ok = WriteFileAtomically(SaveFullPath(), writeBuffer_, error);
  if (ok) {
    const fs::path directory = *GetDirectWriteablePath("");
    std::error_code made;
    if (!fs::is_directory(directory, made)) {
      fs::create_directories(directory, made);
      if (made) {
        error = fmt::format("cannot create '{}': {}", directory.string(), made.message());
        ok = false;
      }
    }
    for (auto it = directWritableSaveData.begin(); ok && it != directWritableSaveData.end(); ++it) {
      const std::optional<fs::path> path = GetDirectWriteablePath(it->first);
      if (!path) continue;  // refused when it was stored
      const std::vector<uint8_t> bytes = it->second->GetByteArray();
      ok = WriteFileAtomically(*path, bytes, error);
    }
  }
  if (ok)
    Log::Info("Saved {} ({} bytes, checksum {:08x}, generation {})", SaveFileNameWithExtention,
              writeBuffer_.size(), BytesChecksum(writeBuffer_), generation_);
  else
    Log::Warning("Writing error: {}", error);
  // The same bytes, generation included: whichever copy survives, the newer one is recognised by itself.
  KeyValueStore::Current().SetString(SavePrefsBackupKey(), Base64Encode(writeBuffer_));
}

// ---- values -----------------------------------------------------------------

bool SaveSystem::KeyIsEmpty(std::string_view key, const char* message) const {
  if (!key.empty()) return false;
  Log::Warning("{}", message);
  return true;
}

// The pointer leads into saveData, so it must not be held across a Read, which clears the
// dictionary.
const SerialValue* SaveSystem::Stored(std::string_view key) const {
  auto it = saveData.find(key);
  return it == saveData.end() ? nullptr : &it->second;
}

void SaveSystem::StoreValue(std::string_view key, SerialValue value) {
  if (auto it = saveData.find(key); it != saveData.end()) {
    it->second = std::move(value);
    return;
  }
  saveData.emplace(std::string(key), std::move(value));
}

// The object is shared, not serialized here: Write asks for its bytes, so changes made to it after
// this call are saved as well.
void SaveSystem::StoreDirect(std::string_view key, std::shared_ptr<IDirectWritable> value) {
  if (!IsSafeFileKey(key)) {
    Log::Warning("Direct-writable key '{}' is refused: it must not contain a path separator or \"..\"", key);
    return;
  }
  if (auto it = directWritableSaveData.find(key); it != directWritableSaveData.end()) {
    it->second = std::move(value);
    return;
  }
  directWritableSaveData.emplace(std::string(key), std::move(value));
}

void SaveSystem::StoreField(std::string_view key, const SavedFieldValue& value) {
  if (KeyIsEmpty(key, "Key is null or empty")) return;
  switch (value.state) {
    // A missing value leaves whatever the key already holds in place.
    case SavedFieldValue::State::Missing:
      Log::Warning("Value is null");
      return;
    case SavedFieldValue::State::Plain:
      StoreValue(key, value.value);
      return;
    case SavedFieldValue::State::Direct:
      StoreDirect(key, value.direct);
      return;
  }
}

// ---- savables ---------------------------------------------------------------

void SaveSystem::SaveDefaults(ISavable* source, const ClassInfo& type) {
  if (!source) {
    Log::Warning("Saving defaults error: {} is null.", UpperCase(type.fullName));
    return;
  }
  Savables().Add(*source);
  // The stored data must be read before defaults go in. Otherwise the defaults would make saveData
  // non-empty, Load would no longer read the disk, and the next write would replace the player's
  // values.
  if (saveData.empty()) Read();
  for (const SavedField& field : source->SavedFields()) {
    if (Stored(field.key)) continue;
    StoreField(field.key, field.read(*source));
  }
}

void SaveSystem::Load(ISavable* target, const ClassInfo& type) {
  if (!target) {
    Log::Warning("Loading error: {} is null.", type.fullName);
    return;
  }
  // Registration comes before the early returns, so SaveAll reaches the target even when there is
  // nothing to load.
  Savables().Add(*target);
  if (isFirstRun) return;
  if (saveData.empty()) {
    // For the save system's own load an empty dictionary is no cause for a warning, so only other
    // targets log one.
    if (target != static_cast<ISavable*>(this))
      Log::Warning("Loading error: Save data is null, trying to read from disk.");
    Read();
  }
  if (saveData.empty()) {
    Log::Warning("Loading error: Save data is empty, nothing to load.");
    return;
  }
  for (const SavedField& field : target->SavedFields()) {
    const SerialValue* stored = Stored(field.key);
    // A key absent from the save data leaves the field at its current value, which is how newly
    // added fields keep their defaults.
    if (!stored) continue;
    std::string error;
    // A value of another type keeps the field's current value instead of failing the start-up.
    if (!field.write(*target, *stored, error))
      Log::Warning("Loading error: '{}' of {} is skipped: {}", field.key, type.fullName, error);
  }
  // PostLoad runs once the fields are applied, even if some were skipped, but not after the early
  // returns above.
  target->PostLoad();
}

void SaveSystem::Save(ISavable* source, const ClassInfo& type) {
  if (!source) {
    Log::Warning("Saving error: {} is null.", UpperCase(type.fullName));
    return;
  }
  Savables().Add(*source);
  // PreSave goes first so that the savable can bring its fields up to date before they are read.
  source->PreSave();
  for (const SavedField& field : source->SavedFields()) StoreField(field.key, field.read(*source));
}

void SaveSystem::SaveAndForget(ISavable& source, const ClassInfo& type) {
  // Once removed, the source is no longer reached by SaveAll, so its fields are copied into
  // saveData now and go to disk with the next Write. The save system itself is only unregistered.
  if (&source != static_cast<ISavable*>(this)) Save(&source, type);
  Savables().Remove(source);
}

void SaveSystem::SaveAll() {
  SavableList& list = Savables();
  // A savable's Save may destroy or unregister others. The snapshot keeps the iteration valid, and
  // the check before each call skips those that have gone.
  for (ISavable* savable : list.Snapshot())
    if (list.IsAlive(*savable)) savable->Save();
}

void SaveSystem::LoadAll() {
  SavableList& list = Savables();
  // Guards against changes during the loop as SaveAll does; each Load takes its values from
  // saveData, so a reload needs Read first.
  for (ISavable* savable : list.Snapshot())
    if (list.IsAlive(*savable)) savable->Load();
}

// ---- file management --------------------------------------------------------

bool SaveSystem::HasSave() {
  std::error_code error;
  // The overload with an error code does not throw on a failed query; it reports no save.
  return fs::exists(SaveFullPath(), error);
}

bool SaveSystem::HasBackup() { return KeyValueStore::Current().HasKey(SavePrefsBackupKey()); }

void SaveSystem::DeleteSave() {
  const std::string path = SaveFullPath();
  std::error_code error;
  // Without a save file nothing below runs, so the direct-writable directory and the progress
  // floors also stay as they are.
  if (!fs::exists(path, error)) return;
  const fs::path directory = *GetDirectWriteablePath("");
  // A folder that is not there is nothing to delete, not a failure: the
  // question gets its own error code so that it cannot stop the file's removal.
  std::error_code absent;
  if (fs::is_directory(directory, absent)) fs::remove_all(directory, error);
  // The file goes last and only if the directory went cleanly; after a failure it remains, so
  // HasSave still reports it and the deletion can be repeated. The data in memory is untouched,
  // and a later Write creates the file again.
  if (!error) fs::remove(path, error);
  if (error) Log::Warning("Deleting error: {} - {}", path, error.message());
  std::error_code gone;
  if (!fs::exists(path, gone)) Log::Warning("Save deleted successfully: {}", path);
  // A deliberate reset: the next write may hold less progress than the copy that was read.
  if (SaveSystem* save = Korvo::FindSystem<SaveSystem>()) save->AcceptLowerProgress();
}

void SaveSystem::DeleteBackup() {
  KeyValueStore& store = KeyValueStore::Current();
  const std::string key = SavePrefsBackupKey();
  if (!store.HasKey(key)) return;
  store.DeleteKey(key);
  // The flush pushes the removal out at once instead of leaving it to the next SaveToDisk.
  store.Flush();
  if (!store.HasKey(key)) Log::Warning("Backup deleted: {}", key);
}

}  // namespace korvo::game
