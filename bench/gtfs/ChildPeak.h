#pragma once

// The peak resident memory of a program run as a process of its own, from
// the kernel's account of it (wait4), for the GTFS memory benchmarks. The
// run is spawned by gtfs_peak_of (PeakOf.cpp), a process that holds next to
// nothing: a child's high-water mark starts at the memory of the process
// that spawned it, and the benchmark holds more than a small list needs.
#include <QByteArray>
#include <QStringList>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char **environ;

namespace ChildPeak {

// The child's own peak in MiB, or a negative value when it could not be
// run or failed. Its output is dropped.
inline double peakOfRun(const char *program, const QStringList &arguments)
{
    std::vector<QByteArray> words{QByteArrayLiteral(PEAK_OF_PATH), QByteArray(program)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    char text[32] = {};
    const ssize_t got = spawned == 0 ? read(ends[0], text, sizeof text - 1) : -1;
    close(ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got <= 0)
        return -1;
    return std::atol(text) / 1024.0;
}

} // namespace ChildPeak
