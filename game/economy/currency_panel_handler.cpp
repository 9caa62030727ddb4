#include "game/economy/currency_panel_handler.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/game_object.h"
#include "engine/world/time.h"
#include "game/audio/sound_system.h"
#include "game/core/events/economy_events.h"
#include "game/core/korvo.h"
#include "game/core/utils/extention_helpers.h"
#include "game/economy/currency_particle_flow.h"
#include "game/economy/currency_text.h"

namespace korvo::game {
namespace {

// Frame times are sums of float deltas: ten 0.1 s frames must end a one-second count.
constexpr double kTimeTolerance = 1e-6;

constexpr float kFlowTime = 0.7f;
constexpr float kFlowStartScale = 1.2f;
constexpr float kFlowScatter = 0.05f;

}  // namespace

void CurrencyPanelHandler::OnEnabled() {
  isInitialized = true;
  if (!currencyData) {
    Log::Error("CurrencyPanelHandler on '{}' has no currency to show", Name());
    return;
  }
  const double amount = currencyData->Currency();
  OnCurrencyUpdate(amount);
  shownCurrency = amount;

  // Weak references: the currency is a shared asset that outlives its panels.
  const Ref<CurrencyPanelHandler> self(this);
  visibleConnection = currencyData->OnVisibleCurrencyUpdate.Connect([self](double change, bool isInstant) {
    if (CurrencyPanelHandler* panel = self.Get()) panel->OnVisibleCurrencyUpdate(change, isInstant);
  });
  if (currencyData->icon)
    if (Image* image = currencyImage.Get()) image->SetSprite(currencyData->icon);
  if (currencyData->willTrackFlow) {
    flowConnection = currencyData->OnCurrencyUpdateFlow.Connect(
        [self](double change, glm::vec3 from, CurrencyFlowCallback onComplete) {
          if (CurrencyPanelHandler* panel = self.Get())
            panel->OnCurrencyUpdateFlow(change, from, std::move(onComplete));
        });
  }
  if (currencyData->sound) sound = currencyData->sound;

  EventManager::RegisterHandler<&CurrencyPanelHandler::OnCurrencySpent>(this);
  EventManager::RegisterHandler<&CurrencyPanelHandler::OnIsCurrencyEnoughEvent>(this);
}

void CurrencyPanelHandler::OnDisabled() {
  visibleConnection.Reset();
  flowConnection.Reset();
  FinishCount();
  EventManager::UnregisterHandler<&CurrencyPanelHandler::OnCurrencySpent>(this);
  EventManager::UnregisterHandler<IsCurrencyEnoughEvent>(this,
                                                         &CurrencyPanelHandler::OnIsCurrencyEnoughEvent);
}

void CurrencyPanelHandler::OnCurrencyUpdate(double value) {
  Text* label = currencyText.Get();
  if (!label || !currencyData) return;
  label->SetText(CurrencyText(*currencyData, value));
}

void CurrencyPanelHandler::FinishCount() {
  // The handle names the count until its last step clears it, also when the
  // engine already stopped the routine because the object went inactive.
  if (!currentRoutine) return;
  StopRoutine(currentRoutine);
  shownCurrency += animatingCurrency;
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double change, bool isInstant) {
  FinishCount();
  if (sound) PlayCurrencySound();
  animatingCurrency = change;
  if (GetGameObject()->ActiveInHierarchy() && !isInstant) {
    currentRoutine = StartRoutine(*this, CountRoutine(shownCurrency, shownCurrency + change));
    if (currentRoutine) return;
  }
  OnCurrencyUpdate(shownCurrency + change);
  shownCurrency += animatingCurrency;
}

Routine CurrencyPanelHandler::CountRoutine(double from, double to) {
  // An interrupted count shows its end value at once; the new one goes on from there.
  OnCurrencyUpdate(from);
  double timer = 0.0;
  for (;;) {
    co_await NextFrame();
    timer += Time::DeltaTime();
    if (timer >= kCountSeconds - kTimeTolerance) break;
    OnCurrencyUpdate(FloatExtentions::Lerp(static_cast<float>(timer / kCountSeconds), from, to));
  }
  shownCurrency += animatingCurrency;
  OnCurrencyUpdate(shownCurrency);
  currentRoutine = RoutineHandle();
  animatingCurrency = 0.0;
}

void CurrencyPanelHandler::OnCurrencyUpdateFlow(double change, const glm::vec3& from,
                                                CurrencyFlowCallback onComplete) {
  if (!currencyData) return;
  const CurrencyParticleFlow flow(kFlowTime, kFlowStartScale, kFlowScatter, kFlowIconCount, change);
  Image* image = currencyImage.Get();
  flow.MoveFromTo(currencyData->icon, from, image ? image->GetRectTransform() : nullptr, GetTransform(),
                  [self = Ref<CurrencyPanelHandler>(this),
                   onComplete = std::move(onComplete)](std::optional<double> amount) {
                    if (onComplete) onComplete();
                    if (CurrencyPanelHandler* panel = self.Get()) panel->OnReach(amount);
                  });
}

void CurrencyPanelHandler::OnReach(std::optional<double> amount) {
  // Only this panel counts: every panel of the currency flies its own icons
  // and counts on their arrival, so telling all of them would count the
  // change once per panel. A panel disabled meanwhile shows the stored amount
  // when it comes back.
  if (!amount || !IsActiveAndEnabled()) return;
  OnVisibleCurrencyUpdate(*amount, false);
}

void CurrencyPanelHandler::OnCurrencySpent(const CurrencySpentEvent& e) {
  if (currencyData) currencyData->SetCurrency(currencyData->Currency() - e.Amount, false);
}

void CurrencyPanelHandler::OnIsCurrencyEnoughEvent(const IsCurrencyEnoughEvent& e) {
  if (!currencyData) return;
  if (currencyData->Currency() >= static_cast<double>(e.Price)) {
    if (e.HaveEnoughCallback) e.HaveEnoughCallback();
  } else if (e.NotHaveEnoughCallback) {
    e.NotHaveEnoughCallback();
  }
}

void CurrencyPanelHandler::PlayCurrencySound() {
  if (SoundSystem* soundSystem = Korvo::GetSystem<SoundSystem>())
    soundSystem->PlayUI(sound.get(), {}, SoundType::None);
}

}  // namespace korvo::game
