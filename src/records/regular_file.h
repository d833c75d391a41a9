// Opening a file that must be a plain file: a record file, a picture. A folder, a pipe, a
// socket or a device under such a name is never opened (opening a pipe would block until
// something writes to it; opening a device may act on it), and a name replaced between the
// check and the open is caught: the file is opened without waiting and checked again once open.
//
// Plain POSIX.
#pragma once

#include <string>

namespace svyatolist {

// A descriptor of `path` opened for reading (close-on-exec, blocking reads), or -1 when it is
// missing, cannot be opened or is no plain file.
int OpenRegularFile(const std::string& path);

}  // namespace svyatolist
