/*
 * Puts the add-on's dialogs behind function slots, so that code such as ProposerErreurs can open
 * them without including their headers; it must run before a slot is called.
 */
#include "RegistreComplement.h"

#include "FMemoImport.h"
#include "FNumFactComplement.h"
#include "FSelectionDateFactComplement.h"
#include "FenetresComplement.h"

#include <QApplication>

void RemplirFenetresComplement()
{
    FenetresComplement::SaisieNumFact = Complement::SaisieNumFact;
    FenetresComplement::SelectDateFact = Complement::SelectDateFact;
    // The active window is looked up at each call, so the journal opens over the window then in
    // use, and exec holds the caller until it is closed.
    FenetresComplement::AfficherJournal = [](const QString& Fichier, const QString& Titre) {
        FrmMemoImport = new TFrmMemoImport(QApplication::activeWindow(), Fichier, Titre);
        FrmMemoImport->exec();
    };
}
