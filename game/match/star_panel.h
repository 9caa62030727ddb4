#pragma once
// StarPanel: the star counter. Each merge sends as many stars as its combo
// value flying from the merge spot to the counter's icon, 0.1 / (i + 1) s
// apart; each star for time left flies from the clock. A star is counted
// when it lands, not when it starts.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/signal.h"
#include "engine/routine/routine.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace korvo

namespace korvo::game {

class StarSystem;
struct GiveExtraTimeStarsEvent;
struct LevelLoadedEvent;
struct MatchCompleteEvent;

class StarPanel : public Component {
 public:
  /// Seconds (scaled) of one star's flight.
  static constexpr float kFlightSeconds = 0.7f;
  /// Start scale of a star from the 3D scene.
  static constexpr float kMergeStarScale = 1.5f;
  /// Start scale of a star from the clock.
  static constexpr float kTimeStarScale = 0.1f;
  /// Star icons made ready at each level load.
  static constexpr int kWarmStars = 64;

  // Editor-set fields, in authoring order.
  /// The counter's icon, where stars land.
  Ref<Image> starIcon;
  Ref<Text> starCountText;
  /// The picture of a flying star.
  std::shared_ptr<Sprite> starIconSprite;

  /// The label shows the count as "{0}".
  void SetStarText(int count);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnMatchCompleteEvent(const MatchCompleteEvent& event);
  void OnGiveExtraTimeStarsEvent(const GiveExtraTimeStarsEvent& event);
  void OnLevelLoadedEvent(const LevelLoadedEvent& event);
  Routine GiveMergeStars(int count, glm::vec3 position);
  void LaunchStar(const glm::vec3& fromWorldPosition, float flightTime, float startScale);
  void LaunchStar(RectTransform* from, float flightTime, float startScale);
  StarSystem* GetStarSystem();

  Ref<StarSystem> _starSystem;
  /// The subscription to the system's listeners (0: none).
  Connection starCountConnection;
};

}  // namespace korvo::game
