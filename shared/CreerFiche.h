#pragma once
// Opening a form of both programs: the one open form of its class, or a new one.

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace CreerFicheDetail {
// A dialog with only its close button, centred, hidden, freed when it closes.
void PreparerFiche(QWidget& fiche);
// A window that can be resized, minimised and maximised, centred, hidden, freed when it closes.
void PreparerFicheMaxSize(QWidget& fiche);

template <class T> T* FicheOuverte()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* trouve = dynamic_cast<T*>(w))
            return trouve;
    return nullptr;
}

// The open form of the class (or of a class derived from it), else a new one prepared by Preparer;
// a failed creation leaves the reference empty and travels on.
template <class T, class Preparation> void TrouverOuCreer(T*& Fiche, Preparation Preparer)
{
    Fiche = FicheOuverte<T>();
    if (Fiche)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Fiche = new T();
        Preparer(*Fiche);
    } catch (...) {
        delete Fiche;
        Fiche = nullptr;
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
}
} // namespace CreerFicheDetail

// Finds an open form of the class (or of a class derived from it), or creates one, shows it
// modally and returns its result. A form that frees itself on closing is gone on return.
template <class T> int CreerFicheSelect(T*& Fiche)
{
    CreerFicheDetail::TrouverOuCreer(Fiche, CreerFicheDetail::PreparerFiche);
    if (Fiche->isMinimized())
        Fiche->showNormal();
    // A form shown without waiting becomes modal only when it is shown again.
    if (Fiche->isVisible() && !Fiche->isModal())
        Fiche->hide();
    const QPointer<T> garde(Fiche);
    const int resultat = Fiche->exec();
    if (garde && garde->testAttribute(Qt::WA_DeleteOnClose))
        delete garde.data();
    if (!garde)
        Fiche = nullptr;
    return resultat;
}

// The same form found or created, resizable and shown without waiting (the planning opens so); a
// minimised form stays so.
template <class T> void CreerFicheSelectMaxSize(T*& Fiche)
{
    CreerFicheDetail::TrouverOuCreer(Fiche, CreerFicheDetail::PreparerFicheMaxSize);
    if (!Fiche->isMinimized())
        Fiche->show();
}
