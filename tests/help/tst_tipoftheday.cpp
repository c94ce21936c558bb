#include "help/CTipDialog.h"
#include "help/TipOfTheDay.h"
#include "help/TipsFile.h"
#include "settings/CAppSettings.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

// A tips file of count tips, "Tip 1" to "Tip n", in a folder of its own.
class TipsFixture
{
public:
    explicit TipsFixture(int count)
    {
        QStringList tips;
        for (int i = 1; i <= count; ++i)
            tips.append(QStringLiteral("Tip %1").arg(i));
        write(tips.join(QStringLiteral("\n\n")).toUtf8());
    }
    explicit TipsFixture(const QByteArray& text) { write(text); }
    QString path() const { return m_folder.filePath(QStringLiteral("tips.txt")); }

private:
    void write(const QByteArray& text)
    {
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    QTemporaryDir m_folder;
};

QString shownTip(CTipDialog& dialog)
{
    return dialog.tipView()->toPlainText();
}

QPushButton* nextButton(CTipDialog& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("nextTipButton"));
}

QCheckBox* showCheckBox(CTipDialog& dialog)
{
    return dialog.findChild<QCheckBox*>(QStringLiteral("showTipAtStartup"));
}

class DesktopStandIn : public QObject
{
    Q_OBJECT

public:
    DesktopStandIn()
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "qthelp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~DesktopStandIn() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "qthelp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class TestTipOfTheDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readTips_data();
    void readTips();
    void readsNoMoreThanItsLimit();
    void manyShortLinesMakeOneTip();
    void tipOrder_data();
    void tipOrder();
    void missingFile_data();
    void missingFile();
    void checkBoxStoredOnClose_data();
    void checkBoxStoredOnClose();
    void onlyWebAndMailLinksOpen_data();
    void onlyWebAndMailLinksOpen();
    void programTips();
    void startUpTipFollowsTheSetting();

private:
    CAppSettings* m_settings = nullptr;
};

void TestTipOfTheDay::initTestCase()
{
    m_settings = new CAppSettings;
}

void TestTipOfTheDay::cleanupTestCase()
{
    delete m_settings;
}

void TestTipOfTheDay::init()
{
    m_settings->set(CAppSettings::ShowStartTip, true);
    m_settings->set(CAppSettings::StartTipIndex, 0);
}

void TestTipOfTheDay::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestTipOfTheDay::readTips_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("tips");
    QTest::addRow("two lines, a blank, three blanks, one line")
        << QByteArray("First half\nsecond half\n\n\n\n\nAnother tip\n")
        << QStringList{"First half second half", "Another tip"};
    QTest::addRow("lines trimmed, blank lines of white space")
        << QByteArray("  one\t\n \t \n\ttwo  \n") << QStringList{"one", "two"};
    QTest::addRow("no line break at the end") << QByteArray("only tip") << QStringList{"only tip"};
    QTest::addRow("blank lines first and last") << QByteArray("\n\n a \n\n") << QStringList{"a"};
    QTest::addRow("Windows line ends") << QByteArray("a\r\nb\r\n\r\nc\r\n") << QStringList{"a b", "c"};
    QTest::addRow("UTF-8") << QByteArray("\xce\x94""E below 1\n") << QStringList{QString::fromUtf8("\xce\x94""E below 1")};
    QTest::addRow("empty") << QByteArray() << QStringList();
    QTest::addRow("only blank lines") << QByteArray("\n \n\t\n") << QStringList();
}

void TestTipOfTheDay::readTips()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, tips);
    QBuffer buffer(&text);
    QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(::readTips(&buffer), tips);
}

void TestTipOfTheDay::readsNoMoreThanItsLimit()
{
    // A file many times the limit, one endless paragraph: reading stops at
    // the limit instead of holding all of it.
    QByteArray text(4 * maximumTipsFileBytes, 'x');
    QBuffer buffer(&text);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QStringList tips = ::readTips(&buffer);
    QCOMPARE(tips.size(), 1);
    QVERIFY(tips.first().size() <= maximumTipsFileBytes);
}

void TestTipOfTheDay::manyShortLinesMakeOneTip()
{
    // A tip of a whole file of short lines, every one joined to it. Joined
    // by copying the tip for every line, a 1 MB file took half a minute (and
    // outran this test's time-out); appended in place it takes milliseconds.
    QByteArray text;
    for (qint64 i = 0; i < maximumTipsFileBytes / 2; ++i)
        text += "a\n";
    QBuffer buffer(&text);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QStringList tips = ::readTips(&buffer);
    QCOMPARE(tips.size(), 1);
    QCOMPARE(tips.first().size(), int(maximumTipsFileBytes - 1));
    QVERIFY(tips.first().startsWith(QStringLiteral("a a a")));
}

void TestTipOfTheDay::tipOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<int>("nextPresses");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("storedAfter");
    QTest::addRow("five tips, index 7: the last, then from the start") << 5 << 7 << 0 << "Tip 5" << 0;
    QTest::addRow("index -3: the first") << 5 << -3 << 0 << "Tip 1" << 1;
    QTest::addRow("a single tip, index -3") << 1 << -3 << 0 << "Tip 1" << 0;
    QTest::addRow("a single tip, Next shows it again") << 1 << 0 << 1 << "Tip 1" << 0;
    QTest::addRow("three tips, Next twice") << 3 << 0 << 2 << "Tip 3" << 0;
    QTest::addRow("three tips, Next three times: round again") << 3 << 0 << 3 << "Tip 1" << 1;
    QTest::addRow("the middle of the list") << 5 << 2 << 1 << "Tip 4" << 4;
}

