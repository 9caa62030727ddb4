#include "game/save/save_system.h"

#include <algorithm>
#include <system_error>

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
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

/// A key names one file inside the directory: no separators, no parent steps.
bool IsSafeFileKey(std::string_view key) {
  return key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
         key.find("..") == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

}  // namespace

// Named by the build (a linker "undefined" of korvo_game) so that every
// program holding systems links this file and with it the installation.
extern "C" {
extern const bool korvo_save_service_installed;
const bool korvo_save_service_installed = (InstallSaveService({&ObtainSaveSystem, &FindSaveSystem}), true);
}

// ---- places -----------------------------------------------------------------

std::string SaveSystem::SavePath() { return Application::Current().PersistentDataPath(); }

std::string SaveSystem::SaveFullPath() { return (fs::path(SavePath()) / SaveFileNameWithExtention).string(); }

std::string SaveSystem::SavePrefsBackupKey() { return Application::Current().ProductName() + "_BACKUP"; }

std::vector<ISavable*> SaveSystem::savables() { return Savables().Snapshot(); }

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
  StopRoutine(hibritSaveCoroutine);
  hibritSaveCoroutine = StartRoutine(*this, HibritSaveRoutine());
}

Routine SaveSystem::HibritSaveRoutine() {
  for (;;) {
    co_await WaitForSeconds(HIBRIT_SAVE_DURATION);
    SaveToDisk();
  }
}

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
  if (isSessionFirstRead) {
    isSessionFirstRead = false;
    return;
  }
  Read();
  LoadAll();
  StartHibritSaveCoroutine();
}

// ---- file and backup --------------------------------------------------------

std::string SaveSystem::BackupNewerKey() { return SavePrefsBackupKey() + "_NEWER"; }

bool SaveSystem::ReadSaveFile(SerialFormat format) {
  const fs::path file = SaveFullPath();
  std::error_code missing;
  if (!fs::exists(file, missing)) return false;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(file, bytes, error, kSerialMaxInputBytes)) {
    Log::Warning("Reading error: {}", error);
  } else if (SerialReadResult result = Deserialize(bytes, format); !result.ok) {
    Log::Warning("Reading error: {}", result.error);
  } else {
    saveData = std::move(result.values);
  }
  return !saveData.empty();
}

bool SaveSystem::ReadBackup(SerialFormat format) {
  KeyValueStore& store = KeyValueStore::Current();
  const std::string backupKey = SavePrefsBackupKey();
  if (!store.HasKey(backupKey)) return false;
  // A backup that cannot be decoded counts as no backup.
  const std::optional<std::vector<uint8_t>> bytes = Base64Decode(store.GetString(backupKey));
  if (!bytes) {
    Log::Warning("Backup reading error: the backup under '{}' is not Base64 text", backupKey);
  } else if (SerialReadResult result = Deserialize(*bytes, format); !result.ok) {
    Log::Warning("Backup reading error: {}", result.error);
  } else {
    saveData = std::move(result.values);
    Log::Warning("Save data is read from the key-value store backup '{}'", backupKey);
  }
  return !saveData.empty();
}

void SaveSystem::Read() {
  saveData.clear();
  const SerialFormat format = ToSerialFormat(DataFormat());
  // After a failed write the file holds an older save than the backup, in this
  // session and (through the store's mark) in the next: reading it first would
  // undo progress. The file stays the fallback for a backup that cannot be read.
  const bool backupFirst = fileBehind_ || KeyValueStore::Current().GetInt(BackupNewerKey(), 0) == 1;
  if (backupFirst) {
    if (!ReadBackup(format)) ReadSaveFile(format);
  } else if (!ReadSaveFile(format)) {
    ReadBackup(format);
  }
  if (saveData.empty()) {
    isFirstRun = true;
    saveData.clear();
    Log::Info("First run...");
  }
}

void SaveSystem::Write() {
  writeBuffer_.clear();
  SerializeInto(saveData, ToSerialFormat(DataFormat()), writeBuffer_);
  std::string error;
  bool ok = WriteFileAtomically(SaveFullPath(), writeBuffer_, error);
  fileBehind_ = !ok;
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
    Log::Info("Saved {} ({} bytes, checksum {:08x})", SaveFileNameWithExtention, writeBuffer_.size(),
              BytesChecksum(writeBuffer_));
  else
    Log::Warning("Writing error: {}", error);
  KeyValueStore& store = KeyValueStore::Current();
  store.SetString(SavePrefsBackupKey(), Base64Encode(writeBuffer_));
  // Flushed with the backup, so the next start knows which of the two is newer.
  if (fileBehind_)
    store.SetInt(BackupNewerKey(), 1);
  else if (store.HasKey(BackupNewerKey()))
    store.DeleteKey(BackupNewerKey());
}

// ---- values -----------------------------------------------------------------

bool SaveSystem::KeyIsEmpty(std::string_view key, const char* message) const {
  if (!key.empty()) return false;
  Log::Warning("{}", message);
  return true;
}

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
  Savables().Add(*target);
  if (isFirstRun) return;
  if (saveData.empty()) {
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
    if (!stored) continue;
    std::string error;
    // A value of another type keeps the field's current value instead of failing the start-up.
    if (!field.write(*target, *stored, error))
      Log::Warning("Loading error: '{}' of {} is skipped: {}", field.key, type.fullName, error);
  }
  target->PostLoad();
}

void SaveSystem::Save(ISavable* source, const ClassInfo& type) {
  if (!source) {
    Log::Warning("Saving error: {} is null.", UpperCase(type.fullName));
    return;
  }
  Savables().Add(*source);
  source->PreSave();
  for (const SavedField& field : source->SavedFields()) StoreField(field.key, field.read(*source));
}

void SaveSystem::SaveAndForget(ISavable& source, const ClassInfo& type) {
  if (&source != static_cast<ISavable*>(this)) Save(&source, type);
  Savables().Remove(source);
}

void SaveSystem::SaveAll() {
  SavableList& list = Savables();
  for (ISavable* savable : list.Snapshot())
    if (list.IsAlive(*savable)) savable->Save();
}

void SaveSystem::LoadAll() {
  SavableList& list = Savables();
  for (ISavable* savable : list.Snapshot())
    if (list.IsAlive(*savable)) savable->Load();
}

// ---- file management --------------------------------------------------------

bool SaveSystem::HasSave() {
  std::error_code error;
  return fs::exists(SaveFullPath(), error);
}

bool SaveSystem::HasBackup() { return KeyValueStore::Current().HasKey(SavePrefsBackupKey()); }

void SaveSystem::DeleteSave() {
  const std::string path = SaveFullPath();
  std::error_code error;
  if (!fs::exists(path, error)) return;
  const fs::path directory = *GetDirectWriteablePath("");
  // A folder that is not there is nothing to delete, not a failure: the
  // question gets its own error code so that it cannot stop the file's removal.
  std::error_code absent;
  if (fs::is_directory(directory, absent)) fs::remove_all(directory, error);
  if (!error) fs::remove(path, error);
  if (error) Log::Warning("Deleting error: {} - {}", path, error.message());
  std::error_code gone;
  if (!fs::exists(path, gone)) Log::Warning("Save deleted successfully: {}", path);
}

void SaveSystem::DeleteBackup() {
  KeyValueStore& store = KeyValueStore::Current();
  const std::string key = SavePrefsBackupKey();
  if (!store.HasKey(key)) return;
  store.DeleteKey(key);
  store.DeleteKey(BackupNewerKey());
  store.Flush();
  if (!store.HasKey(key)) Log::Warning("Backup deleted: {}", key);
}

}  // namespace korvo::game
