// The list "Déclaration des cotisations sociales et fiscales": its periods from the fiscal year's
// periodicity and the reference day, and the amounts due on the receipts of each period.
#include "DeclarationsFixture.h"
#include "FSelCharges.h"
#include "MSelCharges.h"
#include "ModalDriver.h"
#include "MontantsCotisations.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

#include <QPushButton>

#include <cmath>

using namespace donnees;

namespace {

// One row of the list, as text: bounds and due date.
QString BornesLigne(const TDataSet& Periodes)
{
    return Champ(Periodes, "PERIODE_DU").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('-')
        + Champ(Periodes, "PERIODE_AU").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(':')
        + Champ(Periodes, "DATE_RGLT").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList Lignes(TDataSet& Periodes)
{
    QStringList lignes;
    for (Periodes.First(); !Periodes.Eof(); Periodes.Next())
        lignes << BornesLigne(Periodes);
    return lignes;
}

// The screen opened as the menu opens it; the test reads it while it is shown, then closes it.
template <class Lecture> void AvecEcran(Lecture lecture)
{
    OnNextModal(QStringLiteral("FrmSelCharges"), [lecture](QWidget* Fenetre) {
        auto& ecran = *qobject_cast<TFrmSelCharges*>(Fenetre);
        lecture(ecran);
        ecran.BtnFermer->click();
    });
    TFrmSelCharges* fiche = nullptr;
    CreerFicheSelect(fiche);
}

struct CasPeriodes {
    const char* Nom;
    const char* Periodicite;
    QDateTime Horloge;
    QDate Debut; // of the fiscal year and, when it is not 1 January, of the activity
    QStringList Attendu;
};

class ListePeriodes : public DeclarationsFixture, public ::testing::WithParamInterface<CasPeriodes> {
protected:
    ListePeriodes()
    {
        Periodicite = GetParam().Periodicite;
        Horloge = GetParam().Horloge;
        DebutExercice = GetParam().Debut;
        if (DebutExercice != QDate(2026, 1, 1))
            DebutActivite = DebutExercice;
    }
};

TEST_P(ListePeriodes, FollowsThePeriodicityUpToTheReferenceDayAndTheYearsEnd)
{
    QStringList lignes;
    AvecEcran([&lignes](TFrmSelCharges& Ecran) { lignes = Lignes(Ecran.Md->CdsPeriode); });
    EXPECT_EQ(lignes, GetParam().Attendu);
}

const QDateTime le15mars(QDate(2026, 3, 15), QTime(10, 0));
const QDateTime le15janvier2027(QDate(2027, 1, 15), QTime(10, 0));
const QDateTime le1erjanvier(QDate(2026, 1, 1), QTime(10, 0));

INSTANTIATE_TEST_SUITE_P(Declarations, ListePeriodes,
    ::testing::Values(CasPeriodes{"MensuelleMars", "M", le15mars, QDate(2026, 1, 1),
                          {"01/01/2026-31/01/2026:28/02/2026", "01/02/2026-28/02/2026:31/03/2026", "01/03/2026-31/03/2026:30/04/2026"}},
        // From the first day of the month in which the first period ends, the second one is listed.
        CasPeriodes{"PremierJour", "M", le1erjanvier, QDate(2026, 1, 1), {"01/01/2026-31/01/2026:28/02/2026", "01/02/2026-28/02/2026:31/03/2026"}},
        CasPeriodes{"TrimestrielleJanvier2027", "T", le15janvier2027, QDate(2026, 1, 1),
            {"01/01/2026-31/03/2026:30/04/2026", "01/04/2026-30/06/2026:31/07/2026", "01/07/2026-30/09/2026:31/10/2026",
                "01/10/2026-31/12/2026:31/01/2027"}},
        CasPeriodes{"MensuelleFinAnnee", "M", le15janvier2027, QDate(2026, 1, 1),
            {"01/01/2026-31/01/2026:28/02/2026", "01/02/2026-28/02/2026:31/03/2026", "01/03/2026-31/03/2026:30/04/2026",
                "01/04/2026-30/04/2026:31/05/2026", "01/05/2026-31/05/2026:30/06/2026", "01/06/2026-30/06/2026:31/07/2026",
                "01/07/2026-31/07/2026:31/08/2026", "01/08/2026-31/08/2026:30/09/2026", "01/09/2026-30/09/2026:31/10/2026",
                "01/10/2026-31/10/2026:30/11/2026", "01/11/2026-30/11/2026:31/12/2026", "01/12/2026-31/12/2026:31/01/2027"}},
        CasPeriodes{"PremiereAnneeMensuelle", "M", le15mars, QDate(2026, 3, 3), {"03/03/2026-30/06/2026:31/07/2026"}},
        CasPeriodes{"PremiereAnneeTrimestrielle", "T", le15mars, QDate(2026, 3, 3), {"03/03/2026-30/06/2026:31/07/2026"}}),
    [](const auto& info) { return std::string(info.param.Nom); });

// The amounts of one period as the list shows them.
struct Dus {
    double ChargesSoc, PrevLib, Formation, FraisChambre, Biens, Services;
};

Dus DusDe(const TDataSet& Periodes)
{
    return {Champ(Periodes, "CHARGES_SOC").AsFloat(), Champ(Periodes, "PREV_LIB").AsFloat(), Champ(Periodes, "CONT_FORM_PRO").AsFloat(),
        Champ(Periodes, "MNT_FRAIS_CHAMBRE").AsFloat(), Champ(Periodes, "MNT_TOT_BIENS_R").AsFloat(), Champ(Periodes, "MNT_TOT_SERV_R").AsFloat()};
}

class MontantsPeriode : public DeclarationsFixture {
protected:
    // The row of the period starting that day, in the list built on the screen's reference day.
    Dus ligne(const QDate& Du)
    {
        TMdSelCharges md;
        const QDate r = Horloge.date();
        md.ConstruireListe(QDate(r.year(), r.month(), r.daysInMonth()));
        EXPECT_TRUE(md.CdsPeriode.Locate(QStringLiteral("PERIODE_DU"), Du));
        return DusDe(md.CdsPeriode);
    }
};

// A liberal profession under the SSI in 2026: 25.6 % of contributions, 0.2 % training, 2.2 %
// income tax under the withholding option.
TEST_F(MontantsPeriode, ReceiptsBeforeVatAtTheRatesOfTheirDay)
{
    recette(QDate(2026, 2, 10), 1000);
    const Dus fevrier = ligne(QDate(2026, 2, 1));
    EXPECT_EQ(fevrier.ChargesSoc, std::round(1000 * 0.256));
    EXPECT_EQ(fevrier.Formation, std::round(1000 * 0.002));
    EXPECT_EQ(fevrier.FraisChambre, 0);
    EXPECT_EQ(fevrier.Services, 1000);
    EXPECT_EQ(fevrier.Biens, 0);
    EXPECT_EQ(fevrier.PrevLib, 0);
    EXPECT_EQ(ligne(QDate(2026, 1, 1)).ChargesSoc, 0);
}

TEST_F(MontantsPeriode, HalvesGoToTheEvenEuro)
{
    // 1 250 gives 2.50 of training, 1 750 gives 3.50.
    recette(QDate(2026, 1, 10), 1250);
    recette(QDate(2026, 2, 10), 1750);
    const Dus janvier = ligne(QDate(2026, 1, 1));
    EXPECT_EQ(janvier.ChargesSoc, 1250 * 0.256);
    EXPECT_EQ(janvier.Formation, 2);
    EXPECT_EQ(ligne(QDate(2026, 2, 1)).Formation, 4);
}

TEST_F(MontantsPeriode, RefundsOfCreditNotesComeOffAndGapsAndDisbursementsNeverCount)
{
    recette(QDate(2026, 2, 10), 1000);
    recette(QDate(2026, 2, 20), -250, QStringLiteral("RECETTE"), QStringLiteral("AV"), QStringLiteral("AV-1"));
    recette(QDate(2026, 2, 21), 400, QStringLiteral("GAINSDIV"));
    recette(QDate(2026, 2, 22), 300, QStringLiteral("PERTE"));
    recette(QDate(2026, 2, 23), 500, QStringLiteral("RECETTE"), {}, {}, true);
    const Dus fevrier = ligne(QDate(2026, 2, 1));
    EXPECT_EQ(fevrier.ChargesSoc, std::round((1000 - 250) * 0.256));
    EXPECT_EQ(fevrier.Services, 750);
}

TEST_F(MontantsPeriode, ExpenseRefundOfACreditNoteComesOffUnlessItRefundsAnother)
{
    recette(QDate(2026, 2, 10), 1000);
    for (const auto& [id, rbt] : {std::pair{1, ""}, std::pair{2, "AV-9"}})
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 3}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_DATE"), QDate(2026, 2, 20).startOfDay()}, {QStringLiteral("AC_MONTANT"), 250},
                {QStringLiteral("AC_MONTANT_HT"), 250}, {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("AVOIR")},
                {QStringLiteral("DF_NUM_AV"), QStringLiteral("AV-1")}, {QStringLiteral("DF_NUM_RBT"), QLatin1String(rbt)}});
    EXPECT_EQ(ligne(QDate(2026, 2, 1)).ChargesSoc, 192);
}

