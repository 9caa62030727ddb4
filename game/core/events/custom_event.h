#pragma once
// CustomEvent: the base of every event record sent over the bus. Records are
// small values created for one send; the bus keeps nothing of them after it.
namespace korvo::game {

/// Base of every event record; it has no fields and is never sent itself.
struct CustomEvent {
 protected:
  CustomEvent() = default;
};

}  // namespace korvo::game
