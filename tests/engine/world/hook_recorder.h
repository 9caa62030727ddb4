#pragma once
// A component that writes every hook it receives into a shared journal, so
// tests can assert on the exact order the engine calls them in.
#include <string>
#include <vector>

#include "engine/world/game_object.h"

namespace korvo::testing {

using Journal = std::vector<std::string>;

class HookRecorder : public Component {
 public:
  HookRecorder(Journal* journalIn, std::string labelIn, int priorityIn)
      : journal(journalIn), label(std::move(labelIn)), priority(priorityIn) {}

  Journal* journal = nullptr;
  std::string label;
  int priority = 0;

  int ExecutionPriority() const override { return priority; }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnBeforeFirstFrame() override { Note("first-frame"); }
  void OnEveryFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnApplicationPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
};

/// Adds a recorder to the object; labels default to the object's name.
inline HookRecorder* Record(GameObject* object, Journal& journal, int priority = 0, std::string label = {}) {
  return object->AddComponent<HookRecorder>(&journal, label.empty() ? object->Name() : label, priority);
}

}  // namespace korvo::testing
