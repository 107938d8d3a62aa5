// The advice lines the logs give after the service's error codes.

#include "ConseilsUrssaf.h"

#include <gtest/gtest.h>

namespace {

// Checks two separate lookups, one for registrations and one for payment requests, that turn a
// service error code into a list of advice lines. A code is found with or without its surrounding
// double quotes. One code can give several lines, and a code the lookup does not know gives an
// empty list, so the two lookups can answer the same code differently.
TEST(ConseilsUrssaf, RegistrationAdviceIsQuotedAndFoundWithOrWithoutTheCodesQuotes)
{
    // The quotation marks at both ends belong to the advice itself, so the comparisons below fail
    // if they are lost.
    const QString contact = QStringLiteral("\"Vérifiez avec votre client si le numéro de téléphone ou le mail n'ont pas déjà été utilisé pour une "
                                           "autre inscription au service de l'avance immédiate\"");
    EXPECT_EQ(ConseilsInscription(QStringLiteral("\"ERR_CONTACT\"")), QStringList{contact});
    EXPECT_EQ(ConseilsInscription(QStringLiteral("ERR_APPEL_BACO")), QStringList{contact});
    const QStringList r2p = ConseilsInscription(QStringLiteral("\"ERR_DGFIP_R2P_INCONNU\""));
    // Stops the test when the count is wrong, since r2p[0] and r2p[1] would then read past the
    // list.
    ASSERT_EQ(r2p.size(), 2);
    EXPECT_TRUE(r2p[0].startsWith(QStringLiteral("\"Les données saisies \"Civilité\", \"Nom de naissance\"")));
    EXPECT_TRUE(r2p[1].endsWith(QStringLiteral("connu de l'administration fiscale.\"")));
    // This code has advice for payment requests only, so the registration lookup gives nothing.
    EXPECT_TRUE(ConseilsInscription(QStringLiteral("\"ERR_FACTURE_DOUBLON\"")).isEmpty());
    EXPECT_TRUE(ConseilsInscription(QString()).isEmpty());
}

TEST(ConseilsUrssaf, PaymentRequestAdviceHasItsOwnCodesAndFullStops)
{
    // The same code in both tables: the payment request's line ends without its full stop.
    EXPECT_TRUE(ConseilsDemandePaiement(QStringLiteral("ERR_DGFIP_R2P_INCONNU")).value(1).endsWith(QStringLiteral("l'administration fiscale\"")));
    EXPECT_TRUE(ConseilsDemandePaiement(QStringLiteral("ERR_APPEL_BACO")).isEmpty());
    EXPECT_EQ(ConseilsDemandePaiement(QStringLiteral("\"ERR_PARTICULIER_INCONNU\"")),
        QStringList{QStringLiteral("\"Votre client n'a pas activé son compte ou l'activation n'a pas encore été prise en compte par l'Urssaf\"")});
    // The duplicate explanation is the one left unquoted.
    const QStringList doublon = ConseilsDemandePaiement(QStringLiteral("\"ERR_FACTURE_DOUBLON\""));
    ASSERT_EQ(doublon.size(), 3);
    EXPECT_EQ(doublon[2], QStringLiteral("Votre facture a été mise à jour avec l'identifiant de la demande récupérée auprès l'Urssaf."));
    for (const char* code : {"ERR_DATE_FUTUR", "ERR_DATE_PAIEMENT_AVANT_EXP", "ERR_PERIODE_EMPLOI_MOINS_NON_UNIQUE", "ERR_TOTAL_PRESTATIONS",
             "ERR_CODE_NATURE", "ERR_LIEN_PARTICULIER_PRESTATAIRE", "ERR_DGFIP_IMPOPART_INCONNU", "ERR_CONTACT"}) {
        const QStringList lignes = ConseilsDemandePaiement(QString::fromLatin1(code));
        // An empty list would let the loop below pass without checking a single line.
        ASSERT_FALSE(lignes.isEmpty()) << code;
        for (const QString& ligne : lignes)
            EXPECT_TRUE(ligne.startsWith(QLatin1Char('"')) && ligne.endsWith(QLatin1Char('"'))) << code;
    }
}

} // namespace
