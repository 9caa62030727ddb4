/*
 * Stands in for an ad service on the desktop: a shown ad is an overlay that runs for a set time.
 * The Show calls start the overlay or note a failure, and the Tasks phase advances it and delivers
 * rewarded results, so game code gets its callback from there and not from inside the Show call.
 * Availability needs Initialize first and no ad on show.
 */
#include "engine/platform/ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/platform/secret_text.h"

namespace korvo {

namespace {
// Matching is exact and case-sensitive; on a word it does not know, out keeps its value.
bool ParseSwitch(std::string_view value, bool& out) {
  const bool on = value == "on" || value == "true" || value == "1";
  const bool off = value == "off" || value == "false" || value == "0";
  if (on || off) out = on;
  return on || off;
}
}  // namespace

// Reads a list such as "rewarded=off,duration=5". Work happens on a copy, so names not given keep
// their current values and one bad item leaves settings untouched. An empty item between two
// commas is an error, but a trailing comma is accepted.
bool ParseAdStandInSettings(std::string_view text, AdStandInSettings& settings, std::string& error) {
  AdStandInSettings parsed = settings;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const size_t equals = item.find('=');
    const std::string_view name = item.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : item.substr(equals + 1);
    bool ok = false;
    if (name == "rewarded") {
      ok = ParseSwitch(value, parsed.rewardedAvailable);
    } else if (name == "interstitial") {
      ok = ParseSwitch(value, parsed.interstitialReady);
    } else if (name == "result") {
      ok = true;
      if (value == "finished")
        parsed.rewardedResult = RewardedResult::Finished;
      else if (value == "skipped")
        parsed.rewardedResult = RewardedResult::Skipped;
      else if (value == "failed")
        parsed.rewardedResult = RewardedResult::Failed;
      else
        ok = false;
    } else if (name == "duration") {
      // The range test also refuses NaN, with which the overlay would never count as finished.
      double seconds = -1.0;
      ok = ParseNumber(value, seconds) && seconds >= 0.0 && seconds <= 600.0;
      if (ok) parsed.durationSeconds = seconds;
    }
    if (!ok) {
      error = fmt::format("ad stand-in setting '{}' is not understood", item);
      return false;
    }
  }
  settings = parsed;
  return true;
}

AdManager::AdManager(World& world) : WorldModule(world) { world.Subscribe(FramePhase::Tasks, this); }

AdManager::~AdManager() { GetWorld().Unsubscribe(this); }

AdManager& AdManager::Current() { return World::Current().Module<AdManager>(); }

void AdManager::Initialize(std::string_view appKey, bool debug) {
  initialized_ = true;
  debug_ = debug;
  Log::Info("Ads: initialised with key {} (debug {}; desktop stand-in)", MaskSecret(appKey),
            debug ? "on" : "off");
}

bool AdManager::IsRewardedVideoAvailable() const {
  return initialized_ && !IsShowing() && settings_.rewardedAvailable;
}

bool AdManager::IsInterstitialReady() const {
  return initialized_ && !IsShowing() && settings_.interstitialReady;
}

void AdManager::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    Log::Warning("Ads: no rewarded video is available{}", initialized_ ? "" : " (not initialised)");
    // Delivered in the next Tasks phase; an interstitial that is not ready has no result to
    // report.
    failurePending_ = true;
    return;
  }
  overlay_ = {AdKind::Rewarded, 0.0, settings_.durationSeconds};
}

void AdManager::ShowInterstitial() {
  if (!IsInterstitialReady()) {
    Log::Warning("Ads: no interstitial is ready{}", initialized_ ? "" : " (not initialised)");
    return;
  }
  overlay_ = {AdKind::Interstitial, 0.0, settings_.durationSeconds};
}

void AdManager::Deliver(RewardedResult result) {
  if (rewardedResultCallback) rewardedResultCallback(result);
}

void AdManager::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tasks) return;
  if (failurePending_) {
    // Cleared before the callback, so that a failed retry made inside it sets the flag again for
    // the next phase.
    failurePending_ = false;
    Deliver(RewardedResult::Failed);
  }
  if (!IsShowing()) return;
  overlay_.elapsed += GetWorld().GetClock().unscaledDeltaTime;
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise hold the
  // ad for one more frame. A zero duration ends in the first Tasks phase that sees it.
  if (overlay_.elapsed + 1e-9 < overlay_.duration) return;
  const AdKind ended = overlay_.kind;
  // Cleared before delivery, so the callback may show another ad at once without it being refused
  // or wiped out afterwards. The kind is saved first because this erases it.
  overlay_ = {};
  if (ended == AdKind::Rewarded) Deliver(settings_.rewardedResult);
}

}  // namespace korvo
