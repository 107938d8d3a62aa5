// The drill-down windows of a VAT amount: their columns, the amount to the cent and in whole
// euros, the moves through the list, and closing.
#include "AfficherDetail.h"
#include "ClientDataSet.h"
#include "ColonnesGrille.h"
#include "FDetailDeclaTVA.h"
#include "FDetailDeclaTVA_01E.h"
#include "FDetailDeclaTVA_Base.h"
#include "FDetailDeclaTVA_TVA.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "OpenedCompanyFixture.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>

namespace {

// Opens the drill-down windows on a small in-memory list and reads back what they show. The tests
// fill the shared data set, register a step for the next modal window and call AfficherDetail,
// which shows the window; the step inspects it and closes it by its button. The window works on
// the caller's own data set, so its moves can be followed from outside through the record number.
// The step must be registered before the call, since the window is already modal by the time the
// call could return.
struct DetailRubrique : OpenedCompanyFixture {
    void lignesDeDepart() override { exercice(1, 2026); }

    TClientDataSet detail;

    void lignes(int Nombre)
    {
        ViderDetailRubrique(detail);
        for (int i = 1; i <= Nombre; ++i)
            AjouterLigneDetail(detail,
                {QDate(2026, 3, i), QStringLiteral("FA%1").arg(i), QStringLiteral("4457100000"), QStringLiteral("Vente %1").arg(i), 100.0 * i, 0,
                    500.0 * i});
    }

