/*
 * Desktop versions of the page hooks: notifications do nothing, and queries answer false and leave
 * insets untouched.
 */
#include "engine/platform/host_page.h"

namespace korvo {

void PersistentDataWritten() {}
void ApplicationPauseChanged(bool) {}
void FirstFrameShown() {}
bool Vibrate(const int*, int) { return false; }
bool CanVibrate() { return false; }
bool PageSafeAreaInsets(glm::vec4&) { return false; }

}  // namespace korvo