class MontantsPrevLib : public MontantsPeriode {
protected:
    MontantsPrevLib() { PrevLib = true; }
};

TEST_F(MontantsPrevLib, IncomeTaxIsPaidWithTheContributions)
{
    recette(QDate(2026, 2, 10), 1000);
    const Dus fevrier = ligne(QDate(2026, 2, 1));
    EXPECT_EQ(fevrier.PrevLib, std::round(1000 * 0.022));
    EXPECT_EQ(fevrier.ChargesSoc, std::round(1000 * 0.256) + std::round(1000 * 0.022));
}

class Montants2024 : public MontantsPeriode {
protected:
    Montants2024() { Horloge = QDateTime(QDate(2024, 8, 15), QTime(10, 0)); }
};

// In 2024 the liberal rate went from 21.1 % to 23.1 % on 1 July.
TEST_F(Montants2024, TheRateChangesOnItsDayWithinTheYear)
{
    recette(QDate(2024, 6, 15), 1000);
    recette(QDate(2024, 7, 15), 1000);
    TMdBaseFactDev& base = *MdBaseFactDev;
    EXPECT_EQ(
        CalculerMontantsCotisations(base, QDate(2024, 6, 1), QDate(2024, 6, 30), QStringLiteral("TOUTES")).ChargesSoc(), std::round(1000 * 0.211));
    EXPECT_EQ(
        CalculerMontantsCotisations(base, QDate(2024, 7, 1), QDate(2024, 7, 31), QStringLiteral("TOUTES")).ChargesSoc(), std::round(1000 * 0.231));
}

