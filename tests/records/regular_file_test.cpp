/*
 * Fills a temporary folder with a plain file, links, a directory, a pipe and a bound socket, then
 * passes names to OpenRegularFile. A name that leads to the plain file must give a descriptor,
 * whose flags and contents are read back; the others must give -1. Everything is created before
 * the first open.
 */
#include "records/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "temp_files.h"

namespace svyatolist {
namespace {

namespace fs = std::filesystem;

// A plain file, also through a link, opens for blocking reads, closed on exec; nothing else
// under the name opens, and a pipe is not waited on.
TEST(RegularFile, OnlyPlainFilesOpen) {
    const test::TempFolder dir;
    const auto at = [&dir](const char* name) { return dir.Sub(name); };
    dir.Write("dates.dat", "01.01 A\r\n");
    fs::create_symlink(at("dates.dat"), at("link.dat"));
    fs::create_directory(at("folder.dat"));
    ASSERT_EQ(::mkfifo(at("pipe.dat").c_str(), 0600), 0);
    fs::create_symlink(at("pipe.dat"), at("pipe-link.dat"));
    fs::create_symlink(at("missing.dat"), at("dangling.dat"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = at("socket.dat");
    // The strict comparison leaves room for the terminating zero that the copy below takes along.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    for (const char* name : {"dates.dat", "link.dat"}) {
        const int fd = OpenRegularFile(at(name));
        ASSERT_GE(fd, 0) << name;
        // O_NONBLOCK keeps an open from waiting on a pipe, but it must be gone from the descriptor
        // handed back.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << name;
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << name;
        char bytes[16] = {};
        // Seven characters and CR LF make 9 bytes; the zeroed rest of the buffer ends the string.
        EXPECT_EQ(::read(fd, bytes, sizeof bytes), 9) << name;
        EXPECT_STREQ(bytes, "01.01 A\r\n");
        ::close(fd);
    }
    for (const char* name : {"missing.dat", "folder.dat", "pipe.dat", "pipe-link.dat",
                             "dangling.dat", "socket.dat", "/dev/null"}) {
        const std::string path = name[0] == '/' ? std::string(name) : at(name);
        EXPECT_EQ(OpenRegularFile(path), -1) << name;
    }
    ::close(listener);
}

}  // namespace
}  // namespace svyatolist
