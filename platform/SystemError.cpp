#include "platform/SystemError.h"

QString SystemError::description() const
{
    switch (code) {
    case Overflow: return QStringLiteral("オーバーフローしました。");
    case IndexOutOfRange: return QStringLiteral("インデックスが有効範囲にありません。");
    case FileNotFound: return QStringLiteral("ファイルが見つかりません。");
    case PermissionDenied: return QStringLiteral("書き込みできません。");
    case PathNotFound: return QStringLiteral("パスが見つかりません。");
    case InvalidPicture: return QStringLiteral("ピクチャが不正です。");
    case IoError: return QStringLiteral("デバイス I/O エラーです。");
    }
    return QStringLiteral("エラーが発生しました。");
}
