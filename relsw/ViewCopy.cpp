#include "relsw/ViewCopy.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

size_t CopyFromView(const BYTE* view, size_t size, BYTE* out)
{
    // Reading the process's own memory as the kernel does for a debugger: a page that is
    // gone ends the copy there with EFAULT.
    size_t done = 0;
    while (done < size) {
        iovec local{out + done, size - done};
        iovec remote{const_cast<BYTE*>(view + done), size - done};
        const ssize_t n = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}
