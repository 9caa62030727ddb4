// Flights of currency icons: they appear at the source, fly into the
// target, punch it and call back once; bad setups and stopped flights leave
// nothing behind.
#include "game/economy/currency_particle_flow.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/routine/frame_pool.h"
#include "engine/routine/routine.h"
#include "engine/tween/tweens.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

// Launches flights of icons on a test canvas and follows them until they land, are stopped or lose
// their target. MoveFromTo takes icons from a pool, flies them from one rect to another, punches
// the target's scale and reports the amount through a callback, which the fixture records in
// `received`. A 0.7 s flight therefore ends in the seventh 0.1 s frame. Landed icons go back to
// the pool inactive instead of being destroyed, so the tests tell flying icons from resting ones
// by their active state.
class CurrencyParticleFlowTest : public EconomyTest {
 protected:
  CurrencyParticleFlowTest() {
    // From is created first and has two siblings after it. That lets a test tell a source that was
    // moved to the top of the drawing order from one that already stood there.
    from = Child("From", canvas->GetTransform(), {-200, -300})->GetComponent<RectTransform>();
    Child("Between", canvas->GetTransform(), {0, 0});
    to = Child("To", canvas->GetTransform(), {200, 400})->GetComponent<RectTransform>();
    game->world.Module<UiModule>().Refresh();
  }

  /// Icons out now (those back in the pool wait inactive).
  std::vector<RectTransform*> Icons() const {
    // Looks at the canvas's direct children only, so it finds the icons of flights that were given
    // the canvas as their parent.
    std::vector<RectTransform*> icons;
    for (Transform* child : canvas->GetTransform()->Children())
      if (child->GetGameObject()->Name() == "CurrencyParticle" && child->GetGameObject()->ActiveSelf())
        icons.push_back(dynamic_cast<RectTransform*>(child));
    return icons;
  }

  // The optional is stored as it arrives, so a call that carries no amount still counts as a call.
  // The lambda captures the fixture, which must outlive the flight.
  CurrencyParticleFlow::Callback Recorder() {
    return [this](std::optional<double> amount) { received.push_back(amount); };
  }

  RectTransform* from = nullptr;
  RectTransform* to = nullptr;
  std::vector<std::optional<double>> received;
};

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CurrencyParticleFlowTest, IconsFlyFromTheSourceIntoTheTargetAndCallBackOnceWithTheAmount) {
  // As the checks below show, these are the seconds until the callback, the icons' starting scale,
  // the scatter, the number of icons and the amount to report.
  CurrencyParticleFlow flow(0.7f, 1.2f, 0.05f, 10, 25.0);
  flow.MoveFromTo(icon, from, to, canvas->GetTransform(), Recorder());

  // Exactly ten children, one for each icon, may come after the source. With 13 children that is
  // index 2, behind its two former siblings.
  EXPECT_EQ(from->GetSiblingIndex(), canvas->GetTransform()->ChildCount() - 1 - 10)
      << "the source draws on top";
  std::vector<RectTransform*> icons = Icons();
  ASSERT_EQ(icons.size(), 10u);
  for (RectTransform* iconRect : icons) {
    ExpectNear(iconRect->Position(), from->Position(), 1e-3f, "starts at the source");
    EXPECT_EQ(iconRect->LocalScale(), glm::vec3(1.2f));
    EXPECT_EQ(iconRect->AnchoredPosition3D().z, 0.0f);
    EXPECT_EQ(iconRect->GetComponent<Image>()->GetSprite(), icon);
    // Icons pass over other UI on their way and must not catch the touches meant for it.
    EXPECT_FALSE(iconRect->GetComponent<Image>()->RaycastTarget());
  }

  // Follow every icon until it is gone; its last position is where it ended.
  std::vector<Ref<RectTransform>> alive(icons.begin(), icons.end());
  std::map<size_t, glm::vec3> last;
  // Six frames stop at 0.6 s. By then the icons must have reached the target and shrunk from 1.2
  // to 1, although the callback is not due until 0.7 s.
  for (int frame = 1; frame <= 6; ++frame) {
    Frames(1);
    for (size_t i = 0; i < alive.size(); ++i)
      if (alive[i]) last[i] = alive[i]->Position();
    if (frame == 2) {
      // Scattered by at most 0.05 x min(plane distance, 50) on each axis.
      for (size_t i = 0; i < alive.size(); ++i) {
        // The cap of 50 allows 0.05 x 50 = 2.5 units at most; the extra 1e-3 absorbs float
        // rounding.
        EXPECT_LE(std::abs(last[i].x - from->Position().x), 2.5f + 1e-3f);
        EXPECT_LE(std::abs(last[i].y - from->Position().y), 2.5f + 1e-3f);
      }
    }
  }
  EXPECT_TRUE(received.empty()) << "before 0.7 s";
  for (size_t i = 0; i < alive.size(); ++i) ExpectNear(last[i], to->Position(), 1e-2f, "ends at the target");
  EXPECT_NEAR(alive[0]->LocalScale().x, 1.0f, 1e-4f);

  Frames(1);
  // Asserted rather than expected, since the next line reads the first entry.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], 25.0);
  EXPECT_NE(to->LocalScale(), glm::vec3(1.0f)) << "the target is punched";
  Frames(10);
  EXPECT_EQ(received.size(), 1u);
  EXPECT_TRUE(Icons().empty());
  // The references can still be followed here because landed icons are deactivated, not destroyed.
  for (const auto& ref : alive) EXPECT_FALSE(ref->GetGameObject()->ActiveSelf()) << "back in the pool";
  ExpectNear(to->LocalScale(), glm::vec3(1.0f), 1e-4f, "the target settles back");
}

