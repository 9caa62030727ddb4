#pragma once
// FeedbackSystem: spawns feedback pop-ups from the object pool onto a canvas
// (the main canvas unless told otherwise). Configure the copy, then show it:
//
//   auto* feedback = Korvo::GetSystem<FeedbackSystem>()->Create<TextFeedback>();
//   IFeedbackExtentions::SetScale(IFeedbackExtentions::SetAppearPosition(feedback, worldPoint), 1.2f);
//   if (feedback) feedback->SetText("GREAT!");
//   IWindowExtentions::Show(feedback);
//
// Nothing is persisted.
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/world/object.h"
#include "game/core/base_system.h"
#include "game/ui/feedback/base_feedback.h"
#include "game/ui/window_copy.h"

namespace korvo::game {

class FeedbackSystem : public BaseSystem<FeedbackSystem> {
 public:
  /// Templates (authored) from which feedbacks are spawned.
  std::vector<Ref<BaseFeedback>> feedbackPrefabs;

  /// The canvas of the main canvas window, looked up on first use (again while missing).
  ::korvo::Canvas* Canvas();

  /// A pooled copy of the template (or of the first T in feedbackPrefabs)
  /// under onCanvas (or Canvas()), drawn above its siblings; null (logged)
  /// without a template or a canvas.
  template <class T>
  T* Create(::korvo::Canvas* onCanvas = nullptr, T* prefab = nullptr) {
    if (!prefab) prefab = FindPrefab<T>(feedbackPrefabs);
    if (!onCanvas) onCanvas = Canvas();
    if (!prefab) {
      Log::Error(
          "Feedback prefab can not be found on feedbackPrefabs List. Please add prefab to list on "
          "FeedbackService!");
      return nullptr;
    }
    return dynamic_cast<T*>(Spawn(*prefab, onCanvas));
  }

 private:
  BaseFeedback* Spawn(const BaseFeedback& prefab, ::korvo::Canvas* parent);

  Ref<::korvo::Canvas> canvas;
};

}  // namespace korvo::game
