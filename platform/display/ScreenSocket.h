#pragma once
// The sockets and memory files of the screen service, for its program and its clients:
// a Unix stream socket whose peer is checked to run as the user, frames written whole
// (with a descriptor passed alongside when asked), and the sealed memory file of a
// window's surface that the client writes and the service only reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The service's socket and lock file in the bus folder of the current device root.
std::string ScreenSocketPathIn(const std::string& folder);
std::string ScreenLockPathIn(const std::string& folder);

// True when the peer of a connected socket runs as this process's user.
bool PeerIsSameUser(int fd);
// A connection to the socket at path, its peer checked; -1 when there is none.
int ConnectScreenSocket(const std::string& path);
// Writes all of bytes (blocking socket), passing passFd with the first byte when not -1.
bool WriteWhole(int fd, const std::vector<std::uint8_t>& bytes, int passFd = -1);
// Reads one frame's body from a blocking socket; false at its end, on an error or for a
// length beyond limit.
bool ReadWholeFrame(int fd, std::vector<std::uint8_t>* body, std::uint32_t limit);

// A memory file of bytes that can neither shrink nor grow, so that a reader that maps it
// cannot be made to fault; -1 when it cannot be made.
int MakeSealedMemoryFile(std::size_t bytes);
// Maps a file received from a client for reading, only when it is a sealed memory file of
// at least bytes; null otherwise. The descriptor stays the caller's.
const std::uint32_t* MapSealedMemoryFile(int fd, std::size_t bytes);