TEST_F(CurrencyParticleFlowTest, ArrivalsInQuickSuccessionPunchFromRestAndSettle) {
  // A run of merges sends stars that land 0.05 s apart, each inside the last one's punch: a punch that
  // started from the swollen scale would grow the target with every arrival.
  for (int i = 0; i < 12; ++i) {
    // The flow object is a temporary that is gone after this statement, while the flight it
    // started runs on in the world.
    CurrencyParticleFlow(0.7f, 1.0f, 0.0f, 1, std::nullopt)
        .MoveFromTo(icon, from, to, canvas->GetTransform(), {});
    game->world.Frame(0.05);
  }
  // The launches end at 0.6 s, before the first landing at 0.7 s, so no punch is missed by
  // measuring from here. The last flight starts at 0.55 s and lands at 1.25 s; thirty steps of
  // 0.05 s run to 2.1 s and leave its punch time to settle.
  float largest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    game->world.Frame(0.05);
    largest = std::max(largest, to->LocalScale().x);
  }
  EXPECT_GT(largest, 1.2f) << "arrivals are seen";
  EXPECT_LT(largest, 2.3f) << "no punch adds to another";
  ExpectNear(to->LocalScale(), glm::vec3(1.0f), 1e-4f, "the target settles back");
}

TEST_F(CurrencyParticleFlowTest, IconsInTheAirAllocateNothing) {
  // Room for the tweens is made beforehand, so that growing their storage is not counted against a
  // frame.
  Tweens::Reserve(250, 100);  // as the app settings do
  CurrencyParticleFlow(0.7f, 1.2f, 0.05f, 10, 1.0)
      .MoveFromTo(icon, from, to, canvas->GetTransform(), Recorder());
  Frames(1);  // the icons' first drawing and the scatter are set up here
  // Frames 2 to 6 end at 0.6 s, which leaves out the landing: the callback there appends to
  // `received`, which has no reserved room in this test. A new scope for each frame ties an
  // allocation to the frame that made it.
  for (int frame = 2; frame <= 6; ++frame) {
    korvo::testing::AllocationScope scope;
    Frames(1);
    EXPECT_EQ(scope.Allocations(), 0u) << "frame " << frame;
  }
  Frames(2);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(CurrencyParticleFlowTest, FlightsAfterTheFirstAllocateNothingFromTheirStartToTheirEnd) {
  Tweens::Reserve(250, 100);
  // This test counts launch and landing too, so whatever a flight takes must exist beforehand:
  // tweens, ten pooled icons and coroutine frames.
  CurrencyParticleFlow::PrewarmIcons(*canvas->GetTransform(), 10);
  PrewarmCoroutineFrames(1024, 4);
  // One entry for each of the three flights, so that the recording callback does not reallocate
  // inside the measured scope.
  received.reserve(3);
  // The first flight grows the canvas's lists of what it draws; the pool already holds its icons.
  for (int flight = 0; flight < 3; ++flight) {
    size_t allocations = 0;
    {
      const korvo::testing::AllocationScope scope;
      CurrencyParticleFlow(0.7f, 1.2f, 0.05f, 10, 1.0)
          .MoveFromTo(icon, from, to, canvas->GetTransform(), Recorder());
      // Two seconds take in the landing at 0.7 s and the punch that follows it.
      Frames(20);
      // Copied out while the scope is open; the checks come after it closes, so their own
      // allocations stay out of the count.
      allocations = scope.Allocations();
    }
    if (flight > 0) {
      EXPECT_EQ(allocations, 0u) << "flight " << flight;
    }
    EXPECT_TRUE(Icons().empty());
  }
  EXPECT_EQ(received.size(), 3u);
}

TEST_F(CurrencyParticleFlowTest, MissingPiecesCallBackAtOnceAndCreateNoIcons) {
  ExpectedErrors errors;
  // A live object with no canvas above it, for the last setup.
  GameObject* offCanvas = GameObject::Create("OffCanvas");
  const struct {
    const char* name;
    RectTransform* source;
    RectTransform* target;
    Transform* parent;
  } setups[] = {{"no source", nullptr, to, canvas->GetTransform()},
                {"no target", from, nullptr, canvas->GetTransform()},
                {"no parent", from, to, nullptr},
                {"parent not on a canvas", from, to, offCanvas->GetTransform()}};
  for (const auto& setup : setups) {
    SCOPED_TRACE(setup.name);
    // Each setup starts with no recorded calls and an empty log, so the counts of one below belong
    // to it alone.
    received.clear();
    log.Clear();
    const RoutineHandle flight = CurrencyParticleFlow(0.7f, 1.2f, 0.05f, 10, 5.0)
                                     .MoveFromTo(icon, setup.source, setup.target, setup.parent, Recorder());
    // The empty handle says that no flight was started. No frame has run either, so the callback
    // must have come from inside MoveFromTo, with the amount intact: a caller that waits for it is
    // not left hanging.
    EXPECT_FALSE(flight);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], 5.0);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(log.Count(LogType::Error), 1);
  }
  // A missing completion callback is fine too.
  CurrencyParticleFlow().MoveFromTo(icon, nullptr, to, canvas->GetTransform(), nullptr);
}

