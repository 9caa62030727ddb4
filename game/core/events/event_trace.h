#pragma once
// Tracing of the bus: an optional observer of a world's EventManager sees
// every record sent, with its type name and its fields as JSON. Records write
// their fields through EventTrace (names as in the catalogue): numbers and
// bools as JSON values, vectors as arrays, engine objects as {"name", "id"}
// (null once destroyed), lists of objects as arrays, callbacks as true/false
// (set or not), and other data (level data, states, fingers) through the
// observer's describer, {"type": "..."} without one. Fingers are written
// as {"index", "screenPosition", "startedOverUi"}.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

#include "engine/world/object.h"

namespace korvo {
struct Finger;
}

namespace korvo::game {

/// Sees every record sent on the bus: its type name ("LevelLoadedEvent") and its fields.
using EventObserver = std::function<void(std::string_view eventName, const nlohmann::json& fields)>;
/// Turns a pointer to data the bus does not know (type named as declared, e.g. "ILevel") into JSON.
using EventTraceDescriber =
    std::function<void(std::string_view typeName, const void* data, nlohmann::json& out)>;

/// Writes the fields of one record into a JSON object.
class EventTrace {
 public:
  EventTrace(nlohmann::json& fields, const EventTraceDescriber* describer)
      : fields_(fields), describer_(describer) {}

  void Field(std::string_view name, int value);
  void Field(std::string_view name, float value);
  void Field(std::string_view name, double value);
  void Field(std::string_view name, bool value);
  void Field(std::string_view name, std::string_view value);
  void Field(std::string_view name, const glm::vec3& value);
  /// An engine object by name and id; null when missing.
  void Field(std::string_view name, const RefBase& object);
  /// A list of engine objects.
  template <class T>
  void Field(std::string_view name, std::span<const Ref<T>> objects) {
    BeginList(name);
    for (const Ref<T>& object : objects) Append(object.GetObject());
  }
  /// A callback: true when set.
  void Callback(std::string_view name, bool isSet);
  /// The touch library's finger record: {"index", "screenPosition", "startedOverUi"}; null when none.
  void Field(std::string_view name, const Finger* finger);
  /// Other pointers would silently turn into bools: write them with Data().
  template <class T>
  void Field(std::string_view name, const T* pointer) = delete;
  /// Data the bus cannot look into, described by the observer's describer.
  void Data(std::string_view name, std::string_view typeName, const void* data);

  /// JSON of an engine object ({"name", "id"}, null when missing).
  static void ObjectJson(const Object* object, nlohmann::json& out);

 private:
  void BeginList(std::string_view name);
  void Append(const Object* object);

  nlohmann::json& fields_;
  const EventTraceDescriber* describer_;
  nlohmann::json* list_ = nullptr;
};

}  // namespace korvo::game