class MontantsAccre : public MontantsPeriode {
protected:
    MontantsAccre()
    {
        Accre = true;
        DebutActivite = QDate(2025, 6, 3);
        Horloge = QDateTime(QDate(2026, 5, 15), QTime(10, 0));
    }
};

// Started on 03/06/2025: the ACRE halves the rate up to the end of the third quarter after the
// start's, 31/03/2026.
TEST_F(MontantsAccre, TheReducedRateEndsWithTheAcrePeriod)
{
    recette(QDate(2026, 3, 10), 1000);
    recette(QDate(2026, 4, 10), 1000);
    EXPECT_EQ(ligne(QDate(2026, 3, 1)).ChargesSoc, 128);
    EXPECT_EQ(ligne(QDate(2026, 4, 1)).ChargesSoc, 256);
}

class MontantsCommercant : public MontantsPeriode {
protected:
    MontantsCommercant()
    {
        Activite = 20;
        Caisse = QStringLiteral("T");
    }
};

// A trader's goods: 12.3 % of contributions and 0.015 % of chamber fees.
TEST_F(MontantsCommercant, ChamberFeesOnGoods)
{
    recette(QDate(2026, 2, 10), 30000);
    const Dus fevrier = ligne(QDate(2026, 2, 1));
    // 4.50 to the even euro.
    EXPECT_EQ(fevrier.FraisChambre, std::nearbyint(30000 * 0.00015));
    EXPECT_EQ(fevrier.Biens, 30000);
    EXPECT_EQ(fevrier.ChargesSoc, std::round(30000 * 0.123));
}

// A mixed invoice splits its receipts as its own amounts; so does a deposit on it.
TEST_F(MontantsPeriode, ReceiptsSplitAsTheirDocument)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), 300, 700);
    recette(QDate(2026, 2, 10), 500, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA-1"));
    inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-1")}});
    recette(QDate(2026, 2, 11), 100, QStringLiteral("RECETTE"), QStringLiteral("AC"), QStringLiteral("AC-1"));
    const Dus fevrier = ligne(QDate(2026, 2, 1));
    EXPECT_EQ(fevrier.Biens, 600 * 0.3);
    EXPECT_EQ(fevrier.Services, 600 * 0.7);
}

