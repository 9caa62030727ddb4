// The pictures the README and the docs show must be in git: a file that is
// only on the author's disk (ignored, or never added) is a broken image in
// every fresh clone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Local targets of the markdown and HTML image links in `text`, in order.
std::vector<std::string> ImageLinks(const std::string& text) {
  // Group 1 takes a target in angle brackets, which may contain spaces; group 2 takes a bare one,
  // which ends at a space or parenthesis. An optional quoted title is matched but not captured.
  static const std::regex markdown(R"(!\[[^\]]*\]\(\s*(?:<([^>]+)>|([^)\s]+))(?:\s+"[^"]*")?\s*\))");
  static const std::regex html(R"re(<img\b[^>]*\bsrc\s*=\s*"([^"]+)")re", std::regex::icase);
  std::vector<std::pair<size_t, std::string>> found;
  for (const auto* pattern : {&markdown, &html})
    for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
      found.emplace_back(it->position(0), (*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  // Each pattern scanned the whole text separately, so sorting by position restores document order
  // across both kinds of link.
  std::sort(found.begin(), found.end());
  std::vector<std::string> links;
  for (auto& [position, target] : found) {
    if (target.find("://") != std::string::npos || target.starts_with("data:")) continue;
    // Git lists plain paths, so "pic.svg#layer" has to become "pic.svg" before it can be looked
    // up.
    if (auto anchor = target.find_first_of("?#"); anchor != std::string::npos) target.resize(anchor);
    links.push_back(target);
  }
  return links;
}

// Paths git tracks under `root`, relative to it; empty when `root` is not a checkout.
std::set<std::string> TrackedFiles(const fs::path& root) {
  // With -z each path ends in a zero byte and unusual names are not quoted. Outside a checkout git
  // prints only an error, which is discarded, and the set stays empty.
  const std::string command = "git -C '" + root.string() + "' ls-files -z 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::set<std::string> files;
  if (!pipe) return files;
  std::string name;
  // The int keeps EOF distinct from every byte value, and a name is stored only once its zero byte
  // arrives.
  for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
    if (c != '\0') {
      name.push_back(static_cast<char>(c));
      continue;
    }
    files.insert(name);
    name.clear();
  }
  return files;
}

// A file that cannot be opened gives an empty string, hence no links.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReadmePicturesTest, LinksAreFoundInMarkdownAndHtmlButNotOnTheWeb) {
  struct Case {
    const char* text;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {"![menu](docs/a.png) and ![b](<docs/b c.png>)", {"docs/a.png", "docs/b c.png"}},
      {"| ![x](shots/x.png \"title\") | [not an image](y.png) |", {"shots/x.png"}},
      {"<img width=\"40\" src=\"icon.png\"> ![r](https://example.org/r.png)", {"icon.png"}},
      {"![anchored](pic.svg#layer) ![q](pic.png?raw=1)", {"pic.svg", "pic.png"}},
      {"no pictures here", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageLinks(c.text), c.links) << c.text;
}

TEST(ReadmePicturesTest, EveryPictureTheDocsShowIsInGit) {
  const fs::path root = KORVO_SOURCE_DIR;
  const auto tracked = TrackedFiles(root);
  if (tracked.empty()) GTEST_SKIP() << root << " is not a git checkout";
  int checked = 0;
  for (const auto& name : tracked) {
    if (!name.ends_with(".md") || name.starts_with("third_party/")) continue;
    const fs::path document = root / name;
    // Links are relative to their document: "../shots/x.png" in docs/guide.md becomes
    // "shots/x.png", the form git lists. Weak canonicalization accepts a missing file, so that
    // case reaches the expectation below instead of throwing.
    for (const auto& link : ImageLinks(ReadAll(document))) {
      const auto target =
          fs::relative(fs::weakly_canonical(document.parent_path() / link), root).generic_string();
      EXPECT_TRUE(tracked.count(target)) << name << ": the picture " << link << " is not in git";
      ++checked;
    }
  }
  // Without this, a link pattern that stopped matching would let the test pass with nothing
  // checked.
  EXPECT_GT(checked, 0) << "README.md shows no picture";
}

}  // namespace
