#pragma once
// Event records of match play: picks, merges, goals, combo and stars.
#include <glm/glm.hpp>

#include "game/core/events/event_manager.h"
#include "game/core/events/event_types.h"

namespace korvo::game {

/// A free object was released under the finger.
struct MatchObjectSelectEvent : EventRecord<MatchObjectSelectEvent> {
  Ref<MatchObject> matchObject;
  static MatchObjectSelectEvent Create(Ref<MatchObject> selected);
  void Trace(EventTrace& trace) const;
};

/// A pick that does not move an object; Create sends it at once.
struct MatchObjectPassiveSelectEvent : EventRecord<MatchObjectPassiveSelectEvent> {
  static void Create();
};

/// An object's position was reset (framework vocabulary; nothing sends it).
struct MatchObjectPositionResetEvent : EventRecord<MatchObjectPositionResetEvent> {
  Ref<MatchObject> matchObject;
  static MatchObjectPositionResetEvent Create(Ref<MatchObject> reset);
  void Trace(EventTrace& trace) const;
};

/// The level's objects exist; Create sends it at once.
struct MatchObjectsLoadedEvent : EventRecord<MatchObjectsLoadedEvent> {
  /// Every match object of the level.
  MatchObjectList allMatchObjects;
  /// The objects that count for the goals.
  MatchObjectList goalMatchObjects;
  static void Create(MatchObjectList all, MatchObjectList goals);
  void Trace(EventTrace& trace) const;
};

/// Three objects of one type merged.
struct MatchCompleteEvent : EventRecord<MatchCompleteEvent> {
  /// The merged match type.
  int matchObjectType = 0;
  /// The combo value at the merge, before the merge raises it.
  int comboMultiplier = 0;
  /// World position of the middle slot's object parent, after the gap closed.
  glm::vec3 position{0.0f};
  /// The merged objects.
  MatchObjectList matchObjects;
  static MatchCompleteEvent Create(int combo, MatchObjectList merged, glm::vec3 at, int type);
  void Trace(EventTrace& trace) const;
};

/// Every goal of the level has been met.
struct MatchStateCompleteEvent : EventRecord<MatchStateCompleteEvent> {
  static MatchStateCompleteEvent Create();
};

/// The current combo value was set.
struct ComboMultiplierChangeEvent : EventRecord<ComboMultiplierChangeEvent> {
  int comboMultiplier = 0;
  static ComboMultiplierChangeEvent Create(int combo);
  void Trace(EventTrace& trace) const;
};

/// A star for time left flies from this UI rectangle.
struct GiveExtraTimeStarsEvent : EventRecord<GiveExtraTimeStarsEvent> {
  Ref<RectTransform> from;
  static GiveExtraTimeStarsEvent Create(Ref<RectTransform> source);
  void Trace(EventTrace& trace) const;
};

}  // namespace korvo::game
