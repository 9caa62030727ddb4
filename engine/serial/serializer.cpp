#include "engine/serial/serializer.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/serial/json_text.h"

namespace korvo {
namespace {

// Ordered, so that record fields keep their declaration order on disk.
using Json = nlohmann::ordered_json;

// Writer::Typed in json_text.cpp spells the same three keys as literals, so a change here has to
// be made there too.
constexpr const char* kType = "type";
constexpr const char* kValue = "value";
constexpr const char* kName = "name";

Json DoublePayload(double value) {
  // JSON has no text for these; spelt so that they survive both formats alike.
  if (const char* spelling = NonFiniteSpelling(value)) return spelling;
  return value;
}

Json ToDocument(const SerialValue& value) {
  Json node = Json::object();
  // The document keeps insertion order, so assigning type, then name, then value fixes the order
  // in the output, and Typed writes the same one.
  node[kType] = SerialKindName(value.Kind());
  switch (value.Kind()) {
    case SerialKind::Bool:
      node[kValue] = value.AsBool();
      break;
    case SerialKind::Int:
      node[kValue] = value.AsInt();
      break;
    case SerialKind::Double:
      node[kValue] = DoublePayload(value.AsDouble());
      break;
    case SerialKind::String:
      node[kValue] = value.Text();
      break;
    case SerialKind::List: {
      Json items = Json::array();
      for (const SerialValue& item : value.Items()) items.push_back(ToDocument(item));
      node[kValue] = std::move(items);
      break;
    }
    case SerialKind::Record: {
      node[kName] = value.Text();
      Json fields = Json::object();
      for (size_t i = 0; i < value.Items().size(); ++i)
        fields[value.FieldNames()[i]] = ToDocument(value.Items()[i]);
      node[kValue] = std::move(fields);
      break;
    }
  }
  return node;
}

Json ToDocument(const SerialDictionary& values) {
  // Starting from an object matters for an empty dictionary: a default Json is null, which
  // Deserialize would refuse as not a dictionary.
  Json document = Json::object();
  for (const auto& [key, value] : values) document[key] = ToDocument(value);
  return document;
}

// Returns false so that a caller can record the message and leave in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Converts one node, calling itself for list items and record fields. On failure the error is set
// and out is left untouched, because containers are built in a local and moved out at the end.
bool FromDocument(const Json& node, SerialValue& out, std::string& error, int depth) {
  // Entries start at depth 0, so a value inside 32 nested lists is at depth 32 and accepted, while
  // one more level is refused.
  if (depth > kSerialMaxDepth) return Fail(error, "values nest too deep");
  if (!node.is_object()) return Fail(error, "a value must be an object with a type");
  const auto type = node.find(kType);
  const auto payload = node.find(kValue);
  if (type == node.end() || !type->is_string()) return Fail(error, "a value has no type");
  if (payload == node.end()) return Fail(error, "a value has no payload");
  const std::string& name = type->get_ref<const std::string&>();
  if (name == "bool") {
    if (!payload->is_boolean()) return Fail(error, "a bool holds no boolean");
    out = SerialValue::Bool(payload->get<bool>());
  } else if (name == "int") {
    // Unsigned has to be tested first, since is_number_integer is true for it as well. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (payload->is_number_unsigned()) {
      const auto number = payload->get<uint64_t>();
      if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return Fail(error, fmt::format("the int {} is out of range", number));
      out = SerialValue::Int(static_cast<int32_t>(number));
    } else if (payload->is_number_integer()) {
      const auto number = payload->get<int64_t>();
      if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return Fail(error, fmt::format("the int {} is out of range", number));
      out = SerialValue::Int(static_cast<int32_t>(number));
    } else {
      // A number with a fraction part lands here too: 1.0 is parsed as floating point and is not
      // accepted as an int.
      return Fail(error, "an int holds no integer");
    }
  } else if (name == "double") {
    // Any JSON number will do, so a double stored as 5 reads back as 5.0.
    if (payload->is_number()) {
      out = SerialValue::Double(payload->get<double>());
    } else if (payload->is_string()) {
      const std::string& text = payload->get_ref<const std::string&>();
      // The match is exact, so "nan" or "inf" is an error.
      if (text == "NaN")
        out = SerialValue::Double(std::numeric_limits<double>::quiet_NaN());
      else if (text == "Infinity")
        out = SerialValue::Double(std::numeric_limits<double>::infinity());
      else if (text == "-Infinity")
        out = SerialValue::Double(-std::numeric_limits<double>::infinity());
      else
        return Fail(error, "a double holds no number");
    } else {
      return Fail(error, "a double holds no number");
    }
  } else if (name == "string") {
    if (!payload->is_string()) return Fail(error, "a string holds no text");
    out = SerialValue::String(payload->get<std::string>());
  } else if (name == "list") {
    if (!payload->is_array()) return Fail(error, "a list holds no array");
    SerialValue list = SerialValue::List();
    list.Items().reserve(payload->size());
    for (const Json& item : *payload) {
      SerialValue element;
      if (!FromDocument(item, element, error, depth + 1)) return false;
      list.Append(std::move(element));
    }
    out = std::move(list);
  } else if (name == "record") {
    const auto recordName = node.find(kName);
    if (recordName == node.end() || !recordName->is_string()) return Fail(error, "a record has no type name");
    if (!payload->is_object()) return Fail(error, "a record holds no fields");
    SerialValue record = SerialValue::Record(recordName->get<std::string>());
    for (const auto& [field, item] : payload->items()) {
      SerialValue element;
      if (!FromDocument(item, element, error, depth + 1)) return false;
      // Fields are added in document order, which preserves the declaration order they were
      // written in.
      record.SetField(field, std::move(element));
    }
    out = std::move(record);
  } else {
    return Fail(error, fmt::format("unknown value type '{}'", name));
  }
  return true;
}

/// Builds the document like nlohmann's own DOM parser, but refuses nesting
/// deeper than the document can hold, so that hostile input cannot exhaust
/// the stack of the recursive binary reader.
class BoundedSax {
 public:
  // The DOM parser writes into the caller's document by reference, so that document has to outlive
  // this object.
  explicit BoundedSax(Json& result) : dom_(result, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return dom_.number_float(value, text);
  }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  // Enter comes first, so a container that is too deep is refused before the DOM parser creates
  // it. Returning false makes the parse stop.
  bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool end_object() {
    // The counter tracks containers currently open, not their total: [[], []] peaks at 2.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) {
    // Kept as text for Deserialize, which sees nothing but a false result from the parse.
    error = failure.what();
    return false;
  }

