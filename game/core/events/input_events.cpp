/*
 * Builds the empty first-input record, which the caller has to send.
 */
#include "game/core/events/input_events.h"

namespace korvo::game {

FirstInputEvent FirstInputEvent::Create() { return {}; }

}  // namespace korvo::game
