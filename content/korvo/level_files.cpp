#include "content/korvo/level_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/items/item_kind.h"
#include "game/core/class_type_reference.h"
#include "game/core/utils/class_type_constraint.h"
#include "game/flow/base_level.h"
#include "game/flow/base_level_controller.h"
#include "game/flow/level_data.h"

namespace korvo::content {
namespace {

using Json = nlohmann::json;

/// The files make normal levels (LevelData): their controller must load those.
const game::ClassExtendsAttribute<game::BaseLevelController<game::LevelData>> kNormalLevelController{};

constexpr double kMaxDuration = 3600.0;  // seconds
constexpr int kMaxCount = 90;            // of one kind
constexpr int kMaxObjects = 300;         // in one level

/// Collects the first error, naming the file and the field.
class Reader {
 public:
  explicit Reader(const std::string& fileName) : fileName_(fileName) {}
  bool Fail(const std::string& field, const std::string& expected) {
    if (error.empty()) error = fmt::format("{}: {}: expected {}", fileName_, field, expected);
    return false;
  }
  std::string error;

 private:
  const std::string& fileName_;
};

bool ReadItem(const Json& item, const std::string& field, Reader& reader, ItemCount& out) {
  if (!item.is_object()) return reader.Fail(field, "an object");
  const auto kind = item.find("kind");
  if (kind == item.end() || !kind->is_string())
    return reader.Fail(field + ".kind", "the name of an item kind");
  const std::optional<int> type = FindItemKindType(kind->get<std::string>());
  if (!type) {
    std::string names;
    for (std::string_view name : ItemKindNames()) names += (names.empty() ? "" : ", ") + std::string(name);
    return reader.Fail(field + ".kind", "one of " + names);
  }
  out.kind = *type;
  const auto count = item.find("count");
  if (count == item.end() || !count->is_number_integer() || count->get<int64_t>() <= 0 ||
      count->get<int64_t>() % 3 != 0 || count->get<int64_t>() > kMaxCount)
    return reader.Fail(field + ".count", fmt::format("a positive multiple of 3 up to {}", kMaxCount));
  out.count = count->get<int>();
  if (const auto goal = item.find("goal"); goal != item.end()) {
    if (!goal->is_boolean()) return reader.Fail(field + ".goal", "true or false");
    out.setGoal = goal->get<bool>();
  }
  if (const auto priority = item.find("priority"); priority != item.end()) {
    if (!priority->is_number_integer() || priority->get<int64_t>() < -1000 || priority->get<int64_t>() > 1000)
      return reader.Fail(field + ".priority", "a whole number from -1000 to 1000");
    out.goalPriority = priority->get<int>();
  }
  return true;
}

bool ReadRecipe(const Json& root, Reader& reader, int position, LevelRecipe& recipe) {
  if (!root.is_object()) return reader.Fail("(file)", "a JSON object");
  const auto id = root.find("id");
  if (id == root.end() || !id->is_string() || id->get<std::string>().empty())
    return reader.Fail("id", "a non-empty string");
  recipe.id = id->get<std::string>();
  if (const auto controller = root.find("controller"); controller != root.end()) {
    // Read as the level data's class reference: an unknown name warns, and
    // the class must be a level controller of the normal levels these files make.
    game::ClassTypeReference reference;
    const std::string name = controller->is_string() ? controller->get<std::string>() : "";
    const game::ClassInfo* type = reference.ReadStored(name, game::BaseLevel::kLevelControllerTypeConstraint);
    if (!type || !kNormalLevelController.IsConstraintSatisfied(*type))
      return reader.Fail("controller", "DefaultLevelController or CustomLevelController");
    recipe.controller = type->shortName;
  }
  if (const auto duration = root.find("duration"); duration != root.end()) {
    if (!duration->is_number() || !(duration->get<double>() > 0.0) || duration->get<double>() > kMaxDuration)
      return reader.Fail("duration", fmt::format("seconds above 0, up to {}", kMaxDuration));
    recipe.duration = duration->get<float>();
  }
  recipe.seed = static_cast<uint32_t>(position + 1);
  if (const auto seed = root.find("seed"); seed != root.end()) {
    if (!seed->is_number_unsigned() || seed->get<uint64_t>() > UINT32_MAX)
      return reader.Fail("seed", "a whole number from 0 to 4294967295");
    recipe.seed = seed->get<uint32_t>();
  }
  const auto items = root.find("items");
  if (items == root.end() || !items->is_array() || items->empty())
    return reader.Fail("items", "a non-empty list");
  int objects = 0;
  std::set<int> kinds;
  for (size_t i = 0; i < items->size(); ++i) {
    const std::string field = fmt::format("items[{}]", i);
    ItemCount entry;
    if (!ReadItem((*items)[i], field, reader, entry)) return false;
    if (!kinds.insert(entry.kind).second) return reader.Fail(field + ".kind", "a kind not listed before");
    objects += entry.count;
    recipe.items.push_back(entry);
  }
  if (objects > kMaxObjects)
    return reader.Fail("items", fmt::format("at most {} objects in all", kMaxObjects));
  return true;
}

}  // namespace

LevelFile ParseLevelFile(std::string_view text, const std::string& fileName, int position) {
  LevelFile file;
  Reader reader(fileName);
  const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    file.error = fileName + ": not valid JSON";
    return file;
  }
  if (!ReadRecipe(root, reader, position, file.recipe)) file.error = reader.error;
  return file;
}

LevelFolder ReadLevelFolder(const std::filesystem::path& folder) {
  LevelFolder result;
  std::error_code error;
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with("level-") && name.ends_with(".json"))
      paths.push_back(entry.path());
  }
  if (error) {
    result.errors.push_back(folder.string() + ": the level folder cannot be read (" + error.message() + ")");
    return result;
  }
  if (paths.empty()) result.errors.push_back(folder.string() + ": no level-*.json files");
  std::sort(paths.begin(), paths.end());
  std::set<std::string> ids;
  for (const std::filesystem::path& path : paths) {
    const std::string fileName = path.lexically_relative(folder.parent_path().parent_path()).generic_string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      result.errors.push_back(fileName + ": cannot be read");
      continue;
    }
    LevelFile file = ParseLevelFile(text.str(), fileName, static_cast<int>(result.recipes.size()));
    if (file.error.empty() && !ids.insert(file.recipe.id).second)
      file.error = fileName + ": id: expected an id no other level has (\"" + file.recipe.id + "\")";
    if (!file.error.empty()) {
      result.errors.push_back(std::move(file.error));
      continue;
    }
    result.recipes.push_back(std::move(file.recipe));
  }
  return result;
}

std::filesystem::path DefaultLevelFolder() {
  return std::filesystem::path(KORVO_SOURCE_DIR) / "content" / "levels";
}

}  // namespace korvo::content
