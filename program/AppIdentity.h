#pragma once

class QGuiApplication;

// How the desktop knows the program: one class name on every window
// (WM_CLASS "482", "482"), the desktop file that launches it (so a shell
// matches the windows to the launcher) and the program's icon on them.
namespace AppIdentity {

inline constexpr char Name[] = "482";
inline constexpr char DesktopFileName[] = "org.lumica482.FareBoard";

// Before the application is made: the instance half of WM_CLASS is read then.
void beforeApplication();
// Name and desktop file; then Qt's own texts in Japanese.
void apply(QGuiApplication &app);
// The icon on every window, once they are on the screen: decoding it and
// handing it to the window system would hold up their first paint.
void applyIcon();

} // namespace AppIdentity
