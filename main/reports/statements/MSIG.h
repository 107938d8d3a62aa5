#pragma once
// The intermediate management balances of a period beside the same dates one year earlier: 33
// lines, the base ones sums over accounts and the others computed from them, their difference and
// their evolution in percent, written to the print record (LIG1 … LIG33POURC). Every account of
// classes 6 and 7 counts in one line, so that line 30 is the profit and loss's result.

#include "MEtatAnnuel.h"

#include <QHash>

struct TLigneSIG {
    int Numero;
    const char* Libelle; // on the screen
    const char* Imprime; // on paper
    // The base lines' accounts; empty for a computed line.
    TRubrique Rubrique;
    // The computed lines: the lines added (positive) and taken away (negative).
    std::vector<int> Termes;
    bool ClicN1 = true; // the N-1 value opens its detail too
};

std::span<const TLigneSIG> LignesSIG();

// The values of the 33 lines over the sums of one period, by line number.
QHash<int, double> ValeursSIG(const TSoldesPeriode& Soldes);

class TMdSIG : public TMdEtatAnnuel {
    Q_OBJECT
public:
    explicit TMdSIG(QObject* owner = nullptr);
    ~TMdSIG() override;

    void Calculer(const QDate& Debut, const QDate& Fin);
    // The print record's fields of a line: N, N-1, difference, evolution.
    static QString ChampN(int Ligne);
    static QString ChampN1(int Ligne);
    static QString ChampTot(int Ligne);
    static QString ChampPourc(int Ligne);
};

inline TMdSIG* MdSIG = nullptr;
