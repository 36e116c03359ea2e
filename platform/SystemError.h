#pragma once

#include <QString>

// A failure trapped by a procedure that reports it to the user, with the
// platform's description of it. The numbers are those the descriptions were
// known by on the original platform, kept so that messages stay recognisable.
struct SystemError
{
    enum Code {
        Overflow = 6,
        OutOfMemory = 7,
        IndexOutOfRange = 9,
        FileNotFound = 53,
        IoError = 57,
        DiskFull = 61,
        DeviceUnavailable = 68,
        PermissionDenied = 70,
        FileAccess = 75,
        PathNotFound = 76,
        InvalidPropertyValue = 380,
        InvalidPicture = 481,
    };

    Code code;

    QString description() const;

    // The failure a user of the original program would have seen for an
    // error of the file layer (errno).
    static SystemError ofErrno(int error);
};
