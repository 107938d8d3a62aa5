/*
 * Polls for the active modal window while the tested code runs, and hands each window that matches
 * the front step to that step's action. Executer blocks inside Code, so the timer only ticks in
 * the event loops that modal windows run. Taper and Cliquer are helpers for the actions and do
 * nothing more once Controle has reported a missing control.
 */
#include "PiloteModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

void PiloteModal::Executer(const std::function<void()>& Code)
{
    QTimer minuteur;
    QElapsedTimer attente;
    attente.start();
    minuteur.setInterval(5);
    bool enAttente = false; // an action is scheduled and has not started yet
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Without this, later ticks could take further steps before the queued action has run.
        if (enAttente)
            return;
        if (modal == nullptr || !modal->isVisible())
            return;
        if (!etapes_.empty() && modal->objectName() == etapes_.front().fenetre) {
            // Copied before the pop, which destroys the front element.
            const Etape etape = etapes_.front();
            etapes_.pop_front();
            attente.restart();
            // Out of the timer's own call, so that a window the action opens is driven too.
            QPointer<QWidget> fenetre(modal);
            enAttente = true;
            QTimer::singleShot(0, modal, [etape, fenetre, &enAttente] {
                // Cleared before the action, so polling goes on while the action itself sits in a
                // window it opened.
                enAttente = false;
                if (fenetre)
                    etape.faire(*fenetre);
            });
            return;
        }
        if (attente.elapsed() > 3000) {
            ADD_FAILURE() << "fenêtre inattendue : " << modal->objectName().toStdString()
                          << (etapes_.empty() ? std::string() : " au lieu de " + etapes_.front().fenetre.toStdString());
            // Emptied so the check after Code does not report a second failure.
            etapes_.clear();
            modal->hide();
        }
    });
    minuteur.start();
    Code();
    minuteur.stop();
    if (!etapes_.empty())
        ADD_FAILURE() << "étape non atteinte : " << etapes_.front().fenetre.toStdString();
}

void Taper(QWidget& Fenetre, const char* Edit, const QString& Texte)
{
    auto* edit = Controle<QLineEdit>(Fenetre, Edit);
    if (edit == nullptr)
        return;
    QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &entree);
    edit->selectAll();
    // Clears the old text even when Texte is empty.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, Texte);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &sortie);
}

void Cliquer(QWidget& Fenetre, const char* Bouton)
{
    if (auto* b = Controle<QAbstractButton>(Fenetre, Bouton))
        b->click();
}
