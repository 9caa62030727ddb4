#include "game/match/goal_ui.h"

#include <climits>
#include <utility>

#include "engine/tween/tweens.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/match/integer_format.h"
#include "game/match/match_object.h"

namespace korvo::game {

void GoalUI::Initialize(const MatchObject& matchObject, int count, std::shared_ptr<Texture> texture) {
  targetCount = count;
  matchObjectType = matchObject.MatchObjectType();
  SetRawImage(std::move(texture));
  SetCountText();
}

void GoalUI::SetRawImage(std::shared_ptr<Texture> texture) {
  if (RawImage* image = targetObjectRawImage.Get()) image->SetTexture(std::move(texture));
}

void GoalUI::SetCountText() {
  Text* label = goalText.Get();
  if (!label) return;
  char buffer[16];
  label->SetText(FormatIntegers(buffer, "{0}", {targetCount}));
}

void GoalUI::DecreaseCount() {
  if (isComplete) return;
  if (targetCount > INT_MIN) --targetCount;
  SetCountText();
  Text* label = goalText.Get();
  // A pop on every change; a running pop is ended first so that pops never stack into a lasting scale.
  if (label) Tweens::Kill(label->GetTransform(), true);
  if (targetCount > 0) {
    if (label) Tweens::PunchScale(label->GetTransform(), glm::vec3(kCountPop), kCountPopSeconds, 6, 0.5f);
    return;
  }
  isComplete = true;
  if (GameObject* check = tick.Get()) check->SetActive(true);
  if (label) label->GetGameObject()->SetActive(false);
  // The tween targets the entry's transform: it ends quietly if the entry is destroyed first.
  Tweens::Scale(GetTransform(), 0.0f, kCompleteShrinkSeconds).SetEase(Ease::InBack).OnComplete([this] {
    GetGameObject()->SetActive(false);
  });
}

}  // namespace korvo::game
