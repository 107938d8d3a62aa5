// A change of activity on the settings page "Activité" recomputes the contribution rates for the
// activity being entered: nothing of it reaches the database or the company object until the
// settings are saved, and "Annuler" leaves both as they were.
#include "AutrePoste.h"
#include "BaseSetup.h"
#include "CotisationsActivite.h"
#include "FParametrage.h"
#include "Horloge.h"
#include "ModuleParametrage.h"
#include "OpenedCompanyFixture.h"
#include "UOuvertureDossier.h"
#include "UStdCom1Fiche.h"
#include "ValeurSql.h"

#include <QButtonGroup>
#include <QPointer>

namespace {

using Kind = ScriptedMessages::Kind;

const QString QuestionCA2020 = QStringLiteral("Avez-vous réalisé un chiffre d'affaires supérieur à 0.00 € en 2020 ?");

// A liberal profession attached to the SSI since it started in June 2020.
void EcrireLiberal(BaseFixture& Base)
{
    EcrireSocieteParametree(Base);
    Base.sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_CAISSE = 'C', ACTIVITE = 7, SSI = 'T', ANNEE_SSI = 2020, ENT_CIPAV_PRINC = 'T', "
                            "DT_DEBUT_ACT = '2020-06-01', DATE_DEB_ACCRE = '2020-06-01'"));
    Base.sql(
        QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (1, '2026-01-01', '2026-12-31', 'F', 'T')"));
}

// The liberal profession opened by the program's own opening routine, which computed its rates:
// no turnover question for a liberal profession.
class ActiviteNonEnregistree : public OpenedCompanyFixture {
protected:
    void SetUp() override
    {
        const QDateTime moment(QDate(2026, 3, 1), QTime(10, 0));
        HorlogeProgramme = [moment] { return moment; };
        InstallerRecalculTauxCotisations();
        RafraichirTauxCotisations = OuvertureTauxCotisations;
        OpenedCompanyFixture::SetUp();
        ASSERT_EQ(Entreprise->WActivite(), 7);
        ASSERT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
        avant_ = etat(base());
        fenetre = new TFrmParametrage(2);
        fenetre->show();
    }
    void TearDown() override
    {
        delete fenetre.data();
        RafraichirTauxCotisations = nullptr;
        RecalculTauxCotisations = nullptr;
        HorlogeProgramme = nullptr;
        OpenedCompanyFixture::TearDown();
    }
    void lignesDeDepart() override { EcrireLiberal(*this); }

    // The craftsman's goods instead, and the page left: the recomputation asks once about the
    // first year, answered yes.
    void VendreDesMarchandises()
    {
        Control<QButtonGroup>(fenetre, "RGEntCaisse")->button(0)->click();
        ClickButton(fenetre, "CbxRSIBiens");
        messages.answer(true);
        fenetre->AfficherPage(0);
        ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(u'\n').toStdString();
        ASSERT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QuestionCA2020});
        EXPECT_EQ(Entreprise->WActivite(), 0);
    }

    // What the recomputation writes: the ACRE rows, the rates and first-year answers of every year,
    // the training contribution, and the company's activity.
    static QString etat(TDatabase& Base)
    {
        const char* const lectures[] = {
            "SELECT LIST(ANNEE || ':' || COALESCE(BIENS_TX_COT_1, -1) || '/' || COALESCE(SERV_TX_COT_1, -1), ' ') "
            "FROM (SELECT * FROM ACCRE_2020 ORDER BY ANNEE)",
            "SELECT LIST(ANNEE || ':' || COALESCE(BIENS_COTIS, -1) || '/' || COALESCE(SERV_COTIS, -1) || '/' || COALESCE(TFC_BIENS_COTIS, -1) "
            "|| '/' || COALESCE(VALEUR_CA, -1), ' ') FROM (SELECT * FROM PERIODES ORDER BY ANNEE)",
            "SELECT LIST(ANNEE || ':' || TX_CONT_FORM, ' ') FROM (SELECT * FROM CONT_FORM_PRO ORDER BY ANNEE)",
            "SELECT ENT_CAISSE || ACTIVITE FROM ENTREPRISE",
        };
        QStringList parties;
        for (const char* lecture : lectures)
            parties << ValeurSql(Base, QLatin1String(lecture)).toString();
        return parties.join(QStringLiteral(" | "));
    }

    void ouvrirAutrePoste(TDatabase& Autre)
    {
        Autre.DatabaseName = QStringLiteral("autre poste");
        Autre.Location = base().Location;
        Autre.Open();
    }

    QString avant_;
    QPointer<TFrmParametrage> fenetre;
};

