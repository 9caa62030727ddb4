#pragma once
// Markers on a ClassTypeReference field that restrict the classes a class
// picker offers, and the test a picker (or a loader) applies to a candidate.
#include <type_traits>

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
};

/// Only classes derived from BaseType (not BaseType itself).
template <class BaseType>
struct ClassExtendsAttribute : ClassTypeConstraintAttribute {
  template <class T>
  bool IsConstraintSatisfied() const {
    return ClassTypeConstraintAttribute::IsConstraintSatisfied<T>() && std::is_base_of_v<BaseType, T> &&
           !std::is_same_v<BaseType, T>;
  }
};

/// Only classes implementing InterfaceType.
template <class InterfaceType>
struct ClassImplementsAttribute : ClassTypeConstraintAttribute {
  template <class T>
  bool IsConstraintSatisfied() const {
    return ClassTypeConstraintAttribute::IsConstraintSatisfied<T>() && std::is_base_of_v<InterfaceType, T>;
  }
};

}  // namespace korvo::game
