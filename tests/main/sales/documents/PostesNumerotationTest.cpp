// Invoices saved by two workstations at once: each save draws its number in its own transaction,
// from its series locked for it, so the numbers of a series run without a hole or a double and no
// save is refused; a save rolled back gives its number back. The test program starts itself again
// as the other workstations, each with its own attachment.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "Globales.h"
#include "RegistreRempli.h"
#include "UStdCom1Fiche.h"

namespace {

using Kind = ScriptedMessages::Kind;

struct PostesNumerotation : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        prefixes();
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    }

    std::unique_ptr<QProcess> poste(const QStringList& tache) { return DemarrerAutrePoste(base().Location, "AutrePosteNumerotation.Works", tache); }

    // A new document of the kind for CL00001, of one line, saved as the entry screen saves it.
    bool enregistrerNouveau(const QString& Type)
    {
        TypeDFCourant = Type;
        nouveauDocument(Type);
        md->TblFactures.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
        md->TblFactures.FieldByName(QStringLiteral("COD_CIV")).SetAsString(QStringLiteral("PP"));
        md->TblFactures.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(QStringLiteral("Durand"));
        ajouterLigne(1, 100);
        messages.clear();
        return ExecuterCommande([&] { md->EnregistrerDocument(); });
    }
    QString erreurs() { return messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')); }
    // The numbers stored of the kind, in order.
    QString numeros(const char* Type)
    {
        return valeur(QStringLiteral("SELECT LIST(DF_NUM, ' ') FROM (SELECT DF_NUM FROM FACTDEV WHERE DF_TYPE = :T ORDER BY DF_NUM)"),
            {{QStringLiteral("T"), QString::fromLatin1(Type)}})
            .toString();
    }
};

struct AutrePosteNumerotation : PostesNumerotation { };

} // namespace

// The other workstation: saves its documents only when a test starts it.
TEST_F(AutrePosteNumerotation, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    ASSERT_EQ(tache.size(), 2);
    nouveauModule();
    for (int i = 0; i < tache[1].toInt(); ++i) {
        nouveauModule();
        ASSERT_TRUE(enregistrerNouveau(tache[0])) << erreurs().toStdString();
    }
}

TEST_F(PostesNumerotation, TwoWorkstationsSavingInvoicesAtOnceFillTheSeriesWithoutAHoleOrARefusal)
{
    constexpr int Tours = 15;
    // One saves invoices and quotes in turn with the other: two series at once.
    auto a = poste({QStringLiteral("FA"), QString::number(Tours)});
    auto b = poste({QStringLiteral("FA"), QString::number(Tours)});
    auto c = poste({QStringLiteral("DV"), QString::number(Tours)});
    AttendreAutrePoste(*a);
    AttendreAutrePoste(*b);
    AttendreAutrePoste(*c);
    EXPECT_EQ(numeros("FA"), serie("FA-2026-", 2 * Tours));
    EXPECT_EQ(numeros("DV"), serie("DV-2026-", Tours));
    // Every invoice whole under its number.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV F JOIN LIGNE_DF L ON L.DF_NUM = F.DF_NUM AND L.DF_TYPE = F.DF_TYPE")).toInt(), 3 * Tours);
}

TEST_F(PostesNumerotation, ASaveRolledBackAfterItsNumberGivesItBackToTheNext)
{
    ASSERT_TRUE(enregistrerNouveau(QStringLiteral("FA")));
    // The write of the lines fails once the number is drawn: nothing lands, the number with it.
    sql(QStringLiteral("CREATE EXCEPTION E_TEST_LIGNE 'Ligne refusée'"));
    sql(QStringLiteral("CREATE TRIGGER TEST_LIGNE FOR LIGNE_DF BEFORE INSERT AS BEGIN EXCEPTION E_TEST_LIGNE; END"));
    nouveauModule();
    EXPECT_FALSE(enregistrerNouveau(QStringLiteral("FA")));
    EXPECT_EQ(erreurs(), QStringLiteral("Ligne refusée"));
    EXPECT_EQ(md->TblFactures.FieldByName(QStringLiteral("DF_NUM")).AsString(), NumTemporaire);
    EXPECT_EQ(numeros("FA"), serie("FA-2026-", 1));
    EXPECT_FALSE(base().InTransaction());

    sql(QStringLiteral("DROP TRIGGER TEST_LIGNE"));
    nouveauModule();
    ASSERT_TRUE(enregistrerNouveau(QStringLiteral("FA"))) << erreurs().toStdString();
    EXPECT_EQ(numeros("FA"), serie("FA-2026-", 2));
}
