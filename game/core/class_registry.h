#pragma once
// Class names for the framework: every class has a full name (namespaces
// joined by ".", e.g. "korvo.game.LevelSystem") and a short name (after the
// last ".", e.g. "LevelSystem"), used for object names, log texts and stored
// type names. Classes that must be found or created by name register here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace korvo::game {

struct ClassInfo {
  std::type_index type;
  std::string fullName;
  std::string shortName;
  /// Creates a default instance as `void*` owned by the caller (null when not registered with one).
  std::function<void*()> create;
  /// The interfaces the class was registered as implementing, so that data naming it can be checked.
  std::vector<std::type_index> implements;
  bool isAbstract = false;

  bool Implements(std::type_index interface) const {
    for (const std::type_index& candidate : implements)
      if (candidate == interface) return true;
    return false;
  }
};

class ClassRegistry {
 public:
  /// Names of any type, derived from the compiler's type name.
  static const ClassInfo& Of(const std::type_info& type);
  template <class T>
  static const ClassInfo& Of() {
    return Of(typeid(T));
  }

  /// Makes the class findable by its full or short name, recording the
  /// interfaces it implements (checked by the class constraints on stored data).
  template <class T, class... Interfaces>
  static void Register() {
    static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must implement every interface named");
    RegisterInfo(typeid(T), nullptr, {std::type_index(typeid(Interfaces))...}, std::is_abstract_v<T>);
  }
  /// Findable and creatable by name (for classes chosen by configuration).
  template <class Base, class T>
  static void RegisterCreatable() {
    RegisterInfo(
        typeid(T), [] { return static_cast<void*>(static_cast<Base*>(new T())); }, {}, std::is_abstract_v<T>);
  }
  /// Looks a registered class up by full name first, then by short name.
  static const ClassInfo* Find(std::string_view name);
  static std::vector<const ClassInfo*> Registered();

 private:
  static void RegisterInfo(const std::type_info& type, std::function<void*()> create,
                           std::vector<std::type_index> implements, bool isAbstract);
};

/// "korvo::game::LevelSystem" -> "korvo.game.LevelSystem".
std::string FullClassName(const std::type_info& type);
/// The text after the last "." of a full name.
std::string ShortClassName(std::string_view fullName);

}  // namespace korvo::game
