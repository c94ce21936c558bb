#include "support/TestMain.h"
#include "update/CUpdateCheck.h"
#include "update/VersionReply.h"

Q_DECLARE_METATYPE(ProgramVersion)

class TestVersionReply : public QObject
{
    Q_OBJECT

private slots:
    void compareInOrder_data();
    void compareInOrder();
    void readsReplies_data();
    void readsReplies();
    void refusesReplies_data();
    void refusesReplies();
    void visitableAddresses_data();
    void visitableAddresses();
    void requestAddress_data();
    void requestAddress();
    void redirectTargets_data();
    void redirectTargets();
    void contentEncodings_data();
    void contentEncodings();
};

void TestVersionReply::compareInOrder_data()
{
    QTest::addColumn<ProgramVersion>("a");
    QTest::addColumn<ProgramVersion>("b");
    QTest::addColumn<int>("order");
    QTest::addRow("same") << ProgramVersion{1, 0, 0} << ProgramVersion{1, 0, 0} << 0;
    QTest::addRow("revision newer") << ProgramVersion{1, 0, 1} << ProgramVersion{1, 0, 0} << 1;
    // A weighted code (100 major + 10 minor + revision) made 0.9.11 101, "new".
    QTest::addRow("0.9.11 older than 1.0.0") << ProgramVersion{0, 9, 11} << ProgramVersion{1, 0, 0} << -1;
    QTest::addRow("1.0.10 newer than 1.0.9") << ProgramVersion{1, 0, 10} << ProgramVersion{1, 0, 9} << 1;
    QTest::addRow("1.10.0 newer than 1.9.0") << ProgramVersion{1, 10, 0} << ProgramVersion{1, 9, 0} << 1;
    QTest::addRow("1.0.100 older than 1.1.0") << ProgramVersion{1, 0, 100} << ProgramVersion{1, 1, 0} << -1;
    QTest::addRow("major outweighs the rest") << ProgramVersion{1, 99, 99} << ProgramVersion{2, 0, 0} << -1;
}

void TestVersionReply::compareInOrder()
{
    QFETCH(ProgramVersion, a);
    QFETCH(ProgramVersion, b);
    QFETCH(int, order);
    QCOMPARE(compareVersions(a, b), order);
    QCOMPARE(compareVersions(b, a), -order);
}

void TestVersionReply::readsReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<ProgramVersion>("version");
    QTest::addColumn<QString>("downloadUrl");
    QTest::addRow("full reply")
        << QByteArray(R"({"major":1,"minor":2,"revision":3,"url_linux":"https://example.org/get",)"
                      R"("url_linux_dsp":"example.org/get"})")
        << ProgramVersion{1, 2, 3} << "https://example.org/get";
    QTest::addRow("minor and revision missing count as 0") << QByteArray(R"({"major":2})") << ProgramVersion{2, 0, 0}
                                                            << "";
    QTest::addRow("zero major is an answer") << QByteArray(R"({"major":0,"minor":9})") << ProgramVersion{0, 9, 0}
                                              << "";
    QTest::addRow("read up to the first NUL")
        << QByteArray("{\"major\":1,\"revision\":1}\0<html>", 31) << ProgramVersion{1, 0, 1} << "";
    QTest::addRow("url that is no string is empty") << QByteArray(R"({"major":1,"url_linux":7})")
                                                     << ProgramVersion{1, 0, 0} << "";
    QTest::addRow("whole number written as a double") << QByteArray(R"({"major":1.0,"minor":1e1})")
                                                       << ProgramVersion{1, 10, 0} << "";
    QByteArray atLimit = R"({"major":3})";
    atLimit += QByteArray(int(maximumReplySize) - atLimit.size(), ' ');
    QTest::addRow("exactly 64 KiB") << atLimit << ProgramVersion{3, 0, 0} << "";
}

void TestVersionReply::readsReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(ProgramVersion, version);
    QFETCH(QString, downloadUrl);
    const std::optional<VersionReply> reply = parseVersionReply(body);
    QVERIFY(reply);
    QCOMPARE(reply->latest.major, version.major);
    QCOMPARE(reply->latest.minor, version.minor);
    QCOMPARE(reply->latest.revision, version.revision);
    QCOMPARE(reply->downloadUrl, downloadUrl);
}

void TestVersionReply::refusesReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("HTML page") << QByteArray("<html><body>{\"major\":2}</body></html>");
    QTest::addRow("array") << QByteArray("[]");
    QTest::addRow("array holding an answer") << QByteArray(R"([{"major":2}])");
    QTest::addRow("empty object") << QByteArray("{}");
    QTest::addRow("object without major") << QByteArray(R"({"minor":5,"revision":5})");
    QTest::addRow("broken JSON") << QByteArray(R"({"major":2,)");
    QTest::addRow("NUL before the end of the object") << QByteArray("{\"major\":\0 2}", 13);
    QTest::addRow("major as text") << QByteArray(R"({"major":"2"})");
    QTest::addRow("major null") << QByteArray(R"({"major":null})");
    QTest::addRow("major fractional") << QByteArray(R"({"major":1.5})");
    QTest::addRow("major negative") << QByteArray(R"({"major":-1})");
    QTest::addRow("major past int") << QByteArray(R"({"major":1e300})");
    QTest::addRow("minor as text") << QByteArray(R"({"major":1,"minor":"x"})");
    QTest::addRow("revision fractional") << QByteArray(R"({"major":1,"revision":0.5})");
    QByteArray overLimit = R"({"major":3})";
    overLimit += QByteArray(int(maximumReplySize) + 1 - overLimit.size(), ' ');
    QTest::addRow("one byte over 64 KiB") << overLimit;
}

