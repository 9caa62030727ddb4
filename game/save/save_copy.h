#pragma once
// One stored copy of the save data (the file or the backup): the values with
// a generation that grows by one with every write and a checksum of the
// content, both inside the same document, so that a copy is either whole and
// unaltered or refused. Copies written before the seal existed carry neither
// and read as generation 0.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/serializer.h"

namespace korvo::game {

inline constexpr const char* kSaveGenerationKey = "Korvo.Save.Generation";
inline constexpr const char* kSaveChecksumKey = "Korvo.Save.Checksum";

/// The bytes of the values sealed with the generation and the checksum of everything else.
std::vector<uint8_t> SealSaveCopy(const SerialDictionary& values, int32_t generation, SerialFormat format);

struct CheckedSaveCopy {
  bool valid = false;
  /// Why the copy is refused (empty when valid).
  std::string reason;
  /// 0 for a copy without a seal.
  int32_t generation = 0;
  /// The values without the seal's entries.
  SerialDictionary values;
};

/// Parses a copy and checks the seal and the types of the game's keys; an empty document is refused.
CheckedSaveCopy CheckSaveCopy(std::span<const uint8_t> bytes, SerialFormat format);

/// The entries whose stored values may only grow (the highest level, the games counted).
std::span<const std::string_view> ProgressKeys();

/// The type every known key of the save table must hold when it is present.
bool CheckSaveKeyTypes(const SerialDictionary& values, std::string& reason);

}  // namespace korvo::game
