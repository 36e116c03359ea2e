// hy3tool: makes, reads and checks ".hy3" fare files (hy3tool --help).
#include "tools/hy3tool/Hy3Tool.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Hy3Tool tool;
    // mid(1) drops the program's own name. What the tool gathers in out and err is written once
    // run() has returned.
    const int code = tool.run(app.arguments().mid(1));
    std::fwrite(tool.out.constData(), 1, static_cast<size_t>(tool.out.size()), stdout);
    std::fwrite(tool.err.constData(), 1, static_cast<size_t>(tool.err.size()), stderr);
    // Buffered output may fail only when flushed, as on a full disk, and such a failure replaces
    // the tool's own exit code.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("hy3tool: could not write to standard output\n", stderr);
        return Hy3Tool::FileError;
    }
    return code;
}
