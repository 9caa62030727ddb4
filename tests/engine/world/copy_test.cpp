// References, templates and copies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/world/find.h"
#include "engine/world/world.h"
#include "tests/engine/world/hook_recorder.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

using ::testing::ElementsAre;

// Checks weak references, copies made from templates, and component look-ups, each against one
// live world. Most sources come from CreateTemplate, which keeps them outside every scene and
// without hooks; Instantiate then turns them into live objects. Linker carries the references
// whose targets are compared between source and copy, Owner is a component that can't be copied,
// and recorders write the hook order into the fixture's journal.
class Linker : public Component {
 public:
  Ref<Transform> sibling;
  Ref<GameObject> outside;
  std::vector<Ref<Component>> list;
};

class Owner : public Component {
 public:
  Owner() = default;
  Owner(const Owner&) = delete;  // not copyable: left out of copies with an error
};

class CopyTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, so this must stay above world: the
  // recorders hold a plain pointer to it.
  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;
};

TEST_F(CopyTest, RefReadsAsMissingOnceItsObjectIsDestroyed) {
  GameObject* object = GameObject::Create("A");
  Ref<GameObject> ref(object);
  Ref<Transform> transform(object->GetTransform());
  EXPECT_EQ(ref.Get(), object);
  // Takes effect at once, so the checks below need no frame in between. The transform goes with
  // its object, though it was never destroyed by name.
  Object::DestroyImmediate(object);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(transform.IsAlive());
  LogCapture log;
  // Get() returns null here, so Destroy is handed a null pointer and must answer with a warning.
  Object::Destroy(ref.Get());  // use through a stale reference
  EXPECT_TRUE(log.Contains(LogType::Warning, "missing or already destroyed"));
}

TEST_F(CopyTest, CopyPointsInnerReferencesAtTheCopyAndKeepsOuterOnes) {
  GameObject* outsider = GameObject::Create("Outsider");
  GameObject* root = GameObject::CreateTemplate("Root");
  // Created in the root's own scene instead of the active one, so the child belongs to the
  // template before it is parented.
  GameObject* child = GameObject::Create("Child", *root->GetScene());
  child->GetTransform()->SetParent(root->GetTransform(), false);
  auto* linker = root->AddComponent<Linker>();
  linker->sibling = child->GetTransform();
  linker->outside = outsider;
  // One inner and one outer target, so the same rule is checked for references held inside a
  // vector.
  linker->list = {Ref<Component>(child->GetTransform()), Ref<Component>(outsider->GetTransform())};

  GameObject* copy = GameObject::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  auto* copiedLinker = copy->GetComponent<Linker>();
  ASSERT_NE(copiedLinker, nullptr);
  ASSERT_EQ(copy->GetTransform()->ChildCount(), 1);
  Transform* copiedChild = copy->GetTransform()->GetChild(0);
  // The source pointed at its own child, so the copy must point at the matching child of the copy;
  // a plain member copy would still lead to the template's child.
  EXPECT_EQ(copiedLinker->sibling.Get(), copiedChild);
  EXPECT_NE(copiedLinker->sibling.Get(), child->GetTransform());
  EXPECT_EQ(copiedLinker->outside.Get(), outsider);
  EXPECT_EQ(copiedLinker->list[0].Get(), copiedChild);
  EXPECT_EQ(copiedLinker->list[1].Get(), outsider->GetTransform());
  EXPECT_EQ(linker->sibling.Get(), child->GetTransform()) << "the original is untouched";
}

