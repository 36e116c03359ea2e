#pragma once

#include "remote/MessageRate.h"
#include "remote/ui/WebPanel.h"
#include "tests/operation/ui/PanelFixture.h"
#include "tests/remote/WebPanelClient.h"

#include <QTcpServer>

inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The program as it starts, route 12 of ten stops in its fare folder, and
// its web panel listening on loopback.
class WebPanelTest : public PanelFixture
{
protected:
    WebPanelTest()
    {
        routes.write(QStringLiteral("12"), 10);
        WebPanelSettings settings;
        settings.enabled = true;
        settings.port = freePort();
        settings.address = QStringLiteral("127.0.0.1");
        EXPECT_FALSE(web().apply(settings).has_value());
        base = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(web().server().port()));
    }
    ~WebPanelTest() override { QFile::remove(WebPanelSettings::defaultFile()); }

    WebPanel &web() const { return program->webPanel(); }
    QString origin() const { return base.toString().chopped(1); }

    std::unique_ptr<SocketClient> pairedDevice()
    {
        auto device = std::make_unique<SocketClient>(origin());
        EXPECT_TRUE(device->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(web().server().port()))));
        device->hello(pairWith(base, web().server().pairingCode()));
        EXPECT_TRUE(device->stateWhere([](const QJsonObject &) { return true; }));
        return device;
    }

    // Presses `action` from the device, at a finger's pace (the server hears
    // a steady number a second, no more), and waits until the panel shows `stop`.
    std::optional<QJsonObject> pressUntilStop(SocketClient &device, const char *action, const QString &stop)
    {
        QTest::qWait(1000 / MessageRate::PerSecond + 10);
        const qsizetype from = device.messages().size();
        device.press(action);
        return device.stateWhere([&](const QJsonObject &s) { return s.value(QLatin1String("stop")) == stop; }, from);
    }

    void expectBoardAtRow(int row)
    {
        EXPECT_EQ(shownRow(), row);
        for (int ticket : {1, 7, 60})
            EXPECT_EQ(fare(ticket), RouteFolder::fare(row, ticket)) << "row " << row << " ticket " << ticket;
        EXPECT_TRUE(stripShows(RouteFolder::stopName(row))) << row;
    }

    QUrl base;
};
