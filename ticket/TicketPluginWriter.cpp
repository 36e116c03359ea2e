#include "ticket/TicketPluginWriter.h"

#include "ticket/TicketPluginReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString alignName(TicketAlign align)
{
    switch (align) {
    case TicketAlign::Center:
        return QStringLiteral("center");
    case TicketAlign::Right:
        return QStringLiteral("right");
    case TicketAlign::Left:
        break;
    }
    return QStringLiteral("left");
}

QString symbologyName(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::Itf:
        return QStringLiteral("itf");
    case BarcodeSymbology::Code128:
        return QStringLiteral("code128");
    case BarcodeSymbology::Nw7:
        break;
    }
    return QStringLiteral("nw7");
}

QJsonObject info(const PlgInfo &i)
{
    return QJsonObject{
        {QStringLiteral("previewWidth"), i.PrevWidth},
        {QStringLiteral("previewHeight"), i.PrevHeight},
        {QStringLiteral("canDate"), i.CanDate},
        {QStringLiteral("canTime"), i.CanTime},
        {QStringLiteral("canRoute"), i.CanRoute},
        {QStringLiteral("canStopName"), i.CanStopName},
        {QStringLiteral("canBarcode"), i.CanBarcode},
        {QStringLiteral("barcodeCount"), i.BarcodeCount},
        {QStringLiteral("maxRoute"), i.MaxRoute},
        {QStringLiteral("barcodeRouteMode"), i.BarcodeRouteMode},
        {QStringLiteral("stopRangeFrom"), i.StopRangeFrom},
        {QStringLiteral("stopRangeTo"), i.StopRangeTo},
        {QStringLiteral("corpSwitch"), i.CorpSwitch},
    };
}

QJsonObject placed(const char *type, int x, int y, int width, int height)
{
    return QJsonObject{{QStringLiteral("type"), QLatin1String(type)},
                       {QStringLiteral("x"), x},
                       {QStringLiteral("y"), y},
                       {QStringLiteral("width"), width},
                       {QStringLiteral("height"), height}};
}

struct ElementWriter
{
    QJsonObject operator()(const TicketText &t) const
    {
        QJsonObject o = placed("text", t.x, t.y, t.width, t.height);
        o.insert(QStringLiteral("text"), t.text);
        o.insert(QStringLiteral("face"), t.face);
        o.insert(QStringLiteral("size"), t.size);
        o.insert(QStringLiteral("weight"), t.weight);
        o.insert(QStringLiteral("align"), alignName(t.align));
        return o;
    }
    QJsonObject operator()(const TicketBox &b) const
    {
        QJsonObject o = placed("box", b.x, b.y, b.width, b.height);
        o.insert(QStringLiteral("line"), b.line);
        o.insert(QStringLiteral("fill"), b.fill);
        return o;
    }
    QJsonObject operator()(const TicketRule &r) const
    {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("rule")},
                           {QStringLiteral("x1"), r.x1},
                           {QStringLiteral("y1"), r.y1},
                           {QStringLiteral("x2"), r.x2},
                           {QStringLiteral("y2"), r.y2},
                           {QStringLiteral("line"), r.line}};
    }
    QJsonObject operator()(const TicketBarcode &c) const
    {
        QJsonObject o = placed("barcode", c.x, c.y, c.width, c.height);
        o.insert(QStringLiteral("symbology"), symbologyName(c.symbology));
        o.insert(QStringLiteral("data"), c.data);
        o.insert(QStringLiteral("module"), c.module);
        return o;
    }
};

} // namespace

QByteArray TicketPluginWriter::write(const TicketPlugin &plugin)
{
    QJsonArray companies;
    for (const QString &name : plugin.companies)
        companies.append(name);
    QJsonArray stopNames;
    for (const StopNameRewrite &rewrite : plugin.stopNames)
        stopNames.append(QJsonObject{{QStringLiteral("from"), rewrite.from}, {QStringLiteral("to"), rewrite.to}});
    QJsonArray elements;
    for (const TicketElement &element : plugin.elements)
        elements.append(std::visit(ElementWriter{}, element));

    const QJsonObject top{
        {QStringLiteral("format"), TicketPluginReader::FormatTag},
        {QStringLiteral("version"), TicketPlugin::FormatVersion},
        {QStringLiteral("info"), info(plugin.info)},
        {QStringLiteral("remarks"), plugin.remarks},
        {QStringLiteral("companies"), companies},
        {QStringLiteral("stopNames"), stopNames},
        {QStringLiteral("elements"), elements},
    };
    const QJsonDocument document(top);
    const QByteArray indented = document.toJson(QJsonDocument::Indented);
    // The reader guarantees that the compact form fits the file limit.
    return indented.size() <= TicketPluginReader::MaxFileSize ? indented : document.toJson(QJsonDocument::Compact);
}
