#pragma once

#include <QString>

// Where the pieces of Open JTalk are: the program, the naist-jdic dictionary
// folder and the voice used when the user has chosen none.
struct OpenJTalkInstall
{
    QString program;
    QString dictionary;
    QString defaultVoice;

    // The Debian packages' places.
    static OpenJTalkInstall system();

    // True when the program can be run, the dictionary folder holds its
    // system dictionary and the default voice is a file.
    bool isComplete() const;
};
