#include "game/match/star_panel.h"

#include <optional>

#include "engine/routine/wait.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/economy/currency_particle_flow.h"
#include "game/match/integer_format.h"
#include "game/match/star_system.h"

namespace korvo::game {
namespace {

/// One star, straight to the counter: no scatter, no amount.
CurrencyParticleFlow StarFlow(float flightTime, float startScale) {
  return CurrencyParticleFlow(flightTime, startScale, 0.0f, 1, std::nullopt);
}

/// Counts the star once it has landed. The system is looked up then, as the
/// flight may outlive it; capturing nothing keeps the callback inline (a
/// std::function stores only trivially copyable captures without the heap).
CurrencyParticleFlow::Callback CountOnArrival() {
  return [](std::optional<double>) {
    if (StarSystem* live = Korvo::FindSystem<StarSystem>()) live->AddStar(1);
  };
}

}  // namespace

StarSystem* StarPanel::GetStarSystem() {
  if (!_starSystem) _starSystem = Korvo::GetSystem<StarSystem>();
  return _starSystem.Get();
}

void StarPanel::OnEnabled() {
  if (StarSystem* stars = GetStarSystem()) {
    SetStarText(stars->StarCount());
    // A weak reference: the system may outlive a panel that went without its disabled hook.
    starCountConnection = stars->StarCountChangeAction.Connect([self = Ref<StarPanel>(this)](int count) {
      if (StarPanel* panel = self.Get()) panel->SetStarText(count);
    });
  }
  EventManager::RegisterHandler<&StarPanel::OnMatchCompleteEvent>(this);
  EventManager::RegisterHandler<&StarPanel::OnGiveExtraTimeStarsEvent>(this);
  EventManager::RegisterHandler<&StarPanel::OnLevelLoadedEvent>(this);
}

void StarPanel::OnDisabled() {
  starCountConnection.Reset();
  EventManager::UnregisterHandler<&StarPanel::OnMatchCompleteEvent>(this);
  EventManager::UnregisterHandler<&StarPanel::OnGiveExtraTimeStarsEvent>(this);
  EventManager::UnregisterHandler<&StarPanel::OnLevelLoadedEvent>(this);
}

void StarPanel::OnLevelLoadedEvent(const LevelLoadedEvent&) {
  // Behind the loading cover: the stars of a long combo in the air at once come out of the pool.
  CurrencyParticleFlow::PrewarmIcons(*GetTransform(), kWarmStars);
}

void StarPanel::SetStarText(int count) {
  Text* label = starCountText.Get();
  if (!label) return;
  char buffer[16];
  label->SetText(FormatIntegers(buffer, "{0}", {count}));
}

void StarPanel::OnMatchCompleteEvent(const MatchCompleteEvent& event) {
  if (event.comboMultiplier <= 0) return;
  StartRoutine(*this, GiveMergeStars(event.comboMultiplier, event.position));
}

Routine StarPanel::GiveMergeStars(int count, glm::vec3 position) {
  for (int i = 0; i < count; ++i) {
    LaunchStar(position, kFlightSeconds, kMergeStarScale);
    co_await WaitForSeconds(0.1 / (i + 1));
  }
}

void StarPanel::OnGiveExtraTimeStarsEvent(const GiveExtraTimeStarsEvent& event) {
  LaunchStar(event.from.Get(), kFlightSeconds, kTimeStarScale);
}

void StarPanel::LaunchStar(const glm::vec3& fromWorldPosition, float flightTime, float startScale) {
  Image* icon = starIcon.Get();
  StarFlow(flightTime, startScale)
      .MoveFromTo(starIconSprite, fromWorldPosition, icon ? icon->GetRectTransform() : nullptr,
                  GetTransform(), CountOnArrival());
}

void StarPanel::LaunchStar(RectTransform* from, float flightTime, float startScale) {
  Image* icon = starIcon.Get();
  StarFlow(flightTime, startScale)
      .MoveFromTo(starIconSprite, from, icon ? icon->GetRectTransform() : nullptr, GetTransform(),
                  CountOnArrival());
}

}  // namespace korvo::game
