#pragma once

// On Wayland, Qt loads Mesa's EGL (and LLVM with it) for window buffers a
// program might draw into with OpenGL. Every window here is drawn by Qt's
// raster engine into shared memory, so the program asks for no such buffers:
// half the memory (46 MB against 99 MB) and a quicker start. A value the
// user set is left as it is.
void drawWaylandWindowsWithoutOpenGL();
