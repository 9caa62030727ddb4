#pragma once
// Templates of the hand tutorials, built from engine UI parts so that content
// can put them into TutorialSystem's template list. Each is an inactive tree
// outside every scene: a rectangle that fills the safe area it is spawned
// into, with its canvas group transparent and not taking taps until it
// appears. Pictures are drawn in code (tutorial_pictures.h).
#include <memory>
#include <vector>

#include "engine/world/object.h"
#include "game/ui/tutorials/camera_movement_tutorial.h"
#include "game/ui/tutorials/eight_slide_hand_tutorial.h"
#include "game/ui/tutorials/info_tutorial.h"
#include "game/ui/tutorials/swipe_hand_tutorial.h"
#include "game/ui/tutorials/tap_hand_tutorial.h"

namespace korvo {
struct Sprite;
}

namespace korvo::game {

/// The hand the templates point with (drawn; its pivot on the fingertip). Each
/// template draws its own unless given one to share.
std::shared_ptr<Sprite> HandSprite();

/// A hand pressing on a point below the middle of the screen, with the tap ring under its fingertip.
TapHandTutorial* BuildTapHandTutorialTemplate(std::shared_ptr<Sprite> handPicture = HandSprite());
/// A hand sliding left and right below the middle of the screen.
SwipeHandTutorial* BuildSwipeHandTutorialTemplate(std::shared_ptr<Sprite> handPicture = HandSprite());
/// A hand drawing a figure eight (the animator's "Hand" clip, one lap per second at speed 1).
EightSlideHandTutorial* BuildEightSlideHandTutorialTemplate(
    std::shared_ptr<Sprite> handPicture = HandSprite());
/// A card that explains the puzzle over a dimmed screen; its button calls Dissapear.
InfoTutorial* BuildInfoTutorialTemplate(std::shared_ptr<Sprite> handPicture = HandSprite());
/// A swaying hand and a caption: drag to look around. A touch on the scene ends it.
CameraMovementTutorial* BuildCameraMovementTutorialTemplate(
    std::shared_ptr<Sprite> handPicture = HandSprite());

/// All five, sharing one hand, for TutorialSystem::handTutorialPrefabs.
std::vector<Ref<BaseHandTutorial>> BuildTutorialTemplates();

}  // namespace korvo::game
