#pragma once
// The add-on's dialogs as its business layer opens them: slots the program body fills once at
// start with RemplirFenetresComplement (RegistreComplement.h), and a test with the windows it
// drives. An empty slot is a programming error.

#include <QDate>
#include <QString>

#include <functional>

namespace FenetresComplement {

// The number of a document of the kind typed by hand: empty when the user leaves without one.
inline std::function<QString(const QString& TypeDF)> SaisieNumFact;
// The date of a document of the kind: false, DateFacture untouched, when the user cancels.
inline std::function<bool(QDate& DateFacture, const QString& Type_DF)> SelectDateFact;

// The results window on a text log under its caption, modal.
inline std::function<void(const QString& Fichier, const QString& Titre)> AfficherJournal;

// Empties every slot.
void Vider();

} // namespace FenetresComplement
