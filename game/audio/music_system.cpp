/*
 * Plays one music track at a time through a single audio source, choosing tracks from a list by
 * name or type. The saved on/off flag gates starting and resuming, while pausing and stopping work
 * regardless of it. Initialize must run first: until then there is no source, and the playback
 * calls do nothing.
 */
#include "game/audio/music_system.h"

#include "game/audio/listenable_look_up.h"
#include "game/core/events/interface_events.h"

namespace korvo::game {

const SavedFieldTable& MusicSystem::SavedFields() const {
  static const SavedFieldTable table = InheritSavedFields(
      BaseSystem::SavedFields(), {SavedAs("Korvo.Music.IsMusicEnabled", &MusicSystem::isMusicEnabled)});
  return table;
}

void MusicSystem::Initialize() {
  BaseSystem::Initialize();
  staticAudioSource.emplace(musicMixerGroup);
}

korvo::AudioSource* MusicSystem::AudioSource() const {
  return staticAudioSource ? staticAudioSource->AudioSource() : nullptr;
}

void MusicSystem::Play(std::string_view name, MusicType musicType) {
  const IMusicData* track = GetMusicData(name, musicType);
  if (!track || !isMusicEnabled || !staticAudioSource) return;
  const korvo::AudioSource* source = AudioSource();
  // Asking again for the clip that is already playing leaves it running instead of restarting it.
  if (source && source->clip == track->Clip() && source->IsPlaying()) return;
  staticAudioSource->Play(track, false);
  // The source plays the track once unless the track asks to repeat.
  if (korvo::AudioSource* playing = AudioSource()) playing->loop = track->Loop();
}

void MusicSystem::Pause() {
  if (korvo::AudioSource* source = AudioSource(); source && source->IsPlaying()) source->Pause();
}

void MusicSystem::UnPause(std::string_view name, MusicType musicType) {
  korvo::AudioSource* source = AudioSource();
  if (!source || source->IsPlaying()) return;
  const IMusicData* track = GetMusicData(name, musicType);
  // Resumes only if the requested track's clip is the one still loaded, so another track's request
  // cannot wake it.
  if (track && isMusicEnabled && track->Clip() == source->clip) source->UnPause();
}

void MusicSystem::Stop() {
  if (korvo::AudioSource* source = AudioSource()) source->Stop();
}

bool MusicSystem::ChangeMusicStatus() {
  // The flag flips before anything else because Play and UnPause both test it; listeners also hear
  // the new value before playback changes.
  isMusicEnabled = !isMusicEnabled;
  MusicStatusChangedEvent::Create(isMusicEnabled).Send();
  const korvo::AudioSource* source = AudioSource();
  if (isMusicEnabled && source && !source->clip)
    Play({}, MusicType::None);  // music was off since the start: nothing was ever loaded to resume
  else if (isMusicEnabled)
    UnPause({}, MusicType::None);
  else
    Pause();
  return isMusicEnabled;
}

IMusicData* MusicSystem::GetMusicData(std::string_view name, MusicType musicType) const {
  return FindListenable(musicList, name, musicType);
}

}  // namespace korvo::game
