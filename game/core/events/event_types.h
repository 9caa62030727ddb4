#pragma once
// Types the event records refer to that belong to other parts of the engine
// and the game. Records only carry them for one send:
//  - engine objects (scenes, match objects, UI rectangles) as Ref<T>, which
//    read as missing once the object is destroyed;
//  - data that outlives the send (game states and level data are shared
//    assets, the finger record belongs to the touch library, a score value
//    belongs to its sender) as plain pointers valid during the send;
//  - lists as spans over the sender's list, valid during the send (a handler
//    that keeps one copies it).
#include <functional>
#include <span>

#include "engine/world/object.h"

namespace korvo {
class Scene;
class RectTransform;
struct Finger;
}  // namespace korvo

namespace korvo::game {

class BaseGameState;
class GameInitialState;
class GameReadyState;
class GamePlayingState;
class ILevel;
class MatchObject;
class Scores;

/// A parameterless callback carried by a record (small captures are stored inline).
using EventCallback = std::function<void()>;
/// A list of match objects carried by a record: a view of the sender's list.
using MatchObjectList = std::span<const Ref<MatchObject>>;

}  // namespace korvo::game
