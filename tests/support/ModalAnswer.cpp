#include "support/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

struct ModalAnswer::State
{
    Answer answer;
    bool answered = false;
    QString title;
    QString text;
    int icon = 0;
    QElapsedTimer clock;
    int timeoutMs = 0;
    QPointer<QTimer> timer;
};

ModalAnswer::ModalAnswer(Answer answer, int timeoutMs)
    : m_state(new State)
{
    m_state->answer = std::move(answer);
    m_state->timeoutMs = timeoutMs;
    m_state->clock.start();
    auto* timer = new QTimer;
    m_state->timer = timer;
    timer->setInterval(10);
    State* state = m_state;
    QObject::connect(timer, &QTimer::timeout, timer, [state, timer]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (state->clock.elapsed() > state->timeoutMs) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        state->answered = true;
        state->title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            state->text = box->text();
            state->icon = box->icon();
        }
        state->answer(modal);
        timer->deleteLater();
    });
    timer->start();
}

ModalAnswer::~ModalAnswer()
{
    if (m_state->timer) {
        m_state->timer->stop();
        m_state->timer->deleteLater();
    }
    delete m_state;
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

bool ModalAnswer::answered() const { return m_state->answered; }
QString ModalAnswer::title() const { return m_state->title; }
QString ModalAnswer::text() const { return m_state->text; }
int ModalAnswer::icon() const { return m_state->icon; }
