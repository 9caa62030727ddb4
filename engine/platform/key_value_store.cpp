/*
 * Keeps string, int and float settings in memory and stores them as one JSON file in the
 * persistent data directory. The first access loads the file, later reads and changes touch only
 * the map, and changes reach the disk when a flush rewrites the whole file. Loading accepts a file
 * completely or not at all: if its content is damaged, a copy is set aside where possible and the
 * store starts empty.
 */
#include "engine/platform/key_value_store.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/host_page.h"
#include "engine/platform/kept_aside.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/serializer.h"
#include "engine/world/application.h"

namespace korvo {

KeyValueStore::KeyValueStore(World& world) : WorldModule(world) {}

KeyValueStore& KeyValueStore::Current() { return World::Current().Module<KeyValueStore>(); }

std::string KeyValueStore::FilePath() const {
  return (std::filesystem::path(GetWorld().App().PersistentDataPath()) / kFileName).string();
}

// The values move into out only after every entry has passed, so one entry of another kind refuses
// the whole file and leaves out as it was.
bool ReadKeyValueFile(std::span<const uint8_t> bytes, SerialDictionary& out, std::string& error) {
  SerialReadResult result = Deserialize(bytes, SerialFormat::Json);
  if (!result.ok) {
    error = result.error;
    return false;
  }
  for (const auto& [key, value] : result.values) {
    if (!value.IsString() && !value.IsInt() && !value.IsDouble()) {
      error =
          fmt::format("entry '{}' holds a {}, not a string, int or float", key, SerialKindName(value.Kind()));
      return false;
    }
  }
  out = std::move(result.values);
  return true;
}

void KeyValueStore::Reload() {
  values_.clear();
  // Set before the file is touched, so a missing or unreadable file is not tried again on each
  // access.
  loaded_ = true;
  const std::filesystem::path path = FilePath();
  std::error_code exists;
  // symlink_status does not follow a link, so a dangling one goes on to the read below instead of
  // passing for a first run without a file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, exists))) return;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(path, bytes, error)) {
    // Not readable (or not a regular file): the next flush replaces it.
    Log::Warning("Key-value store file cannot be read ({}); the store starts empty", error);
    return;
  }
  if (ReadKeyValueFile(bytes, values_, error)) return;
  values_.clear();
  // Keep the damaged file for inspection instead of overwriting it at the next flush.
  std::string keepError;
  const std::filesystem::path aside = KeepAside(path, bytes, keepError);
  Log::Warning(
      "Key-value store file '{}' is damaged ({}); {} and the store starts empty", path.string(), error,
      aside.empty() ? "it could not be kept aside: " + keepError : "it is kept as '" + aside.string() + "'");
}

void KeyValueStore::EnsureLoaded() {
  if (!loaded_) Reload();
}

void KeyValueStore::SetString(std::string_view key, std::string value) {
  EnsureLoaded();
  values_.insert_or_assign(std::string(key), SerialValue::String(std::move(value)));
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
  EnsureLoaded();
  values_.insert_or_assign(std::string(key), SerialValue::Int(value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  EnsureLoaded();
  values_.insert_or_assign(std::string(key), SerialValue::Double(value));
}

// A stored value of another kind counts as absent: after SetInt("a", 5), GetString("a", "x")
// returns "x".
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it != values_.end() && it->second.IsString() ? it->second.Text() : std::string(defaultValue);
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it != values_.end() && it->second.IsInt() ? it->second.AsInt() : defaultValue;
}

// Ints are not converted: a key just written by SetInt yields the default here.
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it != values_.end() && it->second.IsDouble() ? static_cast<float>(it->second.AsDouble())
                                                      : defaultValue;
}

bool KeyValueStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void KeyValueStore::DeleteAll() {
  EnsureLoaded();
  values_.clear();
}

bool KeyValueStore::Flush() {
  // Without this, a flush before any other access would overwrite the stored file with an empty
  // store.
  EnsureLoaded();
  const std::vector<uint8_t> bytes = Serialize(values_, SerialFormat::Json);
  std::string error;
  const bool written = WriteFileAtomically(FilePath(), bytes, error);
  if (!written) Log::Error("Key-value store could not be written: {}", error);
  // The save file is written just before each flush; both reach lasting storage now.
  PersistentDataWritten();
  return written;
}

}  // namespace korvo
