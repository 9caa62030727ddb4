#pragma once
// SaveSystem: all persistent game state in one dictionary of typed values,
// written as "Save.dat" in the persistent data directory (atomically), with
// the same bytes as Base64 in the key-value store as a backup, plus
// direct-writable objects as files of their own under "DirectPath". Values
// move between the dictionary and the persisted fields of savables (see
// game/core/saved_fields.h). Saves every 90 s of scaled time and on pause;
// reloads on every resume but the first. Installs itself as the save service
// that BaseSystem reaches (game/core/save_service.h); the app system names the
// format (SetDataFormat) before the first read.
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/serial_traits.h"
#include "engine/serial/serial_value.h"
#include "game/core/base_system.h"
#include "game/core/direct_writable.h"
#include "game/core/save_service.h"
#include "game/save/save_copy.h"
#include "game/save/save_format.h"

namespace korvo::game {

class SaveSystem : public BaseSystem<SaveSystem>, public ISaveService {
 public:
  /// Seconds of scaled game time between two periodic saves.
  static constexpr double HIBRIT_SAVE_DURATION = 90.0;
  static constexpr const char* SaveFileNameWithExtention = "Save.dat";
  static constexpr const char* kDirectPath = "DirectPath";

  int ExecutionPriority() const override { return -998; }

  /// The persistent data directory.
  static std::string SavePath();
  static std::string SaveFullPath();
  /// The product name followed by "_BACKUP".
  static std::string SavePrefsBackupKey();
  /// The savables of the current world, front to back.
  static std::vector<ISavable*> savables();
  /// The format every read and write of the current world uses: the one last
  /// named by SetDataFormat (the app system names its settings' format), else JSON.
  SaveFormat DataFormat() const;
  /// Names the format for the current world's save system, also before it exists.
  static void SetDataFormat(SaveFormat format);

  void Initialize() override;
  void OnApplicationPaused(bool paused) override;

  /// Replaces the save data with what the file, else the backup, holds.
  void Read();
  /// Writes the save data to the file and the backup, and every direct-writable object to its file.
  void Write();

  /// Stores a value (a direct-writable one among the direct-writable objects).
  template <class T>
  void Set(std::string_view key, const T& value);
  /// Stores the value only when the key has none in the save data.
  template <class T>
  void SetDefault(std::string_view key, const T& value);
  /// The stored value, or the default (also, with a warning, when another type is stored).
  template <class T>
  T Get(std::string_view key, const T& defaultValue);
  /// The direct-writable object from memory or from its file; false when there is none.
  template <class T>
  requires std::is_base_of_v<IDirectWritable, T> && std::is_default_constructible_v<T>
  bool TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value);

  using BaseSystem<SaveSystem>::Load;
  using BaseSystem<SaveSystem>::Save;
  template <class T>
  void SaveDefaults(T* source) {
    SaveDefaults(source, ClassRegistry::Of<T>());
  }
  template <class T>
  void Load(T* target) {
    Load(target, ClassRegistry::Of<T>());
  }
  template <class T>
  void Save(T* source) {
    Save(source, ClassRegistry::Of<T>());
  }
  void SaveDefaults(ISavable* source, const ClassInfo& type) override;
  void Load(ISavable* target, const ClassInfo& type) override;
  void Save(ISavable* source, const ClassInfo& type) override;
  void SaveAndForget(ISavable& source, const ClassInfo& type) override;
  void LoadAll();
  void SaveAll();

  static bool HasSave();
  static bool HasBackup();
  /// Deletes the save file and the direct-writable directory; the backup stays.
  static void DeleteSave();
  static void DeleteBackup();
  /// A deliberate reset (a chosen start level, a deleted save): the next write may hold less progress than
  /// the copy that was read. Otherwise a write never lowers the highest level or the games counted.
  void AcceptLowerProgress();

  bool IsFirstRun() const { return isFirstRun; }
  bool IsSessionFirstRead() const { return isSessionFirstRead; }
  /// True while the periodic save routine runs.
  bool IsHibritSaveRunning() const { return hibritSaveCoroutine.IsRunning(); }
  const SerialDictionary& SaveData() const { return saveData; }

