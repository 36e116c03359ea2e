/*
 * Maps 1-based cell numbers to the rectangles of a board's cells and of the label above each, from
 * fixed tables of twip positions. A number is split into a 0-based row and column, which pick the
 * table entries, and Twips::rect turns the result into a QRect. Nothing is stored between calls.
 */
#include "board/BoardLayout.h"

#include <QtGlobal>

namespace BoardLayout {
namespace {

// Each label ends at or just above its own cell: in the first row 450 + 240 = 690, against a cell
// top of 705.
constexpr int kCellTop[6] = {705, 1290, 1860, 2445, 3030, 3615};
constexpr int kLabelTop[6] = {450, 1005, 1590, 2175, 2760, 3345};

constexpr int kCellLeftRows1To5[Columns] = {1935, 2781, 3627, 4473, 5319, 6165, 7005, 7860, 8715, 9570};
constexpr int kCellLeftRow6[Columns] = {1935, 2775, 3630, 4470, 5325, 6165, 7005, 7860, 8715, 9570};

constexpr int kLabelLeftRow1[Columns] = {1935, 2790, 3600, 4455, 5325, 6165, 7005, 7860, 8715, 9570};
constexpr int kLabelLeftRow2[Columns] = {1935, 2760, 3600, 4455, 5310, 6135, 6975, 7830, 8685, 9570};
constexpr int kLabelLeftRow3[Columns] = {1935, 2775, 3600, 4455, 5325, 6165, 7005, 7860, 8715, 9570};
constexpr int kLabelLeftRows4To6[Columns] = {1935, 2775, 3615, 4455, 5325, 6165, 7005, 7860, 8715, 9570};

constexpr int kCellWidth = 780, kCellHeight = 300;
constexpr int kLabelWidth = 780, kLabelHeight = 240;

// Numbers run along a row first: with ten columns, 52 gives row 5, column 1. Zero would give
// column -1, so callers check the range beforehand.
int rowOf(int index) { return (index - 1) / Columns; }    // 0-based
int columnOf(int index) { return (index - 1) % Columns; } // 0-based

QRect twipRect(int left, int top, int width, int height)
{
    return Twips::rect(left, top, width, height);
}

int labelLeft(int row, int column)
{
    switch (row) {
    case 0: return kLabelLeftRow1[column];
    case 1: return kLabelLeftRow2[column];
    case 2: return kLabelLeftRow3[column];
    default: return kLabelLeftRows4To6[column];
    }
}

} // namespace

QSize boardSize() { return QSize(710, 284); }
QSize panelPictureSize() { return QSize(709, 284); }

QRect degitRect(int index)
{
    Q_ASSERT(index >= 1 && index <= CellCount);
    const int row = rowOf(index), column = columnOf(index);
    // The sixth row has its own left edges: cell 52 starts at 2775, cell 42 at 2781.
    const int left = row == 5 ? kCellLeftRow6[column] : kCellLeftRows1To5[column];
    return twipRect(left, kCellTop[row], kCellWidth, kCellHeight);
}

QRect labelRect(int index)
{
    Q_ASSERT(index >= 1 && index <= CellCount);
    const int row = rowOf(index), column = columnOf(index);
    return twipRect(labelLeft(row, column), kLabelTop[row], kLabelWidth, kLabelHeight);
}

QRect timeDegitRect(int index)
{
    // Any index other than 0 gives the right-hand position.
    return twipRect(index == 0 ? 5445 : 5850, 30, 390, 300);
}

QRect chimeiRect()
{
    return twipRect(480, 645, 570, 2955);
}

} // namespace BoardLayout