void TestVersionReply::refusesReplies()
{
    QFETCH(QByteArray, body);
    QVERIFY(!parseVersionReply(body));
}

void TestVersionReply::visitableAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::addRow("https") << "https://example.org/tintwise/download" << "https://example.org/tintwise/download";
    QTest::addRow("http") << "http://example.org/get" << "http://example.org/get";
    QTest::addRow("upper-case scheme") << "HTTPS://example.org/" << "https://example.org/";
    QTest::addRow("blanks around") << "  https://example.org/get \n" << "https://example.org/get";
    QTest::addRow("file") << "file:///etc/passwd" << "";
    QTest::addRow("file with a host") << "file://server/share/setup" << "";
    QTest::addRow("javascript") << "javascript:alert(1)" << "";
    QTest::addRow("custom scheme") << "tintwise-update://example.org/run" << "";
    QTest::addRow("mail") << "mailto:someone@example.org" << "";
    QTest::addRow("no host") << "https:///download" << "";
    QTest::addRow("no scheme") << "example.org/download" << "";
    QTest::addRow("empty") << "" << "";
    QTest::addRow("too long") << "https://example.org/" + QString(maximumUrlLength, QLatin1Char('a')) << "";
}

void TestVersionReply::visitableAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(visitableUrl(text).toString(), url);
}

void TestVersionReply::requestAddress_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("url");
    const QString path = QStringLiteral("/applications/Tintwise/application_version.php");
    QTest::addRow("built-in endpoint") << "https://www.quillmoor.com" << "https://www.quillmoor.com" + path;
    QTest::addRow("trailing slash") << "https://www.quillmoor.com/" << "https://www.quillmoor.com" + path;
    QTest::addRow("base path and port") << "http://127.0.0.1:8080/mirror" << "http://127.0.0.1:8080/mirror" + path;
    QTest::addRow("file") << "file:///tmp" << "";
    QTest::addRow("ftp") << "ftp://example.org" << "";
    QTest::addRow("no scheme") << "www.quillmoor.com" << "";
    QTest::addRow("empty") << "" << "";
}

void TestVersionReply::requestAddress()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, url);
    QCOMPARE(CUpdateCheck::requestUrl(endpoint).toString(), url);
}

void TestVersionReply::redirectTargets_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("followed");
    const QString asked = QStringLiteral("https://www.quillmoor.com/applications/Tintwise/application_version.php");
    QTest::addRow("another path") << asked << QStringLiteral("https://www.quillmoor.com/v2/version.php") << true;
    QTest::addRow("relative") << asked << QStringLiteral("/v2/version.php") << true;
    QTest::addRow("host in capitals") << asked << QStringLiteral("https://WWW.Quillmoor.com/v2") << true;
    QTest::addRow("default port spelt out") << asked << QStringLiteral("https://www.quillmoor.com:443/v2") << true;
    QTest::addRow("another host") << asked << QStringLiteral("https://evil.example/version.php") << false;
    QTest::addRow("a subdomain is another host") << asked << QStringLiteral("https://cdn.www.quillmoor.com/v") << false;
    QTest::addRow("https to http") << asked << QStringLiteral("http://www.quillmoor.com/v2") << false;
    QTest::addRow("another port") << asked << QStringLiteral("https://www.quillmoor.com:8443/v2") << false;
    QTest::addRow("a file") << asked << QStringLiteral("file:///etc/passwd") << false;
    QTest::addRow("http with a port") << QStringLiteral("http://127.0.0.1:8080/a") << QStringLiteral("/b") << true;
    QTest::addRow("http to the bare host") << QStringLiteral("http://127.0.0.1:8080/a")
                                           << QStringLiteral("http://127.0.0.1/b") << false;
}

void TestVersionReply::redirectTargets()
{
    QFETCH(QString, asked);
    QFETCH(QString, target);
    QFETCH(bool, followed);
    QCOMPARE(redirectStaysOnServer(QUrl(asked), QUrl(target)), followed);
}

void TestVersionReply::contentEncodings_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("identity");
    QTest::addRow("none") << QByteArray() << true;
    QTest::addRow("identity") << QByteArray("identity") << true;
    QTest::addRow("Identity with blanks") << QByteArray(" Identity ") << true;
    QTest::addRow("gzip") << QByteArray("gzip") << false;
    QTest::addRow("deflate") << QByteArray("deflate") << false;
    QTest::addRow("br") << QByteArray("br") << false;
    QTest::addRow("identity then gzip") << QByteArray("identity, gzip") << false;
}

void TestVersionReply::contentEncodings()
{
    QFETCH(QByteArray, encoding);
    QFETCH(bool, identity);
    QCOMPARE(isIdentityEncoding(encoding), identity);
}

TINTWISE_TEST_MAIN(TestVersionReply)
#include "tst_versionreply.moc"
