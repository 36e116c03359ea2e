/*
 * Turns drawn pixels into a grid of 16 by 16 flags that tests can compare, transform and measure.
 * A grid starts with no dot lit and is filled from a canvas, where dots lie two pixels apart, or
 * from a scratch image, where one pixel is one dot. Comparison covers all the cells, and PrintTo
 * shows a grid as a picture in a failure message.
 */
#pragma once

// Test helpers: a 16 x 16 glyph read back from a canvas or a scratch image.

#include <QImage>
#include <QString>

#include <array>
#include <ostream>

struct DotGrid
{
    // cells[row][column]
    std::array<std::array<bool, 16>, 16> cells{};

    bool operator==(const DotGrid &) const = default;

    bool at(int column, int row) const { return cells[row][column]; }
    void set(int column, int row) { cells[row][column] = true; }

    int count() const
    {
        int lit = 0;
        for (const auto &row : cells)
            for (bool cell : row)
                lit += cell ? 1 : 0;
        return lit;
    }

    // A dot at column 3, row 10 moves to column 10, row 3.
    DotGrid transposed() const
    {
        DotGrid out;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                out.cells[c][r] = cells[r][c];
        return out;
    }

    // Dots pushed past column 15 are dropped and the freed columns on the left stay unlit. The
    // argument must not be negative.
    DotGrid shiftedRight(int columns) const
    {
        DotGrid out;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c + columns < 16; ++c)
                out.cells[r][c + columns] = cells[r][c];
        return out;
    }

    // The edges are inclusive. They start outside the grid on the far side, so the first lit dot
    // replaces all four; without a dot, width and height are -16.
    struct Box
    {
        int left = 16, top = 16, right = -1, bottom = -1;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };

    Box box() const
    {
        Box b;
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                if (!cells[r][c])
                    continue;
                b.left = std::min(b.left, c);
                b.right = std::max(b.right, c);
                b.top = std::min(b.top, r);
                b.bottom = std::max(b.bottom, r);
            }
        }
        return b;
    }

    // The dots of a glyph whose top-left dot is at (x, y) on the canvas.
    static DotGrid fromCanvas(const QImage &canvas, int x, int y, QRgb colour)
    {
        DotGrid grid;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                const QPoint dot(x + 2 * c, y + 2 * r);
                // A dot that falls outside the canvas counts as unlit.
                if (canvas.rect().contains(dot) && canvas.pixel(dot) == colour)
                    grid.set(c, r);
            }
        return grid;
    }

    // The exactly black pixels of a scratch image.
    static DotGrid fromScratch(const QImage &scratch)
    {
        DotGrid grid;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                if ((scratch.pixel(c, r) & 0xFFFFFF) == 0)
                    grid.set(c, r);
        return grid;
    }
};

// GoogleTest finds this overload by argument lookup, so it has to stay in the namespace of
// DotGrid.
inline void PrintTo(const DotGrid &grid, std::ostream *out)
{
    *out << '\n';
    for (const auto &row : grid.cells) {
        for (bool cell : row)
            *out << (cell ? '#' : '.');
        *out << '\n';
    }
}
