/*
 * Seals a dictionary of save values into bytes and opens such bytes again, refusing them with a
 * reason when anything is off. Both directions share ContentChecksum, so they have to hash the
 * same entries: the values plus the generation, without the checksum. Opening goes from parsing
 * through the seal to the key types, and the values are handed over only after the last check has
 * passed.
 */
#include "game/save/save_copy.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "engine/serial/file_bytes.h"

namespace korvo::game {
namespace {

// Each of these keys also stands in kKeyKinds as Int, so a copy that passed CheckSaveKeyTypes
// holds them as ints or not at all.
constexpr std::string_view kProgressKeys[] = {"Korvo.Level.HighestLevelNumber", "Korvo.Game.GamesStarted",
                                              "Korvo.Game.GamesWon", "Korvo.Game.GamesFailed"};

constexpr std::pair<std::string_view, SerialKind> kKeyKinds[] = {
    {"Korvo.Game.GamesStarted", SerialKind::Int},
    {"Korvo.Game.GamesWon", SerialKind::Int},
    {"Korvo.Game.GamesFailed", SerialKind::Int},
    {"Korvo.Game.IsNewUser", SerialKind::Bool},
    {"Korvo.Game.History", SerialKind::List},
    {"Korvo.Level.CurrentLevelNumber", SerialKind::Int},
    {"Korvo.Level.HighestLevelNumber", SerialKind::Int},
    {"Korvo.StarSystem.StarCount", SerialKind::Int},
    {"Korvo.Sound.IsSoundEnabled", SerialKind::Bool},
    {"Korvo.Music.IsMusicEnabled", SerialKind::Bool},
    {"Korvo.Vibration.IsVibrationEnabled", SerialKind::Bool},
    {"Korvo.Score.Scores", SerialKind::Record},
};
constexpr std::string_view kCurrencyPrefix = "Korvo.Currency.";

/// The checksum covers the serialized document without the checksum entry, in the copy's own format:
/// reading and writing a document again gives the same bytes, so the reader can recompute it.
std::string ContentChecksum(const SerialDictionary& withoutChecksum, SerialFormat format) {
  // Checksums are compared as text, so padding and lower case are part of the stored format:
  // 0x1a2b becomes "00001a2b".
  return fmt::format("{:08x}", BytesChecksum(Serialize(withoutChecksum, format)));
}

}  // namespace

std::span<const std::string_view> ProgressKeys() { return kProgressKeys; }

bool CheckSaveKeyTypes(const SerialDictionary& values, std::string& reason) {
  for (const auto& [key, kind] : kKeyKinds) {
    const auto it = values.find(key);
    if (it != values.end() && it->second.Kind() != kind) {
      reason = fmt::format("'{}' holds a {}, not a {}", key, SerialKindName(it->second.Kind()),
                           SerialKindName(kind));
      return false;
    }
  }
  // Currency keys are matched by prefix, so a new currency needs no entry in kKeyKinds as long as
  // it is stored as a double.
  for (const auto& [key, value] : values) {
    if (key.starts_with(kCurrencyPrefix) && !value.IsDouble()) {
      reason = fmt::format("'{}' holds a {}, not a double", key, SerialKindName(value.Kind()));
      return false;
    }
  }
  return true;
}

std::vector<uint8_t> SealSaveCopy(const SerialDictionary& values, int32_t generation, SerialFormat format) {
  SerialDictionary sealed = values;
  // An old checksum has to go and the generation has to be in place before hashing; otherwise
  // CheckSaveCopy would compute a different sum.
  sealed.erase(kSaveChecksumKey);
  sealed.insert_or_assign(kSaveGenerationKey, SerialValue::Int(generation));
  const std::string checksum = ContentChecksum(sealed, format);
  sealed.insert_or_assign(kSaveChecksumKey, SerialValue::String(checksum));
  return Serialize(sealed, format);
}

CheckedSaveCopy CheckSaveCopy(std::span<const uint8_t> bytes, SerialFormat format) {
  CheckedSaveCopy copy;
  SerialReadResult read = Deserialize(bytes, format);
  if (!read.ok) {
    copy.reason = read.error;
    return copy;
  }
  SerialDictionary& values = read.values;
  const auto generation = values.find(kSaveGenerationKey);
  const auto checksum = values.find(kSaveChecksumKey);
  const bool hasGeneration = generation != values.end(), hasChecksum = checksum != values.end();
  if (hasGeneration || hasChecksum) {
    // Neither entry means an unsealed copy, which skips the checksum; just one of the two means
    // damage.
    if (!hasGeneration || !hasChecksum) {
      copy.reason = fmt::format("the seal is incomplete: '{}' is missing",
                                hasGeneration ? kSaveChecksumKey : kSaveGenerationKey);
      return copy;
    }
    // Sealed generations start at 1, which keeps 0 free to mark a copy without a seal.
    if (!generation->second.IsInt() || generation->second.AsInt() < 1 || !checksum->second.IsString()) {
      copy.reason = "the seal holds values of the wrong type";
      return copy;
    }
    // The text is copied out because the next line erases the entry that holds it.
    const std::string stored = checksum->second.Text();
    values.erase(checksum);
    const std::string computed = ContentChecksum(values, format);
    if (stored != computed) {
      copy.reason =
          fmt::format("the checksum does not match the content (stored {}, content {})", stored, computed);
      return copy;
    }
    copy.generation = values.at(kSaveGenerationKey).AsInt();
    // Once the seal is removed, a document that held nothing else counts as empty and is refused
    // below.
    values.erase(kSaveGenerationKey);
  }
  if (values.empty()) {
    copy.reason = "the copy holds no values";
    return copy;
  }
  if (!CheckSaveKeyTypes(values, copy.reason)) return copy;
  copy.valid = true;
  copy.values = std::move(values);
  return copy;
}

}  // namespace korvo::game
