#pragma once
// Business rules that many screens share: the invoice lists of batch validation, the check against
// filed VAT returns, due dates, period overlap, French identifiers, the one-line address, the
// relocating refresh and the colours of buttons and coloured bands. None keeps state of its own;
// the database ones work on the queries and lists of the base data module.

#include "IdentifiantsEntreprise.h"
#include "UClassesParam.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QObject;
class TDataSet;

// Fill MdBaseFactDev->CdsFactValid with the invoices of the current fiscal year still to validate,
// or already validated and free of any paid deposit invoice and of any receipt. With several
// entities kept, an entity other than "TOUTES" restricts the list to its invoices. True when a row
// is listed.
bool ChargerFacturesAValider(const QString& Entite);
bool ChargerFacturesADevalider(const QString& Entite);

// True when an invoice may be recorded at that date: no filed VAT return covers it, or the user
// accepts that its VAT goes to the current period, which Ajustement then tells the caller.
bool ConfirmationValTVA(const QDate& Date_Facture, bool& Ajustement);

// Due date of a payment term: Choix 0 on receipt, 1 to 3 at 30, 60 or 90 days, 4 at NbJours days
// (a negative count goes back), from the month's end when FIN_MOIS is "T", or to the month's end
// when FIN_MOIS_2 is "T". The callers pass the payment mode's code, which plays no part. A kind
// outside 0 to 4 has no due date: the result is the null date.
QDate CalculDateEcheance(
    const QString& CodeModePaiement, const QString& FIN_MOIS, const QString& FIN_MOIS_2, const QDate& DateDocument, int NbJours, int Choix);

// Two periods overlap when they share a day, ends included.
bool ChevauchementPeriodes(const QDate& Debut1, const QDate& Fin1, const QDate& Debut2, const QDate& Fin2);

// How many of the three document header lines of the numbering settings are filled (0 to 3).
int NbLignesEnteteFacture();

// The postal address on one line: the first parts separated by single blanks, then " - ", the
// postcode and the town.
QString FormatageAdresseChaine(
    const QString& Adr1, const QString& Adr2, const QString& Lieu_Dit, const QString& BP, const QString& CP, const QString& Ville);

// Reopens the dataset and goes back to the row of the same key values; when it is gone the
// dataset stays on its first row. A missing key field raises before anything is closed.
void Refreshe(TDataSet& DataSet, const QStringList& Cles);

// Colours a button (any widget) at rest or under the mouse: the seven filled colours paint the
// whole button with a white caption; any other colour gives a white button outlined in it.
void CouleurBoutonSurvol(QObject* Bouton, TColor Couleur);

// The caption colour on a band of that colour: the window-text colour when its red is CC or more
// and its green C0 or more (blue plays no part), white otherwise.
TColor CouleurTexteSurFond(TColor Fond);

// The 22 looks of the main menu, by number (0 "Ombrix" to 21 "Vista").
const QStringList& NomsStylesMenu();
// Gives the main menu the look of that number at once; a number outside 0 to 21 changes nothing.
void AppliquerStyleMenu(QObject* Menu, int Style);

// Goods only, services only: the company activity codes whose turnover and documents hold one kind
// only (any other code sells both, or is undetermined).
// Whether the company is liable to VAT on that day: a document dated then prints with VAT.
bool AssujettiAuJour(const QDate& Date);

bool ActiviteBiensSeuls(int Activite);
bool ActiviteServicesSeuls(int Activite);
// The codes of an activity that sells both goods and services.
bool ActiviteBiensEtServices(int Activite);
