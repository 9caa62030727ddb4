#pragma once
// KeyValueStore: small persistent settings (strings, integers, floats) kept
// in memory and written to one file in the persistent data directory when
// flushed. The file is read on first use; writes are atomic, so a crash
// leaves the last flushed state. A damaged file is kept aside
// (engine/platform/kept_aside.h) and the store starts empty rather than
// failing; a path that is not a regular file is never opened.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/serial/serial_value.h"
#include "engine/world/world.h"

namespace korvo {

class KeyValueStore : public WorldModule {
 public:
  explicit KeyValueStore(World& world);

  /// The store of the current world.
  static KeyValueStore& Current();
  /// Name of the store's file inside the persistent data directory.
  static constexpr const char* kFileName = "KeyValueStore.json";

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  /// The stored value, or the default when the key is absent or holds another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);

  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes every value to the file; false (logged) when the file cannot be written.
  bool Flush();
  /// Drops the values in memory and reads the file again.
  void Reload();
  /// Full path of the file.
  std::string FilePath() const;

 private:
  void EnsureLoaded();

  SerialDictionary values_;
  bool loaded_ = false;
};

/// Reads the bytes of a store file; false with the reason when they are not one.
bool ReadKeyValueFile(std::span<const uint8_t> bytes, SerialDictionary& out, std::string& error);

}  // namespace korvo
