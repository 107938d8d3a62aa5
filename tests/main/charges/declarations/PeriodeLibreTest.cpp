// The contributions over a chosen period, cut along the declaration periods, and the turnover
// month by month, both opened from their period dialogs as the menu opens them.
#include "DeclarationsFixture.h"
#include "FSelectionCA.h"
#include "FSelectionChrg.h"
#include "MCharges.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

#include <QLabel>

using namespace donnees;

namespace {

// Runs the period dialogs from the dates typed to the result window. Valider() fills in and
// confirms a dialog, then hands the window it opens to the test's reader before closing it. The
// rows of both results are read from MdCharges->CdsChrgImp while that window is open, and the
// totals from its labels. The refusal at the end opens no result window, so that test scripts the
// dialog by itself.
QString Jour(const TDataSet& Lignes, const char* Champ_)
{
    return Champ(Lignes, Champ_).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The dialog given the two dates and validated; the result window read, then closed.
template <class Dialogue> void Valider(const QString& Du, const QString& Au, const char* Resultat, const ModalAction& Lecture)
{
    // No window name is given for the dialog, which lets the same helper serve both dialog
    // classes. The result window is named, and its handler is in place before BtnOui opens it.
    OnNextModal([Du, Au, Resultat, Lecture](QWidget* Fenetre) {
        OnNextModal(QLatin1String(Resultat), [Lecture](QWidget* Resultat_) {
            Lecture(Resultat_);
            ClickButton(Resultat_, QStringLiteral("BtnFermer"));
        });
        TypeText(Fenetre, QStringLiteral("EdDateDebut"), Du, AfterTyping::Leave);
        TypeText(Fenetre, QStringLiteral("EdDateFin"), Au, AfterTyping::Leave);
        ClickButton(Fenetre, QStringLiteral("BtnOui"));
    });
    Dialogue* fiche = nullptr;
    CreerFicheSelect(fiche);
}

// Lignes holds the expected rows as "start-end" pairs separated by a space, in list order.
struct CasCoupe {
    const char* Nom;
    const char* Periodicite;
    const char* Du;
    const char* Au;
    const char* Lignes;
};

class CoupePeriode : public DeclarationsFixture, public ::testing::WithParamInterface<CasCoupe> {
protected:
    // GoogleTest builds the fixture before it calls SetUp(), so the periodicity of the case is
    // known by then.
    CoupePeriode() { Periodicite = GetParam().Periodicite; }
};

TEST_P(CoupePeriode, RowsFollowTheDeclarationPeriods)
{
    QStringList lignes;
    Valider<TFrmSelectionChrg>(QLatin1String(GetParam().Du), QLatin1String(GetParam().Au), "FrmChargeImp_Serv", [&lignes](QWidget*) {
        TClientDataSet& l = MdCharges->CdsChrgImp;
        for (l.First(); !l.Eof(); l.Next())
            lignes << Jour(l, "PERIODE_DU") + QLatin1Char('-') + Jour(l, "PERIODE_AU");
    });
    EXPECT_EQ(lignes.join(QStringLiteral(" ")).toStdString(), GetParam().Lignes);
}

// The first and last rows are clipped to the dates asked, and those between cover whole periods:
// monthly from 15/02 to 20/04 gives 15/02-28/02, 01/03-31/03 and 01/04-20/04. The last two cases
// show the monthly cut carrying on before and after the fiscal year, with a break at 31 December.
INSTANTIATE_TEST_SUITE_P(Declarations, CoupePeriode,
    ::testing::Values(CasCoupe{"Mensuelle", "M", "15/02/2026", "20/04/2026", "15/02/2026-28/02/2026 01/03/2026-31/03/2026 01/04/2026-20/04/2026"},
        CasCoupe{"Trimestrielle", "T", "01/01/2026", "31/12/2026",
            "01/01/2026-31/03/2026 01/04/2026-30/06/2026 01/07/2026-30/09/2026 01/10/2026-31/12/2026"},
        CasCoupe{"AvantLExercice", "M", "15/12/2025", "15/01/2026", "15/12/2025-31/12/2025 01/01/2026-15/01/2026"},
        CasCoupe{"ApresLExercice", "M", "01/12/2026", "15/01/2027", "01/12/2026-31/12/2026 01/01/2027-15/01/2027"}),
    [](const auto& info) { return std::string(info.param.Nom); });

// A liberal profession's services: 25.6 % of contributions and 0.2 % of training on each row.
TEST_F(DeclarationsFixture, FreePeriodAmountsAndTotals)
{
    recette(QDate(2026, 2, 10), 1000);
    recette(QDate(2026, 3, 10), 500);
    QString totaux, titre;
    Valider<TFrmSelectionChrg>(QStringLiteral("01/02/2026"), QStringLiteral("31/03/2026"), "FrmChargeImp_Serv", [&](QWidget* Fenetre) {
        titre = Fenetre->windowTitle();
        // Services, their contributions, training, LblTotMntFC and the grand total, in that order:
        // 384 + 3 + 0 = 387. Each text is followed by a space, hence the one that ends the
        // expected string.
        for (const char* nom : {"LblTotServ", "LblTotCSServ", "LblTotMntForm", "LblTotMntFC", "LblTotalCharges"})
            totaux += Control<QLabel>(Fenetre, QLatin1String(nom))->text() + QLatin1Char(' ');
    });
    EXPECT_EQ(titre, QStringLiteral("Cotisations sur la période du 01/02/2026 au 31/03/2026"));
    // 256 + 128 of contributions, 2 + 1 of training.
    EXPECT_EQ(totaux.toStdString(), "1 500,00 384,00 3,00 0,00 387,00 ");
}

// Months count whole, whatever the days typed: the refund of 20/02 falls after the end date of
// 10/02, yet February shows 1000 - 250 = 750. A month without receipts keeps its row at 0, and the
// total is 300 + 750 = 1 050.
TEST_F(DeclarationsFixture, MonthlyTurnoverRowsAcrossYears)
{
    recette(QDate(2025, 12, 5), 300);
    recette(QDate(2026, 2, 10), 1000);
    recette(QDate(2026, 2, 20), -250, QStringLiteral("RECETTE"), QStringLiteral("AV"), QStringLiteral("AV-1"));
    QStringList lignes;
    QString total, titre;
    Valider<TFrmSelectionCA>(QStringLiteral("15/11/2025"), QStringLiteral("10/02/2026"), "FrmResultatCA", [&](QWidget* Fenetre) {
        titre = Fenetre->windowTitle();
        TClientDataSet& l = MdCharges->CdsChrgImp;
        for (l.First(); !l.Eof(); l.Next())
            lignes << Champ(l, "MOIS_ANNEE").AsString() + QLatin1Char(':') + Champ(l, "MNT_TOTAL_CA").AsString();
        total = Control<QLabel>(Fenetre, QStringLiteral("LblTotal"))->text();
    });
    EXPECT_EQ(lignes.join(QLatin1Char(' ')).toStdString(), "11/2025:0 12/2025:300 01/2026:0 02/2026:750");
    EXPECT_EQ(total, QStringLiteral("1 050,00"));
    EXPECT_EQ(titre, QStringLiteral("Chiffres d'affaires sur la période du 15/11/2025 au 10/02/2026"));
}

// The periods go on past the year, but not without end: 420 months are refused.
TEST_F(DeclarationsFixture, AFreePeriodOfMoreThan400DeclarationPeriodsIsRefused)
{
    // January 2026 to December 2060 is 35 years of 12 monthly periods, 420 in all.
    OnNextModal([](QWidget* Fenetre) {
        TypeText(Fenetre, QStringLiteral("EdDateDebut"), QStringLiteral("01/01/2026"), AfterTyping::Leave);
        TypeText(Fenetre, QStringLiteral("EdDateFin"), QStringLiteral("31/12/2060"), AfterTyping::Leave);
        ClickButton(Fenetre, QStringLiteral("BtnOui"));
        // The refusal leaves the dialog open for other dates, so the test has to leave it through
        // BtnNon.
        EXPECT_TRUE(Fenetre->isVisible());
        ClickButton(Fenetre, QStringLiteral("BtnNon"));
    });
    TFrmSelectionChrg* fiche = nullptr;
    CreerFicheSelect(fiche);
    EXPECT_EQ(
        messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("La période demandée dépasse 400 périodes de déclaration")});
}

} // namespace
