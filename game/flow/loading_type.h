#pragma once
// Which halves of the loading window's cover a load performs.
namespace korvo::game {

enum class LoadingType { None = 0, InAndOut = 1, InOnly = 2, OutOnly = 3 };

/// Fade in for InAndOut and InOnly.
constexpr bool FadesIn(LoadingType type) {
  return type == LoadingType::InAndOut || type == LoadingType::InOnly;
}
/// Fade out for InAndOut and OutOnly.
constexpr bool FadesOut(LoadingType type) {
  return type == LoadingType::InAndOut || type == LoadingType::OutOnly;
}

}  // namespace korvo::game
