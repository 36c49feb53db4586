#pragma once

// What the session's window system lets a program do with its own windows.
namespace WindowSystem {

// Whether this session is on Wayland, where the compositor alone places
// windows, keeps them above others and draws the taskbar: a program can
// neither read nor set its window's position, nor ask for a layer or to
// be left off the taskbar.
bool isWayland();

} // namespace WindowSystem
