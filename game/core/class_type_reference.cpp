/*
 * Keeps a class both as text and as a ClassInfo pointer. Setting a class rewrites the text, while
 * given or stored text is looked up by name in ClassRegistry. A failed lookup leaves a null
 * pointer but keeps the text, so the unknown name is not lost.
 */
#include "game/core/class_type_reference.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace korvo::game {

ClassTypeReference::ClassTypeReference(std::string_view classRef) : _classRef(classRef) {
  // An unknown name gives null silently here; OnAfterDeserialize is the path that warns.
  _type = _classRef.empty() ? nullptr : Resolve(_classRef);
}

ClassTypeReference::ClassTypeReference(const ClassInfo* type) { SetType(type); }

void ClassTypeReference::SetType(const ClassInfo* value) {
  _type = value;
  _classRef = GetClassRef(value);
}

std::string ClassTypeReference::GetClassRef(const ClassInfo* type) {
  return type ? fmt::format("{}, {}", type->fullName, kModuleName) : std::string();
}

std::string ClassTypeReference::ToString() const { return _type ? _type->fullName : "(None)"; }

void ClassTypeReference::OnAfterDeserialize() {
  if (_classRef.empty()) {
    _type = nullptr;
    return;
  }
  _type = Resolve(_classRef);
  if (!_type) Log::Warning("'{0}' was referenced but class type was not found.", _classRef);
}

const ClassInfo* ClassTypeReference::Resolve(std::string_view classRef) {
  // "<full name>, <module>": the module part only says where the class came from.
  const size_t comma = classRef.find(',');
  // Without a comma, find gives npos and substr takes the whole text, so a bare class name
  // resolves too.
  std::string_view name = classRef.substr(0, comma);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name.empty() ? nullptr : ClassRegistry::Find(name);
}

// ReadStored, the caller, then clears only the type; the refused text stays.
void ClassTypeReference::RejectByConstraint(std::string_view classRef) {
  Log::Warning("'{0}' was referenced but the class does not meet the constraint of its field.", classRef);
}

void ClassTypeReference::RejectNotAClass(std::string_view fullName) {
  Log::Error("'{0}' is not a class type. (Parameter 'value')", fullName);
}

}  // namespace korvo::game
