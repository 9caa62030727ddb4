#include <emscripten/emscripten.h>

#include "engine/platform/host_page.h"

// The JavaScript in EM_ASM blocks is not C++: the formatter would split its
// operators (=== becomes == =).
// clang-format off

namespace korvo {

void PersistentDataWritten() {
  EM_ASM({
    if (Module.korvoSyncData) Module.korvoSyncData();
  });
}

void ApplicationPauseChanged(bool paused) {
  EM_ASM({ Module.korvoPaused = !!$0; }, paused);
}

void FirstFrameShown() {
  EM_ASM({
    if (Module.korvoReady) Module.korvoReady();
  });
}

bool Vibrate(const int* pattern, int count) {
  return EM_ASM_INT({
    if (!navigator.vibrate) return 0;
    const pattern = [];
    for (let i = 0; i < $1; ++i) pattern.push(HEAP32[($0 >> 2) + i]);
    return navigator.vibrate(pattern) ? 1 : 0;
  }, pattern, count) != 0;
}

bool CanVibrate() {
  return EM_ASM_INT({ return typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}

// The page measures the insets when the canvas resizes (korvo_page.js); this
// only copies its last numbers, so it is cheap enough for every frame. (No
// commas outside parentheses in the JavaScript: the macro would split there.)
bool PageSafeAreaInsets(glm::vec4& insets) {
  EM_ASM({
    const area = Module.korvoSafeArea || [];
    for (let i = 0; i < 4; ++i) HEAPF32[($0 >> 2) + i] = Number(area[i]) || 0;
  }, &insets.x);
  return true;
}

}  // namespace korvo
// clang-format on
