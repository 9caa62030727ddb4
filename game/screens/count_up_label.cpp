#include "game/screens/count_up_label.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace korvo::game {

void CountUpLabel::Play(int target, float delay) {
  Show(0);
  value = target;
  if (target == 0) return;
  // Whole numbers only: the shown value steps when the tweened one passes it,
  // and the last step lands on the value itself.
  count = Tweens::Value(0.0f, static_cast<float>(target), duration,
                        [this](float at) { Write(static_cast<int>(std::trunc(at))); })
              .SetTarget(this)
              .SetDelay(delay)
              .SetEase(Ease::OutQuad)
              .OnComplete([this] {
                Write(value);
                // Landing on the value is the moment to notice: a skipped count lands without it.
                if (Text* text = label.Get())
                  Tweens::PunchScale(text->GetTransform(), glm::vec3(kLandPop), 0.3f, 6, 0.5f);
              });
}

void CountUpLabel::Finish() {
  if (!count.IsActive()) return;
  count.Kill(false);
  Write(value);
}

void CountUpLabel::Show(int number) {
  if (count.IsActive()) count.Kill(false);
  value = number;
  Write(number);
}

void CountUpLabel::Write(int number) {
  shown = number;
  Text* text = label.Get();
  if (!text) return;
  char buffer[32];
  const size_t head = prefix.copy(buffer, 16);
  const auto end = std::to_chars(buffer + head, buffer + sizeof buffer, number).ptr;
  text->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

}  // namespace korvo::game