 private:
  struct StoredCopy {
    bool present = false;
    CheckedSaveCopy copy;
  };
  /// Each reads and checks one copy, logging and keeping aside a damaged one.
  StoredCopy ReadSaveFile(SerialFormat format);
  StoredCopy ReadBackup(SerialFormat format);
  void KeepDamagedCopy(const std::filesystem::path& place, std::span<const uint8_t> bytes);
  /// Raises progress entries that went below the copy that was read (with a warning).
  void KeepProgress();
  /// The file of a direct-writable key, or the directory for the empty key; null for a key that would leave
  /// it.
  static std::optional<std::filesystem::path> GetDirectWriteablePath(std::string_view key);
  void StartHibritSaveCoroutine();
  Routine HibritSaveRoutine();
  void SaveToDisk();
  void StoreValue(std::string_view key, SerialValue value);
  void StoreDirect(std::string_view key, std::shared_ptr<IDirectWritable> value);
  void StoreField(std::string_view key, const SavedFieldValue& value);
  const SerialValue* Stored(std::string_view key) const;
  bool KeyIsEmpty(std::string_view key, const char* message) const;

  SerialDictionary saveData;
  std::map<std::string, std::shared_ptr<IDirectWritable>, std::less<>> directWritableSaveData;
  bool isFirstRun = false;
  bool isSessionFirstRead = true;
  bool hibritSave = true;
  // The newest generation read or written; the next write is one more.
  int32_t generation_ = 0;
  // The progress entries of the copy that was read (or last written): a write never goes below them.
  std::map<std::string, int32_t, std::less<>> progressFloor_;
  std::set<uint32_t> keptAside_;  // checksums of the damaged copies kept aside in this run
  RoutineHandle hibritSaveCoroutine;
  std::vector<uint8_t> writeBuffer_;
};

// ---- templates -------------------------------------------------------------

namespace save_detail {
template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptionalValue : std::false_type {};
template <class T>
struct IsOptionalValue<std::optional<T>> : std::true_type {};
}  // namespace save_detail

template <class T>
void SaveSystem::Set(std::string_view key, const T& value) {
  if (KeyIsEmpty(key, "Key is null or empty")) return;
  if constexpr (save_detail::IsSharedPointer<T>::value) {
    static_assert(std::is_base_of_v<IDirectWritable, typename T::element_type>,
                  "only direct-writable objects are stored by pointer");
    if (!value) {
      Log::Warning("Value is null");
      return;
    }
    StoreDirect(key, value);
  } else if constexpr (save_detail::IsOptionalValue<T>::value) {
    if (!value) {
      Log::Warning("Value is null");
      return;
    }
    StoreValue(key, SerialTraits<typename T::value_type>::ToSerial(*value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::string>) {
    StoreValue(key, SerialValue::String(std::string(std::string_view(value))));
  } else {
    static_assert(Serializable<T>, "the save data holds only Serializable values");
    StoreValue(key, SerialTraits<T>::ToSerial(value));
  }
}

template <class T>
void SaveSystem::SetDefault(std::string_view key, const T& value) {
  if (Stored(key)) return;
  Set(key, value);
}

template <class T>
T SaveSystem::Get(std::string_view key, const T& defaultValue) {
  static_assert(Serializable<T>, "the save data holds only Serializable values");
  if (key.empty()) {
    Log::Warning("Key is null or empty. Returning default value for requested type.");
    return defaultValue;
  }
  const SerialValue* stored = Stored(key);
  if (!stored) return defaultValue;
  T value = defaultValue;
  std::string error;
  if (SerialTraits<T>::FromSerial(*stored, value, error)) return value;
  Log::Warning("Reading '{}' failed: {}. Returning default value for requested type.", key, error);
  return defaultValue;
}

template <class T>
requires std::is_base_of_v<IDirectWritable, T> && std::is_default_constructible_v<T>
bool SaveSystem::TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value) {
  value = std::make_shared<T>();
  if (auto it = directWritableSaveData.find(key); it != directWritableSaveData.end()) {
    if (auto typed = std::dynamic_pointer_cast<T>(it->second)) {
      value = std::move(typed);
      return true;
    }
    Log::Warning("Direct-writable '{}' holds another type than the one requested", key);
    return false;
  }
  const auto directory = GetDirectWriteablePath("");
  const auto file = GetDirectWriteablePath(key);
  if (!directory || !file || key.empty()) return false;
  std::error_code error;
  if (!std::filesystem::is_directory(*directory, error) || !std::filesystem::exists(*file, error))
    return false;
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!ReadFileBytes(*file, bytes, reason) || bytes.empty()) return false;
  value->SetWritable(bytes);
  return true;
}

}  // namespace korvo::game
