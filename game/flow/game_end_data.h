#pragma once
// How the last game ended.
#include <optional>
#include <string>

namespace korvo::game {

enum class GameEndType { Won = 0, Failed = 1 };

struct GameEndData {
  GameEndData(korvo::game::GameEndType gameEndType, std::optional<std::string> infoText)
      : InfoText(std::move(infoText)), GameEndType(gameEndType) {}

  /// Why the game ended ("OUT OF SPACE!", "OUT OF TIME!"); none for a win.
  std::optional<std::string> InfoText;
  korvo::game::GameEndType GameEndType;

  bool operator==(const GameEndData&) const = default;
};

}  // namespace korvo::game
