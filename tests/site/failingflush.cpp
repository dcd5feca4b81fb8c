// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into tessaly-cli by the tests (LD_PRELOAD) to make the flush of written files fail as
// a failing disk makes it fail. TESSALY_TEST_FAIL_FLUSH names what fails: "syncfs-eio",
// "syncfs-enosys" (a system without syncfs) and "fdatasync-eio", separated by blanks.

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

namespace {

bool asked(const char *failure)
{
    const char *failures = std::getenv("TESSALY_TEST_FAIL_FLUSH");
    return failures && std::strstr(failures, failure);
}

int failWith(int code)
{
    errno = code;
    return -1;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int syncfs(int descriptor)
{
    if (asked("syncfs-eio"))
        return failWith(EIO);
    if (asked("syncfs-enosys"))
        return failWith(ENOSYS);
    return next<int (*)(int)>("syncfs")(descriptor);
}

extern "C" int fdatasync(int descriptor)
{
    if (asked("fdatasync-eio"))
        return failWith(EIO);
    return next<int (*)(int)>("fdatasync")(descriptor);
}