void TestTipOfTheDay::tipOrder()
{
    QFETCH(int, count);
    QFETCH(int, storedIndex);
    QFETCH(int, nextPresses);
    QFETCH(QString, shown);
    QFETCH(int, storedAfter);
    TipsFixture tips(count);
    m_settings->set(CAppSettings::StartTipIndex, storedIndex);
    CTipDialog dialog(nullptr, *m_settings, tips.path());
    QVERIFY(nextButton(dialog)->isEnabled());
    for (int i = 0; i < nextPresses; ++i)
        nextButton(dialog)->click();
    QCOMPARE(shownTip(dialog), shown);
    QCOMPARE(m_settings->number(CAppSettings::StartTipIndex), storedAfter);
}

void TestTipOfTheDay::missingFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("no file") << "none";
    QTest::addRow("a folder of that name") << "folder";
    QTest::addRow("only blank lines") << "blank";
}

void TestTipOfTheDay::missingFile()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tips.txt"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("blank")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\n\n  \n");
    }
    m_settings->set(CAppSettings::StartTipIndex, 3);
    CTipDialog dialog(nullptr, *m_settings, path);
    QCOMPARE(shownTip(dialog), QStringLiteral("No tips available."));
    QVERIFY(!nextButton(dialog)->isEnabled());
    QCOMPARE(m_settings->number(CAppSettings::StartTipIndex), 3);
}

void TestTipOfTheDay::checkBoxStoredOnClose_data()
{
    QTest::addColumn<bool>("startTicked");
    QTest::addColumn<bool>("escape");
    QTest::addRow("unticked, Close") << true << false;
    QTest::addRow("unticked, Escape") << true << true;
    QTest::addRow("ticked again, Close") << false << false;
}

void TestTipOfTheDay::checkBoxStoredOnClose()
{
    QFETCH(bool, startTicked);
    QFETCH(bool, escape);
    TipsFixture tips(2);
    m_settings->set(CAppSettings::ShowStartTip, startTicked);
    CTipDialog dialog(nullptr, *m_settings, tips.path());
    QCOMPARE(showCheckBox(dialog)->isChecked(), startTicked);
    showCheckBox(dialog)->click();
    dialog.show();
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.findChild<QPushButton*>(QStringLiteral("closeTipButton"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_settings->flag(CAppSettings::ShowStartTip), !startTicked);
}

void TestTipOfTheDay::onlyWebAndMailLinksOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::addRow("https") << "https://example.org/tint" << true;
    QTest::addRow("http") << "http://example.org/tint" << true;
    QTest::addRow("mailto") << "mailto:someone@example.org" << true;
    QTest::addRow("a local file") << "file:///etc/passwd" << false;
    QTest::addRow("a relative file") << "tips.txt" << false;
    QTest::addRow("another scheme") << "qthelp://quillmoor.Tintwise/help/about.html" << false;
}

void TestTipOfTheDay::onlyWebAndMailLinksOpen()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    DesktopStandIn desktop;
    TipsFixture tips(QStringLiteral("See <a href=\"%1\">this</a>.\n").arg(link).toUtf8());
    CTipDialog dialog(nullptr, *m_settings, tips.path());
    const QString before = shownTip(dialog);
    emit dialog.tipView()->anchorClicked(QUrl(link));
    QCOMPARE(desktop.opened.size(), opens ? 1 : 0);
    QCOMPARE(shownTip(dialog), before);
    QVERIFY(dialog.tipView()->source().isEmpty());
}

void TestTipOfTheDay::programTips()
{
    // The tips the program ships: a dozen or more, each shown as written,
    // with links only to the web or to mail.
    const QStringList tips = readTipsFile(QStringLiteral(TINTWISE_TIPS_SOURCE));
    QVERIFY2(tips.size() >= 12, qPrintable(QString::number(tips.size())));
    const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""));
    for (const QString& tip : tips) {
        QVERIFY(tip.size() < 400);
        QRegularExpressionMatchIterator links = href.globalMatch(tip);
        while (links.hasNext()) {
            const QUrl url(links.next().captured(1));
            QVERIFY2(QStringList({"http", "https", "mailto"}).contains(url.scheme()), qPrintable(url.toString()));
        }
    }
    QCOMPARE(readTipsFile(tipsFilePath()), tips);
}

void TestTipOfTheDay::startUpTipFollowsTheSetting()
{
    // Switched off: nothing is shown and nothing moves on.
    m_settings->set(CAppSettings::ShowStartTip, false);
    m_settings->set(CAppSettings::StartTipIndex, 2);
    showTipOfTheDay(nullptr, *m_settings, QStringLiteral("Tintwise"), HelpRoute());
    QCOMPARE(m_settings->number(CAppSettings::StartTipIndex), 2);

    m_settings->set(CAppSettings::ShowStartTip, true);
    ModalAnswer answer(ModalAnswer::dismiss());
    showTipOfTheDay(nullptr, *m_settings, QStringLiteral("Tintwise"), HelpRoute());
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise - Tip Of The Day"));
    QCOMPARE(m_settings->number(CAppSettings::StartTipIndex), 3);
    QVERIFY(m_settings->flag(CAppSettings::ShowStartTip));
}

TINTWISE_TEST_MAIN(TestTipOfTheDay)
#include "tst_tipoftheday.moc"
