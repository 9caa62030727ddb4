/*
 * Builds the records for settings pop-ups, tutorials and the sound, music and vibration switches.
 * The two pop-up records are sent inside Create, while the others are returned for the caller to
 * send.
 */
#include "game/core/events/interface_events.h"

namespace korvo::game {

// Returns nothing because the record has already gone out; a caller must not expect one to send.
void SettingsPopupEnabledEvent::Create() { SettingsPopupEnabledEvent().Send(); }
void SettingsPopupDisabledEvent::Create() { SettingsPopupDisabledEvent().Send(); }

TutorialAppearingCompletedEvent TutorialAppearingCompletedEvent::Create() { return {}; }

SoundStatusChangedEvent SoundStatusChangedEvent::Create(bool soundState) {
  SoundStatusChangedEvent record;
  record.SoundStatus = soundState;
  return record;
}
// The bool overload of Field is chosen, so the trace holds true or false, not 1 or 0.
void SoundStatusChangedEvent::Trace(EventTrace& trace) const { trace.Field("SoundStatus", SoundStatus); }

MusicStatusChangedEvent MusicStatusChangedEvent::Create(bool musicStatus) {
  MusicStatusChangedEvent record;
  record.MusicStatus = musicStatus;
  return record;
}
void MusicStatusChangedEvent::Trace(EventTrace& trace) const { trace.Field("MusicStatus", MusicStatus); }

VibrationChangeEvent VibrationChangeEvent::Create(bool vibrationStatus) {
  VibrationChangeEvent record;
  record.VibrationStatus = vibrationStatus;
  return record;
}
void VibrationChangeEvent::Trace(EventTrace& trace) const { trace.Field("VibrationStatus", VibrationStatus); }

}  // namespace korvo::game
