// Payments killed at any moment: another workstation pays invoice after invoice until it is killed
// (SIGKILL), and what it left stored is every receipt with its link, its allocation record and its
// bank fee, or none of them.
#include "PaiementFixture.h"

#include "AutrePoste.h"

#include <cstdio>
#include <random>

namespace {

const QString Debut = QStringLiteral("debut des paiements");

QString Paiement(int N)
{
    return QStringLiteral("paiement %1 fait").arg(N);
}

struct PaiementsCoupes : PaiementFixture {
    static QString client(int N) { return QStringLiteral("C%1").arg(N, 6, 10, QLatin1Char('0')); }

    // The invoices whose stored rows do not go together: settled without exactly one receipt line,
    // link, allocation record and fee, or unsettled with any of them.
    QString incoherentes()
    {
        return valeur(QStringLiteral("SELECT LIST(F.DF_NUM, ' ') FROM FACTDEV F WHERE F.DF_TYPE = 'FA' AND "
                                     "IIF(F.DF_REGLEE = 'T', 1, 0) * 4 <> "
                                     "(SELECT COUNT(*) FROM RECETTE R WHERE R.DF_NUM = F.DF_NUM AND R.ID = F.RECETTE_ID) "
                                     "+ (SELECT COUNT(*) FROM LIEN_FACT_RECETTE L WHERE L.DF_NUM = F.DF_NUM AND L.ID = F.RECETTE_ID) "
                                     "+ (SELECT COUNT(*) FROM REC_A_IMPUTER I WHERE I.ID = F.RECETTE_ID) "
                                     "+ (SELECT COUNT(*) FROM ACHAT A WHERE A.DF_NUM = F.DF_NUM) "
                                     "OR (F.DF_REGLEE = 'F' AND (EXISTS (SELECT 1 FROM RECETTE R WHERE R.DF_NUM = F.DF_NUM) "
                                     "OR EXISTS (SELECT 1 FROM ACHAT A WHERE A.DF_NUM = F.DF_NUM)))"))
            .toString();
    }
};

} // namespace

// The other workstation: pays the unpaid invoices one after the other, telling each payment once
// it is saved, until none is left or it is killed.
TEST_F(PaiementsCoupes, Poste)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the test below";
    std::printf("%s\n", qUtf8Printable(Debut));
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        const QString numero
            = valeur(QStringLiteral("SELECT FIRST 1 DF_NUM FROM FACTDEV WHERE DF_TYPE = 'FA' AND DF_REGLEE = 'F' ORDER BY DF_NUM")).toString();
        if (numero.isEmpty())
            break;
        auto md = ouvrir(QStringLiteral("FA"), numero, QStringLiteral("FA"),
            valeur(QStringLiteral("SELECT CLI_CODE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), numero}}).toString());
        ASSERT_TRUE(md->Enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        std::printf("%s\n", qUtf8Printable(Paiement(n)));
        std::fflush(stdout);
    }
}

TEST_F(PaiementsCoupes, EveryReceiptKeepsItsFeeAndItsAllocationWhateverTheMomentOfAKill)
{
    if (const QString sans = SansServeurLocal(); !sans.isEmpty())
        GTEST_SKIP() << sans.toStdString();
    PlacerSurServeurLocal(base());
    // One invoice per customer: a window lists the customer's other unpaid invoices.
    for (int i = 1; i <= 60; ++i) {
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), client(i)}, {QStringLiteral("CLI_RAISOC"), client(i)}, {QStringLiteral("CIVILITE"), 0},
                {QStringLiteral("CLI_ADR_FACT"), 0}});
        facture(QStringLiteral("FA%1").arg(i, 3, 10, QLatin1Char('0')), 120, QStringLiteral("FA"), client(i));
    }
    // The same moments on every run: after that many payments, then up to a payment's length more.
    std::mt19937 hasard(53);
    std::uniform_int_distribution<int> apres(0, 3), delai(0, 60);
    constexpr int Tours = 12;
    int annonces = 0; // the payments the other workstation told saved
    for (int tour = 1; tour <= Tours; ++tour) {
        const int paiements = apres(hasard), ms = delai(hasard);
        annonces += paiements;
        SCOPED_TRACE(QStringLiteral("tour %1 : %2 paiements, %3 ms").arg(tour).arg(paiements).arg(ms).toStdString());
        CouperAutrePoste(base().Location, "PaiementsCoupes.Poste", {QStringLiteral("payer")}, paiements > 0 ? Paiement(paiements) : Debut, ms);
        const QString incoherentes = this->incoherentes();
        EXPECT_TRUE(incoherentes.isEmpty()) << "invoices: " << incoherentes.toStdString();
    }
    EXPECT_GE(compte(QStringLiteral("FACTDEV WHERE DF_REGLEE = 'T'")), annonces);
    EXPECT_EQ(compte(QStringLiteral("REC_A_IMPUTER")), compte(QStringLiteral("RECETTE")));
}
