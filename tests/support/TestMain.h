#ifndef TINTWISE_TESTS_TESTMAIN_H
#define TINTWISE_TESTS_TESTMAIN_H

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Gives the test process a fresh, empty home of its own before Qt starts, so
// that no test reads or writes the user's settings or Documents folder, and
// every run starts from an empty settings store.
class IsolatedHome
{
public:
    IsolatedHome()
    {
        const QByteArray base = qgetenv("HOME");
        m_dir.reset(new QTemporaryDir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/tintwise-test-XXXXXX")
                                                     : QString::fromLocal8Bit(base) + QStringLiteral("/run-XXXXXX")));
        const QByteArray home = QFile::encodeName(m_dir->path());
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_CACHE_HOME", home + "/.cache");
        qputenv("XDG_CONFIG_DIRS", home + "/.config-dirs");
        qputenv("XDG_DATA_DIRS", home + "/.data-dirs");
        qunsetenv("XDG_DOCUMENTS_DIR");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QDir(m_dir->path()).mkpath(QStringLiteral("Documents"));
    }

    QString path() const { return m_dir->path(); }

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

// Like QTEST_MAIN, inside an isolated home.
#define TINTWISE_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        IsolatedHome home;                                                                         \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        TestObject tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#endif
