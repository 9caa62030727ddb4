#pragma once
// Event records of the user interface, audio and haptics.
#include "game/core/events/event_manager.h"

namespace korvo::game {

/// The settings pop-up was enabled; Create sends it at once.
struct SettingsPopupEnabledEvent : EventRecord<SettingsPopupEnabledEvent> {
  static void Create();
};

/// The settings pop-up was disabled; Create sends it at once.
struct SettingsPopupDisabledEvent : EventRecord<SettingsPopupDisabledEvent> {
  static void Create();
};

/// A hand tutorial has finished appearing.
struct TutorialAppearingCompletedEvent : EventRecord<TutorialAppearingCompletedEvent> {
  static TutorialAppearingCompletedEvent Create();
};

/// Sound was switched; true = on.
struct SoundStatusChangedEvent : EventRecord<SoundStatusChangedEvent> {
  bool SoundStatus = false;
  static SoundStatusChangedEvent Create(bool soundState);
  void Trace(EventTrace& trace) const;
};

/// Music was switched; true = on.
struct MusicStatusChangedEvent : EventRecord<MusicStatusChangedEvent> {
  bool MusicStatus = false;
  static MusicStatusChangedEvent Create(bool musicStatus);
  void Trace(EventTrace& trace) const;
};

/// Vibration was switched; true = on.
struct VibrationChangeEvent : EventRecord<VibrationChangeEvent> {
  bool VibrationStatus = false;
  static VibrationChangeEvent Create(bool vibrationStatus);
  void Trace(EventTrace& trace) const;
};

}  // namespace korvo::game
