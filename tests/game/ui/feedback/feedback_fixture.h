#pragma once
// The main canvas (1080 x 1920 reference) and FeedbackSystem holding the text
// and emoji templates (tiny emoji pictures, to keep the set-up quick). Frames
// last 0.02 s so that life times can be measured closely.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/ui/feedback_templates.h"
#include "engine/pool/object_pool.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/ui/feedback/feedback_system.h"
#include "game/ui/feedback/i_feedback_extentions.h"
#include "game/ui/i_window_extentions.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/window_system.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

class FeedbackTest : public SystemTest {
 protected:
  static constexpr double kFrame = 0.02;  // seconds

  explicit FeedbackTest(int emojiSize = 8) {
    game->world.SetFixedFrameTime(kFrame);
    MakeMainCanvas();
    Frames(1);  // the canvas registers with WindowSystem
    feedbacks = Korvo::GetSystem<FeedbackSystem>();
    feedbacks->feedbackPrefabs = {BuildTextFeedbackTemplate(),
                                  BuildEmojiFeedbackTemplate(BuildEmojiSpriteData(emojiSize))};
    log.Clear();
  }

  void MakeMainCanvas() {
    GameObject* canvasObject = GameObject::Create("MainCanvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasGroup>();
    canvasObject->AddComponent<StaticMainCanvas>();
    GameObject* safe = GameObject::Create("SafeArea");
    safe->AddComponent<RectTransform>()->SetParent(canvasObject->GetTransform(), false);
    safe->AddComponent<SafeAreaFitter>();
    canvasObject->SetActive(true);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(kFrame);
  }
  static bool Spawned(const Component* feedback) {
    return ObjectPool::Current().IsSpawned(feedback->GetGameObject());
  }
  /// Frames until the feedback is back in the pool; the seconds that took.
  double RunToDespawn(const Component* feedback, int limit = 200) {
    int frames = 0;
    while (Spawned(feedback) && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames * kFrame;
  }
  /// The content's swing about z, degrees.
  static float Swing(const BaseFeedback& feedback) {
    return glm::degrees(glm::eulerAngles(feedback.content->LocalRotation()).z);
  }

  Canvas* canvas = nullptr;
  FeedbackSystem* feedbacks = nullptr;
};

}  // namespace korvo::game::testing
