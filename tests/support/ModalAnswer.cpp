#include "support/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// A dialog met while the answer lives.
struct Dialog
{
    QPointer<QWidget> widget;
    size_t answer = 0;
    int answers = 0;
    qint64 firstAnswerMs = 0;
    qint64 lastAnswerMs = 0;
    // Its answer is still running (it may run an event loop of its own).
    bool answering = false;
    // Seen closed after an answer: if it shows again, it is a new dialog.
    bool closed = false;
};

QString describe(QWidget* dialog)
{
    QString text = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dialog->metaObject()->className()),
                                                    dialog->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(" saying \"%1\"").arg(box->text());
    return text;
}

// Closes a dialog whatever its own accept() or reject() would do, so that
// the exec() waiting on it returns.
void forceClose(QWidget* widget)
{
    QPointer<QWidget> dialog(widget);
    if (auto* d = qobject_cast<QDialog*>(widget))
        d->QDialog::done(QDialog::Rejected);
    else
        widget->close();
    if (dialog && dialog->isVisible())
        dialog->hide();
}

// The class names of the modal windows that no answer acts on.
std::vector<const char*>& passedOver()
{
    static std::vector<const char*> names;
    return names;
}

bool isPassedOver(const QWidget* modal)
{
    for (const char* name : passedOver()) {
        if (modal->inherits(name))
            return true;
    }
    return false;
}

} // namespace

struct ModalAnswer::State
{
    std::vector<Answer> answers;
    size_t nextAnswer = 0;
    std::vector<Dialog> dialogs;
    bool waitEnded = false;
    QString title;
    QString text;
    int icon = 0;
    QString failures;
    QElapsedTimer clock;
    int waitMs = 0;
    const char* file = nullptr;
    int line = 0;
    QPointer<QTimer> timer;
    std::weak_ptr<State> self;

    // The dialog as this answer holds it: open after an answer of its own.
    size_t openIndex(const QWidget* modal) const;
    bool canAnswerAfresh() const { return !waitEnded && nextAnswer < answers.size(); }

    static std::vector<State*>& live();
    static State* handlerOf(const QWidget* modal);
    static bool beingAnswered(const QWidget* modal);

    void tick();
    void answer(size_t index);
    void runAnswer(size_t index);
    void fail(const QString& message);
};

// Every ModalAnswer alive, oldest first. An answer may arm another one for
// the dialogs it opens, or for its own dialog when that stays open on purpose
// (a refusal): a dialog goes to the newest one with an answer left.
std::vector<ModalAnswer::State*>& ModalAnswer::State::live()
{
    static std::vector<State*> answers;
    return answers;
}

// Which answer acts on modal: the newest that can answer it afresh, else the
// newest that answered it already (to answer it again or give up), else the
// newest of all, to report it.
ModalAnswer::State* ModalAnswer::State::handlerOf(const QWidget* modal)
{
    const std::vector<State*>& all = live();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->canAnswerAfresh() && (*it)->openIndex(modal) == (*it)->dialogs.size())
            return *it;
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->openIndex(modal) != (*it)->dialogs.size())
            return *it;
    }
    return all.empty() ? nullptr : all.back();
}

// Whether some answer is still running on modal: then nobody else touches it.
bool ModalAnswer::State::beingAnswered(const QWidget* modal)
{
    for (const State* state : live()) {
        for (const Dialog& d : state->dialogs) {
            if (d.answering && d.widget == modal)
                return true;
        }
    }
    return false;
}

size_t ModalAnswer::State::openIndex(const QWidget* modal) const
{
    for (size_t i = 0; i < dialogs.size(); ++i) {
        if (dialogs[i].widget == modal && !dialogs[i].closed)
            return i;
    }
    return dialogs.size();
}

// Reported as a failed check (not QFAIL), so that QEXPECT_FAIL can hold it.
void ModalAnswer::State::fail(const QString& message)
{
    failures += message + QLatin1Char('\n');
    QTest::qVerify(false, "ModalAnswer", qPrintable(message), file, line);
}

// Runs the answer from a posted call rather than inside the timer's own
// event: Qt holds back a timer while its event is being handled, so a dialog
// that the answer opens (in an event loop of its own) is still seen.
void ModalAnswer::State::answer(size_t index)
{
    dialogs[index].answering = true;
    std::weak_ptr<State> weak = self;
    QMetaObject::invokeMethod(
        timer, [weak, index]() {
            const std::shared_ptr<State> state = weak.lock();
            if (state)
                state->runAnswer(index);
        },
        Qt::QueuedConnection);
}

