// What the debug log keeps of a credit note on an invoice: the stock search, the user's choice on
// the stock, the credit note's own step and its number, for a paid invoice and for an unpaid one.
#include "SaisieFixture.h"

#include "ScriptedMessages.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "Windows1252.h"

#include <QFile>

namespace {

// Sets up what a credit note on an invoice needs here: a credit note prefix, the customer CL00001
// and one article, VIS, whose stock is managed. The log is written only around these tests,
// because SetUp turns the global debug flag on last and TearDown turns it off before the base
// class cleans up.
struct JournalAvoir : Saisie {
    static inline const QString Facture = QStringLiteral("FA-2026-00001");

    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // tested here before the database is used.
        if (HasFatalFailure())
            return;
        prefixes();
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AV = 'AV-AAAA-'"));
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"));
        article(QStringLiteral("VIS"), QStringLiteral("Biens"), {{1, 1}}, {{QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("T")}});
        ModeDebug = true;
    }
    void TearDown() override
    {
        // The flag is global and outlives the fixture: left on, it would carry over into the tests
        // that follow.
        ModeDebug = false;
        Saisie::TearDown();
    }
    // The lines of the log about credit notes, their time stamp left out.
    static QStringList journal()
    {
        // Reads the whole log at each call. A log that can't be opened gives an empty list, which
        // then fails the comparison with the expected lines rather than stopping the test.
        QFile f(CheminLogDebug());
        QStringList lus;
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return lus;
        // The text searched for includes the "] - " that ends the time stamp. Those are four
        // characters, so cutting at debut + 4 makes each kept line start at "Création d'un avoir".
        // Lines on other subjects are dropped, and the order of the log is kept.
        for (const QString& l : DepuisAnsi(f.readAll()).split(QLatin1Char('\n')))
            if (const qsizetype debut = l.indexOf(QStringLiteral("] - Création d'un avoir")); debut >= 0)
                lus << l.mid(debut + 4);
        return lus;
    }
};

} // namespace

TEST_F(JournalAvoir, TheStockStepsAndTheNumberOfTheCreditNoteAreLogged)
{
    const QString pour = QStringLiteral(" pour : ") + Facture;
    // One scenario: reglee goes into DF_REGLEE as it is, stock says whether the line gets the
    // stock article, and restocker is the user's answer, read only when stock is true. The last
    // expected line ends in %1, filled in once the number of the credit note is known.
    struct Cas {
        const char* nom;
        const char* reglee;
        bool stock;
        bool restocker;
        QStringList attendu;
    };
    const QString regle = QStringLiteral("Création d'un avoir - Facture réglée - ");
    const QString valide = QStringLiteral("Création d'un avoir - Avoir Validé - ");
    const Cas cas[] = {
        {"paid, stock given back", "T", true, true,
            {regle + QStringLiteral("génération d'un avoir global pour : ") + Facture, regle + QStringLiteral("Recherche Stock") + pour,
                regle + QStringLiteral("Restockage des articles") + pour, regle + QStringLiteral("génération de l'avoir : ") + Facture,
                regle + QStringLiteral("Numéro avoir : %1")}},
        {"paid, stock kept", "T", true, false,
            {regle + QStringLiteral("génération d'un avoir global pour : ") + Facture, regle + QStringLiteral("Recherche Stock") + pour,
                regle + QStringLiteral("Aucun article à restocker") + pour, regle + QStringLiteral("génération de l'avoir : ") + Facture,
                regle + QStringLiteral("Numéro avoir : %1")}},
        {"unpaid, stock given back", "F", true, true,
            {QStringLiteral("Création d'un avoir - Facture non réglée "), valide + QStringLiteral("recherche stock") + pour,
                valide + QStringLiteral("Restocker le produit") + pour, valide + QStringLiteral("Annulation de la facture : ") + Facture,
                QStringLiteral("Création d'un avoir - Numéro de l'avoir %1")}},
        {"unpaid, stock kept", "F", true, false,
            {QStringLiteral("Création d'un avoir - Facture non réglée "), valide + QStringLiteral("recherche stock") + pour,
                valide + QStringLiteral("Ne pas restocker le produit") + pour, valide + QStringLiteral("Annulation de la facture : ") + Facture,
                QStringLiteral("Création d'un avoir - Numéro de l'avoir %1")}},
        {"unpaid, no stock article", "F", false, false,
            {QStringLiteral("Création d'un avoir - Facture non réglée "), valide + QStringLiteral("recherche stock") + pour,
                valide + QStringLiteral("Aucun article à restocker") + pour, valide + QStringLiteral("Annulation de la facture : ") + Facture,
                QStringLiteral("Création d'un avoir - Numéro de l'avoir %1")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one database. Emptying these tables lets the same invoice number be used
        // again and leaves a single credit note for the query below to find.
        for (const char* table : {"LIGNE_DF", "FACTDEV", "CLI_AVOIR", "STOCK"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // The log is removed as well, so that journal() returns the lines of this case alone.
        QFile::remove(CheminLogDebug());
        document(Facture, QStringLiteral("FA"), {{1, 100, 100}},
            {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QString::fromLatin1(c.reglee)},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}});
        // No WHERE is needed: the table was emptied above and holds only the lines of this
        // invoice.
        if (c.stock)
            sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'VIS', TYPE_ART = 'Biens'"));
        ouvrir(QStringLiteral("FA"));
        // CreerAvoir works on the list's current row, so the invoice is made current first, and
        // the buttons are then brought in line with it.
        ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), Facture));
        liste->MajBoutons();
        // What the user will reply is prepared before CreerAvoir, which asks its questions while
        // it runs. The order counts: the first agreement, then the date, then the stock answer,
        // which is prepared only when there is a stock article to ask about.
        messages.answer(true);
        dateValidation(Jour);
        if (c.stock)
            messages.answer(c.restocker);
        EXPECT_TRUE(liste->CreerAvoir());
        // The number is read back from the database instead of being written in the test, so the
        // log is checked against the credit note really stored.
        const QString avoir = valeur(QStringLiteral("SELECT DF_NUM FROM FACTDEV WHERE DF_TYPE = 'AV'")).toString();
        EXPECT_FALSE(avoir.isEmpty());
        QStringList attendu = c.attendu;
        attendu.last() = attendu.last().arg(avoir);
        EXPECT_EQ(journal(), attendu);
        // The list is closed before the next case deletes the rows it shows.
        liste.reset();
    }
}
