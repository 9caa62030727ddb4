#pragma once
// PublishingSettings: how the publishing layer runs in this world. A
// development run has no advertisement SDK: rewarded requests call their
// editor callback and readiness is answered from FrameworkSystem's
// editorAdIsReady. The player sets it from its options before the first frame.
#include "engine/world/world.h"

namespace korvo::game {

class PublishingSettings : public WorldModule {
 public:
  using WorldModule::WorldModule;

  /// The publishing settings of the current world.
  static PublishingSettings& Current() { return World::Current().Module<PublishingSettings>(); }

  /// True in a development run without the advertisement SDK; off by default.
  bool developmentRun = false;
};

}  // namespace korvo::game
