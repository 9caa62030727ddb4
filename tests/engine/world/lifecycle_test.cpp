// The order in which the engine calls component hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "tests/engine/world/hook_recorder.h"

namespace korvo::testing {
namespace {

using ::testing::ElementsAre;

// Pins down the order of component hooks through creation, frames, activation, destruction, pause
// and shutdown. Recorders append "label:hook" to the journal, and a test compares the whole list,
// often after clearing the creation entries it doesn't care about. The fixed frame time makes the
// argument of Frame irrelevant, so one Frame(0) call is exactly one step of 0.1 seconds.
class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { world.SetFixedFrameTime(0.1); }
  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;
};

TEST_F(LifecycleTest, SceneBuildRunsCreationHooksByPriorityAfterTheWholeScene) {
  // The callback only describes the scene; it runs when the load takes effect inside Frame.
  // Priorities are added out of order so that sorting shows.
  world.Scenes().AddToBuildList("Scenes/Boot.scene", [this](Scene& scene) {
    Record(GameObject::Create("Late", scene), journal, 999);
    Record(GameObject::Create("Default", scene), journal, 0);
    Record(GameObject::Create("Early", scene), journal, -999);
    Record(GameObject::Create("Middle", scene), journal, -10);
    EXPECT_TRUE(journal.empty()) << "hooks must wait for the whole scene";
  });
  world.Scenes().LoadScene("Scenes/Boot.scene");
  EXPECT_TRUE(journal.empty()) << "a load takes effect on the next frame";
  world.Frame(0);
  // Four recorders with two hooks each make eight entries. Only these are compared, as the same
  // frame may append frame hooks after them.
  const Journal creation(journal.begin(), journal.begin() + 8);
  EXPECT_THAT(creation, ElementsAre("Early:created", "Early:enabled", "Middle:created", "Middle:enabled",
                                    "Default:created", "Default:enabled", "Late:created", "Late:enabled"));
}

TEST_F(LifecycleTest, FirstFrameHookPrecedesEveryFrameHookAndLateHookFollows) {
  Record(GameObject::Create("A"), journal);
  EXPECT_THAT(journal, ElementsAre("A:created", "A:enabled"));
  world.Frame(0);
  world.Frame(0);
  // The first-frame hook appears once, in the first of the two frames; the second frame has only
  // the frame and late hooks.
  EXPECT_THAT(journal, ElementsAre("A:created", "A:enabled", "A:first-frame", "A:frame", "A:late", "A:frame",
                                   "A:late"));
}

TEST_F(LifecycleTest, ComponentCreatedDuringFirstFrameHooksWaitsForItsOwnFirstFrame) {
  class Spawner : public Component {
   public:
    explicit Spawner(Journal* j) : journal(j) {}
    Journal* journal;
    // Record runs the child's created and enabled hooks right here, in the middle of the
    // first-frame pass, but the child's own first-frame hook has to wait for the next frame.
    void OnBeforeFirstFrame() override { Record(GameObject::Create("Child"), *journal); }
  };
  GameObject::Create("Spawner")->AddComponent<Spawner>(&journal);
  world.Frame(0);
  EXPECT_THAT(journal, ElementsAre("Child:created", "Child:enabled"))
      << "no frame hook before its first-frame hook";
  world.Frame(0);
  EXPECT_THAT(journal, ElementsAre("Child:created", "Child:enabled", "Child:first-frame", "Child:frame",
                                   "Child:late"));
}

TEST_F(LifecycleTest, SetActiveCascadesThroughTheSubtreeParentsFirst) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  GameObject* grandchild = GameObject::Create("G");
  child->GetTransform()->SetParent(parent->GetTransform());
  grandchild->GetTransform()->SetParent(child->GetTransform());
  Record(parent, journal);
  Record(child, journal);
  Record(grandchild, journal);
  journal.clear();

  parent->SetActive(false);
  EXPECT_THAT(journal, ElementsAre("P:disabled", "C:disabled", "G:disabled"));
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  // The grandchild's own flag is untouched; it is inactive only because an ancestor is.
  EXPECT_TRUE(grandchild->ActiveSelf());

