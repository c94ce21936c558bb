#include "widgets/CColourValueDlg.h"

#include "colour/ColourConversions.h"
#include "colour/ColourFormat.h"
#include "colour/ColourText.h"
#include "colour/DeltaE2000.h"
#include "settings/Product.h"
#include "tables/ColourTableFile.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/NameLengthHint.h"
#include "widgets/PlainMessages.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>


// The colour as it was and as it will be, side by side, each half named.
class CBeforeAfterSwatch : public QWidget
{
public:
    CBeforeAfterSwatch(const RgbColour& before, QWidget* parent) : QWidget(parent), m_before(toQColor(before))
    {
        setObjectName(QStringLiteral("swatch"));
        setMinimumSize(240, 96);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_after = m_before;
    }
    void setAfter(const RgbColour& after)
    {
        m_after = toQColor(after);
        update();
    }
    QColor after() const { return m_after; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = rect().adjusted(0, 0, -1, -1);
        const QRect left(area.topLeft(), QSize(area.width() / 2, area.height()));
        const QRect right(QPoint(left.right() + 1, area.top()), area.bottomRight());
        painter.fillRect(left, m_before);
        painter.fillRect(right, m_after);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(area);
        drawName(painter, left, tr("Before"), m_before);
        drawName(painter, right, tr("After"), m_after);
    }

private:
    static QColor toQColor(const RgbColour& colour)
    {
        return QColor::fromRgbF(float(qBound(0.0, colour.r, 1.0)), float(qBound(0.0, colour.g, 1.0)),
                                float(qBound(0.0, colour.b, 1.0)));
    }
    // Black or white, whichever reads on the colour.
    static void drawName(QPainter& painter, const QRect& area, const QString& name, const QColor& colour)
    {
        painter.setPen(colour.lightnessF() > 0.55 ? Qt::black : Qt::white);
        painter.drawText(area.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, name);
    }

    QColor m_before;
    QColor m_after;
};

namespace {

QDoubleSpinBox* unitBox(QWidget* parent, double low, double high, int decimals, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSingleStep(decimals > 2 ? 0.01 : 1.0);
    box->setKeyboardTracking(true);
    return box;
}

// Far above what four decimals of sRGB move a colour (about 0.02), far below
// a difference anyone sees.
constexpr double gamutTolerance = 0.2;

} // namespace

CColourValueDlg::CColourValueDlg(QWidget* parent, const QString& title, const RgbColour& before,
                                 const CurrentPick& pick, const NameCheck& nameCheck)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint), m_colour(before), m_pick(pick), m_nameCheck(nameCheck)
{
    setWindowTitle(productName() + QStringLiteral(" - ") + title);
    setWindowModality(Qt::WindowModal);

    auto* layout = new QVBoxLayout(this);
    m_swatch = new CBeforeAfterSwatch(before, this);
    layout->addWidget(m_swatch);
    layout->addWidget(buildFields());

    m_gamutWarning = new QLabel(tr("This L*a*b* lies outside the sRGB gamut: the nearest sRGB colour (each "
                                   "component clipped) is used."),
                                this);
    m_gamutWarning->setObjectName(QStringLiteral("gamutWarning"));
    m_gamutWarning->setWordWrap(true);
    m_gamutWarning->setVisible(false);
    layout->addWidget(m_gamutWarning);

    auto* usePick = new QPushButton(tr("Use current &pick"), this);
    usePick->setObjectName(QStringLiteral("usePickButton"));
    usePick->setAutoDefault(false);
    usePick->setEnabled(!pick.none);
    usePick->setToolTip(pick.none ? tr("Nothing is picked on the Sample page.")
                                  : tr("The colour picked on the Sample page: %1").arg(colourName(pick.srgb)));
    connect(usePick, &QPushButton::clicked, this, [this] {
        m_outOfGamut = false;
        showColour(m_pick.srgb, Source::None);
    });
    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(usePick);
    pickRow->addStretch();
    layout->addLayout(pickRow);

    if (m_nameCheck) {
        m_nameEdit = new QLineEdit(this);
        m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
        m_nameEdit->setMinimumWidth(24 * m_nameEdit->fontMetrics().averageCharWidth());
        auto* nameRow = new QHBoxLayout;
        auto* nameLabel = new QLabel(tr("&Name:"), this);
        nameLabel->setBuddy(m_nameEdit);
        nameRow->addWidget(nameLabel);
        nameRow->addWidget(m_nameEdit, 1);
        layout->addLayout(nameRow);
        layout->addWidget(addNameLengthHint(m_nameEdit, this));
    }

    const DialogButtons buttons = addDialogButtonRow(layout, this, HelpButton::None);
    connect(buttons.ok, &QPushButton::clicked, this, &CColourValueDlg::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &CColourValueDlg::reject);

    showColour(before, Source::None);
    if (m_nameEdit)
        m_nameEdit->setFocus();
    else
        m_hexEdit->setFocus();
    m_hexEdit->selectAll();
}

