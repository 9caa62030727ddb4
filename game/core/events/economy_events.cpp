/*
 * Builds event records for currency, scores and publishing, and describes their fields for
 * tracing. Create fills a record that the caller then sends, and EventManager dispatches it
 * synchronously. With an observer set, the bus calls Trace first, so the observer sees the fields
 * before the handlers run. Records without a Trace reach it with an empty field object.
 */
#include "game/core/events/economy_events.h"

namespace korvo::game {

CurrencySpentEvent CurrencySpentEvent::Create(float amount) {
  CurrencySpentEvent record;
  record.Amount = amount;
  return record;
}
void CurrencySpentEvent::Trace(EventTrace& trace) const { trace.Field("Amount", Amount); }

IsCurrencyEnoughEvent IsCurrencyEnoughEvent::Create(float price, EventCallback haveEnoughCallback,
                                                    EventCallback notHaveEnoughCallback) {
  IsCurrencyEnoughEvent record;
  // Handlers get the record as const, so one that needs a callback after the send must copy it.
  record.HaveEnoughCallback = std::move(haveEnoughCallback);
  record.NotHaveEnoughCallback = std::move(notHaveEnoughCallback);
  record.Price = price;
  return record;
}
void IsCurrencyEnoughEvent::Trace(EventTrace& trace) const {
  // Traces whether each callback is set, without calling it.
  trace.Callback("HaveEnoughCallback", static_cast<bool>(HaveEnoughCallback));
  trace.Callback("NotHaveEnoughCallback", static_cast<bool>(NotHaveEnoughCallback));
  trace.Field("Price", Price);
}

ScoreAddedEvent ScoreAddedEvent::Create(const korvo::game::Scores* scores) {
  ScoreAddedEvent record;
  // Stores the pointer, not the scores: a copy of the record, such as EventAwaiter makes, still
  // points at the sender's value and must not be read through after the send.
  record.Scores = scores;
  return record;
}
void ScoreAddedEvent::Trace(EventTrace& trace) const { trace.Data("Scores", "Scores", Scores); }

ScoreNewBestEvent ScoreNewBestEvent::Create(const korvo::game::Scores* scores) {
  ScoreNewBestEvent record;
  record.Scores = scores;
  return record;
}
void ScoreNewBestEvent::Trace(EventTrace& trace) const { trace.Data("Scores", "Scores", Scores); }

ScoreResetEvent ScoreResetEvent::Create() { return {}; }
ShowInterstitialAdEvent ShowInterstitialAdEvent::Create() { return {}; }

// The four callbacks share one type, so swapped arguments still compile; keep the order completed,
// failed, skip, editor.
ShowRewardedVideoEvent ShowRewardedVideoEvent::Create(EventCallback onCompletedCallback,
                                                      EventCallback onFailedCallback,
                                                      EventCallback onSkipCallback,
                                                      EventCallback onEditorCallback) {
  ShowRewardedVideoEvent record;
  record.OnCompletedCallback = std::move(onCompletedCallback);
  record.OnFailedCallback = std::move(onFailedCallback);
  record.OnSkipCallback = std::move(onSkipCallback);
  record.OnEditorCallback = std::move(onEditorCallback);
  return record;
}
void ShowRewardedVideoEvent::Trace(EventTrace& trace) const {
  trace.Callback("OnCompletedCallback", static_cast<bool>(OnCompletedCallback));
  trace.Callback("OnFailedCallback", static_cast<bool>(OnFailedCallback));
  trace.Callback("OnSkipCallback", static_cast<bool>(OnSkipCallback));
  trace.Callback("OnEditorCallback", static_cast<bool>(OnEditorCallback));
}

IsRewardedAdReadyEvent IsRewardedAdReadyEvent::Create(
    std::function<void(bool)> onRewardedVideoReadyCallback) {
  IsRewardedAdReadyEvent record;
  // An empty function is accepted here, but calling it throws std::bad_function_call; during a
  // send that ends the dispatch and reaches the sender.
  record.OnRewardedVideoReadyCallback = std::move(onRewardedVideoReadyCallback);
  return record;
}
void IsRewardedAdReadyEvent::Trace(EventTrace& trace) const {
  trace.Callback("OnRewardedVideoReadyCallback", static_cast<bool>(OnRewardedVideoReadyCallback));
}

RequestRateUsEvent RequestRateUsEvent::Create() { return {}; }

}  // namespace korvo::game
