// The floor of opening a route in the editor: the fare file's bytes read
// with plain POSIX calls, nothing decoded.
#include "bench/Spread.h"
#include "bench/route/FullRoute.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.hy3"));
    if (!writeFullRoute(path))
        return 1;
    const QByteArray name = path.toLocal8Bit();
    QList<double> times;
    char buffer[1 << 16];
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(name.constData(), O_RDONLY);
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
        times << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("reading a 301-stop fare file alone: %s\n", qPrintable(describe(spreadOf(times), "ms")));
    return 0;
}
