#pragma once
// The whole event catalogue and the bus, for code that sends or handles many kinds.
#include "game/core/events/economy_events.h"
#include "game/core/events/event_manager.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/input_events.h"
#include "game/core/events/interface_events.h"
#include "game/core/events/match_events.h"
