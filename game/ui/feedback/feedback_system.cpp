/*
 * Takes feedback copies from the object pool and places them under a canvas. Create, in the
 * header, picks the template and the canvas and hands both to Spawn, which gives null when there
 * is no canvas or the pool returns nothing.
 */
#include "game/ui/feedback/feedback_system.h"

#include "engine/pool/object_pool.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/window_system.h"

namespace korvo::game {

::korvo::Canvas* FeedbackSystem::Canvas() {
  if (!canvas)
    if (WindowSystem* windows = Korvo::GetSystem<WindowSystem>())
      if (StaticMainCanvas* mainCanvas = windows->Get<StaticMainCanvas>()) canvas = mainCanvas->Canvas();
  return canvas.Get();
}

BaseFeedback* FeedbackSystem::Spawn(const BaseFeedback& prefab, ::korvo::Canvas* parent) {
  if (!parent) {
    // Outside every canvas a feedback would draw nowhere.
    Log::Error("FeedbackSystem cannot create a feedback: no canvas was given and no main canvas was found");
    return nullptr;
  }
  BaseFeedback* feedback = ObjectPool::Current().Spawn(&prefab, parent->GetTransform(), false);
  if (!feedback) return nullptr;
  // A later sibling draws on top, so each spawn moves its copy to the end.
  feedback->GetTransform()->SetAsLastSibling();
  return feedback;
}

}  // namespace korvo::game
