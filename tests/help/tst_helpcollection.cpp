#include "help/HelpCollection.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSignalSpy>

// The build check of the help: the collection built beside the program holds
// every page the program asks for, its contents list them as asked, and no
// link, picture or keyword in it leads nowhere.
namespace {

// The page names of requested-pages.txt: the first word of each line that
// is not a comment line (the rest of the line says who asks for it).
QStringList requestedPages()
{
    QStringList pages;
    QFile file(QStringLiteral(TINTWISE_HELP_REQUESTED_PAGES));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pages;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        pages.append(line.section(QLatin1Char(' '), 0, 0));
    }
    return pages;
}

void collectContents(QHelpContentModel* model, const QModelIndex& parent, QStringList& urls)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        urls.append(model->contentItemAt(index)->url().toString());
        collectContents(model, index, urls);
    }
}

bool hasAnchor(const QByteArray& page, const QString& anchor)
{
    const QRegularExpression target(QStringLiteral("\\b(id|name)\\s*=\\s*\"%1\"").arg(QRegularExpression::escape(anchor)));
    return target.match(QString::fromUtf8(page)).hasMatch();
}

} // namespace

class TestHelpCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void requestedPagesExist_data();
    void requestedPagesExist();
    void programAsksOnlyForListedPages();
    void everyPageIsInTheContents();
    void linksAndPicturesResolve();
    void keywordsResolve();
    void installedFilesBesideProgram();

private:
    QByteArray fileData(const QUrl& url) const { return m_engine->fileData(url); }

    QHelpEngine* m_engine = nullptr;
    QStringList m_contents;
};

void TestHelpCollection::initTestCase()
{
    m_engine = new QHelpEngine(QStringLiteral(TINTWISE_BUILT_HELP_COLLECTION), this);
    m_engine->setProperty("_q_readonly", QVariant::fromValue<bool>(true));
    QSignalSpy contentsCreated(m_engine->contentModel(), &QHelpContentModel::contentsCreated);
    QSignalSpy indexCreated(m_engine->indexModel(), &QHelpIndexModel::indexCreated);
    QVERIFY2(m_engine->setupData(), qPrintable(m_engine->error()));
    m_engine->setUsesFilterEngine(true);
    QVERIFY(m_engine->registeredDocumentations().contains(helpNamespace()));
    QVERIFY(contentsCreated.wait(10000));
    QVERIFY(indexCreated.count() > 0 || indexCreated.wait(10000));
    collectContents(m_engine->contentModel(), QModelIndex(), m_contents);
    QVERIFY(!m_contents.isEmpty());
}

void TestHelpCollection::cleanupTestCase()
{
    delete m_engine;
}

void TestHelpCollection::requestedPagesExist_data()
{
    QTest::addColumn<QString>("page");
    const QStringList pages = requestedPages();
    QVERIFY(pages.size() >= 10);
    for (const QString& page : pages)
        QTest::addRow("%s", qPrintable(page)) << page;
}

void TestHelpCollection::requestedPagesExist()
{
    QFETCH(QString, page);
    const QUrl url = helpPageUrl(page);
    QUrl file = url;
    file.setFragment(QString());
    const QByteArray data = fileData(file);
    QVERIFY2(!data.isEmpty(), "the page is in the collection");
    if (url.hasFragment())
        QVERIFY2(hasAnchor(data, url.fragment()), "the anchor is on the page");
    QVERIFY2(m_contents.contains(url.toString()), "the contents hold the page as it is asked for");
}

void TestHelpCollection::programAsksOnlyForListedPages()
{
    // Every page name written in the program's code is on the list, so a
    // dialog's help page cannot be misspelt or forgotten there.
    const QStringList listed = requestedPages();
    const QRegularExpression pageName(QStringLiteral("\"([A-Za-z0-9_-]+\\.html(#[A-Za-z0-9_:-]+)?)\""));
    const QStringList folders{"app", "colour", "config", "data", "help", "library", "sample", "tables", "update", "widgets"};
    int files = 0;
    for (const QString& folder : folders) {
        QDirIterator it(QStringLiteral(TINTWISE_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            QRegularExpressionMatchIterator names = pageName.globalMatch(QString::fromUtf8(file.readAll()));
            while (names.hasNext()) {
                const QString name = names.next().captured(1);
                QVERIFY2(listed.contains(name), qPrintable(file.fileName() + QStringLiteral(": ") + name));
            }
        }
    }
    QVERIFY(files > 20);
}

void TestHelpCollection::everyPageIsInTheContents()
{
    const QList<QUrl> pages = m_engine->files(helpNamespace(), QString(), QStringLiteral("html"));
    QVERIFY(!pages.isEmpty());
    for (const QUrl& page : pages)
        QVERIFY2(m_contents.contains(page.toString()), qPrintable(page.toString()));
    QCOMPARE(m_contents.first(), helpPageUrl(helpHomePage()).toString());
}

void TestHelpCollection::linksAndPicturesResolve()
{
    const QRegularExpression reference(QStringLiteral("\\b(href|src)\\s*=\\s*\"([^\"]+)\""));
    const QList<QUrl> pages = m_engine->files(helpNamespace(), QString(), QStringLiteral("html"));
    for (const QUrl& page : pages) {
        const QString html = QString::fromUtf8(fileData(page));
        QVERIFY2(html.contains(QStringLiteral("charset=\"utf-8\"")) || html.contains(QStringLiteral("charset=utf-8")),
                 qPrintable(page.toString()));
        QRegularExpressionMatchIterator links = reference.globalMatch(html);
        while (links.hasNext()) {
            const QUrl link(links.next().captured(2));
            if (!link.scheme().isEmpty()) {
                QVERIFY2(QStringList({"http", "https", "mailto"}).contains(link.scheme()), qPrintable(link.toString()));
                continue;
            }
            const QUrl target = page.resolved(link);
            QUrl file = target;
            file.setFragment(QString());
            const QByteArray data = fileData(file);
            const QString where = page.fileName() + QStringLiteral(" -> ") + link.toString();
            QVERIFY2(!data.isEmpty(), qPrintable(where));
            if (target.hasFragment())
                QVERIFY2(hasAnchor(data, target.fragment()), qPrintable(where));
        }
    }
}

void TestHelpCollection::keywordsResolve()
{
    const QStringList keywords = m_engine->indexModel()->stringList();
    QVERIFY2(keywords.size() >= 40, qPrintable(QString::number(keywords.size())));
    for (const QString& keyword : keywords) {
        const QList<QHelpLink> documents = m_engine->documentsForKeyword(keyword, QString());
        QVERIFY2(!documents.isEmpty(), qPrintable(keyword));
        const QUrl target = documents.first().url;
        QUrl file = target;
        file.setFragment(QString());
        const QByteArray data = fileData(file);
        QVERIFY2(!data.isEmpty(), qPrintable(keyword));
        if (target.hasFragment())
            QVERIFY2(hasAnchor(data, target.fragment()), qPrintable(keyword + QStringLiteral(" -> ") + target.toString()));
    }
}

void TestHelpCollection::installedFilesBesideProgram()
{
    // The build puts the collection and the tips where the program looks.
    const QDir program(QStringLiteral(TINTWISE_PROGRAM_DIR));
    QVERIFY(program.exists(helpCollectionFileName()));
    QVERIFY(program.exists(QFileInfo(helpCollectionFileName()).completeBaseName() + QStringLiteral(".qch")));
    QVERIFY(program.exists(QStringLiteral("tips.txt")));
}

TINTWISE_TEST_MAIN(TestHelpCollection)
#include "tst_helpcollection.moc"
