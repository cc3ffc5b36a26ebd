/*
 * Wraps one end of a socket pair as a non-blocking line stream. The constructor switches the
 * descriptor to non-blocking mode and lets a read notifier drain it into buffer_, readLine cuts
 * whole lines off that buffer, and write loops until every byte is sent. readAvailable and write
 * go through fail on end of stream or a hard error, which closes the descriptor and notifier
 * together and reports onDisconnected later from the event loop. isOpen is simply whether the
 * descriptor is still held, so every loop stops once close has run.
 */
#include "platform/lineconnection.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvara {

LineConnection::LineConnection(int descriptor, QObject *parent)
    : QObject(parent)
    , descriptor_(descriptor)
{
    // A negative descriptor leaves the connection closed from the start, with no notifier, so
    // isOpen is false and write returns false.
    if (descriptor_ < 0)
        return;
    const int flags = ::fcntl(descriptor_, F_GETFL);
    // Non-blocking mode is required because readAvailable reads until EAGAIN, which a blocking
    // descriptor would never give; if the flag cannot be set, the descriptor is closed and no
    // notifier is made.
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags | O_NONBLOCK) < 0) {
        close();
        return;
    }
    notifier_ = new QSocketNotifier(static_cast<qintptr>(descriptor_), QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // onReadyRead runs only when the drain added bytes; a wakeup that finds only the end of
        // stream leads to fail and onDisconnected instead.
        if (readAvailable() && onReadyRead)
            onReadyRead();
    });
}

LineConnection::~LineConnection()
{
    close();
}

QByteArray LineConnection::readLine()
{
    const qsizetype end = buffer_.indexOf('\n');
    if (end < 0)
        return {};
    // The line keeps its newline: a buffer holding "a\nb" yields "a\n" and keeps "b" until more
    // arrives.
    const QByteArray line = buffer_.left(end + 1);
    buffer_.remove(0, end + 1);
    return line;
}

bool LineConnection::readAvailable()
{
    bool read = false;
    char chunk[4096];
    // Reads until the socket has nothing more, so no bytes wait unseen behind a notifier that
    // already fired; EINTR retries the same read.
    while (isOpen()) {
        const ssize_t n = ::read(descriptor_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, n);
            read = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A zero read means the other end closed, and any error other than would-block is a
            // failure; both close through fail.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                fail();
            break;
        }
    }
    return read;
}

bool LineConnection::write(const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (isOpen() && sent < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE,
        // which would end the program.
        const ssize_t n = ::send(descriptor_, bytes.constData() + sent,
                                 static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n >= 0) {
            sent += n;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // When the peer's buffer is full, waits up to a second for room and retries; the loop
            // goes on until everything is sent or the connection closes.
            pollfd writable{descriptor_, POLLOUT, 0};
            ::poll(&writable, 1, 1000);
        } else if (errno != EINTR) {
            fail();
        }
    }
    return isOpen();
}

bool LineConnection::waitForReadyRead(int milliseconds)
{
    if (!isOpen())
        return false;
    pollfd readable{descriptor_, POLLIN, 0};
    // A timeout or poll error counts as nothing read; a readable socket can still yield nothing
    // when it only holds the end of stream, which then closes it.
    if (::poll(&readable, 1, milliseconds) <= 0)
        return false;
    return readAvailable();
}

void LineConnection::close()
{
    if (notifier_) {
        // Disabled before deleteLater so that no activation reaches the lambda between now and the
        // deletion.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

// The other end is told of after what was read before the end has been handled.
void LineConnection::fail()
{
    close();
    // The lambda uses this as its context, so the queued call is dropped if the connection is
    // destroyed before the event loop runs it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (onDisconnected)
                onDisconnected();
        },
        Qt::QueuedConnection);
}

} // namespace kelvara