  std::string error;

 private:
  bool Enter() {
    // Every typed value is an object, a list or record adds one level more.
    if (++depth_ > 2 * kSerialMaxDepth + 4) {
      error = "values nest too deep";
      return false;
    }
    return true;
  }
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
};

}  // namespace

void SerializeInto(const SerialDictionary& values, SerialFormat format, std::vector<uint8_t>& out) {
  // A refusal leaves out as it was, so the slower path below appends from the same position.
  if (format == SerialFormat::Json && AppendJsonText(values, out)) return;
  const Json document = ToDocument(values);
  if (format == SerialFormat::Binary) {
    Json::to_cbor(document, out);
    return;
  }
  // Invalid UTF-8 in a string is replaced rather than thrown on: a save must always be written.
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace);
  out.insert(out.end(), text.begin(), text.end());
}

std::vector<uint8_t> Serialize(const SerialDictionary& values, SerialFormat format) {
  std::vector<uint8_t> out;
  SerializeInto(values, format, out);
  return out;
}

SerialReadResult Deserialize(std::span<const uint8_t> bytes, SerialFormat format) {
  SerialReadResult result;
  // The limit itself is allowed: 16777216 bytes pass, one more is refused.
  if (bytes.size() > kSerialMaxInputBytes) {
    result.error = fmt::format("the data is too large ({} bytes)", bytes.size());
    return result;
  }
  Json document;
  BoundedSax sax(document);
  bool parsed = false;
  // Malformed input arrives through parse_error as a false result; the catch handles exceptions
  // thrown during the parse, so they too end up in the error text.
  try {
    parsed = Json::sax_parse(
        bytes.begin(), bytes.end(), &sax,
        format == SerialFormat::Binary ? Json::input_format_t::cbor : Json::input_format_t::json);
  } catch (const std::exception& failure) {
    sax.error = failure.what();
  }
  if (!parsed) {
    result.error = sax.error.empty() ? "the data could not be parsed" : sax.error;
    return result;
  }
  // Well-formed input can still have another top level, such as [] or 5.
  if (!document.is_object()) {
    result.error = "the data is not a dictionary";
    return result;
  }
  for (const auto& [key, node] : document.items()) {
    SerialValue value;
    std::string error;
    if (!FromDocument(node, value, error, 0)) {
      result.error = fmt::format("entry '{}': {}", key, error);
      // One bad entry refuses the whole input, and the entries read before it are dropped so that
      // the caller gets no partial dictionary.
      result.values.clear();
      return result;
    }
    result.values.insert_or_assign(key, std::move(value));
  }
  result.ok = true;
  return result;
}

}  // namespace korvo
