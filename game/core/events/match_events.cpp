/*
 * Builds the records for picks, merges, combo and stars, and writes their fields for tracing.
 * Objects travel as Ref and lists as views of the sender's storage, so a list must outlive the
 * send.
 */
#include "game/core/events/match_events.h"

namespace korvo::game {

MatchObjectSelectEvent MatchObjectSelectEvent::Create(Ref<MatchObject> selected) {
  MatchObjectSelectEvent record;
  record.matchObject = std::move(selected);
  return record;
}
// An object destroyed before the trace is written shows as null.
void MatchObjectSelectEvent::Trace(EventTrace& trace) const { trace.Field("matchObject", matchObject); }

void MatchObjectPassiveSelectEvent::Create() { MatchObjectPassiveSelectEvent().Send(); }

MatchObjectPositionResetEvent MatchObjectPositionResetEvent::Create(Ref<MatchObject> reset) {
  MatchObjectPositionResetEvent record;
  record.matchObject = std::move(reset);
  return record;
}
void MatchObjectPositionResetEvent::Trace(EventTrace& trace) const {
  trace.Field("matchObject", matchObject);
}

// Sending inside Create means both views are used while the caller's lists still exist.
void MatchObjectsLoadedEvent::Create(MatchObjectList all, MatchObjectList goals) {
  MatchObjectsLoadedEvent record;
  record.allMatchObjects = all;
  record.goalMatchObjects = goals;
  record.Send();
}
void MatchObjectsLoadedEvent::Trace(EventTrace& trace) const {
  trace.Field("allMatchObjects", allMatchObjects);
  trace.Field("goalMatchObjects", goalMatchObjects);
}

// Combo and type are both int and sit at opposite ends of the parameter list, so swapping them
// still compiles. The merged list is only viewed, so send the record before that list changes or
// goes away.
MatchCompleteEvent MatchCompleteEvent::Create(int combo, MatchObjectList merged, glm::vec3 at, int type) {
  MatchCompleteEvent record;
  record.matchObjectType = type;
  record.comboMultiplier = combo;
  record.position = at;
  record.matchObjects = merged;
  return record;
}
void MatchCompleteEvent::Trace(EventTrace& trace) const {
  // JSON keys are kept sorted by name, so the order of these calls does not affect the output.
  trace.Field("matchObjectType", matchObjectType);
  trace.Field("comboMultiplier", comboMultiplier);
  trace.Field("position", position);
  trace.Field("matchObjects", matchObjects);
}

MatchStateCompleteEvent MatchStateCompleteEvent::Create() { return {}; }

ComboMultiplierChangeEvent ComboMultiplierChangeEvent::Create(int combo) {
  ComboMultiplierChangeEvent record;
  record.comboMultiplier = combo;
  return record;
}
void ComboMultiplierChangeEvent::Trace(EventTrace& trace) const {
  trace.Field("comboMultiplier", comboMultiplier);
}

GiveExtraTimeStarsEvent GiveExtraTimeStarsEvent::Create(Ref<RectTransform> source) {
  GiveExtraTimeStarsEvent record;
  record.from = std::move(source);
  return record;
}
void GiveExtraTimeStarsEvent::Trace(EventTrace& trace) const { trace.Field("from", from); }

}  // namespace korvo::game
