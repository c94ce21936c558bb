#ifndef TINTWISE_BENCH_BENCHHOME_H
#define TINTWISE_BENCH_BENCHHOME_H

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A temporary HOME with its own XDG folders for a benchmark program, made
// before the application object: the settings object and the pages write
// there, never into the user's settings or Documents folder. Offscreen
// unless the caller chose a platform.
class BenchHome
{
public:
    BenchHome()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/.local/share")));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QString path() const { return m_home.path(); }
    QTemporaryDir* directory() { return &m_home; }

private:
    QTemporaryDir m_home;
};

#endif
