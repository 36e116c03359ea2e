#pragma once

#include <QString>

// A stop name the plug-in prints (and hands back) in another form.
struct StopNameRewrite
{
    QString from;
    QString to;
    bool operator==(const StopNameRewrite &) const = default;
};
