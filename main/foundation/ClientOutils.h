#pragma once
// Small helpers of the customer data modules: refusing an entry with the focus on its control,
// the checks of a contact, writing cached changes all or nothing, and the text of a failed write.

#include "DataSet.h"
#include "NumeroTelephone.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <vector>

class TVueSaisieClient;
class TSDataBase;
class TSQuery;
class TSStoredProc;

// The postcode lists: "%1" takes a condition (" Where ..."), "%2" the ordering.
extern const QString ModeleSQLCodePostaux;
// Gives the closed query the postcodes (Colonne CODE_POSTAL) or towns (VILLE) that begin with the
// trimmed text, in upper case, whatever its length, and opens it; the number of rows found.
int ChercherCodesPostaux(TSQuery& Requete, const QString& Colonne, const QString& Texte);

// Shows the message (none when empty: it was shown already), moves the open window to the page
// and the control, and ends the operation silently.
[[noreturn]] void RefuserSaisie(const QString& Message, TVueSaisieClient* Vue, const QString& Page, const QString& Controle);
// The same when the message is not empty.
void RefuserSi(const QString& Message, TVueSaisieClient* Vue, const QString& Page, const QString& Controle);

// The checks of a contact before its post (CLI_CIVILITE, CLI_INTERLOCUTEUR, CLI_MAIL, both phone
// prefixes, CLI_TEL and CLI_PORT under "+33", ENVOI_FACT), shared by the customer card and the
// contact added from a sales document, which differ in the landline text. A refusal focuses the
// control of the open entry window; a missing name, named by its label, also clears the window's
// result, so that it stays open.
void ControlerContactClient(
    TDataSet& Contact, TVueSaisieClient* Vue, TChiffresFixe Chiffres, const QString& LibelleNom = QStringLiteral("INTERLOCUTEUR"));
// The same for a contact entered from the contacts list, whose customer is chosen in its window:
// a customer first, and the name labelled "Interlocuteur".
void ControlerContactListe(TDataSet& Contact, TVueSaisieClient* Vue);

// The check of a customer's note before its post, on the customer card and in the notes list: a
// reminder needs its due date.
void ControlerNoteClient(TDataSet& Note, TVueSaisieClient* Vue);

// Writes the cached changes of the datasets in one transaction; a record refused by its handler
// rolls everything back and ends the operation silently, an error rolls back and travels on.
void ValiderOuEchouer(TSDataBase& Base, const std::vector<TDataSet*>& DataSets);

// Binds the procedure to the program's database and prepares it afresh, so that no input of an
// earlier call stays behind.
void PreparerProcedure(TSStoredProc& Procedure);
