// Feedback pop-ups: their one animation and life time, the swing, reuse from
// the pool, creation through FeedbackSystem and the fluent setters.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game/ui/feedback/emoji_feedback.h"
#include "game/ui/feedback/text_feedback.h"
#include "tests/game/ui/feedback/feedback_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

using X = IFeedbackExtentions;

// Runs one whole appearance for each way of leaving and compares its length with the sum of its
// steps: 0.25 + 0.25 + 0.5 = 1.0 s when fading, 0.25 + 0.25 + 0.025 + 0.25 = 0.775 s when
// shrinking.
TEST_F(FeedbackTest, LivesOneAnimationThenGoesBackToThePool) {
  struct Case {
    bool fade;
    double lifeSeconds;  // pop 0.25 + swings 0.25 + drift 0.5, or + swing back 0.025 + shrink 0.25
  };
  // Placed away from the canvas centre: the content must drift from where it
  // is, not by the window's own offset.
  RectTransform* target =
      UiBuilder().Rect("Target", canvas->GetTransform(), {200.0f, -300.0f}, {10.0f, 10.0f});
  for (const Case& c : {Case{true, 1.0}, Case{false, 0.775}}) {
    SCOPED_TRACE(c.fade ? "fade" : "shrink");
    // The way of leaving is set in both rounds, not left to a default, because the second round
    // may get the first one's copy back from the pool.
    TextFeedback* feedback =
        X::SetFadeOffOnDisappear(X::SetAppearPosition(feedbacks->Create<TextFeedback>(), target), c.fade);
    ASSERT_NE(feedback, nullptr);
    IWindowExtentions::Show(feedback);
    // Taken after Show but before a frame has run, so the drift is measured from where the content
    // starts.
    const glm::vec2 rest = feedback->content->AnchoredPosition();
    EXPECT_NEAR(glm::distance(feedback->RectTransform()->Position(), target->Position()), 0.0f, 1e-3f);
    EXPECT_EQ(feedback->RectTransform()->AnchoredPosition3D().z, 0.0f);

    // The last look before the despawn is the end of the animation.
    float scale = -1, alpha = -1, swing = 0;
    glm::vec2 drift{0.0f};
    int frames = 0;
    // Values are read before each frame, so after the loop they hold the last state still on show;
    // reading after the despawn would find the content already reset. The limit of 200 frames (4
    // s) makes a feedback that stays out fail the test instead of hanging it.
    while (Spawned(feedback) && frames < 200) {
      scale = feedback->content->LocalScale().x;
      alpha = feedback->CanvasGroup()->Alpha();
      swing = Swing(*feedback);
      drift = feedback->content->AnchoredPosition() - rest;
      Frames(1);
      ++frames;
    }
    const double life = frames * kFrame;
    // Life is counted in whole frames, so 0.775 s can show as 0.78 at the earliest. Up to three
    // frames more are allowed for the steps to hand over and the despawn to happen.
    EXPECT_GE(life, c.lifeSeconds - 1e-6);
    EXPECT_LE(life, c.lifeSeconds + 3 * kFrame);
    // Fading leaves the content at full size, 50 units higher and fully transparent. Shrinking
    // leaves it opaque, upright again and scaled to nothing.
    if (c.fade) {
      EXPECT_NEAR(alpha, 0.0f, 1e-3f);
      EXPECT_NEAR(scale, 1.0f, 1e-3f);
      EXPECT_NEAR(drift.x, 0.0f, 1e-3f);
      EXPECT_NEAR(drift.y, 50.0f, 1e-3f);
    } else {
      EXPECT_NEAR(scale, 0.0f, 1e-3f);
      EXPECT_EQ(alpha, 1.0f);
      EXPECT_NEAR(swing, 0.0f, 1e-2f);
    }
    EXPECT_FALSE(feedback->GetGameObject()->ActiveSelf());
  }
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(FeedbackTest, TheSwingsShareTheDuration) {
  struct Case {
    int repeat;
    float atSeconds;
    float ofAngle;  // the swing then, as a share of the signed angle
  };
  // At 0.30 s one swing of 0.05 s has ended at the far side (five swings),
  // or the single swing of 0.25 s is a fifth of its way (InOutSine: cos 36°).
  for (const Case& c : {Case{5, 0.30f, -1.0f}, Case{1, 0.30f, 0.809f}}) {
    SCOPED_TRACE(c.repeat);
    TextFeedback* feedback = X::SetRotationRepeat(feedbacks->Create<TextFeedback>(), c.repeat);
    ASSERT_NE(feedback, nullptr);
    IWindowExtentions::Show(feedback);
    // The cast cuts off decimals, so half a frame is added to round to the nearest count: 10
    // frames here, then 5 more to reach 0.30 s.
    Frames(static_cast<int>(0.20f / kFrame + 0.5f));
    EXPECT_NEAR(Swing(*feedback), feedback->RotationAngle(), 0.5f)
        << "the first swing ends on the drawn side";
    Frames(static_cast<int>((c.atSeconds - 0.20f) / kFrame + 0.5f));
    EXPECT_NEAR(Swing(*feedback), c.ofAngle * feedback->RotationAngle(), 1.0f);
    RunToDespawn(feedback);
  }
}

// With two equally likely sides, 16 rounds would all fall on one side only once in 32768 runs, so
// both angles are expected in the set.
TEST_F(FeedbackTest, EachAppearanceDrawsTheSwingSideAnew) {
  TextFeedback* first = nullptr;
  std::set<float> angles;
  for (int round = 0; round < 16; ++round) {
    TextFeedback* feedback = feedbacks->Create<TextFeedback>();
    ASSERT_NE(feedback, nullptr);
    if (!first) first = feedback;
    ASSERT_EQ(feedback, first) << "the one pooled copy is reused";
    IWindowExtentions::Show(feedback);
    // Read after Show, since the side is drawn for each appearance.
    angles.insert(feedback->RotationAngle());
    // The copy must be back in the pool before the next round, or Create would have to make a
    // second one.
    RunToDespawn(feedback);
  }
  EXPECT_EQ(angles, (std::set<float>{-30.0f, 30.0f}));
}

// Scale and duration belong to the copy and outlive its trip through the pool; text, colour and
// letter spacing belong to one appearance and return to their defaults.
TEST_F(FeedbackTest, AReusedCopyKeepsItsSettingsButNotItsText) {
  TextFeedback* feedback = X::SetDuration(X::SetScale(feedbacks->Create<TextFeedback>(), 1.5f), 0.5f);
  ASSERT_NE(feedback, nullptr);
  feedback->SetText("GREAT!");
  feedback->SetColor({1.0f, 0.2f, 0.2f, 1.0f});
  feedback->SetCharacterSpacing(12.0f);
  IWindowExtentions::Show(feedback);
  Frames(1);
  EXPECT_EQ(feedback->textLabel->GetText(), "GREAT!");
  EXPECT_EQ(feedback->textLabel->GetColor(), (Color{1.0f, 0.2f, 0.2f, 1.0f}));
  RunToDespawn(feedback);

  // Everything below is checked before Show, so the reset must be complete by the time Create
  // returns.
  TextFeedback* again = feedbacks->Create<TextFeedback>();
  ASSERT_EQ(again, feedback);
  EXPECT_EQ(again->Text(), "Feedback");
  EXPECT_EQ(again->Color(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(again->CharacterSpacing(), 0.0f);
  EXPECT_EQ(again->textLabel->CharacterSpacing(), 0.0f) << "the letters close up again";
  EXPECT_EQ(again->Scale(), 1.5f);
  EXPECT_EQ(again->Duration(), 0.5f);
  // The content waits at zero for its pop, even though the kept scale is 1.5.
  EXPECT_EQ(again->content->LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(again->CanvasGroup()->Alpha(), 1.0f);

  // A second one while the first is out is a new copy.
  EXPECT_NE(feedbacks->Create<TextFeedback>(), again);
}

TEST_F(FeedbackTest, ADespawnMidAnimationStopsIt) {
  TextFeedback* feedback = feedbacks->Create<TextFeedback>();
  IWindowExtentions::Show(feedback);
  // Ten frames are 0.20 s, still inside the 0.25 s pop.
  Frames(10);
  ObjectPool::Current().Despawn(feedback->GetGameObject());
  // A tween left running would go on moving a copy that lies in the pool or has already been
  // handed out again.
  EXPECT_FALSE(Tweens::IsTweening(feedback->content.Get()));
  EXPECT_EQ(feedback->content->LocalScale(), glm::vec3(0.0f));

  TextFeedback* again = feedbacks->Create<TextFeedback>();
  ASSERT_EQ(again, feedback);
  IWindowExtentions::Show(again);
  EXPECT_TRUE(again->IsAppearing()) << "the cut-off appearance does not block the next one";
  // The second appearance runs to its own end, within the same limit as an undisturbed one.
  EXPECT_LE(RunToDespawn(again), 1.0 + 3 * kFrame);
}

TEST_F(FeedbackTest, CreationNeedsATemplateAndACanvas) {
  ExpectedErrors errors;
  // Templates are found by type; the copy goes on top of the main canvas.
  EmojiFeedback* emoji = feedbacks->Create<EmojiFeedback>();
  ASSERT_NE(emoji, nullptr);
  EXPECT_EQ(emoji->GetTransform()->Parent(), canvas->GetTransform());
  EXPECT_EQ(canvas->GetTransform()->Children().back(), emoji->GetTransform());

  feedbacks->feedbackPrefabs.clear();
  EXPECT_EQ(feedbacks->Create<TextFeedback>(), nullptr);
  EXPECT_TRUE(
      log.Contains(LogType::Error,
                   "Feedback prefab can not be found on feedbackPrefabs List. Please add prefab to list "
                   "on FeedbackService!"));

  // An explicit template and canvas are used as given; without a canvas nothing is spawned.
  TextFeedback* prefab = BuildTextFeedbackTemplate();
  Canvas* other = UiBuilder().CanvasRoot("OtherCanvas")->GetComponent<Canvas>();
  TextFeedback* onOther = feedbacks->Create<TextFeedback>(other, prefab);
  ASSERT_NE(onOther, nullptr);
  EXPECT_EQ(onOther->GetTransform()->Parent(), other->GetTransform());
  // The system is fetched again after the restart instead of through the fixture's pointer, and
  // the template is built anew. No main canvas has been made since, so a null canvas has nothing
  // to fall back on.
  Restart();
  EXPECT_EQ(Korvo::GetSystem<FeedbackSystem>()->Create<TextFeedback>(nullptr, BuildTextFeedbackTemplate()),
            nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "no canvas was given and no main canvas was found"));
}

TEST_F(FeedbackTest, TheSettersAreFluentAndNullSafe) {
  ExpectedErrors errors;
  TextFeedback* feedback = feedbacks->Create<TextFeedback>();
  // Each setter returns the feedback it was given, which is what lets the calls nest.
  EXPECT_EQ(X::SetRotationAngle(X::SetDisappearAncOffset(feedback, {10.0f, -20.0f}), 12.0f), feedback);
  EXPECT_EQ(feedback->DisappearAncOffset(), glm::vec2(10.0f, -20.0f));
  EXPECT_EQ(feedback->RotationAngle(), 12.0f);
  // Without cameras a world point stays where it is.
  X::SetAppearPosition(feedback, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(feedback->AppearPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  // The cast picks the RectTransform overload; a null target leaves the earlier position in place.
  X::SetAppearPosition(feedback, static_cast<const RectTransform*>(nullptr));
  EXPECT_EQ(feedback->AppearPosition(), glm::vec3(1.0f, 2.0f, 3.0f));

  TextFeedback* none = nullptr;
  // Null passes through the whole chain and comes out as null, so the result of a failed Create
  // can be used without a check.
  EXPECT_EQ(X::SetFadeOffOnDisappear(X::SetScale(X::SetDuration(none, 1.0f), 2.0f), false), nullptr);
  IWindowExtentions::Show(none);
}

TEST_F(FeedbackTest, AnEmojiShowsThePictureOfItsType) {
  EmojiFeedback* emoji = feedbacks->Create<EmojiFeedback>();
  ASSERT_NE(emoji, nullptr);
  EXPECT_FALSE(emoji->IsFeedbackInitialized()) << "no emoji chosen yet";
  EXPECT_EQ(emoji->SetEmojiType(EmojiType::HeartEyes), emoji);
  IWindowExtentions::Show(emoji);
  EXPECT_TRUE(log.Contains(LogType::Info, "HeartEyes"));
  ASSERT_NE(emoji->image->GetSprite(), nullptr);
  // The very sprite held by the template's data is shown, compared by pointer.
  EXPECT_EQ(emoji->image->GetSprite(), emoji->emojiSpriteData->GetSprite(EmojiType::HeartEyes));
  EXPECT_TRUE(emoji->image->Enabled());
  RunToDespawn(emoji);

  // A type without a picture shows nothing rather than a plain square.
  EmojiFeedback* again = feedbacks->Create<EmojiFeedback>();
  again->SetEmojiType(EmojiType::None);
  IWindowExtentions::Show(again);
  EXPECT_EQ(again->image->GetSprite(), nullptr);
  // The image was enabled for HeartEyes above, so a reused copy must be switched off again, not
  // merely left without a sprite.
  EXPECT_FALSE(again->image->Enabled());
  // 99 is outside the named types and still gets a printable name.
  EXPECT_EQ(EmojiTypeName(static_cast<EmojiType>(99)), "Unknown");
  RunToDespawn(again);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Two entries share a type to show that list order decides; a type without an entry gives null.
TEST(EmojiSpriteData, GivesTheFirstPictureOfAType) {
  auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
  EmojiSpriteData data;
  data.emojiDetails = {{first, EmojiType::Sad}, {second, EmojiType::Sad}};
  EXPECT_EQ(data.GetSprite(EmojiType::Sad), first);
  EXPECT_EQ(data.GetSprite(EmojiType::Shy), nullptr);
}

}  // namespace
}  // namespace korvo::game::testing
