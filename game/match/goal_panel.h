#pragma once
// GoalPanel: the level's goal row. On MatchObjectsLoadedEvent it builds one
// GoalUI per match type among the goal objects (pictures rendered by
// renderCamera), glides in over a darkened backdrop, pauses and glides to its
// resting place; on the first level an info tutorial comes first, and on the
// first three levels the camera-movement tutorial follows. Each merge counts
// three off its type; once every entry is complete, every further merge of a
// goal type sends MatchStateCompleteEvent again.
#include <glm/glm.hpp>
#include <map>
#include <span>
#include <vector>

#include "engine/routine/task.h"
#include "engine/tween/ease.h"
#include "engine/world/component.h"
#include "engine/world/object.h"
#include "game/match/goal.h"

namespace korvo {
class Image;
class RectTransform;
class Transform;
}  // namespace korvo

namespace korvo::game {

class GoalUI;
class LevelSystem;
class MatchObject;
class RenderCamera;
struct MatchCompleteEvent;
struct MatchObjectsLoadedEvent;

class GoalPanel : public Component {
 public:
  // Editor-set fields, in authoring order.
  /// One copy per goal type.
  Ref<GoalUI> goalUITemplate;
  /// Parent of the goal entries.
  Ref<Transform> goalUiParent;
  /// The panel that moves during the entrance; carries a canvas group.
  Ref<RectTransform> parentRect;
  /// Anchored positions (canvas units) at the start, held while the goals are presented, at rest.
  glm::vec3 startAncPos{0.0f};
  glm::vec3 middleAncPos{0.0f};
  glm::vec3 endAncPos{0.0f};
  /// Seconds (scaled): move start to middle with the backdrop fade-in; middle to end with the fade-out.
  float duration1 = 0.5f;
  float duration2 = 0.5f;
  /// Seconds (scaled) at the middle position.
  float delay = 1.0f;
  Ease ease1 = Ease::OutBack;
  Ease ease2 = Ease::InOutSine;
  /// Black backdrop behind the panel.
  Ref<Image> transparentBG;
  /// Backdrop opacity (0..1) while the goals are presented.
  float transparcyValue = 0.6f;
  /// Renders the goal pictures; without one the entries show none.
  Ref<RenderCamera> renderCamera;

  /// The entries of the current level by match type.
  const std::map<int, Ref<GoalUI>>& GoalUIs() const { return goalUIs; }

  /// Orders the goal objects into goals: by goalPriority, highest first, ties in level order; one goal per
  /// type in order of first appearance, counting the type's goal objects.
  static std::vector<Goal> BuildGoals(std::span<const Ref<MatchObject>> goalMatchObjects);
  /// Rebuilds the entries; ends the frame after the last one. A newer call supersedes a running one.
  Task<> CreateGoals(std::vector<Ref<MatchObject>> goalMatchObjects);
  /// Destroys every entry.
  void ClearGoals();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static Task<> CreateGoalsFlow(Ref<GoalPanel> panel, std::vector<Ref<MatchObject>> goalMatchObjects);
  static Task<> EntranceFlow(Ref<GoalPanel> panel, std::vector<Ref<MatchObject>> goalMatchObjects);
  void OnMatchObjectsLoadedEvent(const MatchObjectsLoadedEvent& event);
  void OnMatchCompleteEvent(const MatchCompleteEvent& event);
  bool AllGoalsComplete() const;
  int HighestLevelNumber();
  void SetPanelAlpha(float alpha) const;

  Ref<LevelSystem> _levelSystem;
  std::map<int, Ref<GoalUI>> goalUIs;
  // A new level's announcement or goal build supersedes the running one:
  // each flow stops at its next await once its number is no longer current.
  int entranceNumber = 0;
  int goalsNumber = 0;
};

}  // namespace korvo::game
