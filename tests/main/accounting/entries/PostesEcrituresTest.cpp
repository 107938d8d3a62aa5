// Manual entries saved by two workstations at once, through the entry window: each entry and its
// posting take numbers of their own at their write, so none is refused and none shares its number.
// The test program starts itself again as the other workstations, each with its own attachment.
#include "EcrituresFixture.h"

#include "AutrePoste.h"
#include "ModalDriver.h"

namespace {

struct PostesEcritures : EcrituresFixture {
    std::unique_ptr<QProcess> poste(int Nombre)
    {
        return DemarrerAutrePoste(base().Location, "AutrePosteEcritures.Works", {QString::number(Nombre)});
    }
};

struct AutrePosteEcritures : PostesEcritures { };

} // namespace

// The other workstation: saves its entries only when a test starts it.
TEST_F(AutrePosteEcritures, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    for (int i = 0; i < tache[0].toInt(); ++i) {
        fenetre.reset();
        md = std::make_unique<TMdEcriture>();
        messages.clear();
        ouvrir();
        entete();
        saisir(1, Fournitures, QStringLiteral("100"), {}, Achat20);
        saisir(2, Banque, {}, QStringLiteral("120"), {}, QStringLiteral("Paiement"));
        ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));
        ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Votre écriture a été enregistrée")});
    }
}

TEST_F(PostesEcritures, TwoWorkstationsSavingEntriesAtOnceGetNumbersOfTheirOwn)
{
    constexpr int Tours = 10;
    auto a = poste(Tours);
    auto b = poste(Tours);
    AttendreAutrePoste(*a);
    AttendreAutrePoste(*b);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = 1")), 2 * Tours);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = 1")), 2 * Tours);
    // Each entry posted once, as an accounting entry of its own.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID_COMPTA) FROM LIEN_ECRITURE_ECR_COMPTA WHERE ID_EXERCICE = 1")), 2 * Tours);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1 AND PROVENANCE = 'E'")), 2 * Tours);
}
