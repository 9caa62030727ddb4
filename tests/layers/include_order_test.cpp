// The include order of the layers: a file may include its own folder and the
// folders below it, never one above. The orders here are the ones
// docs/architecture.md describes; a new folder has to be placed in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top-level folders, lowest first. content and tools both sit on the game and
// know nothing of each other; app may include everything.
const std::vector<std::vector<std::string>> kTopOrder = {{"engine"}, {"game"}, {"content", "tools"}, {"app"}};
// The position is the rank, and no two folders share one: ui at 12 may include render at 7, but
// not the reverse.
const std::vector<std::string> kEngineOrder = {"core",     "world",   "serial", "routine", "tween",
                                               "pool",     "physics", "render", "audio",   "input",
                                               "platform", "assets",  "ui",     "player"};
const std::vector<std::string> kGameOrder = {"core", "save", "device",  "audio", "economy",
                                             "ui",   "flow", "screens", "match", "publishing"};

// Both file and include must match exactly, written as paths from the source root; why is for the
// reader and is not evaluated.
struct Exception {
  std::string file, include, why;
};
// Allowed exceptions, each with its reason. Keep this list empty in the engine.
const std::vector<Exception> kExceptions = {};

// Names in one group share a rank: content and tools both give 2, app gives 3. An unlisted name
// gives -1.
int RankIn(const std::vector<std::vector<std::string>>& order, const std::string& name) {
  for (size_t i = 0; i < order.size(); ++i)
    if (std::find(order[i].begin(), order[i].end(), name) != order[i].end()) return static_cast<int>(i);
  return -1;
}
int RankIn(const std::vector<std::string>& order, const std::string& name) {
  auto it = std::find(order.begin(), order.end(), name);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// The file name is a part too: "engine/ui/text.cpp" gives three parts, "app/main.cpp" two.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  for (const auto& part : fs::path(path)) parts.push_back(part.string());
  return parts;
}

// Empty when the include is allowed; otherwise why it is not.
std::string Violation(const std::string& file, const std::string& include) {
  const auto from = Split(file), to = Split(include);
  // An include without a folder names no layer, so it is let through.
  if (from.size() < 2 || to.size() < 2) return {};
  const int fromTop = RankIn(kTopOrder, from[0]), toTop = RankIn(kTopOrder, to[0]);
  if (toTop < 0) return {};  // tests/, third-party paths: not a layer
  // Tested after the target, so a file in an unplaced folder is reported only when it includes one
  // of the layers.
  if (fromTop < 0) return "folder " + from[0] + " has no place in the layer order";
  if (toTop > fromTop) return to[0] + " sits above " + from[0];
  // Equal rank with different names happens only for content and tools.
  if (toTop == fromTop && from[0] != to[0]) return to[0] + " and " + from[0] + " may not include each other";
  // From here both sides share the top folder. A file directly inside it, such as
  // tools/run_summary.h, has no subfolder to rank.
  if (from[0] != to[0] || from.size() < 3 || to.size() < 3) return {};
  const auto* order = from[0] == "engine" ? &kEngineOrder : from[0] == "game" ? &kGameOrder : nullptr;
  // content, tools and app have no inner order, so their subfolders may include each other freely.
  if (!order) return {};
  // Only the second part is ranked, so game/ui/feedback/x.cpp counts as ui. Equal ranks mean the
  // same folder and pass.
  const int a = RankIn(*order, from[1]), b = RankIn(*order, to[1]);
  if (a < 0) return from[0] + "/" + from[1] + " has no place in the layer order";
  if (b < 0) return to[0] + "/" + to[1] + " has no place in the layer order";
  if (b > a) return to[0] + "/" + to[1] + " sits above " + from[0] + "/" + from[1];
  return {};
}

bool Excepted(const std::string& file, const std::string& include) {
  return std::any_of(kExceptions.begin(), kExceptions.end(),
                     [&](const Exception& e) { return e.file == file && e.include == include; });
}

// Checks Violation on made-up paths, so a mistake in the rules shows up here even while the real
// tree happens to be in order.
TEST(IncludeOrderTest, TheRulesAcceptDownwardAndRefuseUpwardIncludes) {
  struct Case {
    const char* file;
    const char* include;
    bool allowed;
  };
  const Case cases[] = {
      {"engine/ui/text.cpp", "engine/render/texture.h", true},
      {"engine/render/texture.cpp", "engine/ui/text.h", false},
      {"engine/core/log.cpp", "engine/world/world.h", false},
      {"engine/world/world.cpp", "engine/core/log.h", true},
      {"engine/render/mesh.cpp", "game/core/korvo.h", false},
      {"game/ui/feedback/x.cpp", "game/ui/window_system.h", true},
      {"game/flow/x.cpp", "game/screens/y.h", false},
      {"game/match/x.cpp", "game/screens/y.h", true},
      {"game/match/x.cpp", "content/ui/palette.h", false},
      {"game/match/x.cpp", "tools/run_summary.h", false},
      {"content/ui/x.cpp", "tools/run_summary.h", false},
      {"tools/run_summary.cpp", "game/match/star_system.h", true},
      {"app/main.cpp", "tools/run_summary.h", true},
      {"engine/newfolder/x.cpp", "engine/core/log.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Violation(c.file, c.include).empty(), c.allowed) << c.file << " -> " << c.include;
}

TEST(IncludeOrderTest, TheTreeKeepsTheLayerOrder) {
  const fs::path root = KORVO_SOURCE_DIR;
  // Matches quoted includes only; those in angle brackets are not checked. Anchored at the line
  // start, so an include behind // is skipped.
  const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> problems;
  int files = 0;
  for (const char* top : {"engine", "game", "content", "tools", "app"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      // Relative to the root and with forward slashes, the form in which Violation expects its
      // first part to be the top folder.
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      // The number advances in the loop header, so lines skipped by continue are counted and the
      // reported position stays right.
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, includeLine)) continue;
        const std::string include = match[1];
        const std::string why = Violation(file, include);
        if (!why.empty() && !Excepted(file, include))
          problems.push_back(file + ":" + std::to_string(number) + ": includes " + include + " (" + why +
                             ")");
      }
    }
  }
  // With a wrong root every folder would be skipped and the empty problem list would look like
  // success.
  EXPECT_GT(files, 0) << "no sources found under " << root;
  std::string report;
  // Problems are collected over the whole tree first, so one run lists them all.
  for (const auto& p : problems) report += p + "\n";
  EXPECT_TRUE(problems.empty()) << report;
}

}  // namespace
