#pragma once
// The figures of the main window's dashboard, computed without a screen: the one-row record of a
// period (CdsTablBord of the base data module), the contributions and results of a range cut
// along the declaration periods, the five best customers, articles and expense accounts, and the
// due date of the contributions.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "MontantsCotisations.h"

#include <vector>

class TMdBaseFactDev;
class TStoredProc;

// The entity of the main window's choice, "TOUTES" when every entity counts.
QString EntiteCourante();

// The outputs of one run of the dashboard procedure, by name.
class TSortiesTableauBord {
public:
    double operator()(const char* Nom) const { return valeurs_.value(QLatin1StringView(Nom)); }
    void Lire(TStoredProc& Procedure);

private:
    QHash<QString, double> valeurs_;
};

// The outputs of TABLEAU_BORD over [Debut, Fin] for the entity ("TOUTES" for all), its counted
// receipts taken from JoursRafraichissement and the rest from TABLEAU_BORD_SOMMES.
TSortiesTableauBord CalculTableauBordPeriode(const QDate& Debut, const QDate& Fin, const QString& Entite);

// The counted receipts of the entity by kind and day, with their contributions, holding at least
// [Debut, Fin]: while a TMemoireTableauBord lives, read once for the whole refresh (the fiscal
// year, the calendar year and the two windows of the sales chart), else read for [Debut, Fin].
std::vector<TJourCotisations> JoursRafraichissement(const QDate& Debut, const QDate& Fin, const QString& Entite);

// The day balances (debit less credit) of the treasury accounts (512, 514, 530) and of classes 6
// and 7 over [Debut, Fin], and each treasury class's balance before Debut; "AN" and "RP" left out.
struct TSoldesComptes {
    struct TJour {
        QString Compte, Nom;
        QDate Jour;
        double Solde = 0;
    };
    QDate Debut, Fin;
    std::vector<TJour> Jours;
    double AvantBqe = 0, AvantCcp = 0, AvantCai = 0;
};
// Holding at least [Debut, Fin]: while a TMemoireTableauBord lives, read once for the whole
// refresh (the month, the fiscal year, the charts' 13 months), else read for [Debut, Fin].
TSoldesComptes SoldesRafraichissement(const QDate& Debut, const QDate& Fin);
// The sum of the balances of the accounts starting so over [Du, Au], to the cent.
double SommeSoldes(const TSoldesComptes& Soldes, const QString& Prefixe, const QDate& Du, const QDate& Au);
// The balance of a treasury class ("512", "514", "530") at the end of that day, to the cent.
double SoldeTresorerie(const QString& Classe, const QDate& Fin);

// The kept sums of the counted receipts folded, in a transaction of their own: a workstation that
// folds at the same moment goes first, and the rows it leaves wait for the next refresh.
void TasserSommesRecettes();

// One refresh reads each figure once: while an object lives, the counted receipts, a run of the
// dashboard procedure or the contributions of a range already computed in it are given again.
// Nothing is written in between, so they are the same. The first one folds the kept sums.
class TMemoireTableauBord {
public:
    TMemoireTableauBord();
    ~TMemoireTableauBord();
    TMemoireTableauBord(const TMemoireTableauBord&) = delete;
    TMemoireTableauBord& operator=(const TMemoireTableauBord&) = delete;

private:
    bool premiere_;
};

// The record with every field at 0.
void InitTableauBordVide();
// The record of [Debut, Fin] for the current entity; its contributions and results are left at 0
// for CalculChargesSociales.
void CalculerTableauBord(const QDate& Debut, const QDate& Fin);
// Nothing the record could count exists: no sales document, no expense of the current fiscal
// year, no opening turnover of its first year, no deposit waiting for its invoice.
bool TableauBordSansDonnees();

// One piece of a range with its contributions; Enregistre when read from a recorded declaration.
struct TPeriodeCharges {
    QDate DateDeb, DateFin;
    double MntChrgSoc = 0, MntImpot = 0, MntContFormPro = 0, MntFraisChambre = 0;
    bool Enregistre = false;
};

// The four amounts of [D, F] computed from the receipts for the current entity, each rounded to
// whole euros.
TPeriodeCharges CalculChargesImpots(const QDate& D, const QDate& F);
// Writes the contributions into the record, then its result, net result and margin.
void MajTableauBordCharges(double ChrgSoc, double Impot, double ContFormPro, double FraisChambre);
// Fills the pieces that meet [D, F]: from the recorded declaration of exactly their dates when
// every entity counts, else computed; the others are left as they are.
void CalculChargesPeriodes(std::vector<TPeriodeCharges>& Pieces, const QDate& D, const QDate& F);
// The contributions of [D0, F] into the record: "M" and "T" computed over the range, "A", "E" and
// "P" cut along the declaration periods of the current fiscal year. Any other code does nothing.
void CalculChargesSociales(const QString& Code, const QDate& D0, const QDate& F);

// An entry of a top five: its code (customer or account; empty for an article), name and amount.
struct TEntreeTop {
    QString Code, Nom;
    double Montant = 0;
};
std::vector<TEntreeTop> TopClients(const QDate& Debut, const QDate& Fin);
// Each article's rows summed (invoiced less credited) before ranking, ties by code.
std::vector<TEntreeTop> TopVentes(const QDate& Debut, const QDate& Fin);
std::vector<TEntreeTop> TopCharges(const QDate& Debut, const QDate& Fin);
// The amounts of a top five's rows: "### ##0.00 €;- ### ##0.00 €;0.00 €", without a leading blank.
QString TexteMontantTop(double Montant);

// The due date shown beside the periodicity of the contributions ("Mensuelle", "Trimestrielle").
struct TEcheanceCotisations {
    QString Periodicite;
    QDate Echeance;
};
// Of the current fiscal year at that moment; an invalid date without a fiscal year.
TEcheanceCotisations EcheanceCotisations(const QDateTime& Maintenant);
// Quarterly: the quarter's deadline reached from 1 January (30 April, 31 July, 31 October, 31
// January of the next year) when later than the year's first due date Premiere, else Premiere.
QDate EcheanceTrimestrielle(const QDate& Premiere, const QDate& Aujourdhui);
// Monthly: the end of the current month once the first due date has passed, else that date.
QDate EcheanceMensuelle(const QDate& Premiere, const QDate& Aujourdhui);
