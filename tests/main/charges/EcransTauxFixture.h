#pragma once
// The parameters fixture of the rate screens: a company of the activity a test gives, no question
// before a deletion or a cancelled entry, a clock that reads a fixed moment, and the rows of the
// rate tables read back as the user sees them.

#include "MTableAnnuelle.h"
#include "ParametersFixture.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>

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

// On the entry form Saisie: "Forcer les taux " ticked and cleared without a click (the keyboard,
// an accessibility tool) unlocks and locks the edit named Taux, and the form is closed.
void VerifierForcageSansClic(QWidget* Saisie, const QString& Taux);

// A list of years shown for the test and closed at its end.
template <class TListe> struct ListeOuverte : EcransTaux {
    void TearDown() override
    {
        if (liste)
            liste->close();
        EcransTaux::TearDown();
    }

    // The list shown, on the year given when it is one.
    TListe* ouvrir(int Annee = 0)
    {
        liste = new TListe;
        liste->show();
        allerA(Annee);
        return liste;
    }
    void allerA(int Annee)
    {
        if (Annee != 0) {
            EXPECT_TRUE(liste->template findChild<TMdTableAnnuelle*>()->Requete.Locate(QStringLiteral("ANNEE"), Annee));
        }
    }

    QPointer<TListe> liste;
};
