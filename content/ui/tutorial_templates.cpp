/*
 * Builds the object trees of five hand tutorials: a root that starts transparent, a zero-size
 * pointer, a hand placed on it and some text. Each builder starts with TutorialRoot, hangs its
 * parts below it and stores them in the tutorial's own fields, so the link between the tree and
 * the tutorial class is made here. The hand rests at the pointer's origin, which lets the movement
 * clips be written as offsets from that point. BuildTutorialTemplates draws the hand once and
 * passes the same sprite to all five builders.
 */
#include "content/ui/tutorial_templates.h"

#include <memory>

#include "content/ui/palette.h"
#include "content/ui/tutorial_pictures.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/screens/button_handler.h"

namespace korvo::game {
namespace {

// White with zero alpha, so a change of alpha alone is enough to show the picture in its own
// colours.
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kDimmer{0.02f, 0.03f, 0.06f, 0.6f};
constexpr Color kTutorialCard{0.13f, 0.16f, 0.27f, 1.0f};

/// Where the hand points: below the middle, over the heap (canvas units from the centre).
constexpr glm::vec2 kPointer{0.0f, -160.0f};
// The info card shrinks its hand to 220 units; the other templates keep this size.
constexpr glm::vec2 kHandSize{300.0f, 300.0f};

// One builder without a scene serves all the templates; it is const, so no template can change how
// the next one is built.
const UiBuilder tutorialUi;  // templates: outside every scene

/// The root: fills the safe area, transparent and not taking taps before it appears.
template <class T>
T* TutorialRoot(const char* name) {
  // The null parent makes this rectangle the top of its own tree.
  RectTransform* rect = tutorialUi.Stretched(name, nullptr);
  auto* group = rect->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  // Added last, so the rectangle and the canvas group are already on the object when T is created.
  return rect->GetGameObject()->AddComponent<T>();
}

/// A picture that never takes taps: a touch through the hand reaches the scene.
Image* Picture(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
               std::shared_ptr<Sprite> sprite, Color color) {
  Image* image = tutorialUi.Panel(name, parent, position, size, color);
  image->SetSprite(std::move(sprite));
  image->SetRaycastTarget(false);
  return image;
}

/// The hand, its pivot on the fingertip so that it presses and scales about the tip.
Image* Hand(BaseHandTutorial& tutorial, Transform* parent, Color color, std::shared_ptr<Sprite> picture) {
  Image* hand = Picture("Hand", parent, {0.0f, 0.0f}, kHandSize, std::move(picture), color);
  RectTransform* rect = hand->GetRectTransform();
  rect->SetPivot(HandFingertip());
  // Set again after the pivot has changed, so that the fingertip, not the middle of the picture,
  // lies on the parent's origin.
  rect->SetAnchoredPosition({0.0f, 0.0f});
  // Both fields belong to BaseHandTutorial, which is why one helper can serve all five tutorial
  // types.
  tutorial.handImage = hand;
  tutorial.handRectTransform = rect;
  return hand;
}

/// The point the hand works at; the hand sits at its origin.
RectTransform* Pointer(Transform* root) { return tutorialUi.Rect("Pointer", root, kPointer, {0.0f, 0.0f}); }

// Adds the line of text above the hand and records it in the tutorial. It is placed at y 260 and
// the pointer at y -160, so 420 units lie between them.
void Caption(BaseHandTutorial& tutorial, Transform* root, const char* content) {
  Text* caption =
      tutorialUi.Label("Caption", root, {0.0f, 260.0f}, {1000.0f, 120.0f}, content, 72.0f, palette::kWhite);
  tutorial.text = caption;
  tutorial.textRectTransform = caption->GetRectTransform();
}

/// A clip holding the hand at the pointer, for the animator's idle state.
std::shared_ptr<AnimationClip> IdleClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Idle";
  AnimationCurve rest;
  // The path is the name of the child that Hand() creates. Renaming that object means changing
  // this curve, the figure eight and the sway as well.
  rest.path = "Hand";
  // A single key at zero gives the curve one value, so the hand has no offset while this clip
  // plays.
  rest.keys = {{0.0f, glm::vec3(0.0f)}};
  clip->curves.push_back(std::move(rest));
  return clip;
}

}  // namespace

