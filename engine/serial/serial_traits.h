#pragma once
// SerialTraits<T>: how a C++ type becomes a SerialValue and back. Built in:
// bool, int32_t, double, std::string, std::vector<T> (a list) and records.
//
// A record is a struct that names itself and lists its fields:
//
//   struct SavedScores {
//     double FinalScore = 0;
//     double BestScore = 0;
//     static constexpr std::string_view kSerialName = "SavedScores";
//     static constexpr auto SerialFields() {
//       return std::tuple{SerialMember{"FinalScore", &SavedScores::FinalScore},
//                         SerialMember{"BestScore", &SavedScores::BestScore}};
//     }
//   };
//
// Reading never converts: a value of another kind, another record name or an
// int out of range is an error. A record field absent from the data keeps its
// current value, so records may gain fields.
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/serial/serial_value.h"

namespace korvo {

template <class T>
struct SerialTraits;

/// One field of a record: its stored name and the member it lives in.
template <class Owner, class Field>
struct SerialMember {
  std::string_view name;
  Field Owner::*member;
};
// Spelled out for compilers that do not deduce aggregates' template arguments (clang 14).
template <class Owner, class Field>
SerialMember(std::string_view, Field Owner::*) -> SerialMember<Owner, Field>;

template <class T>
concept SerialRecordType = requires {
  { T::kSerialName } -> std::convertible_to<std::string_view>;
  T::SerialFields();
};

template <class T>
concept Serializable = requires(const T& value, const SerialValue& stored, T& out, std::string& error) {
  { SerialTraits<T>::ToSerial(value) } -> std::same_as<SerialValue>;
  { SerialTraits<T>::FromSerial(stored, out, error) } -> std::same_as<bool>;
};

namespace detail {
inline bool WrongKind(const SerialValue& stored, SerialKind expected, std::string& error) {
  error = fmt::format("a {} was stored where a {} is expected", SerialKindName(stored.Kind()),
                      SerialKindName(expected));
  return false;
}
}  // namespace detail

template <>
struct SerialTraits<bool> {
  static SerialValue ToSerial(bool value) { return SerialValue::Bool(value); }
  static bool FromSerial(const SerialValue& stored, bool& out, std::string& error) {
    if (!stored.IsBool()) return detail::WrongKind(stored, SerialKind::Bool, error);
    out = stored.AsBool();
    return true;
  }
};

template <>
struct SerialTraits<int32_t> {
  static SerialValue ToSerial(int32_t value) { return SerialValue::Int(value); }
  static bool FromSerial(const SerialValue& stored, int32_t& out, std::string& error) {
    if (!stored.IsInt()) return detail::WrongKind(stored, SerialKind::Int, error);
    out = stored.AsInt();
    return true;
  }
};

template <>
struct SerialTraits<double> {
  static SerialValue ToSerial(double value) { return SerialValue::Double(value); }
  static bool FromSerial(const SerialValue& stored, double& out, std::string& error) {
    if (!stored.IsDouble()) return detail::WrongKind(stored, SerialKind::Double, error);
    out = stored.AsDouble();
    return true;
  }
};

template <>
struct SerialTraits<std::string> {
  static SerialValue ToSerial(const std::string& value) { return SerialValue::String(value); }
  static bool FromSerial(const SerialValue& stored, std::string& out, std::string& error) {
    if (!stored.IsString()) return detail::WrongKind(stored, SerialKind::String, error);
    out = stored.Text();
    return true;
  }
};

template <class T>
struct SerialTraits<std::vector<T>> {
  static SerialValue ToSerial(const std::vector<T>& values) {
    SerialValue list = SerialValue::List();
    list.Items().reserve(values.size());
    for (const T& value : values) list.Append(SerialTraits<T>::ToSerial(value));
    return list;
  }
  static bool FromSerial(const SerialValue& stored, std::vector<T>& out, std::string& error) {
    if (!stored.IsList()) return detail::WrongKind(stored, SerialKind::List, error);
    std::vector<T> values(stored.Items().size());
    for (size_t i = 0; i < values.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        bool item = false;
        if (!SerialTraits<bool>::FromSerial(stored.Items()[i], item, error)) return false;
        values[i] = item;
      } else {
        if (!SerialTraits<T>::FromSerial(stored.Items()[i], values[i], error)) return false;
      }
    }
    out = std::move(values);
    return true;
  }
};

template <SerialRecordType T>
struct SerialTraits<T> {
  static SerialValue ToSerial(const T& value) {
    SerialValue record = SerialValue::Record(std::string(T::kSerialName));
    std::apply(
        [&](const auto&... member) {
          (record.SetField(member.name,
                           SerialTraits<std::remove_cvref_t<decltype(value.*(member.member))>>::ToSerial(
                               value.*(member.member))),
           ...);
        },
        T::SerialFields());
    return record;
  }
  static bool FromSerial(const SerialValue& stored, T& out, std::string& error) {
    if (!stored.IsRecord()) return detail::WrongKind(stored, SerialKind::Record, error);
    if (stored.Text() != T::kSerialName) {
      error = fmt::format("a '{}' record was stored where a '{}' is expected", stored.Text(), T::kSerialName);
      return false;
    }
    T result = out;
    bool ok = true;
    std::apply(
        [&](const auto&... member) {
          ((ok = ok && ReadField(stored, member.name, result.*(member.member), error)), ...);
        },
        T::SerialFields());
    if (ok) out = std::move(result);
    return ok;
  }

 private:
  template <class Field>
  static bool ReadField(const SerialValue& record, std::string_view name, Field& field, std::string& error) {
    const SerialValue* stored = record.Field(name);
    if (!stored) return true;
    if (SerialTraits<Field>::FromSerial(*stored, field, error)) return true;
    error = fmt::format("field '{}': {}", name, error);
    return false;
  }
};

}  // namespace korvo
