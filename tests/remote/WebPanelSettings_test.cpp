/*
 * Checks what WebPanelSettings::load makes of files that are missing, well formed, malformed, too
 * large or not plain files, and that save() and load() agree. The fixture gives each test a
 * temporary folder, so tests share no files. The parameterised suite compares the whole loaded
 * object with a default one, so a bad value must leave the other fields untouched too.
 */
#include "remote/WebPanelSettings.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class WebPanelSettingsTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
    // Closes the file as it returns, so the bytes are on disk before load() reads them. A failed
    // ASSERT leaves only this helper, not the calling test.
    void write(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QTemporaryDir folder;
};

TEST_F(WebPanelSettingsTest, OffByDefaultAndWhenTheFileIsMissing)
{
    const WebPanelSettings settings = WebPanelSettings::load(path("none.ini"));
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.port, WebPanelSettings::DefaultPort);
    EXPECT_TRUE(settings.address.isEmpty());
}

TEST_F(WebPanelSettingsTest, WhatIsSavedComesBackIntoAFolderMadeForIt)
{
    WebPanelSettings settings;
    settings.enabled = true;
    settings.port = 9100;
    settings.address = QStringLiteral("192.168.10.4");
    const QString file = folder.filePath(QStringLiteral("lumica482/webpanel.ini"));
    // save() gives back something only on failure. The subfolder does not exist yet, so save() has
    // to create it.
    ASSERT_FALSE(settings.save(file));
    EXPECT_EQ(WebPanelSettings::load(file), settings);
}

struct BadValue
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    QByteArray text;
};

// Takes WithParamInterface rather than TestWithParam, as the fixture already brings in
// ::testing::Test.
class WebPanelSettingsValues : public WebPanelSettingsTest, public ::testing::WithParamInterface<BadValue>
{
};

TEST_P(WebPanelSettingsValues, AnUnusableValueKeepsItsDefault)
{
    write(path("w.ini"), GetParam().text);
    EXPECT_EQ(WebPanelSettings::load(path("w.ini")), WebPanelSettings()) << GetParam().name;
}

// The ports lie on both sides of the accepted range: 80 is too low, and 70000 is past 65535, the
// highest a port can be. "Binary" passes its length of 4, because its first byte is a NUL and the
// text would otherwise end there.
INSTANTIATE_TEST_SUITE_P(Values, WebPanelSettingsValues,
                         ::testing::Values(BadValue{"PortTooLow", "port=80\n"}, BadValue{"PortTooHigh", "port=70000\n"},
                                           BadValue{"PortText", "port=http\n"}, BadValue{"EnabledWord", "enabled=yes\n"},
                                           BadValue{"AddressName", "address=example.com\n"},
                                           BadValue{"AddressThreeParts", "address=192.168.1\n"},
                                           BadValue{"AddressOctet", "address=300.1.1.1\n"},
                                           BadValue{"AddressEmptyZone", "address=fe80::1%\n"},
                                           BadValue{"AddressWide", "address=１２７.0.0.1\n"},
                                           BadValue{"NoEquals", "enabled\nport\n"},
                                           BadValue{"Binary", QByteArray("\0\xff\x01=", 4)}),
                         [](const auto &info) { return std::string(info.param.name); });

// What the file may name, the server can listen on: each address kept is
// one Qt Network takes for an address too.
TEST_F(WebPanelSettingsTest, AnAddressOfEitherFamilyIsKept)
{
    for (const char *address : {"192.168.10.4", "0.0.0.0", "::1", "fd12:3456::1", "fe80::1%eth0", "::ffff:10.0.0.2"}) {
        write(path("a.ini"), QByteArray("address=") + address + '\n');
        const WebPanelSettings settings = WebPanelSettings::load(path("a.ini"));
        EXPECT_EQ(settings.address, QLatin1String(address));
        EXPECT_FALSE(QHostAddress(settings.address).isNull()) << address;
    }
}

TEST_F(WebPanelSettingsTest, AnOversizedFileOrAFifoGivesTheDefaults)
{
    // The file is 10 bytes over the limit, the length of the first line. That line is valid, so
    // reading just the first part of the file would turn the panel on and fail the test.
    write(path("big.ini"), "enabled=1\n" + QByteArray(WebPanelSettings::MaxFileBytes, '#'));
    EXPECT_EQ(WebPanelSettings::load(path("big.ini")), WebPanelSettings());
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600), 0);
    EXPECT_EQ(WebPanelSettings::load(path("fifo.ini")), WebPanelSettings()) << "and does not block";
}

} // namespace
