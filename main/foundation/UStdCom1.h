#pragma once
// Applying cached changes in one transaction, and the French texts of failed updates.

#include "DataSet.h"

#include <QStringList>

#include <exception>
#include <vector>

class TSDataBase;
class TTransactionGuard;

// Set by the update-error handlers after they reported a failed record.
inline bool ErreurMiseAJour = false;

// What a user reads of a row another workstation holds locked.
inline const QString TexteVerrouAutrePoste = QStringLiteral("Enregistrement verrouillé par un autre poste");

// Where the key of a record comes from: a code the user typed, or a number the program drew. Only
// a typed code is the user's to change when it exists already.
enum class TCle { Saisie, Automatique };

// The sentence a user reads for a failed update, empty when the failure is not the database's.
// Key fields are named by their display label with their new value (or, for a row changed
// elsewhere, the value as read). A duplicate key is said to be a code typed that exists already
// only for a typed key; otherwise the update failed.
QString TexteErreurMiseAJour(const std::exception& E, TDataSet& DataSet, const QStringList& Cles, TCle Cle = TCle::Saisie);

// The end of a failed command or write: nothing more after a silent abort, whose message has been
// shown; otherwise one text in the error box. A failure of the database shows the text of its code
// above (never the engine's own), the key fields named from the dataset; any other failure its own
// message. A command with its own failure text gives it as Texte, shown for any failure; a
// failure without a dataset names no typed code.
void MontrerEchecEcriture(const std::exception& E, TDataSet& DataSet, const QStringList& Cles, TCle Cle = TCle::Saisie);
void MontrerEchecEcriture(const std::exception& E, const QString& Texte = {});

// Common body of the update-error handlers: reports the failure and skips the record.
bool GestionErreurMiseAJour(const std::exception& E, TUpdateAction& Action, TDataSet& DataSet, const QStringList& Cles, TCle Cle = TCle::Saisie);

// Abandons the pending changes of the open datasets and rolls back the open transaction of the
// last database dataset met (the plain rollback: no before-commit event).
void Annuler(const std::vector<TDataSet*>& DataSets);

// A mandatory field: true (and reported) when its text is blank.
bool ZoneNonRenseignee(TField& Champ);

// True when the text is one of the list, whatever the letter case.
bool ChaineDansListe(const QString& S, const QStringList& Liste);

// Applies the cached changes of the open datasets in one transaction. All of it lands, or none:
// a record refused by its handler rolls everything back and leaves every change pending, as does
// an error, which then travels on. True when everything was written.
bool ValiderMisesAJour(TSDataBase& Base, const std::vector<TDataSet*>& DataSets);
// The same in a transaction the caller opened, with what it already wrote: committed when
// everything was written, else left to the caller's guard to roll back.
bool ValiderMisesAJour(TTransactionGuard& Transaction, const std::vector<TDataSet*>& DataSets);
