#pragma once
// Drives the real modal boxes: once the next modal window is up, runs the action on it. A box the
// action leaves open is closed after a while and the test fails, so no test can hang.

#include <QWidget>

#include <functional>

void OnNextModal(std::function<void(QWidget* modal)> action);

// The key as the user presses it: to the widget that has the focus inside the box.
void PressKey(QWidget* modal, Qt::Key key);
// A click on the box's button of that name.
void ClickButton(QWidget* modal, const QString& name);
