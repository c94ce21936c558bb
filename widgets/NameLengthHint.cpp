#include "widgets/NameLengthHint.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSizePolicy>

QLabel* addNameLengthHint(QLineEdit* edit, QWidget* parent)
{
    edit->setMaxLength(qMax(typedNameMaxLength, edit->text().size()));
    auto* hint = new QLabel(QCoreApplication::translate("NameLengthHint", "A name has at most %1 characters.")
                                .arg(edit->maxLength()),
                            parent);
    hint->setObjectName(QStringLiteral("nameLengthHint"));
    hint->setWordWrap(true);
    QSizePolicy policy = hint->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    hint->setSizePolicy(policy);
    const auto update = [edit, hint]() { hint->setVisible(edit->text().size() >= edit->maxLength()); };
    QObject::connect(edit, &QLineEdit::textChanged, hint, update);
    update();
    return hint;
}
