/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
 * namespace of the Qt types.
 */
#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print Qt texts readably in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

#include <QPoint>
#include <QRect>

inline void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}

// A rectangle at 1, 2 of width 30 and height 40 prints as 1,2 30x40.
inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

#include <QSize>

inline void PrintTo(const QSize &size, std::ostream *os)
{
    *os << size.width() << 'x' << size.height();
}
