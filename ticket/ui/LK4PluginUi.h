#pragma once

#include <QString>

#include <cstdint>

class QComboBox;
class QPaintDevice;
class QPlainTextEdit;

// The plug-in gateway of the resource library, the calls that take windows or
// pictures. A path that is not a plug-in changes nothing.

// The plug-in's remarks become the text of `box`.
void LK4_SetPlgComment(const QString &path, QPlainTextEdit *box);

// The plug-in's company names are appended to `list`; position i of those
// names is company index i of LK4_DrawSeiriken.
void LK4_SetCorpAddList(const QString &path, QComboBox *list);

// Draws the ticket into `device` within the plug-in's preview size. The stop
// name comes back as the plug-in printed it; the date text is left as it was.
// 1 when drawn, 0 when `path` is not a plug-in.
std::int32_t LK4_DrawSeiriken(const QString &path, QPaintDevice *device, QString &stopName, QString &date,
                              const QString &time, std::int32_t route, std::int16_t ticket, std::int16_t row,
                              std::int16_t company);
