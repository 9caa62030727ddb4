/*
 * Turns catalogue text into key and path pairs, all or nothing. ReadCatalogue checks the root and
 * hands the two sections in turn to ReadSection, which validates entries and appends them. Both
 * calls share one key set, and the first failure stops the work with its reason in error.
 */
#include "engine/assets/catalogue_reader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/content_path.h"

namespace korvo {

namespace {
/// A key as it may appear in an error line: printable and bounded.
std::string Printable(const std::string& text) {
  std::string out = text.substr(0, 100);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

bool ReadSection(const nlohmann::json& root, const char* name, bool filePaths,
                 std::vector<std::pair<std::string, std::string>>& out, std::set<std::string>& keys,
                 std::string& error) {
  auto it = root.find(name);
  // A missing section is no error: a catalogue may hold only assets, only scenes or neither.
  if (it == root.end()) return true;
  if (!it->is_object()) {
    error = fmt::format("\"{}\" must be an object of key to path", name);
    return false;
  }
  for (const auto& [key, value] : it->items()) {
    std::string reason;
    if (!IsSafeContentPath(key, &reason)) {
      error = fmt::format("key '{}' in \"{}\" is refused: {}", Printable(key), name, reason);
      return false;
    }
    // The key has passed the path check by now, so the messages from here on can print it without
    // Printable.
    if (!value.is_string()) {
      error = fmt::format("key '{}' in \"{}\" must map to a string", key, name);
      return false;
    }
    const auto& path = value.get_ref<const std::string&>();
    // Asset paths name files and get the full check; scene paths only have to be non-empty.
    if (filePaths ? !IsSafeContentPath(path, &reason) : path.empty()) {
      error = fmt::format("the path of key '{}' is refused: {}", key, filePaths ? reason : "it is empty");
      return false;
    }
    // The set spans both sections, so an asset and a scene cannot share a key.
    if (!keys.insert(key).second) {
      error = fmt::format("key '{}' appears more than once", key);
      return false;
    }
    out.emplace_back(key, path);
  }
  return true;
}
}  // namespace

bool ReadCatalogue(std::string_view text, CatalogueEntries& out, std::string& error) {
  out = {};
  // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
  const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "the catalogue must be a JSON object";
    return false;
  }
  std::set<std::string> keys;
  // Filled aside, so that out stays empty when an entry is refused halfway.
  CatalogueEntries entries;
  if (!ReadSection(root, "assets", true, entries.assets, keys, error)) return false;
  if (!ReadSection(root, "scenes", false, entries.scenes, keys, error)) return false;
  out = std::move(entries);
  return true;
}

}  // namespace korvo
