/*
 * Keeps one ClassInfo per C++ type and hands out references and pointers to it. Asking for a type
 * creates its entry on demand, with names derived from the demangled type name; registering
 * completes that same entry and adds it to a list, and only this list is searched by name. Entries
 * are allocated one by one and never removed, so a pointer to one stays valid while the map grows.
 */
#include "game/core/class_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace korvo::game {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType;
  std::vector<const ClassInfo*> registered;
};

Registry& State() {
  // Built on first use, so classes can register from static initialisers in any order.
  static Registry registry;
  return registry;
}

// The caller must hold the registry's mutex; locking it again here would deadlock, as std::mutex
// is not recursive.
ClassInfo& InfoLocked(Registry& registry, const std::type_info& type) {
  auto& slot = registry.byType[std::type_index(type)];
  if (!slot) {
    std::string full = FullClassName(type);
    std::string shortName = ShortClassName(full);
    slot = std::make_unique<ClassInfo>(
        ClassInfo{std::type_index(type), std::move(full), std::move(shortName), {}, {}, false});
  }
  return *slot;
}

}  // namespace

std::string FullClassName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If demangling
  // fails, the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  std::string result;
  result.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      result += '.';
      ++i;
    } else {
      result += name[i];
    }
  }
  return result;
}

std::string ShortClassName(std::string_view fullName) {
  // Template arguments may hold dots of their own: cut at the last dot before any '<'.
  const size_t angle = fullName.find('<');
  // For "a.Box<b.Item>" the head is "a.Box", its last dot is at 1, and the result is
  // "Box<b.Item>". Without a '<' the head is the whole name.
  const std::string_view head = fullName.substr(0, angle);
  const size_t dot = head.rfind('.');
  return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

const ClassInfo& ClassRegistry::Of(const std::type_info& type) {
  Registry& registry = State();
  std::lock_guard lock(registry.mutex);
  return InfoLocked(registry, type);
}

void ClassRegistry::RegisterInfo(const std::type_info& type, std::function<void*()> create,
                                 std::vector<std::type_index> implements, bool isAbstract) {
  Registry& registry = State();
  std::lock_guard lock(registry.mutex);
  ClassInfo& info = InfoLocked(registry, type);
  // Registering a type again merges into its entry: a null create keeps the factory already there,
  // and interfaces are added without duplicates.
  if (create) info.create = std::move(create);
  for (const std::type_index& interface : implements)
    if (!info.Implements(interface)) info.implements.push_back(interface);
  info.isAbstract = isAbstract;
  for (const ClassInfo* existing : registry.registered)
    if (existing == &info) return;
  registry.registered.push_back(&info);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
  Registry& registry = State();
  std::lock_guard lock(registry.mutex);
  // The whole list is searched by full name before any short name counts. Among classes that share
  // a short name, the one registered first is returned.
  for (const ClassInfo* info : registry.registered)
    if (info->fullName == name) return info;
  for (const ClassInfo* info : registry.registered)
    if (info->shortName == name) return info;
  return nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::Registered() {
  Registry& registry = State();
  std::lock_guard lock(registry.mutex);
  // The list is copied under the lock, so callers can walk their copy while other classes
  // register.
  return registry.registered;
}

}  // namespace korvo::game
