#pragma once

#include "ticket/PlgInfo.h"

#include <QList>
#include <QString>

#include <variant>

// A numbered-ticket plug-in as described by its .4SP file: what it prints,
// its remarks, its companies, how it may shorten stop names and the ticket's
// drawing. It is data only; nothing in a plug-in file is ever run.

enum class TicketAlign { Left, Center, Right };

enum class BarcodeSymbology { Nw7, Itf, Code128 };

// A text, filled from a template over the ticket's fields, inside its box.
struct TicketText
{
    int x = 0, y = 0, width = 0, height = 0;
    QString text;                       // template, see TicketFields
    QString face;                       // font family; empty = the system's default
    int size = 12;                      // pixels
    int weight = 400;                   // 100..900, 400 normal, 700 bold
    TicketAlign align = TicketAlign::Left;
    bool operator==(const TicketText &) const = default;
};

// A rectangle outline, or filled black.
struct TicketBox
{
    int x = 0, y = 0, width = 0, height = 0;
    int line = 1;                       // pen width in pixels
    bool fill = false;
    bool operator==(const TicketBox &) const = default;
};

// A straight line.
struct TicketRule
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int line = 1;
    bool operator==(const TicketRule &) const = default;
};

// A one-dimensional bar code of the filled data template, its bars as tall as
// the box and centred in it with whole-pixel modules.
struct TicketBarcode
{
    int x = 0, y = 0, width = 0, height = 0;
    BarcodeSymbology symbology = BarcodeSymbology::Nw7;
    QString data;                       // template, see TicketFields
    int module = 0;                     // narrowest bar in pixels; 0 = the widest that fits
    bool operator==(const TicketBarcode &) const = default;
};

using TicketElement = std::variant<TicketText, TicketBox, TicketRule, TicketBarcode>;

// A stop name the plug-in prints (and hands back) in another form.
struct StopNameRewrite
{
    QString from;
    QString to;
    bool operator==(const StopNameRewrite &) const = default;
};

struct TicketPlugin
{
    static constexpr int FormatVersion = 1;

    PlgInfo info;
    QString remarks;
    QList<QString> companies;
    QList<StopNameRewrite> stopNames;
    QList<TicketElement> elements;

    bool operator==(const TicketPlugin &) const = default;

    // The name as this plug-in prints it: the rewrite's form when the table
    // has the name, else the name itself.
    QString rewrittenStopName(const QString &name) const;
};
