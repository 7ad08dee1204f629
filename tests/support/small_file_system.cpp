/*
 * Mounts a small tmpfs on a temporary folder and uses up its space with one filler file. The
 * constructor records either the mount or the reason it failed, and fill refuses to work without
 * the mount, so that it cannot fill the disk beneath. The destructor's body unmounts before the
 * member dir_ is destroyed and removes the folder.
 */
#include "small_file_system.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {
const char* const kFiller = "filler";
}

SmallFileSystem::SmallFileSystem(int kibibytes)
{
    if (!dir_.isValid()) {
        whyNot_ = QStringLiteral("no temporary folder to mount on");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        whyNot_ = QStringLiteral("cannot mount a small tmpfs to fill (%1%2)")
                      .arg(QString::fromLocal8Bit(std::strerror(error)),
                           error == EPERM ? QStringLiteral(": not root, or no right to mount here") : QString());
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted_ && ::umount2(QFile::encodeName(dir_.path()).constData(), 0) != 0)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString SmallFileSystem::path(const QString& name) const { return dir_.filePath(name); }

QStringList SmallFileSystem::entries() const
{
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
}

bool SmallFileSystem::fill(std::int64_t room)
{
    // Space is counted in whole pages: a room of 0, 4096 or 8192 is accepted, 5000 is not.
    if (!mounted_ || room < 0 || room % kPage != 0)
        return false;
    const QByteArray name = QFile::encodeName(path(kFiller));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::vector<char> page(std::size_t(kPage), 'f');
    std::int64_t size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, page.data(), page.size());
        if (n <= 0)
            break;
        size += n;
    }
    const bool full = errno == ENOSPC;
    // The disk is filled completely first and the file then cut back: 65536 bytes written and a
    // room of 8192 leave a filler of 57344.
    bool ok = full && size >= room && ::ftruncate(fd, off_t(size - room)) == 0;
    ::close(fd);
    struct statvfs fs;
    // The free space is measured as well: 2 blocks of 4096 bytes confirm a room of 8192.
    if (ok && ::statvfs(QFile::encodeName(dir_.path()).constData(), &fs) == 0)
        ok = std::int64_t(fs.f_bavail) * std::int64_t(fs.f_frsize) == room;
    return ok;
}

void SmallFileSystem::unfill() { QFile::remove(path(kFiller)); }

}  // namespace testsupport
