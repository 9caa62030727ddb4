/*
 * Builds a field table by copying the inherited entries and appending the class's own, duplicate
 * keys included; the empty table is shared.
 */
#include "game/core/saved_fields.h"

namespace korvo::game {

const SavedFieldTable& NoSavedFields() {
  static const SavedFieldTable empty;
  return empty;
}

SavedFieldTable InheritSavedFields(const SavedFieldTable& inherited, std::initializer_list<SavedField> own) {
  SavedFieldTable table = inherited;
  table.insert(table.end(), own.begin(), own.end());
  return table;
}

}  // namespace korvo::game
