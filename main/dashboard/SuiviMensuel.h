#pragma once
// The figures of the dashboard's three charts over the last 13 calendar months, from the current
// month of the previous year to the current month: the turnover beside that of the same month a
// year earlier, the running balances of the bank, postal and cash accounts, and the products and
// charges of each month.

#include <QDate>
#include <QString>

#include <vector>

struct TMoisSuivi {
    int Ordre = 0;
    // "MM/YYYY", and its first two characters.
    QString MoisAnnee, Mois;
    QDate Debut, Fin;
};
std::vector<TMoisSuivi> MoisSuivis(const QDate& Aujourdhui);

struct TSuiviVentes {
    TMoisSuivi Mois;
    double MntCA = 0, MntCAMoins1 = 0;
};
// Through one reading of each 13-month window (TABLEAU_BORD_MOIS), for the entity ("TOUTES" for all).
std::vector<TSuiviVentes> SuiviVentes(const QDate& Aujourdhui, const QString& Entite);

struct TSuiviTreso {
    TMoisSuivi Mois;
    double MntBqe = 0, MntCcp = 0, MntCai = 0;
};
// Balances at the end of each month, every posting before the window counted in the first.
std::vector<TSuiviTreso> SuiviTreso(const QDate& Aujourdhui);

struct TSuiviPC {
    TMoisSuivi Mois;
    double MntProduits = 0, MntCharges = 0;
};
std::vector<TSuiviPC> SuiviProduitsCharges(const QDate& Aujourdhui);
