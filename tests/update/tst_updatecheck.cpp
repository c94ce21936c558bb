#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "update/CDlgDisplayUpdate.h"
#include "update/CDlgUpdateProgress.h"
#include "update/CUpdateCheck.h"
#include "VersionServer.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <ctime>

namespace {

const QString failedText =
    QStringLiteral("An error occurred while checking for a newer version of Tintwise.\n\nPlease try again later");
const QString newText = QStringLiteral("<b>A new version of Tintwise is available.</b>");
const QString latestText =
    QStringLiteral("You are currently running <b>Tintwise v1.0.0</b><br>this is the latest version.");

// What the result dialog showed.
struct Shown
{
    bool shown = false;
    QString heading;
    QString version;
    QString download;
    bool plainNetworkText = false;
    bool visitNow = false;
};

// Answers the result dialog: records it, then presses Visit Now (when asked
// and present) or OK. The progress window is to be passed over
// (ModalAnswer::PassOver), so that the result is the first dialog.
ModalAnswer answerResult(Shown& shown, bool visit = false)
{
    return ModalAnswer(
        [&shown, visit](QWidget* modal) {
            auto* dialog = static_cast<CDlgDisplayUpdate*>(modal);
            shown.shown = true;
            auto* version = dialog->findChild<QLabel*>(QStringLiteral("versionLabel"));
            auto* download = dialog->findChild<QLabel*>(QStringLiteral("downloadLabel"));
            shown.heading = dialog->findChild<QLabel*>(QStringLiteral("headingLabel"))->text();
            shown.version = version->text();
            shown.download = download->text();
            shown.plainNetworkText =
                version->textFormat() == Qt::PlainText && download->textFormat() == Qt::PlainText;
            auto* visitNow = dialog->findChild<QPushButton*>(QStringLiteral("visitNowButton"));
            shown.visitNow = visitNow != nullptr;
            if (visit && visitNow)
                visitNow->click();
            else
                dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        },
        20000);
}

QByteArray reply101(const QByteArray& url = "https://example.org/tintwise")
{
    return VersionServer::json(R"({"major":1,"minor":0,"revision":1,"url_linux":")" + url
                               + R"(","url_linux_dsp":"www.example.org/elsewhere"})");
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Stands in for the desktop: records what would have been opened.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void outcomes_data();
    void outcomes();
    void endlessBodyIsCutOff();
    void redirectsStayOnTheServerAsked_data();
    void redirectsStayOnTheServerAsked();
    void headerFloodIsLeftAtOnce();
    void visitNowOpensTheShownAddress();
    void visitNowSaysWhenNoBrowserStarts();
    void untrustedCertificateFails();
    void endpointThatIsNoWebAddressFails();
    void cancelWhileWaitingForTheReply();
    void cancelWhileTheProgressStaysUp();
    void waitingSleeps();
    void progressWindow();

private:
    UrlRecorder m_recorder;
};

void TestUpdateCheck::initTestCase()
{
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "open");
}

void TestUpdateCheck::init()
{
    m_recorder.opened.clear();
}

