#pragma once
// Facts about the device and settings the game asks of the operating system
// (SDL on the desktop, sdl_device.cpp), so that game code never calls the
// platform itself.
namespace korvo::device {

/// Logical processor cores; at least 1.
int ProcessorCount();
/// The screen never dims or locks while the game runs, now and for a video
/// system started later.
void KeepScreenAwake();
/// Touches reach the game only as touches, never also as mouse presses.
void DeliverTouchesOnlyAsTouches();

}  // namespace korvo::device
