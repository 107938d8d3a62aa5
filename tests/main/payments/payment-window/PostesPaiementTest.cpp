// Payments saved by two workstations at once, each to its own customer: every receipt, its bank
// fee in the expense book and its posting take numbers of their own at their write, so none is
// refused and no number is given twice. The test program starts itself again as the other
// workstations, each with its own attachment.
#include "PaiementFixture.h"

#include "AutrePoste.h"

namespace {

struct PostesPaiement : PaiementFixture {
    std::unique_ptr<QProcess> poste(const QStringList& tache) { return DemarrerAutrePoste(base().Location, "AutrePostePaiement.Works", tache); }
    int nombre(const QString& Select) { return valeur(Select).toInt(); }
};

struct AutrePostePaiement : PostesPaiement { };
struct AutrePostePaiementPartiel : PostesPaiement { };

} // namespace

// The other workstation: pays invoices of its customer only when a test starts it.
TEST_F(AutrePostePaiement, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    ASSERT_EQ(tache.size(), 2);
    const QString code = tache[0];
    autreClient(code);
    for (int i = 1; i <= tache[1].toInt(); ++i) {
        const QString numero = QStringLiteral("%1-%2").arg(code).arg(i);
        facture(numero, 120, QStringLiteral("FA"), code);
        auto md = ouvrir(QStringLiteral("FA"), numero, QStringLiteral("FA"), code);
        messages.clear();
        ASSERT_TRUE(md->Enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    }
}

// The other workstation: pays part of an invoice of the customer only when a test starts it.
TEST_F(AutrePostePaiementPartiel, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    ASSERT_EQ(tache.size(), 2);
    auto md = ouvrir(QStringLiteral("FA"), tache[0]);
    ASSERT_TRUE(md->ControlerPaiementLigne(1, tache[1]));
    ASSERT_TRUE(md->Enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
}

// Each workstation opened the invoice when all of it was due; the one that saves second reads
// again, under the invoice's lock, what the first left to pay, and is refused what goes past it.
TEST_F(PostesPaiement, TwoWorkstationsPayingPartsOfOneInvoiceCannotPayMoreThanItOwes)
{
    facture(QStringLiteral("FA1"), 1200);
    auto ici = ouvrir(QStringLiteral("FA"), QStringLiteral("FA1"));
    ASSERT_TRUE(ici->ControlerPaiementLigne(1, QStringLiteral("800")));
    auto autre = DemarrerAutrePoste(base().Location, "AutrePostePaiementPartiel.Works", {QStringLiteral("FA1"), QStringLiteral("700")});
    AttendreAutrePoste(*autre);

    messages.clear();
    EXPECT_FALSE(ici->Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QString::fromUtf8("Le montant réglé sur la facture N°FA1 (800,00 €) dépasse ce qu'il en reste à régler (500,00 €) depuis un "
                                      "règlement enregistré sur un autre poste, veuillez vérifier votre saisie")});
    const QString paye = QStringLiteral("SELECT CAST(ROUND(SUM(RC_MONTANT) * 100) AS INTEGER) FROM RECETTE WHERE DF_NUM = 'FA1'");
    EXPECT_EQ(nombre(paye), 70000);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_FACT_RECETTE WHERE DF_NUM = 'FA1'")), 1);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);

    // The line now owes what is left: paying it settles the invoice.
    ASSERT_TRUE(ici->ControlerPaiementLigne(1, QStringLiteral("500")));
    messages.clear();
    ASSERT_TRUE(ici->Enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(nombre(paye), 120000);
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_REGLEE FROM FACTDEV WHERE DF_NUM = 'FA1'")).toString(), QStringLiteral("T"));
}

TEST_F(PostesPaiement, TwoWorkstationsPayingAtOnceGetEveryReceiptFeeAndPostingUnderNumbersOfTheirOwn)
{
    constexpr int Tours = 15;
    auto a = poste({QStringLiteral("CL00011"), QString::number(Tours)});
    auto b = poste({QStringLiteral("CL00012"), QString::number(Tours)});
    AttendreAutrePoste(*a);
    AttendreAutrePoste(*b);

    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_REGLEE = 'T'")), 2 * Tours);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM RECETTE WHERE ID_EXERCICE = 1")), 2 * Tours);
    // Each receipt settles its own invoice and carries its allocation record.
    EXPECT_EQ(
        nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV F JOIN RECETTE R ON R.ID_EXERCICE = 1 AND R.ID = F.RECETTE_ID AND R.DF_NUM = F.DF_NUM")),
        2 * Tours);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM REC_A_IMPUTER")), 2 * Tours);
    // One fee per payment in the expense book, each under its own number.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM ACHAT WHERE ID_EXERCICE = 1")), 2 * Tours);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE ID_EXERCICE = 1")), 2 * Tours);
    // Every receipt posted, as one entry of its own.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM RECETTE WHERE TRANSFERT_COMPTA = 'T'")), 2 * Tours);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE RECETTE_ID <> 0")), 2 * Tours);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM (SELECT RECETTE_ID FROM TRANSFERT_COMPTA WHERE RECETTE_ID <> 0 "
                                    "GROUP BY RECETTE_ID HAVING COUNT(DISTINCT ID) > 1)")),
        0);
}

TEST_F(PostesPaiement, TheWindowHoldsNoReceiptNumberBeforeItsSave)
{
    facture(QStringLiteral("FA1"), 120);
    facture(QStringLiteral("FA2"), 120);
    auto premiere = ouvrir(QStringLiteral("FA"), QStringLiteral("FA1"));
    auto seconde = ouvrir(QStringLiteral("FA"), QStringLiteral("FA2"));
    // Opened last, saved first: it takes the first number.
    ASSERT_TRUE(seconde->Enregistrer());
    ASSERT_TRUE(premiere->Enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM || ':' || ID, ' ') FROM (SELECT DF_NUM, ID FROM RECETTE ORDER BY ID)")).toString(),
        QStringLiteral("FA2:1 FA1:2"));
}