// Creates the ring before the hand under the same pointer, so the hand comes later in child order.
TapHandTutorial* BuildTapHandTutorialTemplate(std::shared_ptr<Sprite> handPicture) {
  auto* tutorial = TutorialRoot<TapHandTutorial>("TapHandTutorial");
  Transform* root = tutorial->GetTransform();
  RectTransform* pointer = Pointer(root);
  // A thickness of 0.12 on a ring 220 units wide gives a band of about 26 units.
  Image* ring = Picture("TapRing", pointer, {0.0f, 0.0f}, {220.0f, 220.0f},
                        Sprite::Create(MakeRingTexture(128, 0.12f)), kClear);
  tutorial->tapImage = ring;
  tutorial->tapRectTransform = ring->GetRectTransform();
  Hand(*tutorial, pointer, kClear, handPicture);
  Caption(*tutorial, root, "TAP TO COLLECT");
  return tutorial;
}

// Supplies only the hand and the caption; no clip is authored here, unlike in the figure-eight and
// camera templates.
SwipeHandTutorial* BuildSwipeHandTutorialTemplate(std::shared_ptr<Sprite> handPicture) {
  auto* tutorial = TutorialRoot<SwipeHandTutorial>("SwipeHandTutorial");
  Transform* root = tutorial->GetTransform();
  Hand(*tutorial, Pointer(root), kClear, handPicture);
  Caption(*tutorial, root, "SWIPE");
  return tutorial;
}

EightSlideHandTutorial* BuildEightSlideHandTutorialTemplate(std::shared_ptr<Sprite> handPicture) {
  auto* tutorial = TutorialRoot<EightSlideHandTutorial>("EightSlideHandTutorial");
  Transform* root = tutorial->GetTransform();
  RectTransform* pointer = Pointer(root);
  Hand(*tutorial, pointer, kClear, handPicture);
  auto eight = std::make_shared<AnimationClip>();
  // The clip's name, used to play it, and the curve's path below, which finds the child, are both
  // "Hand" but play separate roles.
  eight->name = "Hand";
  eight->loop = true;
  eight->curves.push_back(AnimationClip::FigureEight("Hand", glm::vec3(0.0f), 420.0f, 200.0f, 1.0f, 32));
  auto* animator = pointer->GetGameObject()->AddComponent<Animator>();
  // Both clips move the same child. With "Idle" as the default, the hand rests at the pointer
  // until the other clip is played.
  animator->clips = {IdleClip(), eight};
  animator->defaultClip = "Idle";
  Caption(*tutorial, root, "MOVE YOUR FINGER");
  return tutorial;
}