void TestUpdateCheck::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestUpdateCheck::cleanupTestCase()
{
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestUpdateCheck::outcomes_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("download");
    QTest::addColumn<bool>("visitNow");

    const QString downloadText = QStringLiteral("This may be downloaded from:\nhttps://example.org/tintwise\n");
    const QByteArray megabyte(1 << 20, ' ');
    QTest::addRow("1.0.1 is new") << reply101() << 5000 << int(CUpdateCheck::NewVersion) << newText << downloadText
                                  << true;
    QTest::addRow("1.0.0 is the latest") << VersionServer::json(R"({"major":1,"minor":0,"revision":0})") << 5000
                                         << int(CUpdateCheck::LatestVersion) << latestText << "" << false;
    QTest::addRow("0.9.11 is older, not new") << VersionServer::json(R"({"major":0,"minor":9,"revision":11})")
                                              << 5000 << int(CUpdateCheck::LatestVersion) << latestText << ""
                                              << false;
    QTest::addRow("silent server fails within the time-out") << QByteArray() << 300 << int(CUpdateCheck::Failed)
                                                             << failedText << "" << false;
    QTest::addRow("302 without a location") << VersionServer::response(302, "moved") << 5000
                                            << int(CUpdateCheck::Failed) << failedText << "" << false;
    QTest::addRow("302 to a file")
        << VersionServer::response(302, "", "Location: file:///etc/passwd\r\n") << 5000
        << int(CUpdateCheck::Failed) << failedText << "" << false;
    QTest::addRow("302 to an HTML page on the same server")
        << VersionServer::response(302, "", "Location: /login\r\n") << 5000 << int(CUpdateCheck::Failed)
        << failedText << "" << false;
    QTest::addRow("404 with a version body") << VersionServer::response(404, R"({"major":9})") << 5000
                                             << int(CUpdateCheck::Failed) << failedText << "" << false;
    QTest::addRow("HTML page") << VersionServer::response(200, "<html><body>Maintenance</body></html>") << 5000
                               << int(CUpdateCheck::Failed) << failedText << "" << false;
    QTest::addRow("array") << VersionServer::json("[]") << 5000 << int(CUpdateCheck::Failed) << failedText << ""
                           << false;
    QTest::addRow("empty object") << VersionServer::json("{}") << 5000 << int(CUpdateCheck::Failed) << failedText
                                  << "" << false;
    QTest::addRow("broken JSON") << VersionServer::json(R"({"major":1,)") << 5000 << int(CUpdateCheck::Failed)
                                 << failedText << "" << false;
    QTest::addRow("1 MB body with its length") << VersionServer::json(R"({"major":2})" + megabyte) << 5000
                                               << int(CUpdateCheck::Failed) << failedText << "" << false;
    QTest::addRow("1 MB body without a length")
        << VersionServer::response(200, R"({"major":2})" + megabyte, QByteArray(), false) << 5000
        << int(CUpdateCheck::Failed) << failedText << "" << false;
    // Sent compressed although identity was asked for: a small compressed
    // body can inflate to gigabytes before its size could be checked.
    const QByteArray compressed = qCompress(reply101().mid(reply101().indexOf("\r\n\r\n") + 4)).mid(4);
    QTest::addRow("compressed body is refused")
        << VersionServer::response(200, compressed, "Content-Type: application/json\r\nContent-Encoding: deflate\r\n")
        << 5000 << int(CUpdateCheck::Failed) << failedText << "" << false;
    QTest::addRow("identity encoding is read")
        << VersionServer::response(200, R"({"major":1,"minor":0,"revision":0})", "Content-Encoding: identity\r\n")
        << 5000 << int(CUpdateCheck::LatestVersion) << latestText << "" << false;
    QTest::addRow("file address gets no Visit Now") << reply101("file:///etc/passwd") << 5000
                                                    << int(CUpdateCheck::NewVersion) << newText << "" << false;
    QTest::addRow("custom scheme gets no Visit Now") << reply101("tintwise-setup://example.org/run") << 5000
                                                     << int(CUpdateCheck::NewVersion) << newText << "" << false;
}

void TestUpdateCheck::outcomes()
{
    QFETCH(QByteArray, response);
    QFETCH(int, timeout);
    QFETCH(int, outcome);
    QFETCH(QString, heading);
    QFETCH(QString, download);
    QFETCH(bool, visitNow);

    VersionServer server;
    QVERIFY(server.listening());
    server.answerVersion(response);
    server.answer("/login", VersionServer::response(200, "<html><body>Sign in</body></html>"));
    CUpdateCheck checker(QString::fromLatin1(server.endpoint()));
    checker.setTransferTimeout(timeout);
    checker.setMinimumProgressTime(0);

    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    Shown shown;
    ModalAnswer result = answerResult(shown);
    QCOMPARE(int(checker.checkForNewVersion(nullptr)), outcome);
    QVERIFY(shown.shown);
    QCOMPARE(shown.heading, heading);
    QCOMPARE(shown.download, download);
    QCOMPARE(shown.visitNow, visitNow);
    QVERIFY(shown.plainNetworkText);
    if (outcome == CUpdateCheck::NewVersion)
        QCOMPARE(shown.version, QStringLiteral("You are currently running v1.0.0\nthe latest version is v1.0.1.\n"));
    QVERIFY(m_recorder.opened.isEmpty());

    QVERIFY(!server.requests().isEmpty());
    const QByteArray& request = server.requests().first();
    QVERIFY2(request.startsWith("GET " + VersionServer::versionPath() + " HTTP/1.1\r\n"), request.constData());
    QVERIFY2(request.contains("\r\nUser-Agent: Mozilla Firefox"), request.constData());
    QVERIFY2(request.contains("\r\nAccept-Encoding: identity"), request.constData());
}

void TestUpdateCheck::redirectsStayOnTheServerAsked_data()
{
    QTest::addColumn<bool>("toOtherServer");
    QTest::addColumn<int>("outcome");
    QTest::addRow("same server, another path is followed") << false << int(CUpdateCheck::NewVersion);
    QTest::addRow("another server's answer is not taken") << true << int(CUpdateCheck::Failed);
}

void TestUpdateCheck::redirectsStayOnTheServerAsked()
{
    QFETCH(bool, toOtherServer);
    QFETCH(int, outcome);
    VersionServer asked;
    VersionServer other;
    other.answer("/moved", reply101());
    asked.answer("/moved", reply101());
    const QByteArray target = toOtherServer ? other.endpoint() + "/moved" : QByteArray("/moved");
    asked.answerVersion(VersionServer::response(302, "", "Location: " + target + "\r\n"));
    CUpdateCheck checker(QString::fromLatin1(asked.endpoint()));
    checker.setTransferTimeout(5000);
    checker.setMinimumProgressTime(0);
    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    Shown shown;
    ModalAnswer result = answerResult(shown);
    QCOMPARE(int(checker.checkForNewVersion(nullptr)), outcome);
    QVERIFY(other.requests().isEmpty());
}

