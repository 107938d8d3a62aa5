// The default thresholds the settings write (SEUILS_TVA_DEFAULT): every year from the start of the
// activity to this year, with the amounts the entry window gives the year, forced years kept.
#include "CodesTVAFixture.h"
#include "MSeuilsTVA.h"

#include <QDate>

#include <cmath>

namespace {

struct SeuilsParDefaut : CodesTVA {
    int anneeCourante() { return valeur(QStringLiteral("SELECT EXTRACT(YEAR FROM CURRENT_DATE) FROM RDB$DATABASE")).toInt(); }
    void debut(const QVariant& Debut) { sql(QStringLiteral("UPDATE ENTREPRISE SET DT_DEBUT_ACT = :DEBUT"), {{QStringLiteral("DEBUT"), Debut}}); }
    // The amounts, in cents, the entry window takes for the year when its forced rates are cleared.
    std::vector<long long> fenetre(TMdSeuilsTVA& Md, int Annee)
    {
        Md.QrSeuilsTVA.Append();
        Md.QrSeuilsTVA.FieldByName(QStringLiteral("ANNEE")).SetAsInteger(Annee);
        Md.RecalculSeuils();
        std::vector<long long> centimes;
        for (const QString& montant : MontantsSeuilsTVA)
            centimes.push_back(std::llround(Md.QrSeuilsTVA.FieldByName(montant).AsFloat() * 100));
        Md.QrSeuilsTVA.Cancel();
        return centimes;
    }
    std::vector<long long> stockes(int Annee)
    {
        std::vector<long long> centimes;
        for (const QString& montant : MontantsSeuilsTVA)
            centimes.push_back(std::llround(
                valeur(QStringLiteral("SELECT %1 FROM SEUILS_TVA WHERE ANNEE = :ANNEE").arg(montant), {{QStringLiteral("ANNEE"), Annee}}).toDouble()
                * 100));
        return centimes;
    }
};

TEST_F(SeuilsParDefaut, EveryYearOfTheActivityTakesTheEntryWindowsAmountsAndForcedYearsStay)
{
    const int courante = anneeCourante();
    // Far enough back to cross the end of the overseas thresholds.
    const int premiere = courante - 12;
    for (const bool outreMer : {false, true}) {
        SCOPED_TRACE(outreMer);
        sql(QStringLiteral("DELETE FROM SEUILS_TVA"));
        societe(1, outreMer);
        debut(QDate(premiere, 5, 1));
        // A forced year keeps its amounts, one that is not is brought back to the official ones.
        inserer(QStringLiteral("SEUILS_TVA"),
            {{QStringLiteral("ANNEE"), premiere + 1}, {QStringLiteral("SEUILS_TVA_BIENS"), 1.0}, {QStringLiteral("SEUILS_TVA_SERVICES"), 1.0},
                {QStringLiteral("SEUILS_TVA_TOLERANCE_BIENS"), 1.0}, {QStringLiteral("SEUILS_TVA_TOLERANCE_SERVICES"), 1.0},
                {QStringLiteral("FORCER_TAUX"), "T"}});
        inserer(QStringLiteral("SEUILS_TVA"),
            {{QStringLiteral("ANNEE"), premiere + 2}, {QStringLiteral("SEUILS_TVA_BIENS"), 1.0}, {QStringLiteral("SEUILS_TVA_SERVICES"), 1.0},
                {QStringLiteral("SEUILS_TVA_TOLERANCE_BIENS"), 1.0}, {QStringLiteral("SEUILS_TVA_TOLERANCE_SERVICES"), 1.0},
                {QStringLiteral("FORCER_TAUX"), "F"}});
        sql(QStringLiteral("EXECUTE PROCEDURE SEUILS_TVA_DEFAULT"));

        TMdSeuilsTVA md;
        md.Ouvrir();
        messages.setDefaultQuestion(false);
        int derniereConnue = premiere;
        for (int annee = premiere; annee <= courante; ++annee) {
            SCOPED_TRACE(annee);
            if (annee == premiere + 1) {
                EXPECT_EQ(stockes(annee), (std::vector<long long>{100, 100, 100, 100}));
                continue;
            }
            messages.clear();
            std::vector<long long> attendus = fenetre(md, annee);
            // A year past the known ones takes the last known amounts.
            if (!messages.textsOf(ScriptedMessages::Kind::Info).isEmpty())
                attendus = fenetre(md, derniereConnue);
            else
                derniereConnue = annee;
            EXPECT_EQ(stockes(annee), attendus);
            EXPECT_EQ(valeur(QStringLiteral("SELECT FORCER_TAUX FROM SEUILS_TVA WHERE ANNEE = :A"), {{QStringLiteral("A"), annee}}).toString(),
                QStringLiteral("F"));
        }
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SEUILS_TVA WHERE ANNEE < :A OR ANNEE > :B"),
                      {{QStringLiteral("A"), premiere}, {QStringLiteral("B"), courante}})
                      .toInt(),
            0);
    }
}

TEST_F(SeuilsParDefaut, WithoutAStartOfActivityOnlyThisYearIsWritten)
{
    debut(QVariant());
    sql(QStringLiteral("EXECUTE PROCEDURE SEUILS_TVA_DEFAULT"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SEUILS_TVA")).toInt(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT MIN(ANNEE) FROM SEUILS_TVA")).toInt(), anneeCourante());
}

} // namespace
