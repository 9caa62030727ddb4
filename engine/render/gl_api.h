#pragma once
// The OpenGL API the renderer is written against: GL 3.3 core through
// libepoxy on the desktop. Every render file includes this header instead of
// a loader, so a platform with another API (OpenGL ES 3 under WebGL 2)
// changes this one include.
#include <epoxy/gl.h>
