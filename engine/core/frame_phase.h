#pragma once
// The phases of one frame, in the order the world runs them. Engine modules
// subscribe to the phases they work in; components get the every-frame and
// late hooks between them.
namespace korvo {

enum class FramePhase {
  BeginFrame,  // pending scene loads and scene operations advance
  Input,       // platform events and touch input
  FixedStep,   // once per fixed physics step (zero or more per frame)
  AfterFixed,  // after the last fixed step: trigger callbacks
  // every-frame hooks run here
  Routines,  // timed routines waiting a frame or for time
  Tasks,     // asynchronous tasks
  Tweens,    // tweens and sequences
  // late hooks run here
  Render,      // cameras draw, UI on top, present
  EndOfFrame,  // routines waiting for the end of the frame, screenshots
  // deferred destruction runs here
  Count
};

}  // namespace korvo