void TestUpdateCheck::headerFloodIsLeftAtOnce()
{
    // A server that sends header lines without end is given up at the
    // time-out, and the check ends then: nothing waits for the network
    // thread that is still reading the flood.
    VersionServer server;
    server.floodHeaders();
    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    Shown shown;
    ModalAnswer result = answerResult(shown);
    QElapsedTimer clock;
    {
        CUpdateCheck checker(QString::fromLatin1(server.endpoint()));
        checker.setTransferTimeout(300);
        checker.setMinimumProgressTime(0);
        QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::Failed);
        clock.start();
    }
    // Destroying the checker took seconds while it owned the network.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QCOMPARE(shown.heading, failedText);
}

void TestUpdateCheck::endlessBodyIsCutOff()
{
    // A body that goes on and on is given up at 64 KiB, long before the
    // transfer time-out would end it.
    VersionServer server;
    server.answerVersion(VersionServer::response(200, R"({"major":2})" + QByteArray(100 * 1024, ' '),
                                                 QByteArray(), false));
    server.keepOpen();
    CUpdateCheck checker(QString::fromLatin1(server.endpoint()));
    checker.setTransferTimeout(60000);
    checker.setMinimumProgressTime(0);
    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    Shown shown;
    ModalAnswer result = answerResult(shown);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::Failed);
    QVERIFY(clock.elapsed() < 30000);
    QCOMPARE(shown.heading, failedText);
}

void TestUpdateCheck::visitNowOpensTheShownAddress()
{
    VersionServer server;
    server.answerVersion(reply101("https://example.org/tintwise/download?os=linux"));
    CUpdateCheck checker(QString::fromLatin1(server.endpoint()));
    checker.setMinimumProgressTime(0);

    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    Shown shown;
    ModalAnswer result = answerResult(shown, true);
    QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::NewVersion);
    QVERIFY(shown.visitNow);
    // The text names what the button opens, not the reply's separate
    // display address.
    QCOMPARE(shown.download,
             QStringLiteral("This may be downloaded from:\nhttps://example.org/tintwise/download?os=linux\n"));
    QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/tintwise/download?os=linux"))});
}

// Without a browser Visit Now did nothing at all: it says so now, with the
// address whole and selectable.
void TestUpdateCheck::visitNowSaysWhenNoBrowserStarts()
{
    VersionReply reply;
    reply.latest = ProgramVersion{99, 0, 0};
    reply.downloadUrl = QStringLiteral("https://example.org/tintwise/download?os=linux");
    CDlgDisplayUpdate dialog(nullptr, reply);
    QList<QUrl> tried;
    dialog.setUrlOpener([&tried](const QUrl& url) {
        tried << url;
        return false;
    });
    Qt::TextInteractionFlags flags;
    ModalAnswer answer([&flags](QWidget* box) {
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            flags = label->textInteractionFlags();
        ModalAnswer::pressButton(QMessageBox::Ok)(box);
    });
    dialog.findChild<QPushButton*>(QStringLiteral("visitNowButton"))->click();
    QVERIFY(answer.answered());
    QCOMPARE(tried, QList<QUrl>{QUrl(reply.downloadUrl)});
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.text(), QStringLiteral("No web browser could be started to show the download page.\n"
                                           "Copy its address into a browser:\n"
                                           "https://example.org/tintwise/download?os=linux"));
    QVERIFY(flags & Qt::TextSelectableByMouse);
}

void TestUpdateCheck::untrustedCertificateFails()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("Qt has no TLS here");
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(fixture("untrusted-tls-cert.pem"));
    const QSslKey key(fixture("untrusted-tls-key.pem"), QSsl::Rsa);
    QVERIFY(!certificates.isEmpty());
    QVERIFY(!key.isNull());
    VersionServer server(certificates.first(), key);
    server.answerVersion(reply101());
    CUpdateCheck checker(QString::fromLatin1(server.endpoint("https")));
    checker.setTransferTimeout(5000);
    checker.setMinimumProgressTime(0);

    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    Shown shown;
    ModalAnswer result = answerResult(shown);
    // A good answer behind a certificate nobody vouches for is no answer.
    QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::Failed);
    QCOMPARE(shown.heading, failedText);
    QVERIFY(server.requests().isEmpty());
}

