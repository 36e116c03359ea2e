#pragma once

class QWidget;

// What a window manager on X draws around a window that must not be
// closed, minimised or maximised from its frame (a modal dialog closed by
// its own OK). Qt's window flags become Motif hints that take the functions
// away, but not every window manager then takes the buttons away too:
// openbox draws all three on every titled window and lets its minimise hide
// the dialog with its owner. So the decorations are said as well: a title
// without buttons, and, for a window manager that draws every button
// whatever it is told (openbox), a border without a title.
namespace TitleBarHints {

// On X only; elsewhere nothing. Call it again after the window is made anew.
void withoutButtons(QWidget &window);

} // namespace TitleBarHints
