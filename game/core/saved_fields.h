#pragma once
// Persisted-field tables. A savable class lists its persisted fields as
// (key, member) entries and returns the table, with its base class's entries
// first, from SavedFields():
//
//   const SavedFieldTable& SavedFields() const override {
//     static const SavedFieldTable table = InheritSavedFields(BaseSystem::SavedFields(), {
//         SavedAs("Korvo.Level.CurrentLevelNumber", &LevelSystem::currentLevelNumber),
//         SavedAs("Korvo.Level.HighestLevelNumber", &LevelSystem::highestLevelNumber)});
//     return table;
//   }
//
// A member may be any Serializable type (engine/serial/serial_traits.h), an
// std::optional of one (missing while empty), or a std::shared_ptr to an
// IDirectWritable (missing while null; saved as a file of its own).
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/serial/serial_traits.h"
#include "engine/serial/serial_value.h"
#include "game/core/direct_writable.h"

namespace korvo::game {

class ISavable;

/// What a persisted field holds at the moment.
struct SavedFieldValue {
  enum class State { Missing, Plain, Direct };
  State state = State::Missing;
  SerialValue value;                        // for Plain
  std::shared_ptr<IDirectWritable> direct;  // for Direct
};

struct SavedField {
  std::string key;
  /// The field's current value.
  std::function<SavedFieldValue(const ISavable&)> read;
  /// Writes a stored value into the field; false (with the reason) when the type does not fit.
  std::function<bool(ISavable&, const SerialValue&, std::string& error)> write;
};

using SavedFieldTable = std::vector<SavedField>;

/// The table of a class without persisted fields.
const SavedFieldTable& NoSavedFields();
/// The base class's entries followed by the class's own.
SavedFieldTable InheritSavedFields(const SavedFieldTable& inherited, std::initializer_list<SavedField> own);

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsDirectPointer : std::false_type {};
template <class T>
struct IsDirectPointer<std::shared_ptr<T>> : std::is_base_of<IDirectWritable, T> {};
}  // namespace detail

/// Marks a member as persisted under the key.
template <class Owner, class Field>
SavedField SavedAs(std::string key, Field Owner::*member) {
  SavedField field;
  field.key = std::move(key);
  field.read = [member](const ISavable& savable) {
    SavedFieldValue result;
    const auto* owner = dynamic_cast<const Owner*>(&savable);
    if (!owner) return result;
    const Field& value = owner->*member;
    if constexpr (detail::IsDirectPointer<Field>::value) {
      if (value) {
        result.state = SavedFieldValue::State::Direct;
        result.direct = value;
      }
    } else if constexpr (detail::IsOptional<Field>::value) {
      if (value) {
        result.state = SavedFieldValue::State::Plain;
        result.value = SerialTraits<typename Field::value_type>::ToSerial(*value);
      }
    } else {
      static_assert(Serializable<Field>, "a persisted field needs SerialTraits for its type");
      result.state = SavedFieldValue::State::Plain;
      result.value = SerialTraits<Field>::ToSerial(value);
    }
    return result;
  };
  field.write = [member](ISavable& savable, const SerialValue& stored, std::string& error) {
    auto* owner = dynamic_cast<Owner*>(&savable);
    if (!owner) {
      error = "the object is not of the table's class";
      return false;
    }
    Field& value = owner->*member;
    if constexpr (detail::IsDirectPointer<Field>::value) {
      error = "a direct-writable field is never loaded from the save data";
      return false;
    } else if constexpr (detail::IsOptional<Field>::value) {
      typename Field::value_type loaded = value.value_or(typename Field::value_type{});
      if (!SerialTraits<typename Field::value_type>::FromSerial(stored, loaded, error)) return false;
      value = std::move(loaded);
      return true;
    } else {
      return SerialTraits<Field>::FromSerial(stored, value, error);
    }
  };
  return field;
}

}  // namespace korvo::game
