/*
 * Turns errno values into a small set of codes, and those codes into the Japanese messages the
 * user reads.
 */
#include "platform/SystemError.h"

#include <cerrno>

QString SystemError::description() const
{
    switch (code) {
    case Overflow: return QStringLiteral("オーバーフローしました。");
    case OutOfMemory: return QStringLiteral("メモリが不足しています。");
    case IndexOutOfRange: return QStringLiteral("インデックスが有効範囲にありません。");
    case FileNotFound: return QStringLiteral("ファイルが見つかりません。");
    case IoError: return QStringLiteral("デバイス I/O エラーです。");
    case DiskFull: return QStringLiteral("ディスクの空き容量が不足しています。");
    case DeviceUnavailable: return QStringLiteral("デバイスが準備されていません。");
    case PermissionDenied: return QStringLiteral("書き込みできません。");
    case FileAccess: return QStringLiteral("パス名またはファイル名が無効です。");
    case PathNotFound: return QStringLiteral("パスが見つかりません。");
    case InvalidPropertyValue: return QStringLiteral("プロパティの値が無効です。");
    case InvalidPicture: return QStringLiteral("ピクチャが不正です。");
    }
    // Reached by a code outside the list, as the switch has no default.
    return QStringLiteral("エラーが発生しました。");
}

SystemError SystemError::ofErrno(int error)
{
    switch (error) {
    case ENOENT:
    // A missing file also arrives as ENOENT, so it is reported as a missing path; this function
    // never answers FileNotFound.
    case ENOTDIR: return SystemError{PathNotFound};
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return SystemError{PermissionDenied};
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SystemError{DiskFull};
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
    case EINVAL: return SystemError{FileAccess};
    // Takes in every other value, 0 included, so call this only after a failure, before another
    // call changes errno.
    default: return SystemError{IoError};
    }
}