QWidget* CColourValueDlg::buildFields()
{
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);

    m_hexEdit = new QLineEdit(fields);
    m_hexEdit->setObjectName(QStringLiteral("hexEdit"));
    m_hexEdit->setMaxLength(colourTextMaxLength);
    m_hexEdit->setToolTip(tr("#rrggbb, or a colour in any form the program reads (rgb(), lab(), a CSS name)"));
    auto* hexLabel = new QLabel(tr("&Hex:"), fields);
    hexLabel->setBuddy(m_hexEdit);
    grid->addWidget(hexLabel, 0, 0);
    grid->addWidget(m_hexEdit, 0, 1, 1, 3);
    connect(m_hexEdit, &QLineEdit::textEdited, this, &CColourValueDlg::hexEdited);

    const char* names255[3] = {"red255", "green255", "blue255"};
    const char* names1[3] = {"red1", "green1", "blue1"};
    const char* namesLab[3] = {"lightnessEdit", "aEdit", "bEdit"};
    auto* eightLabel = new QLabel(tr("0–&255:"), fields);
    auto* unitLabel = new QLabel(tr("0–&1:"), fields);
    auto* labLabel = new QLabel(tr("&L*a*b*:"), fields);
    grid->addWidget(eightLabel, 1, 0);
    grid->addWidget(unitLabel, 2, 0);
    grid->addWidget(labLabel, 3, 0);
    for (int i = 0; i < 3; ++i) {
        m_eight[i] = new QSpinBox(fields);
        m_eight[i]->setObjectName(QLatin1String(names255[i]));
        m_eight[i]->setRange(0, 255);
        grid->addWidget(m_eight[i], 1, 1 + i);
        connect(m_eight[i], QOverload<int>::of(&QSpinBox::valueChanged), this, &CColourValueDlg::eightEdited);

        m_unit[i] = unitBox(fields, 0.0, 1.0, 4, QLatin1String(names1[i]));
        grid->addWidget(m_unit[i], 2, 1 + i);
        connect(m_unit[i], QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CColourValueDlg::unitEdited);

        m_lab[i] = i == 0 ? unitBox(fields, 0.0, 100.0, 2, QLatin1String(namesLab[i]))
                          : unitBox(fields, -200.0, 200.0, 2, QLatin1String(namesLab[i]));
        grid->addWidget(m_lab[i], 3, 1 + i);
        connect(m_lab[i], QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CColourValueDlg::labEdited);
    }
    eightLabel->setBuddy(m_eight[0]);
    unitLabel->setBuddy(m_unit[0]);
    labLabel->setBuddy(m_lab[0]);
    return fields;
}

RgbColour CColourValueDlg::colour() const
{
    // As the table file holds it, so what is shown now is what a reload shows.
    return RgbColour{roundToFourDecimals(qBound(0.0, m_colour.r, 1.0)), roundToFourDecimals(qBound(0.0, m_colour.g, 1.0)),
                     roundToFourDecimals(qBound(0.0, m_colour.b, 1.0))};
}

void CColourValueDlg::setName(const QString& name)
{
    if (m_nameEdit)
        m_nameEdit->setText(name);
}

void CColourValueDlg::showColour(const RgbColour& colour, Source source)
{
    m_colour = colour;
    m_updating = true;
    if (source != Source::Hex)
        m_hexEdit->setText(colourName(colour));
    const double parts[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
        if (source != Source::Eight)
            m_eight[i]->setValue(eightBitValue(parts[i]));
        if (source != Source::Unit)
            m_unit[i]->setValue(parts[i]);
    }
    if (source != Source::Lab) {
        const LabColour lab = rgbToLab(colour);
        m_lab[0]->setValue(lab.L);
        m_lab[1]->setValue(lab.a);
        m_lab[2]->setValue(lab.b);
    }
    m_updating = false;
    m_gamutWarning->setVisible(m_outOfGamut);
    m_swatch->setAfter(colour);
}

void CColourValueDlg::hexEdited(const QString& text)
{
    TextColour read;
    if (!readColourText(text, &read))
        return;
    m_outOfGamut = false;
    showColour(read.rgb, Source::Hex);
}

void CColourValueDlg::eightEdited()
{
    if (m_updating)
        return;
    // A component whose field still shows it keeps its finer value: a
    // change of red alone leaves green and blue as they were.
    double parts[3] = {m_colour.r, m_colour.g, m_colour.b};
    for (int i = 0; i < 3; ++i) {
        if (eightBitValue(parts[i]) != m_eight[i]->value())
            parts[i] = m_eight[i]->value() / 255.0;
    }
    m_outOfGamut = false;
    showColour(RgbColour{parts[0], parts[1], parts[2]}, Source::Eight);
}

void CColourValueDlg::unitEdited()
{
    if (m_updating)
        return;
    double parts[3] = {m_colour.r, m_colour.g, m_colour.b};
    for (int i = 0; i < 3; ++i) {
        if (qAbs(parts[i] - m_unit[i]->value()) >= 0.5e-4)
            parts[i] = m_unit[i]->value();
    }
    m_outOfGamut = false;
    showColour(RgbColour{parts[0], parts[1], parts[2]}, Source::Unit);
}

void CColourValueDlg::labEdited()
{
    if (m_updating)
        return;
    // labToRgb clips; a colour inside the gamut comes back within the
    // rounding of its four decimals, one outside lands visibly elsewhere.
    const LabColour typed{m_lab[0]->value(), m_lab[1]->value(), m_lab[2]->value()};
    const RgbColour nearest = labToRgb(typed);
    m_outOfGamut = deltaE2000(rgbToLab(nearest), typed) > gamutTolerance;
    showColour(nearest, Source::Lab);
}

void CColourValueDlg::accept()
{
    if (m_nameEdit) {
        const QString name = typedColourName(m_nameEdit->text());
        if (name.isEmpty()) {
            showPlainError(this, tr("Please enter a name for the colour."));
            m_nameEdit->setFocus();
            return;
        }
        const QString refusal = m_nameCheck(name);
        if (!refusal.isEmpty()) {
            showPlainError(this, refusal);
            m_nameEdit->setFocus();
            return;
        }
        m_name = name;
    }
    QDialog::accept();
}
