#pragma once
// The one amount rule of the contributions over a period: the amounts of the six kinds of receipt
// combined (settled, part-paid, deposits, receipts without document, less the refunds of credit
// notes on deposits and on invoices) and the training contribution, then each part rounded to
// whole euros, halves to the even neighbour, goods and services each on its own.

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

class TMdBaseFactDev;

// Halves to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
double ArrondiPair(double x);

// The combined values of a period, unrounded.
struct TMontantsCotisations {
    double Biens = 0, Services = 0;
    double ChargesBiens = 0, ChargesServices = 0;
    double ImpotBiens = 0, ImpotServices = 0;
    double FraisChambreBiens = 0, FraisChambreServices = 0;
    double Formation = 0;

    // Whole euros, each part rounded before the parts are added.
    double BiensArrondis() const { return ArrondiPair(Biens); }
    double ServicesArrondis() const { return ArrondiPair(Services); }
    double PrevLib() const { return ArrondiPair(ImpotBiens) + ArrondiPair(ImpotServices); }
    // Social contributions, income tax included.
    double ChargesSoc() const { return ArrondiPair(ChargesBiens) + ArrondiPair(ChargesServices) + PrevLib(); }
    double FormationArrondie() const { return ArrondiPair(Formation); }
    double FraisChambre() const { return ArrondiPair(FraisChambreBiens) + ArrondiPair(FraisChambreServices); }
};

// One row of COTISATIONS_JOURS: the counted receipts of one kind and day, with what the day's
// rates give, unsigned.
struct TJourCotisations {
    int Sorte = 0;
    QDate Jour;
    double Biens = 0, Services = 0;
    double ChargesBiens = 0, ChargesServices = 0;
    double ImpotBiens = 0, ImpotServices = 0;
    double FraisChambreBiens = 0, FraisChambreServices = 0;
    double Formation = 0;
};

// After the work-table purge, the rows of [Debut, Fin] for the entity (a trade name or "TOUTES").
std::vector<TJourCotisations> LireJoursCotisations(TMdBaseFactDev& Base, const QDate& Debut, const QDate& Fin, const QString& Entite);

// The values of each period, in the order given, each day's rows going to the period that holds
// the day; days of no period are left out.
std::vector<TMontantsCotisations> MontantsPeriodes(const std::vector<TJourCotisations>& Jours, const std::vector<std::pair<QDate, QDate>>& Periodes);

// The values of each period, in the order given, for the entity: one reading of the receipts from
// the earliest start to the latest end.
std::vector<TMontantsCotisations> CalculerMontantsPeriodes(
    TMdBaseFactDev& Base, const std::vector<std::pair<QDate, QDate>>& Periodes, const QString& Entite);

// The values of [Debut, Fin].
TMontantsCotisations CalculerMontantsCotisations(TMdBaseFactDev& Base, const QDate& Debut, const QDate& Fin, const QString& Entite);
