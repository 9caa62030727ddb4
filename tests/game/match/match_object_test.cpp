// The match object's snapshot pose and the template catalogue.
#include <gtest/gtest.h>

#include <set>

#include "game/match/match_objects_data.h"
#include "tests/game/match/match_fixture.h"

namespace korvo::game::testing {
namespace {

using MatchObjectTest = MatchTest;

// The object starts out rotated so the identity check proves that the pose resets rotation instead
// of keeping it. Position gets a tolerance for float arithmetic; scale and rotation must match
// exactly.
TEST_F(MatchObjectTest, SetSlotPosScalePosesTheObjectForTheSnapshot) {
  MatchObject* object = MakeMatchObject("A", 1);
  object->slotScale = 0.5f;
  object->slotOffset = {0, 0.1f, 0};
  object->GetTransform()->SetLocalEulerAngles({10, 20, 30});
  object->SetSlotPosScale();
  const Transform* pose = object->GetTransform();
  EXPECT_NEAR(glm::length(pose->LocalPosition() - glm::vec3(0, 0.5f, -0.2f)), 0.0f, 1e-6f);
  EXPECT_EQ(pose->LocalScale(), glm::vec3(0.5f));
  EXPECT_EQ(pose->LocalRotation(), glm::quat(1, 0, 0, 0));
}

// All three start with type 0, so a difference can only come from SetMatchObjectType, which
// follows the mesh. The sphere therefore has to be in place before the call.
TEST_F(MatchObjectTest, CopiesOfOneModelShareTheirMatchType) {
  MatchObject* first = MakeMatchObject("First", 0);
  MatchObject* second = MakeMatchObject("Second", 0);  // the same shared box mesh
  MatchObject* other = MakeMatchObject("Other", 0);
  other->GetComponent<MeshFilter>()->mesh = meshes::Sphere();
  for (MatchObject* object : {first, second, other}) object->SetMatchObjectType();
  EXPECT_EQ(first->MatchObjectType(), second->MatchObjectType());
  EXPECT_NE(first->MatchObjectType(), other->MatchObjectType());
}

TEST_F(MatchObjectTest, TheCatalogueFindsTemplatesByTypeAndDrawsAmongAll) {
  MatchObjectsData data;
  EXPECT_EQ(data.GetRandomMatchObject(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "no templates"));

  MatchObject* firstOfTwo = MakeMatchObject("Ring", 4);
  MatchObject* secondOfTwo = MakeMatchObject("Ring copy", 4);
  MatchObject* cube = MakeMatchObject("Cube", 9);
  // Type 4 appears twice to show that the lookup returns the earlier entry, and the null sits
  // before the cube so that finding type 9 means stepping over it.
  data.matchObjects = {firstOfTwo, secondOfTwo, nullptr, cube};
  EXPECT_EQ(data.GetMatchObject(4), firstOfTwo);
  EXPECT_EQ(data.GetMatchObject(9), cube);
  EXPECT_EQ(data.GetMatchObject(5), nullptr);

  // The draw does not skip the null entry, so callers can get nullptr from a filled catalogue too.
  // With even odds, 200 draws miss one of four entries with a chance of about 4 * 0.75^200,
  // practically zero.
  std::set<MatchObject*> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(data.GetRandomMatchObject());
  EXPECT_EQ(drawn, (std::set<MatchObject*>{firstOfTwo, secondOfTwo, nullptr, cube}));
}

}  // namespace
}  // namespace korvo::game::testing
