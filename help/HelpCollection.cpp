#include "help/HelpCollection.h"

// TINTWISE_HELP_COLLECTION comes from the build, which names the file it
// generates the same way, so the program and its help cannot disagree.
#ifndef TINTWISE_HELP_COLLECTION
#error "TINTWISE_HELP_COLLECTION must name the help collection file"
#endif

QString helpCollectionFileName()
{
    return QStringLiteral(TINTWISE_HELP_COLLECTION);
}

QString helpHomePage()
{
    return QStringLiteral("about.html");
}

QString helpNamespace()
{
    return QStringLiteral("quillmoor.Tintwise");
}

QUrl helpPageUrl(const QString& page)
{
    return QUrl(QStringLiteral("qthelp://") + helpNamespace() + QStringLiteral("/help/") + page);
}
