// The settings write the contribution rates that their activity recomputed together with the
// company, and nothing of them when the save is refused or the entry cancelled.
#include "Globales.h"
#include "Horloge.h"
#include "ModuleParametrage.h"

namespace {

// Fixes the clock at 1 March 2026 and the end of the current fiscal year at 31 December 2026, so
// that the rates expected for 2026 do not depend on the day of the run.
class CotisationsParametrage : public ModuleParametrage {
protected:
    void SetUp() override
    {
        ModuleParametrage::SetUp();
        InstallerRecalculTauxCotisations();
        const QDateTime moment(QDate(2026, 3, 1), QTime(10, 0));
        HorlogeProgramme = [moment] { return moment; };
        FinExerciceCourant = QDate(2026, 12, 31);
    }
    void TearDown() override
    {
        // The clock and the fiscal year are globals that outlive the fixture; left set, they would
        // reach the tests run afterwards.
        HorlogeProgramme = nullptr;
        FinExerciceCourant = QDate();
        ModuleParametrage::TearDown();
    }
    // Flattens both rate tables into one text, such as "2026:12.3/-1", so that comparing two texts
    // shows a change in either table. A null becomes -1, because a null operand would make the
    // whole concatenation null. The sorted subqueries put the years in order.
    QString taux()
    {
        return valeur(QStringLiteral("SELECT LIST(ANNEE || ':' || COALESCE(BIENS_COTIS, -1) || '/' || COALESCE(SERV_COTIS, -1), ' ') "
                                     "FROM (SELECT * FROM PERIODES ORDER BY ANNEE)"))
                   .toString()
            + valeur(QStringLiteral("SELECT LIST(ANNEE || ':' || TX_CONT_FORM, ' ') FROM (SELECT * FROM CONT_FORM_PRO ORDER BY ANNEE)")).toString();
    }
};

} // namespace

TEST_F(CotisationsParametrage, ASavedActivityWritesItsRatesAndARefusedOrCancelledOneNone)
{
    Ecrire("DT_DEBUT_ACT", QDateTime(QDate(2014, 9, 1), QTime(0, 0)));
    Ecrire("ENT_CAISSE", QStringLiteral("T"));
    vue.coches = {QStringLiteral("CbxRSIBiens")};
    ASSERT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Stocke("ACTIVITE"), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT BIENS_COTIS FROM PERIODES WHERE ANNEE = 2026")).toDouble(), 12.3);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT TX_CONT_FORM FROM CONT_FORM_PRO WHERE ANNEE = 2026")).toDouble(), 0.1);
    // Taken after the successful save; the refused save and the cancelled entry must both leave
    // this text as it is.
    const QString enregistres = taux();

    // Services instead, but a later check refuses the save.
    md->Ouvrir();
    vue.coches = {QStringLiteral("CbxRSIServ")};
    Ecrire("ASSUJETTI_TVA", QStringLiteral("T"));
    EXPECT_FALSE(Enregistrer());
    EXPECT_TRUE(MdBaseFactDev->QrPeriodes.UpdatesPending()); // recomputed, not written
    EXPECT_EQ(taux(), enregistres);
    md->AnnulerSaisie();
    EXPECT_FALSE(MdBaseFactDev->QrPeriodes.UpdatesPending());
    EXPECT_FALSE(MdBaseFactDev->QrContFormPro.UpdatesPending());
    EXPECT_EQ(taux(), enregistres);
}
