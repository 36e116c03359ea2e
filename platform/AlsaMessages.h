#pragma once

// ALSA's library prints its errors to the terminal by itself: on a machine
// without a sound card, opening the sound device writes eight "ALSA lib ..."
// lines before SDL falls back to its silent driver, and the program goes on
// as designed. Those lines go unless the user asked for them (--verbose).
namespace AlsaMessages {

// Whether ALSA's own messages reach standard error (false by default).
void setShown(bool shown);
bool shown();

// Before the sound device is opened: gives ALSA a handler that drops its
// messages, unless they are to be shown. Does nothing without ALSA.
void applyBeforeOpening();

} // namespace AlsaMessages
