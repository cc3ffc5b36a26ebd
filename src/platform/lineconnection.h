#pragma once
// One end of a connected pair of local sockets, given by its descriptor, read and written a line
// at a time with Qt Core alone: a socket notifier says when there is something to read. The
// program and its help viewer process talk over it (helpprotocol.h); nothing of the network
// libraries is needed for a pair of descriptors.

#include <QByteArray>
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kelvara {

class LineConnection : public QObject {
public:
    // Takes `descriptor` over, and closes it when destroyed or closed.
    explicit LineConnection(int descriptor, QObject *parent = nullptr);
    ~LineConnection() override;
    LineConnection(const LineConnection &) = delete;
    LineConnection &operator=(const LineConnection &) = delete;

    // Until the other end closes or a read or write fails.
    bool isOpen() const { return descriptor_ >= 0; }
    bool canReadLine() const { return buffer_.contains('\n'); }
    // The next whole line with its end of line; empty when there is none.
    QByteArray readLine();
    // Writes all of `bytes`, waiting while the other end's buffer is full; false when the
    // connection is closed or fails, and it is then closed.
    bool write(const QByteArray &bytes);
    // Waits up to `milliseconds` for more to read and reads it; false when nothing came.
    bool waitForReadyRead(int milliseconds);
    void close();

    // Called when new bytes have been read, and once when the other end closes or the
    // connection fails (not on close()).
    std::function<void()> onReadyRead;
    std::function<void()> onDisconnected;

private:
    // Reads what is there; true when anything was read. Closes on the end of the stream.
    bool readAvailable();
    // Closes, and calls onDisconnected from the event loop.
    void fail();

    int descriptor_;
    QSocketNotifier *notifier_ = nullptr;
    QByteArray buffer_;
};

} // namespace kelvara
