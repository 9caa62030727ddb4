#pragma once
// A scene of the build, named by its path.
#include <string>

namespace korvo::game {

struct SceneReference {
  std::string scenePath;
  const std::string& ScenePath() const { return scenePath; }
  void SetScenePath(std::string path) { scenePath = std::move(path); }
  operator const std::string&() const { return scenePath; }
};

}  // namespace korvo::game
