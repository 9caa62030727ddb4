#include "game/match/combo_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/match/combo_system.h"

namespace korvo::game {

ComboSystem* ComboPanel::GetComboSystem() {
  if (!_comboSystem) _comboSystem = Korvo::GetSystem<ComboSystem>();
  return _comboSystem.Get();
}

void ComboPanel::OnEnabled() {
  if (Image* fill = fillImage.Get()) fill->SetFillAmount(1.0f);
  if (Image* trail = trailImage.Get()) {
    Tweens::Kill(trail);
    trail->SetFillAmount(1.0f);
  }
  if (ComboSystem* combo = GetComboSystem()) {
    // A weak reference: the system may outlive a panel that went without its disabled hook.
    durationConnection =
        combo->OnComboDurationChange.Connect([self = Ref<ComboPanel>(this)](float percentage) {
          if (ComboPanel* panel = self.Get()) panel->OnComboDurationChange(percentage);
        });
  }
  EventManager::RegisterHandler<ComboMultiplierChangeEvent>(this, &ComboPanel::OnComboMultiplierChangeEvent);
}

void ComboPanel::OnDisabled() {
  durationConnection.Reset();
  EventManager::UnregisterHandler<ComboMultiplierChangeEvent>(this,
                                                              &ComboPanel::OnComboMultiplierChangeEvent);
}

void ComboPanel::OnComboDurationChange(float percentage) {
  Image* fill = fillImage.Get();
  if (!fill) return;
  const float before = fill->FillAmount();
  fill->SetFillAmount(1.0f - percentage);
  DrainTrail(before, fill->FillAmount());
}

void ComboPanel::DrainTrail(float from, float to) {
  Image* trail = trailImage.Get();
  // The bar rises a little every frame: only a drop (a window restarting) drains the trail.
  if (!trail || from - to < kDrainDrop) return;
  Tweens::Kill(trail);
  trail->SetFillAmount(from);
  Tweens::Property(trail, &Image::FillAmount, &Image::SetFillAmount, to, kDrainSeconds)
      .SetEase(Ease::OutQuad);
}

void ComboPanel::OnComboMultiplierChangeEvent(const ComboMultiplierChangeEvent& event) {
  SetComboText(event.comboMultiplier);
  Text* label = multiplierText.Get();
  if (!label) return;
  // A rising combo pops; the fall back to x1 stays quiet. The last pop ends first so none stack.
  Tweens::Kill(label->GetTransform(), true);
  if (event.comboMultiplier > 1)
    Tweens::PunchScale(label->GetTransform(), glm::vec3(kPop), kPopSeconds, 6, 0.5f);
}

void ComboPanel::SetComboText(int value) {
  Text* label = multiplierText.Get();
  if (!label) return;
  char buffer[16];
  const auto written = fmt::format_to_n(buffer, sizeof buffer, "x{0}", value);
  label->SetText(std::string_view(buffer, std::min(written.size, sizeof buffer)));
}

}  // namespace korvo::game
