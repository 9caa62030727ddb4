#pragma once
// Event records of currencies, scores and publishing (ads, rate-us).
#include <functional>

#include "game/core/events/event_manager.h"
#include "game/core/events/event_types.h"

namespace korvo::game {

/// An amount of currency was spent.
struct CurrencySpentEvent : EventRecord<CurrencySpentEvent> {
  float Amount = 0.0f;
  static CurrencySpentEvent Create(float amount);
  void Trace(EventTrace& trace) const;
};

/// Asks whether the currency covers Price; the handler calls one of the callbacks.
struct IsCurrencyEnoughEvent : EventRecord<IsCurrencyEnoughEvent> {
  EventCallback HaveEnoughCallback;
  EventCallback NotHaveEnoughCallback;
  float Price = 0.0f;
  static IsCurrencyEnoughEvent Create(float price, EventCallback haveEnoughCallback,
                                      EventCallback notHaveEnoughCallback);
  void Trace(EventTrace& trace) const;
};

/// A score was added; Scores is the sender's score value, valid during the send.
struct ScoreAddedEvent : EventRecord<ScoreAddedEvent> {
  const korvo::game::Scores* Scores = nullptr;
  static ScoreAddedEvent Create(const korvo::game::Scores* scores);
  void Trace(EventTrace& trace) const;
};

/// A new best score: sent by ScoreSystem::Add after ScoreAddedEvent when the score passes the stored best.
struct ScoreNewBestEvent : EventRecord<ScoreNewBestEvent> {
  const korvo::game::Scores* Scores = nullptr;
  static ScoreNewBestEvent Create(const korvo::game::Scores* scores);
  void Trace(EventTrace& trace) const;
};

/// The scores were reset.
struct ScoreResetEvent : EventRecord<ScoreResetEvent> {
  static ScoreResetEvent Create();
};

/// Asks the publishing layer to show an interstitial advertisement.
struct ShowInterstitialAdEvent : EventRecord<ShowInterstitialAdEvent> {
  static ShowInterstitialAdEvent Create();
};

/// Asks for a rewarded video; the handler keeps the callbacks until the video ends.
struct ShowRewardedVideoEvent : EventRecord<ShowRewardedVideoEvent> {
  EventCallback OnCompletedCallback;
  EventCallback OnFailedCallback;
  EventCallback OnSkipCallback;
  /// Called instead of showing an advertisement inside the development editor.
  EventCallback OnEditorCallback;
  static ShowRewardedVideoEvent Create(EventCallback onCompletedCallback, EventCallback onFailedCallback,
                                       EventCallback onSkipCallback, EventCallback onEditorCallback);
  void Trace(EventTrace& trace) const;
};

/// Asks whether a rewarded advertisement can be shown; the callback gets the answer.
struct IsRewardedAdReadyEvent : EventRecord<IsRewardedAdReadyEvent> {
  std::function<void(bool)> OnRewardedVideoReadyCallback;
  static IsRewardedAdReadyEvent Create(std::function<void(bool)> onRewardedVideoReadyCallback);
  void Trace(EventTrace& trace) const;
};

/// Asks for the rate-us prompt.
struct RequestRateUsEvent : EventRecord<RequestRateUsEvent> {
  static RequestRateUsEvent Create();
};

}  // namespace korvo::game
