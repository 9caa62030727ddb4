#pragma once
// StartEvent: the record of the framework's example sender and logger pair;
// not part of the game.
#include <string>

#include "game/core/events/event_manager.h"

namespace korvo::game {

struct StartEvent : EventRecord<StartEvent> {
  std::string StartEventMessage;
  static StartEvent Create(std::string startEventMessage);
  void Trace(EventTrace& trace) const;
};

}  // namespace korvo::game
