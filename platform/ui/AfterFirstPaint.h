#pragma once

#include <functional>

class QWidget;

// Runs `task` once, as soon as `widget` has been painted for the first time
// and that paint has reached the screen: work the first sight of a window
// does not need waits until the window is up.
void runAfterFirstPaint(QWidget &widget, std::function<void()> task);
