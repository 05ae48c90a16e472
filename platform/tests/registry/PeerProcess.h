#pragma once
// A registry_test_peer process started by a test, with pipes to its standard input and
// from its standard output.

#include <string>
#include <sys/types.h>
#include <vector>

class PeerProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& args);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Releases the peer from its wait for a line on its standard input.
    void Go();
    // The next line of its output without the line feed; false at the end of output.
    bool ReadLine(std::string& line);
    void Kill();
    // The exit status, or -1 when the peer did not exit normally.
    int Wait();

private:
    pid_t pid_ = -1;
    int toPeer_ = -1;
    int fromPeer_ = -1;
    std::string buffered_;
};
