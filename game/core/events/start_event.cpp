/*
 * Builds the example message record, which owns its text, and traces that text as a JSON string.
 */
#include "game/core/events/start_event.h"

namespace korvo::game {

StartEvent StartEvent::Create(std::string startEventMessage) {
  StartEvent record;
  record.StartEventMessage = std::move(startEventMessage);
  return record;
}
void StartEvent::Trace(EventTrace& trace) const { trace.Field("StartEventMessage", StartEventMessage); }

}  // namespace korvo::game
