#pragma once
// The small squash of an object landing in its tray slot: its blend shape
// named kLandingSquashShape goes to full weight and back. Objects whose
// renderer has no such shape (a plain MeshRenderer, or no shape of that
// name) land as before.
#include <string_view>

#include "engine/tween/tweens.h"

namespace korvo::game {

class MatchObject;

inline constexpr std::string_view kLandingSquashShape = "Squash";
/// Seconds (scaled) down to the full squash; as long again back up.
inline constexpr float kLandingSquashHalfDuration = 0.08f;

/// Starts the squash; a null tween when the object cannot squash.
Tween PlayLandingSquash(MatchObject& matchObject);
/// Sets the squash to rest (weight 0) ahead of play, so that the renderer has
/// its list of weights before the first landing; nothing when it cannot squash.
void PrepareLandingSquash(MatchObject& matchObject);

}  // namespace korvo::game
