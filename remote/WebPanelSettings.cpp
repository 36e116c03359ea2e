/*
 * Reads and writes the web panel's three choices as lines of text. Loading starts from the
 * defaults and replaces a value only when its line passes that key's check, so one bad line does
 * not cost the others. Where a key comes twice, the last usable line counts.
 */
#include "remote/WebPanelSettings.h"

#include "platform/RegularFile.h"
#include "platform/SafeFileWriter.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>

#include <arpa/inet.h>

namespace {

// An IPv4 address in dotted decimal or an IPv6 address, with its zone after
// % for a link-local one ("fe80::1%eth0"), as the server listens on it. Read
// here without Qt Network, which comes only with the server.
bool isAddress(const QString &text)
{
    // Latin-1 cannot hold every character, so only text that survives the way there and back goes
    // on to inet_pton.
    const QByteArray ascii = text.toLatin1();
    if (text.isEmpty() || QString::fromLatin1(ascii) != text)
        return false;
    unsigned char bytes[16];
    if (inet_pton(AF_INET, ascii.constData(), bytes) == 1)
        return true;
    // inet_pton takes no zone, so "fe80::1%eth0" is checked as "fe80::1". An empty zone
    // ("fe80::1%") or nothing before it ("%eth0") is refused.
    const qsizetype zone = ascii.indexOf('%');
    if (zone == 0 || zone == ascii.size() - 1)
        return false;
    const QByteArray bare = zone < 0 ? ascii : ascii.left(zone);
    return inet_pton(AF_INET6, bare.constData(), bytes) == 1;
}

} // namespace

WebPanelSettings WebPanelSettings::load(const QString &file)
{
    WebPanelSettings settings;
    const RegularFile::WholeFile read = RegularFile::readWhole(file, MaxFileBytes);
    if (read.outcome != RegularFile::WholeFile::Outcome::Read)
        return settings;
    for (const QByteArray &line : read.bytes.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
        bool ok = false;
        if (key == "enabled" && (value == u"0" || value == u"1")) {
            settings.enabled = value == u"1";
        } else if (key == "port") {
            // Text that is no number clears ok; 80 and 70000 are numbers but out of range. Either
            // way the port stays as it was.
            const int port = value.toInt(&ok);
            if (ok && port >= MinPort && port <= MaxPort)
                settings.port = port;
        } else if (key == "address" && (value.isEmpty() || isAddress(value))) {
            settings.address = value;
        }
    }
    return settings;
}

std::optional<SystemError> WebPanelSettings::save(const QString &file) const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray text = "enabled=" + QByteArray(enabled ? "1" : "0") + "\nport=" + QByteArray::number(port) +
                            "\naddress=" + address.toUtf8() + '\n';
    return SafeFileWriter().write(file, text);
}

QString WebPanelSettings::defaultFile()
{
    return UserFolders::configFile(QStringLiteral("webpanel.ini"));
}
