#pragma once

#include "program/RecordingRequest.h"

class Program;

// The command line's recording: with the program started on the offscreen
// platform, it enters the route on the keypad as a driver would, starts the
// automatic run at the speed asked for, records the board from the first
// stop on, and ends the program when the trip ends, with the recording's
// message on standard error and exit code 0 (1 when it could not record).
// The user's settings and the web panel are left alone.
class HeadlessRecording
{
public:
    HeadlessRecording(Program &program, RecordingRequest request);

    void start();

private:
    void enterRoute();
    void finish(int exitCode, const QString &message);
    void watchForTheEnd();

    Program &m_program;
    RecordingRequest m_request;
    bool m_finished = false;
};
