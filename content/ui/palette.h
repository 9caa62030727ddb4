#pragma once
// The colours the authored screens, HUD, loading covers and test scenes share.
// A colour used by one template only stays beside that template.
#include "engine/render/color.h"

namespace korvo::palette {

/// Buttons that move the player on (play, next, got it) and marks of success.
inline constexpr Color kGreen{0.24f, 0.72f, 0.38f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// Stars, titles and the loading bar's edge.
inline constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr Color kBlue{0.25f, 0.50f, 0.90f, 1.0f};
/// The main menu's background and the loading cover.
inline constexpr Color kMenuBackground{0.16f, 0.22f, 0.40f, 1.0f};
/// Dark text on light or gold (the settings card, the next-level chip).
inline constexpr Color kInk{0.16f, 0.20f, 0.32f, 1.0f};
/// The soft drop shadow under headlines and speech bubbles.
inline constexpr Color kDropShadow{0.0f, 0.0f, 0.0f, 0.35f};
/// The background of the developer test scenes.
inline constexpr Color kTestBackground{0.10f, 0.12f, 0.19f, 1.0f};

}  // namespace korvo::palette
