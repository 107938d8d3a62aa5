/*
 * Answers modal boxes from inside the event loop that a blocking call runs. OnNextModal must come
 * before the call that opens the box: its timer fires in that loop, WaitForModal polls until a
 * modal widget is active and runs the action, then WatchClosed polls until the box is hidden or
 * destroyed. One shared clock limits each of the two waits.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int PollMs = 5;
constexpr int GiveUpMs = 3000;

void WatchClosed(QPointer<QWidget> modal, std::shared_ptr<QElapsedTimer> clock)
{
    if (!modal || !modal->isVisible())
        return;
    if (clock->elapsed() > GiveUpMs) {
        ADD_FAILURE() << "the modal box stayed open: " << modal->windowTitle().toStdString();
        modal->close();
        return;
    }
    QTimer::singleShot(PollMs, [modal, clock] { WatchClosed(modal, clock); });
}

void WaitForModal(std::function<void(QWidget*)> action, std::shared_ptr<QElapsedTimer> clock)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        if (clock->elapsed() > GiveUpMs) {
            ADD_FAILURE() << "no modal box came up";
            return;
        }
        QTimer::singleShot(PollMs, [action, clock] { WaitForModal(action, clock); });
        return;
    }
    // Taken before the action runs, because the action may destroy the box; the guard then turns
    // null.
    QPointer<QWidget> guard(modal);
    action(modal);
    // Closing gets its own full time limit, however long the box took to appear.
    clock->restart();
    WatchClosed(guard, clock);
}

} // namespace

void OnNextModal(std::function<void(QWidget* modal)> action)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QTimer::singleShot(0, [action, clock] { WaitForModal(action, clock); });
}

void PressKey(QWidget* modal, Qt::Key key)
{
    QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
    QTest::keyClick(target, key);
}

void ClickButton(QWidget* modal, const QString& name)
{
    auto* button = modal->findChild<QAbstractButton*>(name);
    // A failed ASSERT leaves only this function; the caller's action goes on.
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}
