/*
 * Checks a class reference that is stored as text and resolved through the class registry, and the
 * constraints that decide which classes may be chosen. A reference keeps the full name followed by
 * ", korvo", and OnAfterDeserialize turns that text back into a registry entry. Only registered
 * classes can be found by name; for others the type stays null. The constraints take the class as
 * a template argument, so they need neither text nor registration.
 */
#include "game/core/class_type_reference.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/utils/class_type_constraint.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {
using korvo::testing::ExpectedErrors;

// The pure virtual Load makes this abstract, which the constraint test relies on when it switches
// _allowAbstract.
struct ILevelControllerForTest {
  virtual ~ILevelControllerForTest() = default;
  virtual void Load() = 0;
};
struct RoundTripController : ILevelControllerForTest {
  void Load() override {}
};
// Deliberately never registered: ClassRegistry::Of can still describe it, but looking it up by
// name fails.
struct UnregisteredController : ILevelControllerForTest {
  void Load() override {}
};

TEST(ClassTypeReferenceTest, RoundTripThroughItsStoredText) {
  // Has to come before the text is resolved, because the look-up by name sees registered classes
  // only.
  ClassRegistry::Register<RoundTripController>();
  const ClassTypeReference reference = ClassTypeReference::Of<RoundTripController>();
  ASSERT_NE(reference.Type(), nullptr);
  const std::string& fullName = ClassRegistry::Of<RoundTripController>().fullName;
  EXPECT_EQ(reference.ClassRef(), fullName + ", korvo");
  EXPECT_EQ(reference.ToString(), fullName);

  ClassTypeReference read;
  read._classRef = static_cast<std::string>(reference);  // as the serializer reads it back
  LogCapture capture;
  read.OnAfterDeserialize();
  // Compares pointers, so both references must lead to the same registry entry.
  EXPECT_EQ(read.Type(), reference.Type());
  EXPECT_EQ(capture.Count(LogType::Warning), 0);
  EXPECT_EQ(ClassTypeReference(reference.ClassRef()).Type(), reference.Type());  // from text, at once
}

TEST(ClassTypeReferenceTest, UnknownStoredNameWarnsAndResolvesToNoClass) {
  ClassTypeReference read;
  read._classRef = "korvo.game.RemovedController, korvo";
  LogCapture capture;
  read.OnAfterDeserialize();
  EXPECT_EQ(read.Type(), nullptr);
  EXPECT_EQ(read.ToString(), "(None)");
  EXPECT_TRUE(
      capture.Contains(LogType::Warning,
                       "'korvo.game.RemovedController, korvo' was referenced but class type was not found."));

  // A known class that was never registered cannot be found by name either.
  ClassTypeReference unregistered;
  unregistered._classRef = ClassTypeReference::GetClassRef(&ClassRegistry::Of<UnregisteredController>());
  unregistered.OnAfterDeserialize();
  EXPECT_EQ(unregistered.Type(), nullptr);
}

TEST(ClassTypeReferenceTest, EmptyAndNonClassValues) {
  ClassTypeReference none;
  EXPECT_EQ(none.Type(), nullptr);
  EXPECT_EQ(none.ToString(), "(None)");
  EXPECT_EQ(ClassTypeReference::GetClassRef(nullptr), "");
  // Used here in place of a plain LogCapture because SetType<int> below logs an error on purpose.
  ExpectedErrors capture;
  none.OnAfterDeserialize();  // empty text: nothing to resolve, no warning
  EXPECT_EQ(capture.Count(LogType::Warning), 0);

  // A refused type returns false and leaves the reference without a class.
  EXPECT_FALSE(none.SetType<int>());
  EXPECT_TRUE(capture.Contains(LogType::Error, "'int' is not a class type."));
  EXPECT_EQ(none.Type(), nullptr);
}

TEST(ClassTypeConstraintTest, ExtendsAndImplements) {
  ClassImplementsAttribute<ILevelControllerForTest> implements;
  EXPECT_TRUE(implements.IsConstraintSatisfied<RoundTripController>());
  EXPECT_FALSE(implements.IsConstraintSatisfied<ILevelControllerForTest>());  // abstract
  implements._allowAbstract = true;
  EXPECT_TRUE(implements.IsConstraintSatisfied<ILevelControllerForTest>());
  EXPECT_FALSE(implements.IsConstraintSatisfied<int>());

  ClassExtendsAttribute<RoundTripController> extends;
  // RoundTripController is not abstract and abstract classes are allowed as well, so the refusal
  // can only come from its being the base itself.
  extends._allowAbstract = true;
  EXPECT_FALSE(extends.IsConstraintSatisfied<RoundTripController>());  // not the base itself
  EXPECT_EQ(extends._grouping, ClassGrouping::ByNamespaceFlat);
}

}  // namespace
}  // namespace korvo::game
