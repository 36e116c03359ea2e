#pragma once

#include "board/LcdStop.h"

#include <QTime>

class QPainter;

// Draws the colour LCD board in its own 1280 x 720 logical pixels; the
// painter's transform takes them to the pixels drawn, so every size and
// pixel ratio is drawn anew from the same shapes and text, never enlarged.
namespace LcdPainter {

// One frame: the stop and where the cycles stand.
struct Scene
{
    const LcdStop *stop = nullptr;
    int page = 0;     // 0-based
    int language = 0; // index into stop->languages
    bool night = false;
    QTime time;
};

void paint(QPainter &painter, const Scene &scene);
// The parts that change on their own, each over its own background.
void paintLanguage(QPainter &painter, const Scene &scene);
void paintGrid(QPainter &painter, const Scene &scene);
void paintClock(QPainter &painter, const Scene &scene);

} // namespace LcdPainter