void TestUpdateCheck::endpointThatIsNoWebAddressFails()
{
    // Nothing is asked of a file or a bare name; the user sees the failed form.
    for (const QString& endpoint : {QStringLiteral("file:///etc"), QStringLiteral("www.quillmoor.com")}) {
        CUpdateCheck checker(endpoint);
        checker.setMinimumProgressTime(0);
        const ModalAnswer::PassOver progress("CDlgUpdateProgress");
        Shown shown;
        ModalAnswer result = answerResult(shown);
        QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::Failed);
        QCOMPARE(shown.heading, failedText);
    }
    QVERIFY(m_recorder.opened.isEmpty());
}

void TestUpdateCheck::cancelWhileWaitingForTheReply()
{
    VersionServer server; // never answers
    CUpdateCheck checker(QString::fromLatin1(server.endpoint()));
    checker.setTransferTimeout(60000);

    // Cancel once the bar has moved on a few steps, which it does only while
    // the wait keeps handling events.
    int movedTo = 0;
    ModalAnswer cancel(
        [&movedTo](QWidget* modal) {
            auto* progress = static_cast<CDlgUpdateProgress*>(modal);
            auto* poll = new QTimer(progress);
            QObject::connect(poll, &QTimer::timeout, progress, [progress, poll, &movedTo]() {
                if (progress->value() < 4)
                    return;
                poll->stop();
                movedTo = progress->value();
                progress->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            });
            poll->start(5);
        },
        20000);
    QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::Cancelled);
    // The progress window was the only dialog: a result would have been one
    // beyond the answers given, and failed the test.
    QCOMPARE(cancel.dialogCount(), 1);
    QVERIFY(cancel.failures().isEmpty());
    QVERIFY(movedTo >= 4);
    QVERIFY(!checker.reply());
}

void TestUpdateCheck::cancelWhileTheProgressStaysUp()
{
    VersionServer server;
    server.answerVersion(reply101());
    CUpdateCheck checker(QString::fromLatin1(server.endpoint()));
    checker.setMinimumProgressTime(60000);

    // Escape, once the answer is in: the progress window is still up only
    // for its minimum time.
    ModalAnswer cancel(
        [&checker](QWidget* modal) {
            auto* progress = static_cast<CDlgUpdateProgress*>(modal);
            const auto escape = [progress]() { QTest::keyClick(progress, Qt::Key_Escape); };
            if (checker.reply())
                escape();
            else
                QObject::connect(&checker, &CUpdateCheck::replyHandled, progress, escape, Qt::QueuedConnection);
        },
        20000);
    QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::Cancelled);
    QCOMPARE(cancel.dialogCount(), 1);
    QVERIFY(cancel.failures().isEmpty());
    QVERIFY(checker.reply());
}

void TestUpdateCheck::waitingSleeps()
{
    // A wait that spun on processEvents would burn a whole core; one that
    // sleeps on its timers uses next to nothing.
    VersionServer server; // never answers
    CUpdateCheck checker(QString::fromLatin1(server.endpoint()));
    checker.setTransferTimeout(1500);
    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    Shown shown;
    ModalAnswer result = answerResult(shown);
    QElapsedTimer wall;
    wall.start();
    // The processor time of this thread alone: network threads that other
    // checks left behind (one still reading a flood of headers) are not the
    // wait's.
    const double cpuBefore = threadCpuMs();
    QCOMPARE(checker.checkForNewVersion(nullptr), CUpdateCheck::Failed);
    const double cpuMs = threadCpuMs() - cpuBefore;
    const qint64 wallMs = wall.elapsed();
    QVERIFY(wallMs >= 1500);
    QVERIFY2(cpuMs < 0.5 * double(wallMs),
             qPrintable(QStringLiteral("%1 ms of processor time in %2 ms").arg(cpuMs).arg(wallMs)));
}

void TestUpdateCheck::progressWindow()
{
    CDlgUpdateProgress progress(nullptr);
    QVERIFY(progress.isVisible());
    QCOMPARE(progress.windowTitle(), QStringLiteral("Tintwise v1.0.0"));
    QCOMPARE(progress.windowModality(), Qt::ApplicationModal);
    QVERIFY(progress.findChild<QLabel*>());
    QCOMPARE(progress.findChild<QLabel*>()->text(), QStringLiteral("Checking for a newer version"));
    auto* bar = progress.findChild<QProgressBar*>(QStringLiteral("updateProgressBar"));
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 100);
    QVERIFY(!bar->isTextVisible());
    QVERIFY(progress.running());
    // No faster than a step per 15 ms, and back to 1 after 100.
    progress.advance();
    QCOMPARE(progress.value(), 1);
    QTRY_COMPARE_WITH_TIMEOUT((progress.advance(), progress.value()), 2, 1000);
    QTest::keyClick(&progress, Qt::Key_Escape);
    QVERIFY(!progress.running());
    QVERIFY(progress.isHidden());
}

TINTWISE_TEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
