#pragma once

// The ranges a plug-in's fields must keep; reader and writer share them.
namespace TicketPluginLimits {

constexpr int MaxPreviewSide = 1000;
constexpr int MaxFlag = 255;
constexpr int MaxBarcodeCount = 16;
constexpr int MaxRoute = 999999;
constexpr int MinStop = -32768;
constexpr int MaxStop = 32767;
constexpr int MaxRemarks = 8000;
constexpr int MaxCompanies = 64;
constexpr int MaxName = 64;
constexpr int MaxStopNames = 2000;
constexpr int MaxElements = 500;
constexpr int MaxCoordinate = 4000;
constexpr int MaxTemplate = 256;
constexpr int MaxBarcodeData = 32; // filled out it stays within what NW-7 and Code 128 take
constexpr int MaxFontSize = 200;
constexpr int MinWeight = 100;
constexpr int MaxWeight = 900;
constexpr int MaxLine = 50;
constexpr int MaxModule = 10;

} // namespace TicketPluginLimits
