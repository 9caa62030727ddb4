#pragma once
// TextFeedback: a feedback pop-up that shows a short text ("GREAT!").
// Spawned copies start with the text "Feedback" in opaque black; the caller
// sets its own text and colour before showing it.
#include <string>
#include <string_view>

#include "engine/render/color.h"
#include "engine/ui/text.h"
#include "game/ui/feedback/base_feedback.h"

namespace korvo::game {

class TextFeedback : public BaseFeedback {
 public:
  TextFeedback() = default;
  TextFeedback(const TextFeedback& other);

  /// The label that shows the text (authored).
  Ref<::korvo::Text> textLabel;

  // Named like the types they return: write those types qualified in this class.
  const std::string& Text() const { return text; }
  void SetText(std::string_view value) { text = value; }
  /// Extra canvas units after every character, reached over Duration while the label pops.
  float CharacterSpacing() const { return characterSpacing; }
  void SetCharacterSpacing(float value) { characterSpacing = value; }
  const ::korvo::Color& Color() const { return color; }
  void SetColor(const ::korvo::Color& value) { color = value; }

  /// The base's idle look, then the text "Feedback", spacing 0, opaque black.
  void SetDefaults() override;

 protected:
  /// Then writes the text and colour into the label and spreads its letters.
  void OnPreAppear() override;

 private:
  std::string text = "Feedback";
  float characterSpacing = 0.0f;
  ::korvo::Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace korvo::game
