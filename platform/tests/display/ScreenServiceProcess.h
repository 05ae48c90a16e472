#pragma once
// The process of the device's screen service that serves the current device root, found
// through its socket.

#include "platform/display/ScreenSocket.h"
#include "platform/user/DeviceBus.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

// The service's process id, from the credentials of its socket; 0 when none answers.
inline pid_t ScreenServicePid()
{
    int fd = ConnectScreenSocket(ScreenSocketPathIn(DeviceBusFolder()));
    if (fd < 0)
        return 0;
    ucred peer{};
    socklen_t size = sizeof peer;
    bool ok = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    ::close(fd);
    return ok ? peer.pid : 0;
}