    // What the window shows as it opens: its name, titles and the two results.
    struct TVu {
        QString Nom;
        QStringList Titres;
        QString Solde;
        QString SoldeFiscal;
        QString Caption;
    };
    // Opens one window and returns a copy of what it showed, since the window is closed by the
    // time the caller looks. The step writes into a local result, which is why it has to run
    // before this method returns.
    TVu ouvrir(TGenreDetail Genre, double Montant)
    {
        TVu vu;
        OnNextModal([&](QWidget* fenetre) {
            vu.Nom = fenetre->objectName();
            vu.Caption = fenetre->windowTitle();
            auto* grille = Control<TGrille>(fenetre, QStringLiteral("DbgRubrique"));
            // Titles are read from the model in column order, so a column that is moved, added or
            // missing makes the comparison fail.
            for (int c = 0; c < grille->model()->columnCount(); ++c)
                vu.Titres << grille->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            vu.Solde = Control<QLabel>(fenetre, QStringLiteral("LblSolde"))->text();
            vu.SoldeFiscal = Control<QLabel>(fenetre, QStringLiteral("LblSoldeFiscal"))->text();
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        AfficherDetail(Genre, nullptr, detail, Montant);
        return vu;
    }

    // The four moves, enabled or not, in the order first, previous, next, last.
    static std::vector<bool> boutons(QWidget* Fenetre)
    {
        std::vector<bool> etats;
        for (const char* nom : {"BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"})
            etats.push_back(Control<QPushButton>(Fenetre, QString::fromLatin1(nom))->isEnabled());
        return etats;
    }
};

// Ties each kind of detail to its window and its exact columns. One line is enough, as only the
// headers are compared.
TEST_F(DetailRubrique, EachKindOpensItsWindowWithItsColumns)
{
    lignes(1);
    const struct {
        TGenreDetail Genre;
        QString Nom;
        QStringList Titres;
    } cas[] = {
        {TGenreDetail::Simple, QStringLiteral("FrmDetailDeclaTVA"),
            {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Compte"), QStringLiteral("Nature"), QStringLiteral("Crédit"),
                QStringLiteral("Débit")}},
        {TGenreDetail::Base, QStringLiteral("FrmDetailDeclaTVA_Base"),
            {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Compte"), QStringLiteral("Nature"), QStringLiteral("Base HT")}},
        {TGenreDetail::Taxe, QStringLiteral("FrmDetailDeclaTVA_TVA"),
            {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Compte"), QStringLiteral("Nature"), QStringLiteral("Crédit"),
                QStringLiteral("Débit"), QStringLiteral("Base HT")}},
        {TGenreDetail::Encaissements, QStringLiteral("FrmDetailDeclaTVA_01E"),
            {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Crédit"), QStringLiteral("Débit")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom.toStdString());
        const TVu vu = ouvrir(c.Genre, 100);
        EXPECT_EQ(vu.Nom, c.Nom);
        EXPECT_EQ(vu.Caption, QStringLiteral("Détail de la rubrique"));
        EXPECT_EQ(vu.Titres, c.Titres);
    }
    // Closed windows freed themselves and cleared their globals.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The windows are destroyed by deferred deletion, which needs the posted events to be
    // delivered first. Only then can the globals be expected to be null.
    EXPECT_EQ(FrmDetailDeclaTVA, nullptr);
    EXPECT_EQ(FrmDetailDeclaTVA_Base, nullptr);
    EXPECT_EQ(FrmDetailDeclaTVA_TVA, nullptr);
    EXPECT_EQ(FrmDetailDeclaTVA_01E, nullptr);
}

// The amount passed by the caller is what both labels show; the single line in the list, worth
// 100, has no part in them.
TEST_F(DetailRubrique, TheResultToTheCentAndTheFiscalResultInWholeEurosNegativeInParentheses)
{
    lignes(1);
    // Halves round away from zero in whole euros: 1234.5 gives 1 235 and -1234.5 gives (1 235). An
    // amount that rounds to nothing loses its sign: -0.004 shows 0,00 and 0, without minus or
    // parentheses.
    const struct {
        double Montant;
        QString Solde;
        QString Fiscal;
    } cas[] = {
        {-1234.5, QStringLiteral("-1 234,50"), QStringLiteral("(1 235)")},
        {0, QStringLiteral("0,00"), QStringLiteral("0")},
        {1234.5, QStringLiteral("1 234,50"), QStringLiteral("1 235")},
        {-0.004, QStringLiteral("0,00"), QStringLiteral("0")},
        {1234567.894, QStringLiteral("1 234 567,89"), QStringLiteral("1 234 568")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Montant);
        const TVu vu = ouvrir(TGenreDetail::Simple, c.Montant);
        EXPECT_EQ(vu.Solde, c.Solde);
        EXPECT_EQ(vu.SoldeFiscal, c.Fiscal);
    }
}

// Checks the state of the move buttons on opening and, for three lines, after moves in both
// directions.
TEST_F(DetailRubrique, TheMovesFollowThePlaceInTheList)
{
    // The opening state depends on whether the list is empty, not on its length: no line disables
    // all four buttons, while one and three lines give the same state.
    const struct {
        int Lignes;
        std::vector<bool> Ouverture;
    } cas[] = {
        {0, {false, false, false, false}},
        {1, {false, false, true, true}},
        {3, {false, false, true, true}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Lignes);
        lignes(c.Lignes);
        // Puts the record on the last line, so the first-line state expected on opening has to
        // come from the window itself.
        detail.Last();
        OnNextModal([&](QWidget* fenetre) {
            // The window opens on the first line whatever line the caller left current.
            EXPECT_EQ(boutons(fenetre), c.Ouverture);
            // Three lines are the smallest list with a middle one, the place where all four moves
            // are enabled.
            if (c.Lignes == 3) {
                ClickButton(fenetre, QStringLiteral("BtnSuiv"));
                // The record number counts from 1 and is read on the caller's data set, which
                // shows that the button moved that very set.
                EXPECT_EQ(detail.RecNo(), 2);
                EXPECT_EQ(boutons(fenetre), (std::vector<bool>{true, true, true, true}));
                ClickButton(fenetre, QStringLiteral("BtnLast"));
                EXPECT_EQ(detail.RecNo(), 3);
                EXPECT_EQ(boutons(fenetre), (std::vector<bool>{true, true, false, false}));
                ClickButton(fenetre, QStringLiteral("BtnPrec"));
                EXPECT_EQ(detail.RecNo(), 2);
                ClickButton(fenetre, QStringLiteral("BtnFirst"));
                EXPECT_EQ(detail.RecNo(), 1);
                EXPECT_EQ(boutons(fenetre), c.Ouverture);
            }
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        AfficherDetail(TGenreDetail::Base, nullptr, detail, 0);
        // The expectations above sit inside the modal step, so without this check a window that
        // failed to open would let them go by unrun.
        ExpectModalStepsDone();
    }
}

// Compares the text of each cell for a credit line and for a debit line with a negative base.
TEST_F(DetailRubrique, TheGridShowsTheLinesInTheirFormats)
{
    ViderDetailRubrique(detail);
    AjouterLigneDetail(
        detail, {QDate(2026, 3, 5), QStringLiteral("FA0001"), QStringLiteral("4457100000"), QStringLiteral("TVA collectée"), 1234.5, 0, 0});
    AjouterLigneDetail(
        detail, {QDate(2026, 3, 6), QStringLiteral("AV0001"), QStringLiteral("4457100000"), QStringLiteral("TVA collectée"), 0, 20, -100});
    QStringList lu;
    OnNextModal([&](QWidget* fenetre) {
        auto* modele = Control<TGrille>(fenetre, QStringLiteral("DbgRubrique"))->model();
        // The cells are flattened row by row: two rows of seven columns make the fourteen strings
        // compared below.
        for (int r = 0; r < modele->rowCount(); ++r)
            for (int c = 0; c < modele->columnCount(); ++c)
                lu << modele->index(r, c).data().toString().trimmed();
        // No column may be cut off at the width the window gives it; those that are get listed in
        // the failure message.
        EXPECT_TRUE(ColonnesCoupees(*fenetre).isEmpty()) << ColonnesCoupees(*fenetre).join(QLatin1Char('\n')).toStdString();
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    // The amount is the credit less the debit of the two lines, 1234.5 - 20 = 1214.5.
    AfficherDetail(TGenreDetail::Taxe, nullptr, detail, 1214.5);
    // Zero is not written alike everywhere: the credit column shows 0 €, the debit and base
    // columns show - €. A negative base keeps its sign, apart from the figure.
    EXPECT_EQ(lu,
        (QStringList{QStringLiteral("05/03/2026"), QStringLiteral("FA0001"), QStringLiteral("4457100000"), QStringLiteral("TVA collectée"),
            QStringLiteral("1 234,50 €"), QStringLiteral("- €"), QStringLiteral("- €"), QStringLiteral("06/03/2026"), QStringLiteral("AV0001"),
            QStringLiteral("4457100000"), QStringLiteral("TVA collectée"), QStringLiteral("0 €"), QStringLiteral("20,00 €"),
            QStringLiteral("- 100,00 €")}));
}

} // namespace
