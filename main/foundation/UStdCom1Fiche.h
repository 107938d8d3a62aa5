#pragma once
// Opening a dialog, moving the focus and running a command: the screens' half of the form helpers.

#include "UStdCom1.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;
class TDataSet;

namespace UStdCom1Detail {
void PreparerFiche(QDialog& fiche);
}

// Finds an open form of the class (or of a class derived from it), or creates one, shows it
// modally and returns its result. A form that frees itself on closing is gone on return.
template <class T> int CreerFicheSelect(T*& Fiche)
{
    Fiche = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* trouve = dynamic_cast<T*>(w)) {
            Fiche = trouve;
            break;
        }
    if (!Fiche) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            Fiche = new T();
            UStdCom1Detail::PreparerFiche(*Fiche);
        } catch (...) {
            delete Fiche;
            Fiche = nullptr;
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
        QGuiApplication::restoreOverrideCursor();
    }
    if (Fiche->isMinimized())
        Fiche->showNormal();
    const QPointer<QDialog> garde(Fiche);
    const int resultat = Fiche->exec();
    if (garde && garde->testAttribute(Qt::WA_DeleteOnClose))
        delete garde.data();
    if (!garde)
        Fiche = nullptr;
    return resultat;
}

// Shows the containers of the control, top first, and gives it the focus; false, with nothing
// moved, when the control lies on a page of a pager that is not the page shown.
bool FocusControle(QWidget* Controle);

// The one way a screen runs a command, so that no failure reaches Qt's event loop: a silent abort
// ends it quietly, any other failure is shown as MontrerEchecEcriture tells, the key fields named
// from the dataset given, as typed codes unless Cle says the program numbered them. True when the
// command ran to its end.
bool ExecuterCommande(const std::function<void()>& Commande, TDataSet& DataSet, const QStringList& Cles = {}, TCle Cle = TCle::Saisie);
bool ExecuterCommande(const std::function<void()>& Commande);
