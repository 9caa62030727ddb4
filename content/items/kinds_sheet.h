#pragma once
// A contact sheet of every item kind for looking them over: each kind
// dropped at rest under the match camera's pitch, large and at the size a
// phone shows it in the bowl, beside its goal picture and its name.
// scripts/contact-sheet writes it to docs/screenshots/kinds.png.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kKindsSheetPath = "Scenes/KindsSheet.scene";
/// The window the sheet is laid out for, pixels.
inline constexpr int kKindsSheetWidth = 1080;
inline constexpr int kKindsSheetHeight = 1840;  // eight rows of six

void RegisterKindsSheet(SceneManager& scenes);

}  // namespace korvo::content
