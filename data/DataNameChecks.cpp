#include "data/DataNameChecks.h"

#include "settings/Product.h"
#include "tables/CDataColourTable.h"
#include "tables/ColourTableFile.h"

#include <QCoreApplication>
#include <QMessageBox>

QString dataNameRefusal(const QString& name)
{
    if (colourNameFitsFile(name))
        return QString();
    return QCoreApplication::translate("DataNameChecks",
                                       "A colour name cannot contain \"#\": the data file would keep only the "
                                       "part before it.\nPlease choose another name.");
}

bool confirmDataNameUse(QWidget* parent, const CDataColourTable& dataSet, const QString& name)
{
    if (!dataSet.contains(name))
        return true;
    // The question is rich text for its line breaks; the name in it is
    // escaped, so whatever was typed shows as typed.
    QMessageBox box(QMessageBox::Question, productName(),
                    QCoreApplication::translate("DataNameChecks",
                                                "The data set already contains a colour called:<br />\"%1\"<br />"
                                                "Are you sure that you would like to use the same name?")
                        .arg(name.toHtmlEscaped()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::RichText);
    return box.exec() == QMessageBox::Yes;
}