TEST_F(CurrencyParticleFlowTest, AStoppedFlightRemovesItsIconsWithoutCallingBack) {
  CurrencyParticleFlow(0.7f, 1.2f, 0.05f, 4, 1.0)
      .MoveFromTo(icon, from, to, canvas->GetTransform(), Recorder());
  CurrencyParticleFlow(0.7f, 1.2f, 0.05f, 3, 2.0)
      .MoveFromTo(icon, from, to, canvas->GetTransform(), Recorder());
  // 4 + 3 = 7: the second flight must not take over icons that the first still has in the air.
  EXPECT_EQ(Icons().size(), 7u) << "each flight its own icons";
  Frames(2);
  // Both flights are 0.2 s along here, well before they land.
  StopAllSharedRoutines();
  Frames(1);
  EXPECT_TRUE(Icons().empty());
  // Ten more frames go past 0.7 s, when a flight that was still alive would have called back.
  Frames(10);
  EXPECT_TRUE(received.empty());
}

TEST_F(CurrencyParticleFlowTest, ATargetDestroyedMidFlightStillEndsTheFlight) {
  CurrencyParticleFlow(0.7f, 1.2f, 0.05f, 5, std::nullopt)
      .MoveFromTo(icon, from, to, canvas->GetTransform(), Recorder());
  Frames(4);
  // At 0.4 s the icons still have a way to go, so the flight must cope with a target that vanishes
  // under it.
  Object::Destroy(to->GetGameObject());
  Frames(10);
  ASSERT_EQ(received.size(), 1u);
  // A flight made without an amount still reports its end, with an empty optional.
  EXPECT_EQ(received[0], std::nullopt);
  EXPECT_TRUE(Icons().empty());
}

}  // namespace
}  // namespace korvo::game::testing
