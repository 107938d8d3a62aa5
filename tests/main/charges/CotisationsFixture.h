#pragma once
// The parameters fixture of the contribution rates: a company whose answers a test gives, a fiscal
// year, the clock of the contribution rules at a fixed day, and what the rate tables hold.

#include "ParametersFixture.h"
#include "RecalculTaux.h"

#include <QDate>

struct Cotisations : ParametersFixture {
    void SetUp() override;
    void TearDown() override;

    // The answers of a company: its activity code, fund letter and start, the rest unset.
    static TValeursCotisations societe(int Activite, const char* Caisse, const QDate& Debut);
    // The company row as the settings save it, and its parameter object read again.
    void entreprise(const TValeursCotisations& Valeurs, bool PrelevementLiberatoire = false);
    // The fiscal year of that calendar year, current.
    void exercice(int Annee);
    // The clock of the contribution rules stands at that day.
    void horloge(const QDate& Jour);
    // The recomputation as the settings run it, then their save of its cache.
    void recalculer(const TValeursCotisations& Valeurs);
    // A receipt of that day.
    void recette(const QDate& Jour, double Montant);

    QVariant periode(int Annee, const char* Colonne);
    QVariant formation(int Annee);
    // Every column of PERIODES and CONT_FORM_PRO, row by row, as one text.
    QString tables();
    // A tariff of an article of goods or of services at that gross price, recomputed for the
    // current fiscal year; its charges, net price and total charges.
    struct TTarif {
        double Cotisations, Formation, FraisChambre, Charges, Net;
    };
    TTarif tarif(bool Biens, double Brut);

private:
    int exercice_ = 0;
};
