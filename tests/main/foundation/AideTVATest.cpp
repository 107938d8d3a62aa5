// The VAT code picker: every code, active or not, applicable or not; the ways to confirm and to
// cancel; an empty table.
#include "FAideTVA.h"
#include "ModalDriver.h"
#include "OpenedCompanyFixture.h"

#include <QTableView>
#include <QTest>

namespace {

struct AideTVA : OpenedCompanyFixture {
    // Reads the first column of the grid's model from top to bottom, so the position of a code in
    // the result is also its row in the grid.
    QStringList codes(QTableView* Grille)
    {
        QStringList liste;
        for (int r = 0; r < Grille->model()->rowCount(); ++r)
            liste << Grille->model()->index(r, 0).data().toString();
        return liste;
    }
};

TEST_F(AideTVA, ListsEveryCodeInactiveOrEndedIncluded)
{
    // The two updates set different marks: ACTIF alone on code 03, DF_CODE_ACTIF with a past end
    // date on code 01. Neither may hide a row from the picker.
    sql(QStringLiteral("UPDATE TVA SET ACTIF = 'F' WHERE DF_TYPE_TVA = '03'"));
    sql(QStringLiteral("UPDATE TVA SET DF_CODE_ACTIF = 'F', DF_DATE_FIN_APPLIC = '2024-12-31' WHERE DF_TYPE_TVA = '01'"));
    OnNextModal(QStringLiteral("FrmAideTVA"), [this](QWidget* aide) {
        EXPECT_EQ(aide->windowTitle(), QStringLiteral("Sélection de la TVA"));
        auto* grille = Control<QTableView>(aide, QStringLiteral("DbgListe"));
        EXPECT_EQ(codes(grille).size(), valeur(QStringLiteral("SELECT COUNT(*) FROM TVA")).toInt());
        EXPECT_TRUE(codes(grille).contains(QStringLiteral("01")));
        EXPECT_TRUE(codes(grille).contains(QStringLiteral("03")));
        // The row is looked up by its code, so the test does not depend on the order in which the
        // picker lists the table.
        const int ligne03 = int(codes(grille).indexOf(QStringLiteral("03")));
        EXPECT_EQ(grille->model()->index(ligne03, 2).data().toString(), QStringLiteral("20,00"));
        EXPECT_EQ(grille->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Libellé"));
        // Makes 03 the current row; confirming returns the current row, wherever it stands.
        grille->setCurrentIndex(grille->model()->index(ligne03, 0));
        ClickButton(aide, QStringLiteral("BtnValider"));
    });
    QString code;
    EXPECT_TRUE(ChoisirCodeTVA(code));
    EXPECT_EQ(code, QStringLiteral("03"));
}

TEST_F(AideTVA, ConfirmingReturnsTheCurrentCodeAndCancellingLeavesTheCallersCode)
{
    // Six ways out of the window: three confirm and three cancel. They are compared by the
    // returned flag and by what happens to the caller's text.
    enum class Geste { Valider, DoubleClic, Entree, Annuler, Fermer, Echap };
    const struct {
        Geste Fin;
        bool Choisi;
    } cas[] = {{Geste::Valider, true}, {Geste::DoubleClic, true}, {Geste::Entree, true}, {Geste::Annuler, false}, {Geste::Fermer, false},
        {Geste::Echap, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.Fin));
        OnNextModal(QStringLiteral("FrmAideTVA"), [&c](QWidget* aide) {
            auto* grille = Control<QTableView>(aide, QStringLiteral("DbgListe"));
            // Moves from the first row to the second, whose code is 01, so a confirmation that
            // ignored the current row would return something else.
            ClickButton(aide, QStringLiteral("BtnSuiv"));
            switch (c.Fin) {
            case Geste::Valider:
                ClickButton(aide, QStringLiteral("BtnValider"));
                break;
            case Geste::DoubleClic: {
                // Row 1 counted from 0 is the same second row the button reached. The position is
                // in viewport coordinates, and it is the viewport of an item view that receives
                // the mouse.
                const QRect zone = grille->visualRect(grille->model()->index(1, 1));
                QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
                QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
                break;
            }
            case Geste::Entree:
                // The focus is put on the grid so that Return is tried from the list, not from a
                // button.
                grille->setFocus();
                PressKey(aide, Qt::Key_Return);
                break;
            case Geste::Annuler:
                ClickButton(aide, QStringLiteral("BtnAnnuler"));
                break;
            case Geste::Fermer:
                aide->close();
                break;
            case Geste::Echap:
                PressKey(aide, Qt::Key_Escape);
                break;
            }
        });
        // "xx" is no code of the table: finding it again after a cancel shows that the caller's
        // text was not touched.
        QString code = QStringLiteral("xx");
        EXPECT_EQ(ChoisirCodeTVA(code), c.Choisi);
        EXPECT_EQ(code, c.Choisi ? QStringLiteral("01") : QStringLiteral("xx"));
    }
}

TEST_F(AideTVA, AnEmptyTableDisablesTheMovesAndConfirmsAnEmptyCode)
{
    sql(QStringLiteral("DELETE FROM TVA"));
    OnNextModal(QStringLiteral("FrmAideTVA"), [](QWidget* aide) {
        for (const char* nom : {"BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"})
            EXPECT_FALSE(Control<QWidget>(aide, QString::fromLatin1(nom))->isEnabled()) << nom;
        // Confirming without a current row still counts as a confirmation: the call returns true
        // and replaces "xx" with an empty code, so a caller has to expect an empty code along with
        // true.
        ClickButton(aide, QStringLiteral("BtnValider"));
    });
    QString code = QStringLiteral("xx");
    EXPECT_TRUE(ChoisirCodeTVA(code));
    EXPECT_TRUE(code.isEmpty());
}

} // namespace
