#include "SettingsFileIo.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFileIo {

namespace {

bool ownRegularFile(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_size <= MaxFileBytes;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

ReadResult read(const QString &path)
{
    ReadResult result;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a named pipe returns at once; fstat then refuses it.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Refused;
        return result;
    }
    struct stat info{};
    result.status = ReadStatus::Refused;
    if (::fstat(fd.get(), &info) != 0 || !ownRegularFile(info))
        return result;
    // One byte more than allowed tells a file that grew past the limit meanwhile.
    QByteArray bytes(MaxFileBytes + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + size, size_t(bytes.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return result;
        if (n == 0)
            break;
        size += n;
    }
    if (size > MaxFileBytes)
        return result;
    bytes.truncate(size);
    result.bytes = bytes;
    result.status = ReadStatus::Read;
    return result;
}

bool replace(const QString &path, const QByteArray &bytes)
{
    QByteArray target = QFile::encodeName(path);
    struct stat info{};
    const bool exists = ::stat(target.constData(), &info) == 0;
    if (exists) {
        // Only our own file, and not one we were asked to leave alone.
        if (!ownRegularFile(info) || !(info.st_mode & S_IWUSR))
            return false;
        // Through a link to the file itself, so the link stays.
        char resolved[PATH_MAX];
        if (!::realpath(target.constData(), resolved))
            return false;
        target = resolved;
    } else {
        struct stat link{};
        if (errno != ENOENT || ::lstat(target.constData(), &link) == 0)
            return false; // a link to nothing, or a path we cannot look at
    }

    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = (slash >= 0 ? target.left(slash + 1) : QByteArray()) + ".QuillcastLite.ini.XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC)); // 0600
    if (fd.get() < 0)
        return false;
    bool ok = writeAll(fd.get(), bytes);
    if (ok && exists) {
        ok = ::fchmod(fd.get(), info.st_mode & 07777) == 0;
        // Keeping the group may not be this user's right; the file is theirs all the same.
        if (ok && info.st_gid != getegid())
            (void)!::fchown(fd.get(), uid_t(-1), info.st_gid);
    }
    ok = ok && ::fsync(fd.get()) == 0;
    ok = ::close(fd.release()) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace SettingsFileIo
