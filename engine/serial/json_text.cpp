#include "engine/serial/json_text.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>

namespace korvo {
namespace {

constexpr int kIndent = 2;  // as the document is dumped

/// Whether the text is UTF-8 as the document's writer accepts it: no overlong
/// forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 are left out because they could only spell values below 0x80 in two bytes; they
    // end in the refusal below, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 80 would start an overlong form of a value below U+0800, and ED A0 would start U+D800,
      // the first surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // F0 8F BF BF would be U+FFFF, which fits in three bytes; F4 90 80 80 would be U+110000.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // the view.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

  bool Dictionary(const SerialDictionary& values) {
    // An empty container stays on one line, as in the dumped document; Close would put a line
    // break between the brackets.
    if (values.empty()) return Raw("{}"), true;
    Raw("{");
    bool first = true;
    for (const auto& [key, value] : values)
      if (!Member(key, first, 0) || !Typed(value, 1)) return false;
    Close('}', 0);
    return true;
  }

 private:
  void Raw(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
  void Char(char c) { out_.push_back(static_cast<uint8_t>(c)); }
  void Indent(int level) { out_.insert(out_.end(), static_cast<size_t>(kIndent * level), ' '); }

  /// A new line for the next member or item of a container at `level`.
  void Next(bool& first, int level) {
    // The flag belongs to the container being written, so nested containers place their commas
    // independently.
    Raw(first ? "\n" : ",\n");
    first = false;
    Indent(level + 1);
  }
  void Close(char bracket, int level) {
    Char('\n');
    Indent(level);
    Char(bracket);
  }
  bool Member(std::string_view key, bool& first, int level) {
    Next(first, level);
    if (!String(key)) return false;
    Raw(": ");
    return true;
  }

  bool String(std::string_view text) {
    // The whole string is checked before its opening quote, which lets the loop copy multi-byte
    // sequences one byte at a time.
    if (!IsUtf8(text)) return false;
    Char('"');
    for (const char c : text) {
      switch (c) {
        case '\b':
          Raw("\\b");
          break;
        case '\t':
          Raw("\\t");
          break;
        case '\n':
          Raw("\\n");
          break;
        case '\f':
          Raw("\\f");
          break;
        case '\r':
          Raw("\\r");
          break;
        case '"':
          Raw("\\\"");
          break;
        case '\\':
          Raw("\\\\");
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            Raw("\\u00");
            Char(kHex[byte >> 4]);
            Char(kHex[byte & 0xF]);
          } else {
            Char(c);
          }
      }
    }
    Char('"');
    return true;
  }

  void Number(double value) {
    // The document's own shortest round-trip form, so that both writers agree.
    std::array<char, 64> text;
    // Needs a finite value, which Payload ensures by spelling out the others first. A whole number
    // keeps its fraction, so 1.0 gives "1.0".
    const char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value);
    Raw(std::string_view(text.data(), static_cast<size_t>(end - text.data())));
  }
  void Number(int32_t value) {
    // The longest result, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    std::array<char, 16> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    Raw(std::string_view(text.data(), static_cast<size_t>(result.ptr - text.data())));
  }

  /// A value at `level`: an object of its type, a record's name, and its payload.
  bool Typed(const SerialValue& value, int level) {
    bool first = true;
    Raw("{");
    // Results are ignored for the fixed ASCII keys and kind names, which pass the UTF-8 check; the
    // record name and the payload can fail.
    Member("type", first, level);
    String(SerialKindName(value.Kind()));
    if (value.IsRecord() && (!Member("name", first, level) || !String(value.Text()))) return false;
    Member("value", first, level);
    // For a dictionary entry the level is 1: "value" is indented by 4 spaces, the payload's items
    // by 6, and its closing bracket by 4 again.
    if (!Payload(value, level + 1)) return false;
    Close('}', level);
    return true;
  }

  bool Payload(const SerialValue& value, int level) {
    switch (value.Kind()) {
      case SerialKind::Bool:
        Raw(value.AsBool() ? "true" : "false");
        return true;
      case SerialKind::Int:
        Number(value.AsInt());
        return true;
      case SerialKind::Double: {
        if (const char* spelling = NonFiniteSpelling(value.AsDouble())) return String(spelling);
        Number(value.AsDouble());
        return true;
      }
      case SerialKind::String:
        return String(value.Text());
      case SerialKind::List: {
        if (value.Items().empty()) return Raw("[]"), true;
        Raw("[");
        bool first = true;
        for (const SerialValue& item : value.Items()) {
          Next(first, level);
          if (!Typed(item, level + 1)) return false;
        }
        Close(']', level);
        return true;
      }
      case SerialKind::Record: {
        if (value.Items().empty()) return Raw("{}"), true;
        Raw("{");
        bool first = true;
        for (size_t i = 0; i < value.Items().size(); ++i)
          if (!Member(value.FieldNames()[i], first, level) || !Typed(value.Items()[i], level + 1))
            return false;
        Close('}', level);
        return true;
      }
    }
    return false;
  }

  std::vector<uint8_t>& out_;
};

}  // namespace

bool AppendJsonText(const SerialDictionary& values, std::vector<uint8_t>& out) {
  // A size stays meaningful when the vector reallocates, unlike an iterator. Bytes the caller
  // already had in front are kept on failure.
  const size_t before = out.size();
  if (Writer(out).Dictionary(values)) return true;
  out.resize(before);
  return false;
}

}  // namespace korvo
