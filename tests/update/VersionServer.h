#ifndef TINTWISE_TESTS_VERSIONSERVER_H
#define TINTWISE_TESTS_VERSIONSERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

// Accepts plain connections, or TLS ones with a certificate nobody trusts.
class VersionTcpServer : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (certificate.isNull()) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }
};

// A tiny HTTP server on 127.0.0.1 for the new-version check: each path gets
// a fixed raw response; a path without one (or with an empty one) is never
// answered, the connection left open, as a server that has gone silent.
// It records the head of every request it was sent. Given a certificate and
// key, it speaks TLS.
class VersionServer : public QObject
{
public:
    static QByteArray versionPath() { return QByteArrayLiteral("/applications/Tintwise/application_version.php"); }

    explicit VersionServer(const QSslCertificate& certificate = QSslCertificate(), const QSslKey& key = QSslKey())
    {
        m_server.certificate = certificate;
        m_server.key = key;
        m_listening = m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { serve(socket); });
            }
        });
    }

    bool listening() const { return m_listening; }
    QByteArray endpoint(const char* scheme = "http") const
    {
        return QByteArray(scheme) + "://127.0.0.1:" + QByteArray::number(m_server.serverPort());
    }

    void answer(const QByteArray& path, const QByteArray& response) { m_responses[path] = response; }
    void answerVersion(const QByteArray& response) { answer(versionPath(), response); }
    // Leaves connections open after the response, as a body that never ends.
    void keepOpen() { m_keepOpen = true; }
    // Answers every request with a status line and then header lines without
    // end, as fast as the connection takes them.
    void floodHeaders() { m_flood = true; }

    // The request heads received, in order.
    const QList<QByteArray>& requests() const { return m_requests; }

    // A whole HTTP/1.1 response; withLength false leaves the end of the body
    // to the closing of the connection.
    static QByteArray response(int status, const QByteArray& body, const QByteArray& extraHeaders = QByteArray(),
                               bool withLength = true)
    {
        QByteArray raw = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\n";
        if (withLength)
            raw += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        return raw + extraHeaders + "\r\n" + body;
    }
    static QByteArray json(const QByteArray& body)
    {
        return response(200, body, "Content-Type: application/json\r\n");
    }

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& head = m_pending[socket];
        head += socket->readAll();
        const int end = head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray request = head.left(end);
        m_pending.remove(socket);
        m_requests.append(request);
        if (m_flood) {
            flood(socket);
            return;
        }
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray path = words.value(1);
        const QByteArray reply = m_responses.value(path);
        if (reply.isEmpty())
            return;
        socket->write(reply);
        if (!m_keepOpen)
            socket->disconnectFromHost();
    }

    void flood(QTcpSocket* socket)
    {
        QByteArray lines;
        for (int i = 0; i < 1024; ++i)
            lines += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(48, 'f') + "\r\n";
        socket->write("HTTP/1.1 200 OK\r\n" + lines);
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, lines]() {
            if (socket->bytesToWrite() < lines.size())
                socket->write(lines);
        });
    }

    VersionTcpServer m_server;
    bool m_listening = false;
    bool m_keepOpen = false;
    bool m_flood = false;
    QMap<QByteArray, QByteArray> m_responses;
    QMap<QTcpSocket*, QByteArray> m_pending;
    QList<QByteArray> m_requests;
};

#endif
