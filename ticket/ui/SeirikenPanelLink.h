#pragma once

#include <QSize>

#include <functional>

class QComboBox;

// What of the operation panel the plug-in page fills: its company list and
// the size of its preview box.
struct SeirikenPanelLink
{
    QComboBox *companyList = nullptr;
    std::function<void(const QSize &)> sizePreview;
};
