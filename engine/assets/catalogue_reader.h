#pragma once
// Reads a catalogue file: JSON mapping keys to files under the content root
// and keys to scene paths of the scene manager's build list.
//   { "assets": { "sounds/click": "audio/click.wav" },
//     "scenes": { "game": "Scenes/Game.scene" } }
// Other top-level members are ignored, so newer files stay readable.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvo {

struct CatalogueEntries {
  std::vector<std::pair<std::string, std::string>> assets;  ///< key, file path relative to the content root
  std::vector<std::pair<std::string, std::string>> scenes;  ///< key, scene path
};

/// False with a one-line reason (naming the offending key) when the text is not a valid catalogue.
bool ReadCatalogue(std::string_view text, CatalogueEntries& out, std::string& error);

}  // namespace korvo
