// Saving a file whole or not at all: the one step through which every file
// the programs save is written.
#pragma once

#include "platform/types.h"

#include <QByteArray>

#include <cstddef>

namespace vcl {

// The bytes go into a new file beside the target, never into the target
// itself: every write is checked (a full disk fails the write that meets it,
// not a later flush that nobody reads), the data is flushed to the disk and
// the file closed, and only then does the new file take the target's name in
// one rename. On any failure the new file is removed and the target stays as
// it was, byte for byte.
//
// A target that is a symbolic link is followed: the file it names is
// replaced and the link stays. An existing file keeps its permissions. A
// character device (/dev/null) cannot be replaced and is written in place.
class WholeFile {
public:
    WholeFile() = default;
    // A file that was not committed is abandoned: the target stays as it was.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Starts a new file for the name; false when it cannot be made (no such
    // folder, no permission, the name is a folder).
    bool open(const String& fileName);
    // Writes the bytes; false, now and for the rest of this file, when any
    // of them could not be written.
    bool write(const char* data, std::size_t size);
    // Flushes, closes and puts the file in the target's place; false when
    // anything since open failed (the target then stays as it was).
    bool commit();
    // Drops the new file; the target stays as it was.
    void abandon();

    bool isOpen() const { return fd_ >= 0; }

    // open, write and commit in one: true when the bytes are the whole file.
    static bool save(const String& fileName, const QByteArray& bytes);

private:
    int fd_ = -1;
    QByteArray target_;     // the name the file gets, in the file system's bytes
    QByteArray temporary_;  // the new file's own name until the commit
    bool inPlace_ = false;  // a device, written directly
    bool failed_ = false;
};

}  // namespace vcl
