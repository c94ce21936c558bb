/*
 * Shows the outcome of a version check: it failed, a newer version exists, or the running one is
 * the latest. The constructor settles the case and builds the whole dialog for it, so nothing is
 * updated later. m_downloadUrl links the parts: it is filled only for a newer version with an
 * address that may be visited, and it decides whether the address text and the Visit Now button
 * appear. That button leads to visitNow, which opens the address and closes the dialog.
 */
#include "update/CDlgDisplayUpdate.h"

#include "settings/Product.h"
#include "widgets/DialogButtonRow.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An address longer than this is shortened in the middle, so a long one
// cannot stretch the dialog off the screen; its start, with the host, stays.
constexpr int shownAddressCharacters = 72;

// The parent owns the label. The format is always given, since a QLabel left to itself guesses
// whether its text is markup.
QLabel* addLabel(QVBoxLayout* layout, QWidget* parent, const char* name, Qt::TextFormat format)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(format);
    layout->addWidget(label);
    return label;
}

} // namespace

// An empty reply stands for a failed check. The reply is used only during construction; what
// visitNow needs later is kept in m_downloadUrl.
CDlgDisplayUpdate::CDlgDisplayUpdate(QWidget* parent, const std::optional<VersionReply>& reply, const HelpRoute& help)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    addHelpKey(this, help, QStringLiteral("config.html#configUpdate"));
    setWindowTitle(productVersionTitle());
    setWindowModality(Qt::WindowModal);

    auto* layout = new QVBoxLayout(this);
    // Only the heading may hold markup, and it holds none of the reply's text.
    QLabel* heading = addLabel(layout, this, "headingLabel", Qt::RichText);
    QLabel* version = addLabel(layout, this, "versionLabel", Qt::PlainText);
    QLabel* download = addLabel(layout, this, "downloadLabel", Qt::PlainText);

    const ProgramVersion running = runningVersion();
    // Testing reply first keeps an empty one from being read. An equal or older version in the
    // reply counts as not newer and ends in the "latest version" text.
    const bool newer = reply && compareVersions(reply->latest, running) > 0;
    if (!reply) {
        // This message has plain line breaks, which rich text would run together, so the heading
        // changes its format for this case.
        heading->setTextFormat(Qt::PlainText);
        heading->setText(
            tr("An error occurred while checking for a newer version of %1.\n\nPlease try again later")
                .arg(productName()));
    } else if (newer) {
        heading->setText(tr("<b>A new version of %1 is available.</b>").arg(productName()));
        version->setText(tr("You are currently running v%1.%2.%3\nthe latest version is v%4.%5.%6.\n")
                             .arg(running.major)
                             .arg(running.minor)
                             .arg(running.revision)
                             .arg(reply->latest.major)
                             .arg(reply->latest.minor)
                             .arg(reply->latest.revision));
        // Only a web page is offered, and the text names the very address
        // the button opens.
        m_downloadUrl = visitableUrl(reply->downloadUrl);
        // With no address to visit the dialog still announces the new version, but the download
        // label stays empty and no Visit Now button is made.
        if (!m_downloadUrl.isEmpty()) {
            const QFontMetrics metrics(download->font());
            // The limit is a width in pixels, not a count of characters: with an average width of
            // 7 pixels it is 72 * 7 = 504, and a narrower address is shown unchanged.
            const QString address = metrics.elidedText(m_downloadUrl.toDisplayString(), Qt::ElideMiddle,
                                                       shownAddressCharacters * metrics.averageCharWidth());
            download->setText(tr("This may be downloaded from:\n%1\n").arg(address));
        }
    } else {
        // Rich text ignores a plain line break, so it becomes <br>.
        heading->setText(tr("You are currently running <b>%1 v%2.%3.%4</b>\nthis is the latest version.")
                             .arg(productName())
                             .arg(running.major)
                             .arg(running.minor)
                             .arg(running.revision)
                             .replace(QLatin1Char('\n'), QLatin1String("<br>")));
    }
    // Empty labels would only add gaps.
    version->setVisible(!version->text().isEmpty());
    download->setVisible(!download->text().isEmpty());

    auto* buttonRow = new QHBoxLayout;
    // This stretch and the one after OK share the spare width, which centres the buttons.
    buttonRow->addStretch();
    if (!m_downloadUrl.isEmpty()) {
        auto* visit = new QPushButton(tr("&Visit Now"), this);
        visit->setObjectName(QStringLiteral("visitNowButton"));
        // An auto-default button would take over Enter on getting the focus; without it Enter
        // stays with OK.
        visit->setAutoDefault(false);
        buttonRow->addWidget(visit);
        buttonRow->addSpacing(12);
        connect(visit, &QPushButton::clicked, this, &CDlgDisplayUpdate::visitNow);
    }
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    buttonRow->addWidget(ok);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    connect(ok, &QPushButton::clicked, this, &CDlgDisplayUpdate::accept);

    // This comes last because the size hint depends on the texts, on which labels are hidden and
    // on the button row.
    setFixedSize(sizeHint());
}

// The dialog closes as accepted whether or not a browser started; after a failure it first waits
// until the user has closed the box with the address.
void CDlgDisplayUpdate::visitNow()
{
    if (m_downloadUrl.isEmpty())
        return;
    // m_openUrl, when set, takes the place of the desktop's own handler and reports success in the
    // same way.
    const bool opened = m_openUrl ? m_openUrl(m_downloadUrl) : QDesktopServices::openUrl(m_downloadUrl);
    if (!opened) {
        // The address whole and selectable: the user copies it into a
        // browser by hand.
        QMessageBox box(QMessageBox::Warning, productName(),
                        tr("No web browser could be started to show the download page.\n"
                           "Copy its address into a browser:\n%1")
                            .arg(m_downloadUrl.toDisplayString()),
                        QMessageBox::Ok, this);
        // Plain text keeps characters of the address from being read as markup, so what the user
        // copies is the address itself.
        box.setTextFormat(Qt::PlainText);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box.exec();
    }
    accept();
}
