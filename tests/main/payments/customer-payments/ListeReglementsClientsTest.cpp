// The list "Règlements clients": one row per receipt of the current fiscal year, the period of
// the current month at opening, the search by name and period, and its refusals.
#include "FRgltClients.h"
#include "FSelection.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "OutilsFactures.h"
#include "ReglementsFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using factures::Champ;

// Three receipts for two customers, chosen so that the month, the name and the grouping each leave
// a different set of rows. The window is created once the data is in place, because it fills its
// list on opening.
struct ListeReglementsClients : ReglementsFixture {
    void SetUp() override
    {
        ReglementsFixture::SetUp();
        inserer(S("CLIENT"), {{S("CLI_CODE"), S("CL00002")}, {S("CLI_RAISOC"), S("Martin Durand")}, {S("CIVILITE"), 0}, {S("CLI_ADR_FACT"), 0}});
        // The first two arguments are the receipt and the line within it. Receipt 1 has two lines,
        // 100 and 20, to be shown as 120. Receipt 2 falls on the last day of March, and receipt 3
        // in February, outside the period shown at opening.
        recette(1, 1, Client, 100, QDate(2026, 3, 2));
        recette(1, 2, Client, 20, QDate(2026, 3, 2), S("VIR"));
        recette(2, 1, S("CL00002"), 50, QDate(2026, 3, 31));
        recette(3, 1, Client, 70, QDate(2026, 2, 27));
        // Receipt 1 has a kept amount and a gap, receipt 2 a kept amount alone and receipt 3
        // neither. A missing value is shown as "-".
        inserer(S("REC_A_IMPUTER"), {{S("ID_EXERCICE"), Courant}, {S("ID"), 1}, {S("CLI_CODE"), Client}, {S("RESTE_A_IMPUTER"), 10.0}});
        inserer(S("REC_ECART"),
            {{S("ID_EXERCICE"), Courant}, {S("ID"), 1}, {S("CLI_CODE"), Client}, {S("MONTANT_ECART"), 4.0}, {S("TYPE_ECART"), S("P")}});
        inserer(S("REC_A_IMPUTER"), {{S("ID_EXERCICE"), Courant}, {S("ID"), 2}, {S("CLI_CODE"), S("CL00002")}, {S("RESTE_A_IMPUTER"), 10.0}});
        liste = new TFrmRgltClients;
    }
    void TearDown() override
    {
        delete liste;
        ReglementsFixture::TearDown();
    }
    // "id amount kept gap" of each row, as shown.
    QStringList lignes()
    {
        QStringList l;
        TClientDataSet& c = liste->Module->CdsRgltClients;
        // Walks the window's own dataset, so the current row is left at the end. Amounts are read
        // as display text, which is why the tests expect "120,00" with a comma.
        for (c.First(); !c.Eof(); c.Next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(Champ(c, "ID").AsString(), Champ(c, "MNT_REGLE").DisplayText(), Champ(c, "RESTE_A_IMPUTER").DisplayText(),
                         Champ(c, "MNT_ECART").DisplayText());
        return l;
    }
    void chercher(const QString& Du, const QString& Au, const QString& Nom)
    {
        liste->EdDateDebut->setText(Du);
        liste->EdDateFin->setText(Au);
        liste->EdRecherche->setText(Nom);
        liste->BtnRechercher->click();
    }
    TFrmRgltClients* liste = nullptr;
};

TEST_F(ListeReglementsClients, OpensOnTheCurrentMonthWithOneRowPerReceipt)
{
    EXPECT_EQ(liste->EdDateDebut->text(), S("01/03/2026"));
    EXPECT_EQ(liste->EdDateFin->text(), S("31/03/2026"));
    // Receipt 1 has two lines of different modes: their sum, its kept amount and gap once.
    EXPECT_EQ(lignes(), (QStringList{S("1 120,00 10,00 4,00"), S("2 50,00 10,00 -")}));
    EXPECT_FALSE(liste->BtnFirst->isEnabled());
    EXPECT_TRUE(liste->BtnLast->isEnabled());
}

TEST_F(ListeReglementsClients, SearchesByTheBeginningOfTheNameInAnyCaseAndByPeriod)
{
    // With both dates empty the period does not count, so the February receipt is found as well.
    // "Martin Durand" contains the name but does not begin with it, and stays out.
    chercher(QString(), QString(), S("durand"));
    EXPECT_EQ(lignes(), (QStringList{S("3 70,00 - -"), S("1 120,00 10,00 4,00")}));
    chercher(S("01/02/2026"), S("28/02/2026"), QString());
    EXPECT_EQ(lignes(), QStringList{S("3 70,00 - -")});
    // The quote must reach the database as part of the name and not end the text of the query.
    // Nothing matches, so there is no last row to go to either.
    chercher(S("01/02/2026"), S("28/02/2026"), S("Mar'tin"));
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_FALSE(liste->BtnLast->isEnabled());
}

TEST_F(ListeReglementsClients, RefusesAnIncompleteOrReversedPeriodAndKeepsTheList)
{
    struct Cas {
        const char* Du;
        const char* Au;
        const char* Message;
    };
    // One date missing on either side, then the two reversed. The two March rows loaded at opening
    // must still be there after each refusal.
    for (const Cas& c :
        {Cas{"", "31/03/2026", "La date de début de période est obligatoire lorsque la date de fin est renseignée, veuillez vérifier votre saisie"},
            Cas{"01/03/2026", "",
                "La date de fin de période est obligatoire lorsque la date de début est renseignée, veuillez vérifier votre saisie"},
            Cas{"31/03/2026", "01/03/2026", "La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"}}) {
        messages.clear();
        chercher(S(c.Du), S(c.Au), QString());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S(c.Message)});
        EXPECT_EQ(lignes().size(), 2) << c.Message;
    }
}

TEST_F(ListeReglementsClients, CreatingAPaymentAsksTheKindFirstAndReadsTheListAgain)
{
    // Both steps are registered before the click, which returns once the windows are closed. The
    // first validation has no kind ticked, so it gives the error and leaves the window open for
    // the next two clicks.
    OnNextModal(S("FrmChoixRglt"), [](QWidget* choix) {
        ClickButton(choix, S("BtnValider"));
        ClickButton(choix, S("RbFacturesAvoirs"));
        ClickButton(choix, S("BtnValider"));
    });
    OnNextModal(S("FrmNewRgltClient"), [this](QWidget* saisie) {
        EXPECT_FALSE(Control<QPushButton>(saisie, S("BtnEnregistrer"))->isEnabled());
        // The receipt is written straight to the database while the entry window is open, and the
        // entry is then cancelled. A third row can therefore appear only if the list is read again
        // after a cancel too.
        recette(4, 1, Client, 30, QDate(2026, 3, 12));
        ClickButton(saisie, S("BtnAnnuler"));
    });
    liste->BtnNouveau->click();
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("Vous devez au moins sélectionner un type de règlement avant de valider votre choix")});
    EXPECT_EQ(lignes().size(), 3);
}

} // namespace
