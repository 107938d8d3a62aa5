// "Détail du calcul des cotisations": the rates of the period's first day and what each gives, in
// the variant of the company's activity start, opened from the period list.
#include "DeclarationsFixture.h"
#include "FDetailCot.h"
#include "FSelCharges.h"
#include "MSelCharges.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

#include <QLabel>
#include <QPushButton>

using namespace donnees;

namespace {

QString Texte(QWidget* Fenetre, const char* Nom)
{
    return Control<QLabel>(Fenetre, QLatin1String(Nom))->text();
}

// A trader's goods, whose goods contribution rate of 2026 the user forced.
class DetailCommercant : public DeclarationsFixture {
protected:
    DetailCommercant()
    {
        Activite = 20;
        Caisse = QStringLiteral("T");
    }
    void forcerTaux(double Taux)
    {
        sql(QStringLiteral("UPDATE PERIODES SET BIENS_COTIS = :T, FORCER_TAUX = 'T' WHERE ANNEE = 2026"), {{QStringLiteral("T"), Taux}});
    }
    // The goods contribution line of a window of that start, opened in mode 0 on G.
    QString montantBiens(const QDate& DebutActivite, double Biens)
    {
        sql(QStringLiteral("UPDATE ENTREPRISE SET DT_DEBUT_ACT = :D"), {{QStringLiteral("D"), DebutActivite.startOfDay()}});
        relireParametres();
        QString texte;
        OnNextModal(QStringLiteral("FrmDetailCot"), [&texte](QWidget* Fenetre) {
            texte = Texte(Fenetre, "LblMntCotBiens");
            ClickButton(Fenetre, QStringLiteral("BtnFermer"));
        });
        AfficherDetailCot(nullptr, QDate(2026, 2, 1), QDate(2026, 2, 28), Biens, 0, 0, nullptr);
        return texte;
    }
};

TEST_F(DetailCommercant, GoodsContributionRoundedToTheEuro)
{
    EXPECT_EQ(montantBiens(QDate(2019, 5, 1), 1050), QStringLiteral("129 €"));
}

// 0.50 of contributions: away from zero in the scheme started before 01/04/2020, to the even
// euro from then on.
TEST_F(DetailCommercant, HalvesByTheVariantOfTheActivityStart)
{
    forcerTaux(1);
    EXPECT_EQ(montantBiens(QDate(2019, 5, 1), 50), QStringLiteral("1 €"));
    EXPECT_EQ(montantBiens(QDate(2020, 6, 1), 50), QStringLiteral("- %"));
}

// Opened from the list: the rates and lines of a liberal profession; the period buttons move the
// list's row, and stay on the last row.
TEST_F(DeclarationsFixture, FromTheListTheDetailMovesThroughThePeriods)
{
    recette(QDate(2026, 2, 10), 1000);
    QStringList vus;
    QString enabledBiens, dernierDu;
    OnNextModal(QStringLiteral("FrmSelCharges"), [&](QWidget* Liste) {
        OnNextModal(QStringLiteral("FrmDetailCot"), [&](QWidget* Fenetre) {
            enabledBiens = Control<QLabel>(Fenetre, QStringLiteral("LblCotBiens"))->isEnabled() ? QStringLiteral("actif") : QStringLiteral("grisé");
            for (int i = 0; i < 4; ++i) {
                vus << Texte(Fenetre, "LblPeriodeDu") + QLatin1Char(' ') + Texte(Fenetre, "LblCotServices") + QLatin1Char(' ')
                        + Texte(Fenetre, "LblMntCotServices") + QLatin1Char(' ') + Texte(Fenetre, "LblMntTotal");
                ClickButton(Fenetre, QStringLiteral("BtnSuivant"));
            }
            EXPECT_TRUE(Texte(Fenetre, "LblPremierePeriode").isEmpty());
            ClickButton(Fenetre, QStringLiteral("BtnFermer"));
        });
        ClickButton(Liste, QStringLiteral("BtnAfficherDetail"));
        dernierDu = Champ(MdSelCharges->CdsPeriode, "PERIODE_DU").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        ClickButton(Liste, QStringLiteral("BtnFermer"));
    });
    TFrmSelCharges* fiche = nullptr;
    CreerFicheSelect(fiche);
    EXPECT_EQ(enabledBiens, QStringLiteral("grisé"));
    EXPECT_EQ(vus,
        (QStringList{QStringLiteral("01/01/2026 25,60 % - € - €"), QStringLiteral("01/02/2026 25,60 % 256 € 258,00 €"),
            QStringLiteral("01/03/2026 25,60 % - € - €"), QStringLiteral("01/03/2026 25,60 % - € - €")}));
    EXPECT_EQ(dernierDu, QStringLiteral("01/03/2026"));
}

class DetailAccre : public DeclarationsFixture {
protected:
    DetailAccre()
    {
        Accre = true;
        DebutActivite = QDate(2019, 5, 10);
    }
};

// The three ACRE years from the activity start; mode 2 shows no period button.
TEST_F(DetailAccre, AcrePeriodsAndNoPeriodButtonsInMode2)
{
    OnNextModal(QStringLiteral("FrmDetailCot"), [](QWidget* Fenetre) {
        EXPECT_EQ(Texte(Fenetre, "LblPremierePeriode"), QStringLiteral("Du 10/05/2019 au 31/03/2020"));
        EXPECT_EQ(Texte(Fenetre, "LblSecondePeriode"), QStringLiteral("Du 01/04/2020 au 31/03/2021"));
        EXPECT_EQ(Texte(Fenetre, "LblTroisiemePeriode"), QStringLiteral("Du 01/04/2021 au 31/03/2022"));
        EXPECT_FALSE(Control<QPushButton>(Fenetre, QStringLiteral("BtnSuivant"))->isVisible());
        EXPECT_FALSE(Control<QPushButton>(Fenetre, QStringLiteral("BtnPrecedent"))->isVisible());
        ClickButton(Fenetre, QStringLiteral("BtnFermer"));
    });
    AfficherDetailCot(nullptr, QDate(2026, 2, 1), QDate(2026, 2, 28), 0, 0, 2, nullptr);
}

} // namespace
