/*
 * Turns a rate-us request into the platform's review prompt. The event leads to a level check, and
 * a passing check starts a routine that first requests a review flow and then launches it with the
 * result. Errors in either step are logged and go no further, so the sender of the request does
 * not learn the outcome.
 */
#include "game/publishing/rate_us_handler.h"

#include "engine/core/log.h"
#include "engine/platform/review_service.h"
#include "engine/routine/wait.h"
#include "game/core/events/economy_events.h"
#include "game/core/korvo.h"
#include "game/flow/level_system.h"
#include "game/publishing/remote_configuration_system.h"

namespace korvo::game {

void RateUsHandler::OnEnabled() { EventManager::RegisterHandler<&RateUsHandler::OnRequestRateUs>(this); }

void RateUsHandler::OnDisabled() { EventManager::UnregisterHandler<&RateUsHandler::OnRequestRateUs>(this); }

RemoteConfigurationSystem* RateUsHandler::RemoteConfiguration() {
  if (!_remoteConfigurationSystem) _remoteConfigurationSystem = Korvo::GetSystem<RemoteConfigurationSystem>();
  return _remoteConfigurationSystem.Get();
}

LevelSystem* RateUsHandler::Levels() {
  if (!_levelSystem) _levelSystem = Korvo::GetSystem<LevelSystem>();
  return _levelSystem.Get();
}

void RateUsHandler::OnRequestRateUs(const RequestRateUsEvent&) { RequestRateUsPanel(); }

// With a configured level of 5, the prompt comes while the highest level number is 6; at 5 or 7
// the request is dropped.
void RateUsHandler::RequestRateUsPanel() {
  RemoteConfigurationSystem* configuration = RemoteConfiguration();
  LevelSystem* levels = Levels();
  if (!configuration || !levels) return;
  // Equality, not "at least": nothing remembers that we asked, so only this
  // one level number may bring the prompt.
  if (levels->HighestLevelNumber() != configuration->RateUsLevel() + 1) return;
  TryToShow();
}

void RateUsHandler::TryToShow() { StartRoutine(*this, RequestAppReviewAndroid()); }

Routine RateUsHandler::RequestAppReviewAndroid() {
  // A local of the routine, so the client lives on through both waits.
  ReviewClient client = ReviewService::Current().CreateClient();
  const std::shared_ptr<ReviewOperation> request = client.RequestReviewFlow();
  co_await WaitFor(request);
  if (request->Error() != ReviewErrorCode::NoError) {
    Log::Error("Error while getting review flow: {}", ReviewErrorCodeName(request->Error()));
    // Without a successful request there is no result to launch with.
    co_return;
  }
  const std::shared_ptr<ReviewOperation> launch = client.LaunchReviewFlow(request->GetResult());
  co_await WaitFor(launch);
  if (launch->Error() != ReviewErrorCode::NoError)
    Log::Error("Error while getting launch flow: {}", ReviewErrorCodeName(launch->Error()));
}

}  // namespace korvo::game
