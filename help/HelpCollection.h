#ifndef TINTWISE_HELP_HELPCOLLECTION_H
#define TINTWISE_HELP_HELPCOLLECTION_H

#include <QString>
#include <QUrl>

// The help collection file beside the program: the product name, the major
// and minor version numbers and ".0.qhc" ("Tintwise10.0.qhc").
QString helpCollectionFileName();

// The page every help window starts at and Home returns to.
QString helpHomePage();

// The address of a page name ("config.html#configFolders") inside the
// collection: "qthelp://quillmoor.Tintwise/help/" followed by the name.
QUrl helpPageUrl(const QString& page);

// The namespace the collection's documentation is registered under.
QString helpNamespace();

#endif
