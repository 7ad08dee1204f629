#include "platform/whole_file.h"

#include "platform/text.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

// The folder part of a path in bytes ("." for a bare name).
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// The file a name stands for once symbolic links are followed, so that
// saving through a link replaces the file it names and keeps the link. A
// dangling link gives the name it points at (the save creates that file);
// a loop gives the name as it is, and the save fails on it later.
QByteArray followLinks(QByteArray path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), link.data(), std::size_t(link.size()));
        if (length <= 0 || length >= link.size())
            return path;
        link.truncate(length);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    return path;
}

// write(2) until every byte is out: a short write is continued, an
// interruption retried; false on the first error (ENOSPC, EIO, ...).
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

bool closeChecked(int fd)
{
    // Linux closes the descriptor even when close reports an error, so it
    // is never retried; the error still means the data may not be there.
    return ::close(fd) == 0 || errno == EINTR;
}

}  // namespace

WholeFile::~WholeFile() { abandon(); }

bool WholeFile::open(const String& fileName)
{
    abandon();
    failed_ = false;
    inPlace_ = false;
    if (fileName.isEmpty())
        return false;
    target_ = followLinks(fileSystemName(fileName));

    struct stat st;
    const bool exists = ::stat(target_.constData(), &st) == 0;
    if (exists && S_ISCHR(st.st_mode)) {
        fd_ = ::open(target_.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        inPlace_ = fd_ >= 0;
        return fd_ >= 0;
    }
    // A folder, a pipe or a socket of that name cannot become the file.
    if (exists && !S_ISREG(st.st_mode))
        return false;

    // A new name in the same folder, so that the rename stays on one file
    // system; created exclusively, with the permissions the umask gives a new
    // file, or those of the file it replaces.
    const QByteArray folder = folderOf(target_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder + "/.save-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        fd_ = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    if (exists)
        ::fchmod(fd_, st.st_mode & 07777);
    return true;
}

bool WholeFile::write(const char* data, std::size_t size)
{
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    if (!writeAll(fd_, data, size))
        failed_ = true;
    return !failed_;
}

bool WholeFile::commit()
{
    if (fd_ < 0)
        return false;
    bool ok = !failed_;
    // The data must be on the disk before the new file takes the old one's
    // place; a file system that keeps nothing to flush (EINVAL) has nothing
    // left to lose.
    if (ok && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        ok = false;
    if (!closeChecked(fd_))
        ok = false;
    fd_ = -1;
    if (inPlace_)
        return ok;
    if (ok && ::rename(temporary_.constData(), target_.constData()) != 0)
        ok = false;
    if (!ok)
        ::unlink(temporary_.constData());
    temporary_.clear();
    return ok;
}

void WholeFile::abandon()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        if (!inPlace_)
            ::unlink(temporary_.constData());
    }
    temporary_.clear();
}

bool WholeFile::save(const String& fileName, const QByteArray& bytes)
{
    WholeFile file;
    return file.open(fileName) && file.write(bytes.constData(), std::size_t(bytes.size())) && file.commit();
}

}  // namespace vcl