  journal.clear();
  child->SetActive(false);  // hidden below an inactive parent: no hooks
  parent->SetActive(true);
  // C was switched off by its own flag while hidden, so P's return doesn't wake it, and G stays
  // off below C.
  EXPECT_THAT(journal, ElementsAre("P:enabled"));
  journal.clear();
  child->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("C:enabled", "G:enabled"));
}

TEST_F(LifecycleTest, CreationHookWaitsUntilTheObjectFirstBecomesActive) {
  GameObject* object = GameObject::Create("A");
  // Switched off before the recorder is added; on an active object the created hook would run
  // during Record.
  object->SetActive(false);
  Record(object, journal);
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("A:created", "A:enabled"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks) {
  HookRecorder* recorder = Record(GameObject::Create("A"), journal);
  world.Frame(0);
  // Drops the creation and first-frame entries, so the list below shows that enabling again
  // repeats neither of them.
  journal.clear();
  recorder->SetEnabled(false);
  world.Frame(0);
  recorder->SetEnabled(true);
  world.Frame(0);
  EXPECT_THAT(journal, ElementsAre("A:disabled", "A:enabled", "A:frame", "A:late"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsHooksOnce) {
  class SelfDestroyer : public Component {
   public:
    void OnEveryFrame() override {
      // Called from the object's own frame hook, this only marks the object: the next line can
      // still use it, and its late hook still runs.
      Object::Destroy(GetGameObject());
      Object::Destroy(GetGameObject());  // the second request is refused
      stillThere = true;
    }
    bool stillThere = false;
  };
  GameObject* object = GameObject::Create("A");
  Record(object, journal);
  auto* destroyer = object->AddComponent<SelfDestroyer>();
  // Taken before the frame, because the raw pointer can't be used to ask whether the object is
  // alive once it is gone.
  Ref<GameObject> ref(object);
  journal.clear();
  LogCapture log;
  world.Frame(0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "already being destroyed"));
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_THAT(journal, ElementsAre("A:first-frame", "A:frame", "A:late", "A:disabled", "A:destroyed"))
      << "the object finishes its frame before it goes";
  (void)destroyer;
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndRunsHooksParentsFirst) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->GetTransform()->SetParent(parent->GetTransform());
  Record(parent, journal);
  Record(child, journal);
  Ref<GameObject> childRef(child);
  journal.clear();
  // The subtree is handled in two passes: everything is disabled, parent before child, and only
  // then do the destroyed hooks run in the same order.
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_THAT(journal, ElementsAre("P:disabled", "C:disabled", "P:destroyed", "C:destroyed"));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* object = GameObject::Create("A");
  HookRecorder* recorder = Record(object, journal);
  Ref<HookRecorder> ref(recorder);
  world.Frame(0);
  journal.clear();
  Object::Destroy(recorder);
  // Outside a frame Destroy is deferred as well: the recorder lives through one more frame and
  // gets its frame and late hooks before it goes.
  EXPECT_TRUE(ref.IsAlive());
  world.Frame(0);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(object->GetComponent<HookRecorder>(), nullptr);
  EXPECT_THAT(journal, ElementsAre("A:frame", "A:late", "A:disabled", "A:destroyed"));
}

TEST_F(LifecycleTest, ShutdownPausesBeforeQuitting) {
  Record(GameObject::Create("A"), journal);
  journal.clear();
  world.App().Shutdown();
  // The second call must add nothing, so the journal holds a single pause and a single quit.
  world.App().Shutdown();
  EXPECT_THAT(journal, ElementsAre("A:paused", "A:quit"));
}

TEST_F(LifecycleTest, PauseAndResumeReachEveryCreatedComponent) {
  Record(GameObject::Create("A"), journal);
  GameObject* inactive = GameObject::Create("B");
  inactive->SetActive(false);
  // On an inactive object the recorder's created hook hasn't run, so pause and resume pass it by.
  Record(inactive, journal);
  journal.clear();
  world.App().SetPaused(true);
  // Repeating the current state sends no hook; only the changes to paused and back are recorded.
  world.App().SetPaused(true);
  world.App().SetPaused(false);
  EXPECT_THAT(journal, ElementsAre("A:paused", "A:resumed"));
}

}  // namespace
}  // namespace korvo::testing
