/*
 * Turns the fields of one event record into entries of a JSON object that the caller owns. Each
 * Field, Callback or Data call writes under its name, and a repeated name overwrites the earlier
 * value. Lists go through BeginList and then Append, which share list_ as the array being filled.
 */
#include "game/core/events/event_trace.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/finger.h"

namespace korvo::game {
namespace {

// JSON has no NaN or infinity; write them as null rather than break the line.
nlohmann::json Number(double value) {
  return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

}  // namespace

void EventTrace::Field(std::string_view name, int value) { fields_[std::string(name)] = value; }
// The float is widened to double first, so 0.1f is written as 0.10000000149011612.
void EventTrace::Field(std::string_view name, float value) { fields_[std::string(name)] = Number(value); }
void EventTrace::Field(std::string_view name, double value) { fields_[std::string(name)] = Number(value); }
void EventTrace::Field(std::string_view name, bool value) { fields_[std::string(name)] = value; }
void EventTrace::Field(std::string_view name, std::string_view value) { fields_[std::string(name)] = value; }

void EventTrace::Field(std::string_view name, const glm::vec3& value) {
  // A non-finite component becomes null in its own place, so (1, NaN, 2) gives [1.0, null, 2.0]
  // and the array keeps three entries.
  fields_[std::string(name)] = nlohmann::json::array({Number(value.x), Number(value.y), Number(value.z)});
}

void EventTrace::Field(std::string_view name, const RefBase& object) {
  ObjectJson(object.GetObject(), fields_[std::string(name)]);
}

void EventTrace::Field(std::string_view name, const Finger* finger) {
  nlohmann::json& out = fields_[std::string(name)];
  if (!finger) {
    out = nullptr;
    return;
  }
  out = nlohmann::json{{"index", finger->index},
                       {"screenPosition", nlohmann::json::array({Number(finger->screenPosition.x),
                                                                 Number(finger->screenPosition.y)})},
                       {"startedOverUi", finger->startedOverUi}};
}

void EventTrace::Callback(std::string_view name, bool isSet) { fields_[std::string(name)] = isSet; }

void EventTrace::Data(std::string_view name, std::string_view typeName, const void* data) {
  nlohmann::json& out = fields_[std::string(name)];
  if (!data) {
    out = nullptr;
    return;
  }
  // Both a null pointer and an empty std::function count as no describer, since calling an empty
  // one would throw.
  if (describer_ && *describer_) {
    (*describer_)(typeName, data, out);
    return;
  }
  out = nlohmann::json{{"type", typeName}};
}

void EventTrace::ObjectJson(const Object* object, nlohmann::json& out) {
  if (!object) {
    out = nullptr;
    return;
  }
  out = nlohmann::json{{"name", object->Name()}, {"id", object->Id()}};
}

void EventTrace::BeginList(std::string_view name) {
  // Append writes through this pointer, so BeginList must come first; an empty list stays []
  // rather than null.
  list_ = &fields_[std::string(name)];
  *list_ = nlohmann::json::array();
}

void EventTrace::Append(const Object* object) {
  nlohmann::json item;
  ObjectJson(object, item);
  list_->push_back(std::move(item));
}

}  // namespace korvo::game
