#pragma once
// ClassTypeReference: a reference to a class stored as text, "<full name>,
// <module>" (for example "korvo.game.DefaultLevelController, korvo"). Classes
// are found again by name through the class registry, so a class that stored
// data names must be registered there (ClassRegistry::Register<T>()).
#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/class_registry.h"

namespace korvo::game {

class ClassTypeReference {
 public:
  /// The module name written after the class name: the whole program is one module.
  static constexpr std::string_view kModuleName = "korvo";

  /// No class.
  ClassTypeReference() = default;
  /// From stored text or a class name, resolved at once (no class when empty or unknown).
  explicit ClassTypeReference(std::string_view classRef);
  /// From a class.
  explicit ClassTypeReference(const ClassInfo* type);
  template <class T>
  static ClassTypeReference Of() {
    ClassTypeReference reference;
    reference.SetType<T>();
    return reference;
  }

  /// The resolved class, or null.
  const ClassInfo* Type() const { return _type; }
  /// Sets the class (null: none) and its stored text.
  void SetType(const ClassInfo* value);
  /// Sets the class; a type that is not a class (a number, an enum) is refused with an error. False when
  /// refused.
  template <class T>
  bool SetType() {
    if constexpr (!std::is_class_v<T>) {
      RejectNotAClass(ClassRegistry::Of<T>().fullName);
      return false;
    } else {
      SetType(&ClassRegistry::Of<T>());
      return true;
    }
  }

  /// Full name + ", " + module name; "" for no class.
  static std::string GetClassRef(const ClassInfo* type);
  /// The stored text.
  const std::string& ClassRef() const { return _classRef; }
  explicit operator std::string() const { return _classRef; }
  /// The class's full name, or "(None)".
  std::string ToString() const;

  /// Nothing to do before storing: the text is always current.
  void OnBeforeSerialize() {}
  /// After the text was read from stored data: resolves it, warning when no such class exists.
  void OnAfterDeserialize();
  /// Takes text read from stored data through OnAfterDeserialize and keeps
  /// the class only when the field's constraint (a ClassTypeConstraintAttribute)
  /// accepts it; a refused class is logged and leaves no class. The class, or null.
  template <class Constraint>
  const ClassInfo* ReadStored(std::string_view classRef, const Constraint& constraint) {
    _classRef = classRef;
    OnAfterDeserialize();
    if (_type && !constraint.IsConstraintSatisfied(*_type)) {
      RejectByConstraint(_classRef);
      _type = nullptr;
    }
    return _type;
  }

  bool operator==(const ClassTypeReference& other) const {
    return _type == other._type && _classRef == other._classRef;
  }

  // Fields in order.
  std::string _classRef;
  const ClassInfo* _type = nullptr;

 private:
  static const ClassInfo* Resolve(std::string_view classRef);
  static void RejectNotAClass(std::string_view fullName);
  static void RejectByConstraint(std::string_view classRef);
};

}  // namespace korvo::game
