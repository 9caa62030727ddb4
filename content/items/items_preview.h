#pragma once
// A scene for looking at the authored look of match play: the bowl with a
// settling heap of mixed items, the tray with items and merge boxes in its
// slots, under the match camera.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kItemsPreviewPath = "Scenes/ItemsPreview.scene";

void RegisterItemsPreview(SceneManager& scenes);

}  // namespace korvo::content
