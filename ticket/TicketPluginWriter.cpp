/*
 * Turns a ticket plug-in held in memory into the JSON text of a plug-in file. write() gathers
 * companies, stop-name rewrites and elements into arrays, joins them with the format tag, version,
 * info and remarks in one top object, and picks the layout by size. Elements pass through
 * std::visit to ElementWriter, which gives each kind an object marked by its "type" key.
 * Enumerated values are written as names looked up in the TicketPluginNames tables. Nothing is
 * kept between calls.
 */
#include "ticket/TicketPluginWriter.h"

#include "ticket/TicketPluginNames.h"
#include "ticket/TicketPluginReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The fields come from the kInfoFields table, which pairs a JSON key with a pointer to a PlgInfo
// member. An entry added to that table is written without a change here.
QJsonObject info(const PlgInfo &i)
{
    QJsonObject object;
    for (const TicketPluginNames::InfoField &field : TicketPluginNames::kInfoFields)
        object.insert(QLatin1String(field.key), i.*field.member);
    return object;
}

// Starts the object of an element that has a box; the caller adds the keys of its own kind. A rule
// has two end points instead of a box and so builds its object itself.
QJsonObject placed(const char *type, int x, int y, int width, int height)
{
    return QJsonObject{{QStringLiteral("type"), QLatin1String(type)},
                       {QStringLiteral("x"), x},
                       {QStringLiteral("y"), y},
                       {QStringLiteral("width"), width},
                       {QStringLiteral("height"), height}};
}

// The visitor for TicketElement. std::visit needs an overload for each alternative, so a new kind
// of element does not compile until it can be written here.
struct ElementWriter
{
    QJsonObject operator()(const TicketText &t) const
    {
        QJsonObject o = placed("text", t.x, t.y, t.width, t.height);
        o.insert(QStringLiteral("text"), t.text);
        o.insert(QStringLiteral("face"), t.face);
        o.insert(QStringLiteral("size"), t.size);
        o.insert(QStringLiteral("weight"), t.weight);
        // Written as a name, so the file does not depend on the numeric values of the enumeration.
        o.insert(QStringLiteral("align"), QLatin1String(TicketPluginNames::nameOf(TicketPluginNames::kAligns, t.align)));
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
        o.insert(QStringLiteral("symbology"), QLatin1String(TicketPluginNames::nameOf(TicketPluginNames::kSymbologies, c.symbology)));
        o.insert(QStringLiteral("data"), c.data);
        o.insert(QStringLiteral("module"), c.module);
        return o;
    }
};

} // namespace

QByteArray TicketPluginWriter::write(const TicketPlugin &plugin)
{
    // The order is kept, because a company is chosen by its position in this list.
    QJsonArray companies;
    for (const QString &name : plugin.companies)
        companies.append(name);
    QJsonArray stopNames;
    for (const StopNameRewrite &rewrite : plugin.stopNames)
        stopNames.append(QJsonObject{{QStringLiteral("from"), rewrite.from}, {QStringLiteral("to"), rewrite.to}});
    QJsonArray elements;
    for (const TicketElement &element : plugin.elements)
        elements.append(std::visit(ElementWriter{}, element));

    // QJsonObject sorts its keys, so the text runs from "companies" to "version" whatever the
    // order here; only the arrays keep the order they were built in.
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
    // The size is in UTF-8 bytes, not characters, so a Japanese name counts about three per
    // character. A text of exactly MaxFileSize bytes stays indented.
    const QByteArray indented = document.toJson(QJsonDocument::Indented);
    // The reader guarantees that the compact form fits the file limit.
    return indented.size() <= TicketPluginReader::MaxFileSize ? indented : document.toJson(QJsonDocument::Compact);
}