// Another workstation starting up on the company, its rates recomputed as the program does it.
class DemarrageAutrePoste : public OpenedCompanyFixture {
protected:
    void SetUp() override
    {
        const QDateTime moment(QDate(2026, 3, 1), QTime(10, 0));
        HorlogeProgramme = [moment] { return moment; };
        RafraichirTauxCotisations = [] { ExecuterCommande(OuvertureTauxCotisations); };
        OpenedCompanyFixture::SetUp();
    }
    void TearDown() override
    {
        RafraichirTauxCotisations = nullptr;
        HorlogeProgramme = nullptr;
        OpenedCompanyFixture::TearDown();
    }
    void lignesDeDepart() override { EcrireLiberal(*this); }
};

} // namespace

// The other workstation: starts on the database given, only when a test starts it.
TEST_F(DemarrageAutrePoste, Works)
{
    if (TacheAutrePoste(base()).isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    messages.clear();
    OuvertureDossierEntreprise();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(u'\n').toStdString();
    EXPECT_EQ(Entreprise->WActivite(), 7);
}

TEST_F(ActiviteNonEnregistree, AnotherWorkstationStartsWhileTheChangeIsOpen)
{
    // The change holds the rows it recomputed in the settings' transaction.
    VendreDesMarchandises();
    auto poste = DemarrerAutrePoste(base().Location, "DemarrageAutrePoste.Works", {QStringLiteral("demarrer")});
    AttendreAutrePoste(*poste);

    ClickButton(fenetre, "BtnAnnuler");
    EXPECT_EQ(etat(base()), avant_);
}

TEST_F(ActiviteNonEnregistree, ACancelledChangeLeavesTheCompanyAndTheDatabaseAsTheyWere)
{
    VendreDesMarchandises();
    // Another workstation sees nothing of the entry while it is open.
    TDatabase autre;
    ouvrirAutrePoste(autre);
    EXPECT_EQ(etat(autre), avant_);

    ClickButton(fenetre, "BtnAnnuler");
    EXPECT_EQ(Entreprise->WActivite(), 7);
    EXPECT_EQ(etat(base()), avant_);
    EXPECT_EQ(etat(autre), avant_);
    EXPECT_FALSE(base().InTransaction());
}

TEST_F(ActiviteNonEnregistree, ASavedChangeWritesItsRatesWithTheCompany)
{
    VendreDesMarchandises();
    ClickButton(fenetre, "BtnEnregistrer");
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(u'\n').toStdString();
    // The save's own recomputation reads the answer the page's one stored.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QuestionCA2020});
    EXPECT_EQ(Entreprise->WActivite(), 0);
    EXPECT_FALSE(base().InTransaction());
    TDatabase autre;
    ouvrirAutrePoste(autre);
    const QString apres = etat(autre);
    EXPECT_NE(apres, avant_);
    EXPECT_TRUE(apres.endsWith(QStringLiteral(" | A0"))) << apres.toStdString();
    EXPECT_EQ(ValeurSql(autre, QStringLiteral("SELECT VALEUR_CA FROM PERIODES WHERE ANNEE = 2020")).toInt(), 1);
    EXPECT_DOUBLE_EQ(ValeurSql(autre, QStringLiteral("SELECT TX_CONT_FORM FROM CONT_FORM_PRO WHERE ANNEE = 2026")).toDouble(), 0.3);
    EXPECT_GT(ValeurSql(autre, QStringLiteral("SELECT BIENS_TX_COT_1 FROM ACCRE_2020 WHERE ANNEE = 2026")).toDouble(), 0);

    // Closing the window afterwards keeps what was saved.
    ClickButton(fenetre, "BtnFermer");
    EXPECT_EQ(Entreprise->WActivite(), 0);
}
