#include "sample/CMultipleSelectionStrip.h"

#include "widgets/PageHelpers.h"
#include "colour/ColourConversions.h"
#include "settings/CAppSettings.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void freeItem(CMultipleSelect& item)
{
    item.used = false;
    item.frame->hide();
}

} // namespace

CMultipleSelectionStrip::CMultipleSelectionStrip(const CAppSettings& settings, QToolButton* selectionButton,
                                                 QToolButton* clearButton, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("multipleSelectionStrip"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(createFixedLabel(tr("Multiple Selection")), 0, Qt::AlignHCenter);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(selectionButton);
    buttonRow->addStretch();
    buttonRow->addWidget(clearButton);
    column->addLayout(buttonRow);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    // Read once: a file icon decodes its image as it is made.
    const QIcon clearIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_multi_clear.png"));
    for (int position = 0; position < MultipleSelectionMaximum; ++position) {
        QWidget* frame = m_items[position].createWidget(position, clearIcon);
        connect(m_items[position].clearAction, &QAction::triggered, this, [this, position]() { clearItem(position); });
        keepPlaceWhenHidden(frame);
        grid->addWidget(frame, position / 2, position % 2);
    }
    column->addLayout(grid);

    auto* maximumRow = new QHBoxLayout;
    m_maximumLabel =
        createFixedLabel(tr("<font color='Crimson'>Maximum %1 Items</font>").arg(MultipleSelectionMaximum));
    m_maximumLabel->setObjectName(QStringLiteral("maximumLabel"));
    keepPlaceWhenHidden(m_maximumLabel);
    m_maximumLabel->hide();
    maximumRow->addWidget(m_maximumLabel, 4);
    maximumRow->addStretch();
    column->addLayout(maximumRow);
}

QList<QRect> CMultipleSelectionStrip::rectangles() const
{
    QList<QRect> used;
    for (int i = 0; i < m_count; ++i)
        used.append(m_items[i].rectangle);
    return used;
}

void CMultipleSelectionStrip::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    emit countChanged(count);
}

// With no item left the colour display keeps what it showed.
void CMultipleSelectionStrip::reaverage()
{
    QVector<PickedColour> picks;
    for (int i = 0; i < m_count; ++i)
        picks.append(m_items[i].pick);
    if (!picks.isEmpty())
        emit averageChanged(averagePickedColours(picks, m_settings.averagingMode(), m_profile));
}

void CMultipleSelectionStrip::add(const RgbColour& colour, const QRect& rectangle)
{
    add(pickedColour(colour, m_profile), rectangle);
}

void CMultipleSelectionStrip::add(const PickedColour& pick, const QRect& rectangle)
{
    if (m_count < MultipleSelectionMaximum) {
        CMultipleSelect& item = m_items[m_count];
        item.used = true;
        item.frame->show();
        item.rectangle = rectangle;
        item.setPick(pick, m_settings.number(CAppSettings::RgbFormat));
        setCount(m_count + 1);
        reaverage();
    } else {
        m_maximumLabel->show();
    }
    emit rectanglesChanged(rectangles());
}

void CMultipleSelectionStrip::clearItem(int position)
{
    // Only a used item has a clear button to press; anything else would
    // miscount the items.
    if (position < 0 || position >= MultipleSelectionMaximum || !m_items[position].used)
        return;

    freeItem(m_items[position]);
    for (int p = position; p + 1 < MultipleSelectionMaximum; ++p) {
        CMultipleSelect& item = m_items[p];
        const CMultipleSelect& next = m_items[p + 1];
        if (next.used) {
            item.used = true;
            item.frame->show();
            item.setPick(next.pick, m_settings.number(CAppSettings::RgbFormat));
            item.rectangle = next.rectangle;
        } else {
            freeItem(item);
        }
    }
    freeItem(m_items[MultipleSelectionMaximum - 1]);

    setCount(qMax(m_count - 1, 0));
    m_maximumLabel->hide();

    reaverage();
    emit rectanglesChanged(rectangles());
}

void CMultipleSelectionStrip::freeAll()
{
    for (CMultipleSelect& item : m_items)
        freeItem(item);
    setCount(0);
    m_maximumLabel->hide();
}

void CMultipleSelectionStrip::clearAll()
{
    freeAll();
}

void CMultipleSelectionStrip::reset()
{
    freeAll();
    emit rectanglesChanged(QList<QRect>());
}
