#pragma once
// The parameters fixture of the rate screens: a company of the activity a test gives, no question
// before a deletion or a cancelled entry, a clock that reads a fixed moment, and the rows of the
// rate tables read back as the user sees them.

#include "ParametersFixture.h"

#include <QDate>
#include <QDateTime>

struct EcransTaux : ParametersFixture {
    void SetUp() override;
    void TearDown() override;

    // The company row and its parameter object: activity code and fund letter, activity start,
    // overseas, main liberal activity.
    void entreprise(int Activite, const QString& Caisse, const QDate& Debut = QDate(2020, 6, 1), bool Dom = false,
        const QString& CipavPrinc = QStringLiteral("F"));
    // A quote dated that day.
    void devis(const QDate& Jour);
    // A column of the rate set of that year.
    QVariant periode(int Annee, const char* Colonne);
    // The clock of the contribution rules stands at that moment (10 o'clock unless told).
    void horloge(const QDate& Jour, const QTime& Heure = QTime(10, 0));
};