// The list reads the receipts of all its periods at once: each document keeps its own split
// whatever the receipts of the others, and a receipt goes to the period of its day, either side of
// a period's end.
TEST_F(MontantsPeriode, EachPeriodOfTheListCountsItsOwnDaysAtTheirDocumentsSplit)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), 300, 700);
    document(QStringLiteral("FA-2"), QStringLiteral("FA"), 1000, 0);
    for (const QDate& jour : {QDate(2026, 1, 31), QDate(2026, 2, 1), QDate(2026, 2, 1)})
        recette(jour, 100, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA-1"));
    for (const QDate& jour : {QDate(2026, 1, 31), QDate(2026, 2, 1), QDate(2026, 2, 28)})
        recette(jour, 50, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA-2"));
    recette(QDate(2026, 2, 1), 10);
    const Dus janvier = ligne(QDate(2026, 1, 1));
    EXPECT_EQ(janvier.Biens, 30 + 50);
    EXPECT_EQ(janvier.Services, 70);
    const Dus fevrier = ligne(QDate(2026, 2, 1));
    EXPECT_EQ(fevrier.Biens, 60 + 100);
    EXPECT_EQ(fevrier.Services, 140 + 10);
    EXPECT_EQ(ligne(QDate(2026, 3, 1)).Services, 0);
}

TEST(ArrondiPair, HalvesToTheEvenNeighbour)
{
    const std::pair<double, double> cas[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {-1.5, -2}, {100.5, 100}, {2.4, 2}, {2.6, 3}};
    for (const auto& [x, attendu] : cas)
        EXPECT_EQ(ArrondiPair(x), attendu) << x;
}

TEST_F(MontantsPeriode, EachPartIsRoundedBeforeTheyAreAdded)
{
    TMontantsCotisations m;
    m.ChargesBiens = 100.5;
    m.ChargesServices = 100.5;
    EXPECT_EQ(m.ChargesSoc(), 200);
}

// A declaration of the exact bounds marks the row, its expense dated on the payment day is paid;
// bounds one day off or an expense of another day are not.
TEST_F(MontantsPeriode, DeclaredStateAndPaidAmountsFromTheDeclaration)
{
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), 3}, {QStringLiteral("ID"), 7}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("AC_DATE"), QDate(2026, 2, 28).startOfDay()}, {QStringLiteral("AC_MONTANT"), 50}});
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), 3}, {QStringLiteral("ID"), 8}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("AC_DATE"), QDate(2026, 2, 27).startOfDay()}, {QStringLiteral("AC_MONTANT"), 3}});
    sql(QStringLiteral("INSERT INTO RGLT_CHARGES (PERIODE_DU, PERIODE_AU, DATE_RGLT, MNT_CHARGES, MNT_CONT_FP, MNT_FRAIS_CHAMBRE, ID_AC_CHRG, "
                       "ID_AC_CONT_FORM, ID_EXERCICE) VALUES ('2026-01-01', '2026-01-31', '2026-02-28', 50, 3, 0, 7, 8, 3)"));
    sql(QStringLiteral("INSERT INTO RGLT_CHARGES (PERIODE_DU, PERIODE_AU, DATE_RGLT, MNT_CHARGES, MNT_CONT_FP, MNT_FRAIS_CHAMBRE, ID_EXERCICE) "
                       "VALUES ('2026-02-02', '2026-02-28', '2026-03-31', 0, 0, 0, 3)"));
    QStringList etats;
    QString bouton;
    AvecEcran([&](TFrmSelCharges& Ecran) {
        TDataSet& periodes = Ecran.Md->CdsPeriode;
        for (periodes.First(); !periodes.Eof(); periodes.Next())
            etats << Champ(periodes, "DECLAREE").AsString() + QLatin1Char('/') + Champ(periodes, "CHARGES_SOC_RGLT").AsString() + QLatin1Char('/')
                    + Champ(periodes, "CONT_FORM_PRO_RGLT").AsString();
        periodes.First();
        bouton = Ecran.BtnDeclarer->text();
    });
    EXPECT_EQ(etats, (QStringList{QStringLiteral("T/50/0"), QStringLiteral("F/0/0"), QStringLiteral("F/0/0")}));
    EXPECT_EQ(bouton, QStringLiteral("Modifier"));
}

TEST_F(MontantsPeriode, NavigationFollowsTheRow)
{
    AvecEcran([](TFrmSelCharges& Ecran) {
        const TNavigation& n = *Ecran.Navigation;
        EXPECT_FALSE(n.BtnFirst->isEnabled());
        EXPECT_TRUE(n.BtnLast->isEnabled());
        n.BtnLast->click();
        EXPECT_TRUE(n.BtnFirst->isEnabled());
        EXPECT_FALSE(n.BtnSuiv->isEnabled());
        EXPECT_EQ(Ecran.BtnDeclarer->text(), QStringLiteral("Déclarer"));
    });
}

} // namespace
