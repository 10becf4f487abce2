// Posting simulated mouse actions to a window.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>

// PostMessageA; its result is not looked at.
void PostWindowMessage(HWND window, unsigned message, int wparam, int lparam);

// Tests record the posted messages instead (empty: PostMessageA again).
using PostWindowMessageSeam = std::function<void(HWND window, unsigned message, int wparam, int lparam)>;
void SetPostWindowMessageSeam(PostWindowMessageSeam seam);

// Posts the messages of one mouse action at client point x, y (each 2 when
// omitted) to window (the desktop window when null). button: 0 or 1 left,
// 2 right, 3 middle, 4 wheel up, 5 wheel down; action: 0 or 1 click,
// 2 double click, 3 press, 4 release.
void PostMouseAction(HWND window, std::optional<int> x, std::optional<int> y, int button, int action);