void ModalAnswer::State::runAnswer(size_t index)
{
    QWidget* widget = dialogs[index].widget;
    if (widget) {
        if (dialogs[index].answers++ == 0)
            dialogs[index].firstAnswerMs = clock.elapsed();
        // The answer may open further dialogs that are answered meanwhile, so
        // the list may grow: hold the index, not a reference.
        const Answer& respond = answers[dialogs[index].answer];
        respond(widget);
    }
    dialogs[index].answering = false;
    dialogs[index].lastAnswerMs = clock.elapsed();
    dialogs[index].closed = !dialogs[index].widget || !dialogs[index].widget->isVisible();
}

void ModalAnswer::State::tick()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && isPassedOver(modal))
        modal = nullptr;
    for (State* state : live()) {
        for (Dialog& d : state->dialogs) {
            if (!d.answering && (!d.widget || !d.widget->isVisible()))
                d.closed = true;
        }
    }
    if (!modal) {
        if (dialogs.empty() && !waitEnded && clock.elapsed() > waitMs) {
            waitEnded = true;
            fail(QStringLiteral("no dialog appeared within %1 ms").arg(waitMs));
        }
        return;
    }

    if (beingAnswered(modal) || handlerOf(modal) != this)
        return;
    const size_t index = openIndex(modal);
    if (index == dialogs.size()) {
        if (waitEnded) {
            fail(QStringLiteral("%1 appeared after the wait had ended; closed it").arg(describe(modal)));
            forceClose(modal);
            return;
        }
        if (nextAnswer >= answers.size()) {
            fail(QStringLiteral("unexpected %1 after %2 answered; closed it").arg(describe(modal)).arg(answers.size()));
            forceClose(modal);
            return;
        }
        if (dialogs.empty()) {
            title = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                text = box->text();
                icon = box->icon();
            }
        }
        Dialog d;
        d.widget = modal;
        d.answer = nextAnswer++;
        dialogs.push_back(d);
        answer(index);
        return;
    }

    const Dialog& d = dialogs[index];
    if (d.answering || clock.elapsed() - d.lastAnswerMs < retryMs)
        return;
    if (d.answers < answersPerDialog) {
        answer(index);
        return;
    }
    fail(QStringLiteral("%1 still open %2 ms after its answer, answered %3 times; closed it")
             .arg(describe(modal))
             .arg(clock.elapsed() - d.firstAnswerMs)
             .arg(d.answers));
    forceClose(modal);
}

ModalAnswer::ModalAnswer(Answer answer, int waitMs, const char* file, int line)
    : ModalAnswer(std::vector<Answer>{std::move(answer)}, waitMs, file, line)
{
}

ModalAnswer::ModalAnswer(std::vector<Answer> answers, int waitMs, const char* file, int line)
    : m_state(std::make_shared<State>())
{
    m_state->self = m_state;
    State::live().push_back(m_state.get());
    m_state->answers = std::move(answers);
    m_state->waitMs = waitMs;
    m_state->file = file;
    m_state->line = line;
    m_state->clock.start();
    auto* timer = new QTimer;
    m_state->timer = timer;
    timer->setInterval(10);
    std::weak_ptr<State> weak = m_state;
    QObject::connect(timer, &QTimer::timeout, timer, [weak]() {
        if (const std::shared_ptr<State> state = weak.lock())
            state->tick();
    });
    timer->start();
}

ModalAnswer::~ModalAnswer()
{
    std::vector<State*>& live = State::live();
    live.erase(std::remove(live.begin(), live.end(), m_state.get()), live.end());
    if (m_state->timer) {
        m_state->timer->stop();
        m_state->timer->deleteLater();
    }
}

ModalAnswer::Answer ModalAnswer::pressButton(int standardButton)
{
    return [standardButton](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            QAbstractButton* button = box->button(static_cast<QMessageBox::StandardButton>(standardButton));
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button) {
                button->click();
                return;
            }
        }
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
    };
}

ModalAnswer::Answer ModalAnswer::dismiss()
{
    return [](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            if (QAbstractButton* b = box->escapeButton()) {
                b->click();
                return;
            }
        }
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
        else
            dialog->close();
    };
}

ModalAnswer::PassOver::PassOver(const char* className)
    : m_className(className)
{
    passedOver().push_back(className);
}

ModalAnswer::PassOver::~PassOver()
{
    std::vector<const char*>& names = passedOver();
    names.erase(std::find(names.begin(), names.end(), m_className));
}

bool ModalAnswer::answered() const { return !m_state->dialogs.empty(); }
int ModalAnswer::dialogCount() const { return int(m_state->dialogs.size()); }
QString ModalAnswer::title() const { return m_state->title; }
QString ModalAnswer::text() const { return m_state->text; }
int ModalAnswer::icon() const { return m_state->icon; }
QString ModalAnswer::failures() const { return m_state->failures; }
