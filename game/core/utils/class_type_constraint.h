#pragma once
// Markers on a ClassTypeReference field that restrict the classes a class
// picker offers, and the test a picker (or a loader) applies to a candidate.
#include <type_traits>
#include <typeindex>

#include "game/core/class_registry.h"

namespace korvo::game {

/// How a class picker groups the classes it offers.
enum class ClassGrouping { None = 0, ByNamespace = 1, ByNamespaceFlat = 2, ByAddComponentMenu = 3 };

struct ClassTypeConstraintAttribute {
  ClassGrouping _grouping = ClassGrouping::ByNamespaceFlat;
  bool _allowAbstract = false;

  /// True when abstract classes are allowed or T is not abstract.
  template <class T>
  bool IsConstraintSatisfied() const {
    return _allowAbstract || !std::is_abstract_v<T>;
  }
  /// The same for a class named in stored data, as far as its registration tells.
  bool IsConstraintSatisfied(const ClassInfo& type) const { return _allowAbstract || !type.isAbstract; }
};

/// Only classes derived from BaseType (not BaseType itself).
template <class BaseType>
struct ClassExtendsAttribute : ClassTypeConstraintAttribute {
  template <class T>
  bool IsConstraintSatisfied() const {
    return ClassTypeConstraintAttribute::IsConstraintSatisfied<T>() && std::is_base_of_v<BaseType, T> &&
           !std::is_same_v<BaseType, T>;
  }
  /// A class read from stored data extends BaseType when it registered as doing so.
  bool IsConstraintSatisfied(const ClassInfo& type) const {
    return ClassTypeConstraintAttribute::IsConstraintSatisfied(type) && type.Implements(typeid(BaseType)) &&
           type.type != std::type_index(typeid(BaseType));
  }
};

/// Only classes implementing InterfaceType.
template <class InterfaceType>
struct ClassImplementsAttribute : ClassTypeConstraintAttribute {
  template <class T>
  bool IsConstraintSatisfied() const {
    return ClassTypeConstraintAttribute::IsConstraintSatisfied<T>() && std::is_base_of_v<InterfaceType, T>;
  }
  /// A class read from stored data implements the interface when it registered as doing so.
  bool IsConstraintSatisfied(const ClassInfo& type) const {
    return ClassTypeConstraintAttribute::IsConstraintSatisfied(type) &&
           type.Implements(typeid(InterfaceType));
  }
};

}  // namespace korvo::game