InfoTutorial* BuildInfoTutorialTemplate(std::shared_ptr<Sprite> handPicture) {
  auto* tutorial = TutorialRoot<InfoTutorial>("InfoTutorial");
  Transform* root = tutorial->GetTransform();
  // The dimmer takes every tap on the screen: only the button closes the card.
  tutorialUi.Backdrop(root, kDimmer);
  // A second builder carries the card sprite, and the card and its button are made through it. The
  // border of 32 equals the corner radius, which leaves 96 - 2 * 32 = 32 pixels in the middle to
  // stretch.
  const UiBuilder cards = UiBuilder().WithPanelSprite(Sprite::Create(MakeCardTexture(96, 32)), 32.0f);
  Image* card = cards.Panel("Card", root, {0.0f, 0.0f}, {880.0f, 900.0f}, kTutorialCard);
  Transform* face = card->GetTransform();
  tutorialUi.Label("Title", face, {0.0f, 340.0f}, {800.0f, 120.0f}, "HOW TO PLAY", 84.0f, palette::kGold);
  Text* body = tutorialUi.Label("Text", face, {0.0f, 170.0f}, {780.0f, 200.0f},
                                "Tap an object to send it to the tray. Three of a kind merge!", 52.0f,
                                palette::kWhite, FontStyle::Normal);
  // This template has no caption, so the tutorial's text fields point at the body of the card
  // instead.
  tutorial->text = body;
  tutorial->textRectTransform = body->GetRectTransform();
  // A child of the card, so the offset counts from the card and not from the screen as kPointer
  // does.
  RectTransform* pointer = tutorialUi.Rect("Pointer", face, {-40.0f, -60.0f}, {0.0f, 0.0f});
  Picture("TapRing", pointer, {0.0f, 0.0f}, {150.0f, 150.0f}, Sprite::Create(MakeRingTexture(128, 0.12f)),
          palette::kGold);
  Image* hand = Hand(*tutorial, pointer, palette::kWhite, handPicture);
  // The pivot is a fraction of the size, so the fingertip stays on the pointer when the hand
  // shrinks from 300 to 220.
  hand->GetRectTransform()->SetSizeDelta({220.0f, 220.0f});
  Button* ok =
      cards.MakeButton("OkButton", face, {0.0f, -340.0f}, {520.0f, 150.0f}, palette::kGreen, "GOT IT", 72.0f);
  ButtonHandler::Bind<DismissibleHandTutorial, &DismissibleHandTutorial::Dissapear>(*ok, *tutorial);
  return tutorial;
}

CameraMovementTutorial* BuildCameraMovementTutorialTemplate(std::shared_ptr<Sprite> handPicture) {
  auto* tutorial = TutorialRoot<CameraMovementTutorial>("CameraMovementTutorial");
  Transform* root = tutorial->GetTransform();
  RectTransform* pointer = Pointer(root);
  // The arrows hang from the pointer and not from the hand, so they stand still while the hand
  // sways 180 units each way between them.
  tutorialUi.Label("Left", pointer, {-300.0f, 60.0f}, {120.0f, 120.0f}, "<", 110.0f, palette::kWhite);
  tutorialUi.Label("Right", pointer, {300.0f, 60.0f}, {120.0f, 120.0f}, ">", 110.0f, palette::kWhite);
  Hand(*tutorial, pointer, palette::kWhite, handPicture);
  // The sway is authored here: the class itself plays nothing.
  auto sway = std::make_shared<AnimationClip>();
  sway->name = "Sway";
  sway->loop = true;
  AnimationCurve path;
  path.path = "Hand";
  path.smooth = true;
  // The first and last keys are equal, so the loop closes without a jump. The average pace is even
  // too: 180 units in 0.6 s and 360 units in 1.2 s are both 300 units per second.
  path.keys = {{0.0f, glm::vec3(0.0f)},
               {0.6f, glm::vec3(180.0f, 0.0f, 0.0f)},
               {1.8f, glm::vec3(-180.0f, 0.0f, 0.0f)},
               {2.4f, glm::vec3(0.0f)}};
  sway->curves.push_back(std::move(path));
  // The animator sits on the pointer because the curve's path "Hand" names a child of that object.
  pointer->GetGameObject()->AddComponent<Animator>()->clips = {sway};
  Caption(*tutorial, root, "DRAG TO LOOK AROUND");
  return tutorial;
}

// The sprite gets the same pivot that Hand() gives the rectangle, so both agree on where the tip
// is. Each call draws a new texture.
std::shared_ptr<Sprite> HandSprite() { return Sprite::Create(MakeHandTexture(192), {}, HandFingertip()); }

std::vector<Ref<BaseHandTutorial>> BuildTutorialTemplates() {
  // One drawn hand for all five.
  const std::shared_ptr<Sprite> hand = HandSprite();
  return {BuildTapHandTutorialTemplate(hand), BuildSwipeHandTutorialTemplate(hand),
          BuildEightSlideHandTutorialTemplate(hand), BuildInfoTutorialTemplate(hand),
          BuildCameraMovementTutorialTemplate(hand)};
}

}  // namespace korvo::game
