// A file system of a few pages of its own, mounted for one test on a
// temporary folder (tmpfs), to be filled up: a real full disk, where a write
// fails with "no space left" when it reaches the disk.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

namespace testsupport {

class SmallFileSystem {
public:
    // Mounting needs the right to mount (root, as the tests run in CI);
    // where it is refused, mounted() is false and whyNot() says why.
    explicit SmallFileSystem(int kibibytes = 64);
    // Unmounts, even when a test failed halfway (lazily when something still
    // holds a file open in it), and removes the folder.
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString whyNot() const { return whyNot_; }

    // A name in the file system's folder.
    QString path(const QString& name) const;
    // The names in the folder, hidden ones included, sorted.
    QStringList entries() const;

    // Fills the file system with a filler file until only `room` bytes (a
    // whole number of pages) are free; false when that could not be done.
    bool fill(std::int64_t room = 0);
    // Removes the filler.
    void unfill();

    static constexpr std::int64_t kPage = 4096;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
};

}  // namespace testsupport
