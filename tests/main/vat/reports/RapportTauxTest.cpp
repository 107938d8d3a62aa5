// The VAT report by rate as its window shows it: the current quarter on opening, one line per
// collected-VAT account and nature, the return and closing postings left out.

#include "FEntetePeriode.h"
#include "FRapportTVATaux.h"
#include "FSelection.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RapportsTVAFixture.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using donnees::S;

namespace {

// Checks the report of collected VAT by rate through the grid of its window. Entries are posted
// with a nature, an account, two dates and a document, then the window is opened, optionally acted
// upon, and its rows are copied as text before it closes. The basis set in the fixture decides
// which of the two dates places an entry in the period.
struct RapportTaux : RapportsTVAFixture {
    // The lines of the grid, "nature|base|tax", after Action on the window open.
    QStringList lignes(const std::function<void(TFrmRapportTVATaux&)>& Action = {})
    {
        QStringList lues;
        OnNextModal(S("FrmRapportTVATaux"), [&](QWidget* w) {
            auto& fenetre = *static_cast<TFrmRapportTVATaux*>(w);
            if (Action)
                Action(fenetre);
            // The rows are read after Action and before the close, so they reflect any dates it
            // changed and are copied while the grid still exists.
            const QAbstractItemModel* m = fenetre.DbgArticle->model();
            for (int r = 0; r < m->rowCount(); ++r)
                lues << m->index(r, 0).data().toString() + S("|") + m->index(r, 1).data().toString() + S("|") + m->index(r, 2).data().toString();
            fenetre.close();
        });
        CreerFicheSelect(FrmRapportTVATaux);
        ExpectModalStepsDone();
        return lues;
    }
    void collectee(const char* Nature, double Debit, double Credit, const QDate& Date, const char* Piece = "FA1", const char* Compte = "4457110000",
        const QDate& Echeance = QDate(2025, 2, 10))
    {
        LigneCompta l;
        l.Compte = S(Compte);
        l.Code = S("03");
        l.Nature = S(Nature);
        l.Debit = Debit;
        l.Credit = Credit;
        // The base is five times the tax, as at 20 %: a credit of 20 gives 100, and a debit of 30
        // gives -150.
        l.Base = (Credit - Debit) * 5;
        l.Date = Date;
        l.Echeance = Echeance;
        l.Piece = S(Piece);
        ligne(l);
    }
};

TEST_F(RapportTaux, OpensOnTheCurrentQuarterAndCountsTheLinesOnBothBounds)
{
    collectee("TVA 20 %", 0, 20, QDate(2025, 1, 1));
    collectee("TVA 20 %", 0, 12.35, QDate(2025, 3, 31));
    // These two entries miss the quarter by one day on either side, yet keep the default due date
    // of 10/02/2025. Their absence shows that the entry date is used here. The two on the bounds
    // add up to 20 + 12,35 = 32,35 of tax on 161,75.
    collectee("TVA 20 %", 0, 99, QDate(2025, 4, 1));
    collectee("TVA 20 %", 0, 99, QDate(2024, 12, 31));
    QString periode, debut, fin;
    const QStringList vues = lignes([&](TFrmRapportTVATaux& f) {
        periode = f.Entete->EdPeriodeTVA->currentText();
        debut = f.Entete->EdAcDate->text();
        fin = f.Entete->DBPlannerDatePicker1->text();
    });
    EXPECT_EQ(periode, S("Trimestre courant"));
    EXPECT_EQ(debut, S("01/01/2025"));
    EXPECT_EQ(fin, S("31/03/2025"));
    EXPECT_EQ(vues, QStringList{S("TVA 20 %|161,75|32,35")});
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(RapportTaux, ReturnAndClosingPostingsNeverAppearAndNaturesAndAccountsSplitTheLines)
{
    collectee("TVA 20 %", 0, 20, QDate(2025, 2, 1));
    collectee("TVA 20 % avoir", 30, 0, QDate(2025, 2, 2));
    collectee("TVA 20 %", 0, 10, QDate(2025, 2, 3), "FA1", "4457120000");
    // Each of these debits of 500 shares the account and nature of the first sale, so counting one
    // would change its 20,00.
    for (const char* piece : {"CLOTURE", "TVA-CA3", "TVA-CA12"})
        collectee("TVA 20 %", 500, 0, QDate(2025, 2, 4), piece);
    QStringList vues = lignes();
    // The order of the groups is not under test. The sort is by text, which places 100,00 before
    // 50,00.
    vues.sort();
    // A group whose debits exceed its credits shows a positive amount too.
    EXPECT_EQ(vues, (QStringList{S("TVA 20 % avoir|- 150,00|30,00"), S("TVA 20 %|100,00|20,00"), S("TVA 20 %|50,00|10,00")}));
}

TEST_F(RapportTaux, TheBasisChoosesTheDateAndAnotherBasisGivesAnEmptyGrid)
{
    // Posted in the quarter, due in the next one.
    collectee("TVA 20 %", 0, 20, QDate(2025, 3, 10), "FA1", "4457110000", QDate(2025, 4, 10));
    // The entry date falls in the first quarter and the due date in the second, so D finds the
    // entry and E does not. X matches neither basis and leaves the grid empty.
    const std::pair<const char*, QStringList> cas[] = {
        {"D", {S("TVA 20 %|100,00|20,00")}},
        {"E", {}},
        {"X", {}},
    };
    for (const auto& [base, attendu] : cas) {
        gestion(base);
        EXPECT_EQ(lignes(), attendu) << base;
    }
    gestion("E");
    const QStringList suivant = lignes([](TFrmRapportTVATaux& f) {
        // The same entry under E appears once the period covers its due date of 10/04/2025. The
        // click on BtnNouveau comes after both dates are set, so that the rows are read for the
        // new period.
        f.Entete->EdAcDate->setText(S("01/04/2025"));
        f.Entete->DBPlannerDatePicker1->setText(S("30/06/2025"));
        f.Entete->BtnNouveau->click();
    });
    EXPECT_EQ(suivant, QStringList{S("TVA 20 %|100,00|20,00")});
}

TEST_F(RapportTaux, APresetSetsTheDatesAgainAndANameOfNoPresetLeavesThem)
{
    const QStringList vues = lignes([](TFrmRapportTVATaux& f) {
        QComboBox* periode = f.Entete->EdPeriodeTVA;
        // Checked first because setCurrentText does nothing on a list that is not editable when
        // the text is absent, which would make the date checks below fail for another reason.
        EXPECT_GE(periode->findText(S("Trimestre dernier")), 0);
        periode->setCurrentText(S("Trimestre dernier"));
        EXPECT_EQ(f.Entete->EdAcDate->text(), S("01/10/2024"));
        EXPECT_EQ(f.Entete->DBPlannerDatePicker1->text(), S("31/12/2024"));
        // The name differs from a real preset by its capitals alone. Had it been recognised, the
        // dates would have gone back to 01/01/2025 and 31/03/2025.
        periode->addItem(S("TRIMESTRE COURANT"));
        periode->setCurrentText(S("TRIMESTRE COURANT"));
        EXPECT_EQ(f.Entete->EdAcDate->text(), S("01/10/2024"));
        EXPECT_EQ(f.Entete->DBPlannerDatePicker1->text(), S("31/12/2024"));
    });
    EXPECT_TRUE(vues.isEmpty());
}

} // namespace