TEST_F(CopyTest, TemplatesGetNoHooksAndCopiesRunThemByPriority) {
  GameObject* root = GameObject::CreateTemplate("T");
  Record(root, journal, 10, "low");
  // Lower numbers run first: -5 comes before 10 although it was added second, so insertion order
  // can't produce the expected journal.
  Record(root, journal, -5, "high");
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(root->ActiveInHierarchy());
  EXPECT_EQ(FindObjectByType<HookRecorder>(), nullptr) << "templates are outside every scene";

  // GLM's quaternion constructor takes w first by default, so (1, 0, 0, 0) is no rotation.
  GameObject* copy = GameObject::Instantiate(root, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  // Hooks run inside Instantiate, with no frame needed, and a component gets both created and
  // enabled before the next one starts.
  EXPECT_THAT(journal, ElementsAre("high:created", "high:enabled", "low:created", "low:enabled"));
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->GetTransform()->Position(), glm::vec3(1, 2, 3));
  // Template and copy hold four recorders between them; only the copy's two are found.
  EXPECT_EQ(FindObjectsByType<HookRecorder>().size(), 2u);
}

TEST_F(CopyTest, CopyUnderParentKeepsLocalLayoutOrWorldPose) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  GameObject* source = GameObject::CreateTemplate("Item");
  source->GetTransform()->SetLocalPosition({1, 0, 0});

  // With false the local position (1, 0, 0) is kept, so the parent's 10 is added and the world x
  // becomes 11.
  GameObject* local = GameObject::Instantiate(source, parent->GetTransform(), false);
  EXPECT_EQ(local->GetTransform()->LocalPosition(), glm::vec3(1, 0, 0));
  EXPECT_EQ(local->GetTransform()->Position(), glm::vec3(11, 0, 0));
  // With true the source's world position (1, 0, 0) is kept, whatever the parent's offset.
  GameObject* world_ = GameObject::Instantiate(source, parent->GetTransform(), true);
  EXPECT_EQ(world_->GetTransform()->Position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(parent->GetTransform()->ChildCount(), 2);
}

TEST_F(CopyTest, NonCopyableComponentIsLeftOutWithAnError) {
  GameObject* root = GameObject::CreateTemplate("T");
  root->AddComponent<Owner>();
  ExpectedAsserts asserts;
  GameObject* copy = GameObject::Instantiate(root);
  EXPECT_EQ(copy->GetComponent<Owner>(), nullptr);
  EXPECT_TRUE(asserts.Contains("cannot be copied"));
}

TEST_F(CopyTest, InstantiateOfAComponentReturnsTheCopysComponent) {
  GameObject* root = GameObject::CreateTemplate("T");
  root->AddComponent<Linker>();
  // Given a component, Instantiate copies the whole object that holds it and returns the matching
  // component of the copy.
  Linker* copy = GameObject::Instantiate(root->GetComponent<Linker>());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetGameObject(), root);
  EXPECT_FALSE(copy->GetGameObject()->IsTemplate());
}

TEST_F(CopyTest, LookupsWalkChildrenDepthFirstAndSkipInactiveUnlessAsked) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A");
  GameObject* a1 = GameObject::Create("A1");
  GameObject* b = GameObject::Create("B");
  a->GetTransform()->SetParent(root->GetTransform());
  a1->GetTransform()->SetParent(a->GetTransform());
  b->GetTransform()->SetParent(root->GetTransform());
  // Added in the order B, A1, A, so the results below can only come from walking the hierarchy,
  // not from the order of creation.
  for (GameObject* object : {b, a1, a}) object->AddComponent<Linker>();
  a1->SetActive(false);

  auto names = [](const std::vector<Linker*>& found) {
    std::vector<std::string> result;
    for (Linker* linker : found) result.push_back(linker->Name());
    return result;
  };
  EXPECT_THAT(names(root->GetComponentsInChildren<Linker>()), ElementsAre("A", "B"));
  EXPECT_THAT(names(root->GetComponentsInChildren<Linker>(true)), ElementsAre("A", "A1", "B"));
  // The search starts at the object itself, and A1 finds its own component although it is
  // inactive.
  EXPECT_EQ(a1->GetComponentInParent<Linker>()->Name(), "A1");
  b->SetTag("Goal");
  EXPECT_EQ(GameObject::FindWithTag("Goal"), b);
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

}  // namespace
}  // namespace korvo::testing
