#pragma once
// Routines of the add-on that several of its screens share: where the database file is, whether
// the main program runs, the declaration number of an invoice line, the activation date of a
// client's account, the confirmation before changing an invoice of a filed VAT period, and the
// last step of the start-up.

#include <QDate>
#include <QString>

// The database file: the setting "Data" of the section "Version", as written, followed by
// "/RAVOZEZU.GDB" unless it names that file already (in any case); the main program's default
// place, the data folder's RAVOZEZU.GDB, while that setting is missing or blank.
QString cheminBDD();

// True while a process of this executable name (any case) runs on the machine: its file name, or
// failing that its whole path, as /proc tells them.
bool processExists(const QString& exeFileName);

// The declaration number of a line of a sales document: "SIR" and the member company's SIRET for
// a cooperative, "DOZ" and the line's worker's SIREN for an association, "DOZ" and the company's
// SIREN otherwise. A document without member company, a line without worker or with more than
// one, or a worker without SIREN is told, then the caller's operation stops silently.
QString NumeroSAP(const QString& NumFacture, const QString& Art_code, const QString& Df_Type, int NbLig);

// When the account of the client of that URSSAF identifier was found active, as
// "dd/mm/yyyy hh:mm:ss" ("dd/mm/yyyy" at midnight) whatever the locale; empty without such a
// client.
QString RechercherDateActivationCompteClient(const QString& id_Client);

namespace Complement {
// Whether an invoice of that date may be changed: asked once when a filed VAT return covers the
// date, Ajustement then telling that the change falls in it. The main program has its own of
// that name, on its own module.
bool ConfirmationValTVA(const QDate& Date_Facture, bool& Ajustement);
} // namespace Complement

// The screen's height and width the start-up stores, and their ratios to the 1024 x 600 the
// screens are drawn for.
inline int HEcran = 600;
inline int LEcran = 1024;
inline double RatioHEcran = 1.0;
inline double RatioLEcran = 1.0;
void RatioEcran();

// The last step of the start-up: the screen ratios, and the company read again (an error is
// told and the start-up goes on).
void OuvertureApplication();
