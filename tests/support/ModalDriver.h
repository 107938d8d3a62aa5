#pragma once
// Drives the real modal windows of a test, and types and clicks in them as the user does.
//
// A step is given before the command that opens its window; once that window is up, the step's
// action runs on it from the window's own event loop. Steps wait in the order given, so a step
// given inside an action (for the window the action opens) is served in turn. A window the action
// leaves open, a window no step waits for (one that comes once the last step is taken included),
// and a step whose window never comes fail the test after a few seconds, and the window is closed:
// no test can hang on a modal window.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class QComboBox;

using ModalAction = std::function<void(QWidget* modal)>;

// The next modal window: one that was not up yet when the step was given.
void OnNextModal(ModalAction action);
// The next modal window of that object name.
void OnNextModal(const QString& window, ModalAction action);
// The next modal window, once the step finds it ready: a step that returns false is called again a
// few milliseconds later (a transfer not begun yet, a typed file name not taken yet).
void OnModalReady(std::function<bool(QWidget* modal)> step);
// Fails the test for each step whose window has not come, and drops them. The fixtures of the main
// program's tests run it at the end of every test.
void ExpectModalStepsDone();

// The window's control of that name; fails the test when it has none.
template <class T> T* Control(QWidget* window, const QString& name)
{
    T* control = window->findChild<T*>(name);
    if (control == nullptr)
        ADD_FAILURE() << "no control " << name.toStdString() << " in " << window->objectName().toStdString();
    return control;
}

// What the user reads on a control: Qt's own reading (its accessible name), the shortcut mark
// resolved, so an "&" that Qt took for a mark is missing there.
QString TextRead(QWidget* control);
// The texts read on every button, check box, group box and label of the window that show an "&",
// in the order the window holds them.
QStringList AmpersandsRead(QWidget* window);

// The key as the user presses it: to the widget that has the focus inside the window.
void PressKey(QWidget* window, Qt::Key key);
// A mouse click on the window's button (push button, check box, radio button) of that name.
void ClickButton(QWidget* window, const QString& name);
// A mouse click on the window's menu entry (a tool button of an action) of that caption.
void ClickMenuItem(QWidget* window, const QString& caption);

// What the user does once the text is typed.
enum class AfterTyping { Stay, Enter, Leave };
// Types the text into the control as the user does: the control takes the focus, what it holds is
// selected and erased, and each character is a key of its own (accented ones included); then the
// user stays, presses Enter (which writes an edit to its field) or leaves the control (which runs
// its exit checks).
void TypeText(QWidget* control, const QString& text, AfterTyping then = AfterTyping::Stay);
// The same into the window's control of that name.
void TypeText(QWidget* window, const QString& name, const QString& text, AfterTyping then = AfterTyping::Stay);

// Chooses the item shown with that text as the user does: the list takes the focus and the arrow
// keys move to the item. Fails the test when the list has no such item.
void ChooseText(QComboBox* combo, const QString& text);
