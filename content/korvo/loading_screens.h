#pragma once
// The two covers of loading: the loading window over every level load (and,
// opaque, over the start of the game) and the start-up loading bar shown
// until the first game scene is in.
namespace korvo {
class UiBuilder;
}
namespace korvo::game {
class GameOpenLoading;
class LoadingWindow;
}  // namespace korvo::game

namespace korvo::content {

/// Drawn above every screen; the start-up bar is drawn above it.
inline constexpr int kLoadingWindowSortingOrder = 100;
inline constexpr int kGameOpenLoadingSortingOrder = 110;

game::LoadingWindow* BuildLoadingWindow(const UiBuilder& ui);
game::GameOpenLoading* BuildGameOpenLoading(const UiBuilder& ui);

}  // namespace korvo::content
