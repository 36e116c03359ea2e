// Loaded into a program under test (LD_PRELOAD) to fail its file calls one
// at a time, as a disk that fills or breaks at that moment would. Only calls
// on files below IO_FAULT_DIR count, so the program's own start-up and its
// output to the terminal are left alone.
//
//   IO_FAULT_DIR      the folder whose files count (an absolute path)
//   IO_FAULT_AT       the number of the call to fail (1 = the first); 0: none
//   IO_FAULT_ERRNO    the error it fails with
//   IO_FAULT_PERSIST  1: every counted call after it fails as well
//   IO_FAULT_SHORT    1: the call hit, when a write, writes half and says so
//                     instead of failing (any other call goes through)
//   IO_FAULT_KILL_AT  the number of the call at which the program is killed
//   IO_FAULT_KILL_AFTER 1: the call is done first, then the program killed
//   IO_FAULT_COUNT    a file that gets the number of counted calls at the end
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { MaxFds = 4096 };

static char tracked[MaxFds];
static long calls;

static const char *dir(void)
{
    const char *d = getenv("IO_FAULT_DIR");
    return d && *d ? d : NULL;
}

static long number(const char *name)
{
    const char *v = getenv(name);
    return v ? atol(v) : 0;
}

static int under(const char *path)
{
    const char *d = dir();
    if (!d || !path)
        return 0;
    if (path[0] == '/')
        return strncmp(path, d, strlen(d)) == 0;
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) && strncmp(cwd, d, strlen(d)) == 0;
}

static int tracks(int fd)
{
    return fd >= 0 && fd < MaxFds && tracked[fd];
}

static void track(int fd, int on)
{
    if (fd >= 0 && fd < MaxFds)
        tracked[fd] = (char)on;
}

enum Verdict { Pass, Fail, Short };

// Counts one call and says what becomes of it; kills the program where asked.
static enum Verdict decide(int *killAfter)
{
    ++calls;
    *killAfter = 0;
    const long killAt = number("IO_FAULT_KILL_AT");
    if (killAt > 0 && calls == killAt) {
        if (number("IO_FAULT_KILL_AFTER"))
            *killAfter = 1;
        else
            kill(getpid(), SIGKILL);
    }
    const long at = number("IO_FAULT_AT");
    if (at <= 0 || calls < at || (calls > at && !number("IO_FAULT_PERSIST")))
        return Pass;
    if (calls == at && number("IO_FAULT_SHORT"))
        return Short;
    errno = (int)number("IO_FAULT_ERRNO");
    return Fail;
}

static void afterCall(int killAfter)
{
    if (killAfter)
        kill(getpid(), SIGKILL);
}

#define REAL(name)                                                                                             \
    static __typeof__(&name) real_##name;                                                                      \
    if (!real_##name)                                                                                          \
    real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

static int writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
}

static int openCommon(const char *which, int dirfd, const char *path, int flags, mode_t mode)
{
    typedef int (*OpenAt)(int, const char *, int, ...);
    OpenAt real = (OpenAt)dlsym(RTLD_NEXT, which);
    if (!writes(flags) || !under(path))
        return real(dirfd, path, flags, mode);
    int killAfter;
    if (decide(&killAfter) == Fail)
        return -1;
    const int fd = real(dirfd, path, flags, mode);
    track(fd, 1);
    afterCall(killAfter);
    return fd;
}

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openCommon("openat", AT_FDCWD, path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openCommon("openat64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openCommon("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openCommon("openat64", dirfd, path, flags, mode);
}

int mkostemp(char *pattern, int flags)
{
    REAL(mkostemp);
    if (!under(pattern))
        return real_mkostemp(pattern, flags);
    int killAfter;
    if (decide(&killAfter) == Fail)
        return -1;
    const int fd = real_mkostemp(pattern, flags);
    track(fd, 1);
    afterCall(killAfter);
    return fd;
}

ssize_t write(int fd, const void *data, size_t size)
{
    REAL(write);
    if (!tracks(fd))
        return real_write(fd, data, size);
    int killAfter;
    const enum Verdict verdict = decide(&killAfter);
    if (verdict == Fail)
        return -1;
    const ssize_t n = real_write(fd, data, verdict == Short && size > 1 ? size / 2 : size);
    afterCall(killAfter);
    return n;
}

static int syncCommon(const char *which, int fd)
{
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, which);
    if (!tracks(fd))
        return real(fd);
    int killAfter;
    if (decide(&killAfter) == Fail)
        return -1;
    const int result = real(fd);
    afterCall(killAfter);
    return result;
}

int fsync(int fd)
{
    return syncCommon("fsync", fd);
}

int fdatasync(int fd)
{
    return syncCommon("fdatasync", fd);
}

int close(int fd)
{
    REAL(close);
    if (!tracks(fd))
        return real_close(fd);
    track(fd, 0);
    int killAfter;
    // a failed close still frees the descriptor, as the kernel's does
    const enum Verdict verdict = decide(&killAfter);
    const int result = real_close(fd);
    if (verdict == Fail) {
        errno = (int)number("IO_FAULT_ERRNO");
        return -1;
    }
    afterCall(killAfter);
    return result;
}

static int twoPaths(const char *from, const char *to, int (*call)(const char *, const char *))
{
    if (!under(from) && !under(to))
        return call(from, to);
    int killAfter;
    if (decide(&killAfter) == Fail)
        return -1;
    const int result = call(from, to);
    afterCall(killAfter);
    return result;
}

int rename(const char *from, const char *to)
{
    REAL(rename);
    return twoPaths(from, to, real_rename);
}

int link(const char *from, const char *to)
{
    REAL(link);
    return twoPaths(from, to, real_link);
}

__attribute__((destructor)) static void reportCount(void)
{
    const char *file = getenv("IO_FAULT_COUNT");
    if (!file || !*file)
        return;
    char text[32];
    const int size = snprintf(text, sizeof text, "%ld\n", calls);
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        syscall(SYS_write, fd, text, (size_t)size);
        syscall(SYS_close, fd);
    }
}
