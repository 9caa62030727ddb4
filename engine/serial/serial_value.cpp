/*
 * Builds, searches and compares the tagged values that the serializer reads and writes. A factory
 * starts from a default value, sets the kind and fills the member that kind uses, leaving the
 * others at their defaults. A record holds field names and field values in two parallel vectors,
 * which SetField extends together.
 */
#include "engine/serial/serial_value.h"

#include <cmath>
#include <cstring>

namespace korvo {

// These names are stored in the data and matched by FromDocument, so changing a spelling makes
// existing data unreadable.
std::string_view SerialKindName(SerialKind kind) {
  switch (kind) {
    case SerialKind::Bool:
      return "bool";
    case SerialKind::Int:
      return "int";
    case SerialKind::Double:
      return "double";
    case SerialKind::String:
      return "string";
    case SerialKind::List:
      return "list";
    case SerialKind::Record:
      return "record";
  }
  return "?";
}

const char* NonFiniteSpelling(double value) {
  // FromDocument compares against these exact spellings, so both places have to change together.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

SerialValue SerialValue::Bool(bool value) {
  SerialValue result;
  result.kind_ = SerialKind::Bool;
  result.boolValue_ = value;
  return result;
}

SerialValue SerialValue::Int(int32_t value) {
  SerialValue result;
  result.kind_ = SerialKind::Int;
  result.intValue_ = value;
  return result;
}

SerialValue SerialValue::Double(double value) {
  SerialValue result;
  result.kind_ = SerialKind::Double;
  result.doubleValue_ = value;
  return result;
}

SerialValue SerialValue::String(std::string value) {
  SerialValue result;
  result.kind_ = SerialKind::String;
  result.text_ = std::move(value);
  return result;
}

SerialValue SerialValue::List(std::vector<SerialValue> items) {
  SerialValue result;
  result.kind_ = SerialKind::List;
  result.items_ = std::move(items);
  return result;
}

SerialValue SerialValue::Record(std::string typeName) {
  SerialValue result;
  result.kind_ = SerialKind::Record;
  result.text_ = std::move(typeName);
  return result;
}

void SerialValue::SetField(std::string_view name, SerialValue value) {
  // A replaced field keeps its position: setting A again in a record of A, B leaves the order A,
  // B.
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) {
      items_[i] = std::move(value);
      return;
    }
  }
  names_.emplace_back(name);
  items_.push_back(std::move(value));
}

const SerialValue* SerialValue::Field(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return &items_[i];
  // Also the result for kinds without field names. A non-null pointer refers into items_, so
  // adding a field may invalidate it.
  return nullptr;
}

bool SerialValue::operator==(const SerialValue& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case SerialKind::Bool:
      return boolValue_ == other.boolValue_;
    case SerialKind::Int:
      return intValue_ == other.intValue_;
    // Bitwise (so 0.0 and -0.0 differ), except that every NaN is the same value.
    case SerialKind::Double:
      return (std::isnan(doubleValue_) && std::isnan(other.doubleValue_)) ||
             std::memcmp(&doubleValue_, &other.doubleValue_, sizeof(double)) == 0;
    case SerialKind::String:
      return text_ == other.text_;
    case SerialKind::List:
      return items_ == other.items_;
    case SerialKind::Record:
      // Order counts: fields A, B and B, A with the same values are unequal.
      return text_ == other.text_ && names_ == other.names_ && items_ == other.items_;
  }
  return false;
}

}  // namespace korvo
