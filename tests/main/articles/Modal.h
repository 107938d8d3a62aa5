#pragma once
// Acts on the next modal window once it is shown: the test schedules the action
// before the command that opens the window, and the window's own event loop
// runs it. A window the action leaves open fails the test and is closed, so
// that no test waits on it.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

inline void PendantModal(const std::function<void(QDialog*)>& Action, QWidget* Ouvrant = nullptr)
{
    auto* minuterie = new QTimer;
    minuterie->setInterval(5);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, Action, Ouvrant] {
        auto* fenetre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!fenetre || fenetre == Ouvrant || !fenetre->isVisible())
            return;
        minuterie->stop();
        minuterie->deleteLater();
        const QPointer<QDialog> garde(fenetre);
        Action(fenetre);
        if (garde && garde->isVisible() && garde == QApplication::activeModalWidget()) {
            ADD_FAILURE() << "la fenêtre " << garde->objectName().toStdString() << " est restée ouverte";
            garde->reject();
        }
    });
    minuterie->start();
}

// Types into an edit as a user does, then Enter, which writes the text to its
// field.
inline void Taper(QLineEdit* Edit, const QString& Texte)
{
    Edit->clear();
    QTest::keyClicks(Edit, Texte);
    QTest::keyClick(Edit, Qt::Key_Return);
}

template <class T> T* Enfant(QWidget* Fenetre, const char* Nom)
{
    return Fenetre->findChild<T*>(QString::fromLatin1(Nom));
}
