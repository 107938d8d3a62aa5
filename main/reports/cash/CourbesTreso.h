#pragma once
// The curves of the treasury chart: for one account, or for every account with their total
// "Cumul", the balance at the end of each day that moved it over the period, from the opening
// balance to the period's end, and the lowest and highest balances the accounts reached.
//
// "Cumul" is the sum of the account curves at each of their dates, so that it ends at the sum of
// the accounts' closing balances. Every account has its curve: the colours of the account curves
// come round again after the nineteenth.

#include <QColor>
#include <QDate>
#include <QString>

#include <vector>

class TMdTreso;

struct TPointTreso {
    QDate Date;
    double Solde = 0;
};

struct TCourbeTreso {
    QString Titre;
    QColor Couleur;
    std::vector<TPointTreso> Points;
};

struct TCourbesTreso {
    // One account: its curve alone; all accounts: "Cumul", then the accounts by code.
    std::vector<TCourbeTreso> Courbes;
    double SoldeMini = 0, SoldeMaxi = 0;
    // "Tous", or the account's code and label.
    QString Poste;
};

// The colour of the curve of that index: 1 the single account or "Cumul", 2 to 20 the accounts.
QColor CouleurCourbe(int Index);

// Compte empty or "Tous": every account.
TCourbesTreso CalculerCourbesTreso(TMdTreso& Treso, const QString& Compte, const QDate& Debut, const QDate& Fin);
