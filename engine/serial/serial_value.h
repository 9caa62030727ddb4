#pragma once
// SerialValue: one value of a serialized document that carries its own type,
// so that it reads back as exactly what was written (a bool as a bool, a
// 32-bit integer as an integer, a double as a double, a record as the same
// record). Lists and records nest.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvo {

enum class SerialKind : uint8_t { Bool, Int, Double, String, List, Record };

/// "bool", "int", "double", "string", "list", "record".
std::string_view SerialKindName(SerialKind kind);
/// How both formats spell a double JSON has no number for: "NaN", "Infinity"
/// or "-Infinity"; null for a finite one.
const char* NonFiniteSpelling(double value);

class SerialValue {
 public:
  SerialValue() = default;
  static SerialValue Bool(bool value);
  static SerialValue Int(int32_t value);
  static SerialValue Double(double value);
  static SerialValue String(std::string value);
  /// A list of values, each typed on its own.
  static SerialValue List(std::vector<SerialValue> items = {});
  /// A record: a type name and named fields in declaration order.
  static SerialValue Record(std::string typeName);

  SerialKind Kind() const { return kind_; }
  bool IsBool() const { return kind_ == SerialKind::Bool; }
  bool IsInt() const { return kind_ == SerialKind::Int; }
  bool IsDouble() const { return kind_ == SerialKind::Double; }
  bool IsString() const { return kind_ == SerialKind::String; }
  bool IsList() const { return kind_ == SerialKind::List; }
  bool IsRecord() const { return kind_ == SerialKind::Record; }

  /// The payload; reading the wrong kind returns a zero value (check the kind first).
  bool AsBool() const { return kind_ == SerialKind::Bool && boolValue_; }
  int32_t AsInt() const { return kind_ == SerialKind::Int ? intValue_ : 0; }
  double AsDouble() const { return kind_ == SerialKind::Double ? doubleValue_ : 0.0; }
  /// The text of a string, or the type name of a record.
  const std::string& Text() const { return text_; }

  /// Items of a list, or field values of a record (in field order).
  const std::vector<SerialValue>& Items() const { return items_; }
  std::vector<SerialValue>& Items() { return items_; }
  /// Field names of a record, parallel to Items().
  const std::vector<std::string>& FieldNames() const { return names_; }

  /// Appends an item to a list.
  void Append(SerialValue item) { items_.push_back(std::move(item)); }
  /// Adds or replaces a field of a record.
  void SetField(std::string_view name, SerialValue value);
  /// The field of a record, or null.
  const SerialValue* Field(std::string_view name) const;

  /// Same kind and payload (records: same type name and fields in order).
  bool operator==(const SerialValue& other) const;

 private:
  SerialKind kind_ = SerialKind::Int;
  bool boolValue_ = false;
  int32_t intValue_ = 0;
  double doubleValue_ = 0.0;
  std::string text_;
  std::vector<SerialValue> items_;
  std::vector<std::string> names_;
};

/// A serialized dictionary: string keys compared ordinally (case-sensitive).
using SerialDictionary = std::map<std::string, SerialValue, std::less<>>;

}  // namespace korvo
