#pragma once

#include <QString>

#include <cstdint>

// The values a ticket is drawn with, and the templates that place them:
//   {stop} {date} {time} {company}         as text
//   {date:yyyy/MM/dd} {date:M月d日}        the date in a format: yyyy yy MM M dd d, other
//   {time:HH:mm}                           characters as written (time: HH H mm m ss s)
//   {date:era}                             the Japanese era date, 令和8年12月31日
//   {route} {ticket} {row}                 in decimal; {route:3} pads with zeros to 3 digits
//   {{ and }}                              a literal brace
struct TicketFields
{
    QString stop;
    QString date;
    QString time;
    std::int32_t route = 0;
    std::int16_t ticket = 0;
    std::int16_t row = 0;
    QString company;

    static constexpr int MaxPadding = 10;

    // Empty when the template is well formed, else what is wrong with it.
    static QString templateError(const QString &templ);
    // The template with every placeholder replaced; a malformed template
    // comes out as written.
    QString fill(const QString &templ) const;

    // What a template prints besides its values: its literal text, with the
    // numeric placeholders left out and, unless `dropText`, the text
    // placeholders written back as they stand.
    static QString literalText(const QString &templ, bool dropText);
    // The text placeholders of a template ({stop}, {date:yyyyMMdd}, ...), as
    // written, in order.
    static QStringList textPlaceholders(const QString &templ);
    // What a placeholder of that name gives, in words: "the stop name".
    static QString meaning(const QString &name);
};
