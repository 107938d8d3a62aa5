// The service's answers about requests and clients written into a company's database, as the
// add-on does it on the file the main program opened.

#include "BaseFixture.h"
#include "EtatsDemandesPaiement.h"
#include "SelectRows.h"

namespace {

// Checks how the service's answers are written into the payment request and client tables, and how
// the next numbers of the return logs are found. The object under test works on the database that
// the base fixture opens, so it is created after the base SetUp. A typical test inserts request
// rows with ligne, applies an answer with maj and reads the row back with demande. Database
// failures are expected as error messages, not as exceptions.
struct EtatsDemandesPaiementTest : BaseFixture {
    void SetUp() override
    {
        BaseFixture::SetUp();
        etats = std::make_unique<TEtatsDemandesPaiement>(base());
    }

    // The client and ID are the same for all rows; the order number and the invoice tell them
    // apart. A null identifier and sending date stand for a request the service has not yet
    // answered.
    void ligne(int Ordre, const QString& Facture, const QVariant& IdDP, const QVariant& Envoi)
    {
        inserer(QStringLiteral("SAP_DDE_PAIEMENT"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), Ordre}, {QStringLiteral("CLI_CODE"), QStringLiteral("C0001")},
                {QStringLiteral("NUMFACTURECLIENT"), Facture}, {QStringLiteral("IDDEMANDEPAIEMENT"), IdDP},
                {QStringLiteral("DATE_ENVOI_DEMANDE"), Envoi}});
    }

    // Applies state 30 with its label, dated miseAJour. Tests change only the identifiers and the
    // transfer date, which is null unless given.
    void maj(const QString& IdDP, const QString& Facture, const QString& IdClient = QStringLiteral("urssaf-1"), const QDateTime& Virement = {})
    {
        etats->MAJ_Dde_Paiement(IdDP, QStringLiteral("Validée"), QString(), QString(), Facture, IdClient, 30, 0, Virement, miseAJour);
    }

    // Returns the columns in the order of the SELECT, from the identifier at 0 to the client at 5.
    // A missing row gives an empty list, so a comparison fails instead of reading out of range.
    QVariantList demande(int Ordre)
    {
        return selectRows(base().Attachment(),
            QStringLiteral("SELECT IDDEMANDEPAIEMENT, DATE_ENVOI_DEMANDE, STATUTDEMANDE, LIBSTATUTDEMANDE, DATEVIREMENT, IDCLIENT "
                           "FROM SAP_DDE_PAIEMENT WHERE ORDER_ID = :O"),
            {{QStringLiteral("O"), Ordre}})
            .value(0);
    }

    const QDateTime miseAJour{QDate(2024, 3, 20), QTime(9, 30)};
    std::unique_ptr<TEtatsDemandesPaiement> etats;
};

TEST_F(EtatsDemandesPaiementTest, AnInvoiceWithoutRequestRowRecordsNothingAndSaysNothing)
{
    ligne(1, QStringLiteral("FA-2024-00001"), QVariant(), QVariant());
    maj(QStringLiteral("D-7"), QStringLiteral("FA-2024-00099"));
    // The other invoice's row must stay wholly null: an answer for an unknown invoice may not land
    // on a neighbouring row.
    EXPECT_EQ(demande(1), (QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(EtatsDemandesPaiementTest, ARowTakesTheIdentifierOnceAndEveryState)
{
    const QDateTime envoi(QDate(2024, 3, 2), QTime(8, 0));
    ligne(1, QStringLiteral("FA-2024-00001"), QVariant(), QVariant());
    ligne(2, QStringLiteral("FA-2024-00002"), QStringLiteral("D-2"), envoi);
    // The row has no identifier yet, so it takes D-1, and the update time becomes its sending
    // date.
    maj(QStringLiteral("D-1"), QStringLiteral("FA-2024-00001"));
    // With an invalid time Qt uses midnight, so only the day of the transfer counts.
    maj(QStringLiteral("D-2"), QStringLiteral("FA-2024-00002"), QStringLiteral("urssaf-1"), QDateTime(QDate(2024, 3, 25), QTime()));
    EXPECT_EQ(demande(1),
        (QVariantList{QStringLiteral("D-1"), miseAJour, QStringLiteral("30"), QStringLiteral("Validée"), QVariant(), QStringLiteral("urssaf-1")}));
    const QVariantList seconde = demande(2);
    EXPECT_EQ(seconde.value(0).toString(), QStringLiteral("D-2"));
    EXPECT_EQ(seconde.value(1).toDateTime(), envoi); // the first sending date stays
    EXPECT_EQ(seconde.value(4).toDate(), QDate(2024, 3, 25));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(EtatsDemandesPaiementTest, AFailingUpdateIsToldWithTheRequestAndTheInvoiceAndTheRunGoesOn)
{
    ligne(1, QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), miseAJour);
    // A client identifier of 80 characters makes the update fail.
    maj(QStringLiteral("D-1"), QStringLiteral("FA-2024-00001"), QString(80, QLatin1Char('u')));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur),
        QStringList{QStringLiteral(
            "Une erreur s'est produite lors de la mise à jour de la demande de paiement, identifiant : D-1 facture N° : FA-2024-00001")});
    // The state is still null: the failed update left no part of the answer in the row.
    EXPECT_TRUE(demande(1).value(2).isNull());
}

TEST_F(EtatsDemandesPaiementTest, ANewRequestsStateAndAClientsIdentifier)
{
    ligne(1, QStringLiteral("FA-2024-00001"), QVariant(), QVariant());
    // The label is looked up from code 10, while the code itself is passed as text.
    EXPECT_TRUE(etats->Maj_DP_Client(QStringLiteral("C0001"), QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"),
        etats->RechercheLibStatutDemandeDP(10), QStringLiteral("10"), miseAJour));
    EXPECT_EQ(demande(1).mid(0, 4), (QVariantList{QStringLiteral("D-1"), miseAJour, QStringLiteral("10"), QStringLiteral("Intégrée")}));
    // An unknown code gives an empty label and no error.
    EXPECT_EQ(etats->RechercheLibStatutDemandeDP(999), QString());

    EXPECT_TRUE(etats->Maj_ID_Client_URSSAF(QStringLiteral("C0001"), QStringLiteral("urssaf-1")));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_CLIENT_URSSAF FROM CLI_SAP WHERE CLI_CODE = 'C0001'")).toString(), QStringLiteral("urssaf-1"));
    EXPECT_TRUE(messages.calls().empty());

    // Thirty digits as a state, then 80 characters as an identifier, make each update fail; both
    // return false and show one error.
    EXPECT_FALSE(etats->Maj_DP_Client(
        QStringLiteral("C0001"), QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), QString(), QString(30, QLatin1Char('9')), miseAJour));
    EXPECT_FALSE(etats->Maj_ID_Client_URSSAF(QStringLiteral("C0001"), QString(80, QLatin1Char('u'))));
    const QStringList erreurs = messages.textsOf(ScriptedMessages::Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 2);
    EXPECT_TRUE(erreurs[0].startsWith(QStringLiteral("Une erreur s'est produite lors de la mise à jour de la demande de paiement : ")));
    EXPECT_TRUE(erreurs[1].startsWith(QStringLiteral("Une erreur s'est produite lors de la mise à jour de l'identifiant de votre client : ")));
    // The identifier saved earlier survives the failed update.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_CLIENT_URSSAF FROM CLI_SAP WHERE CLI_CODE = 'C0001'")).toString(), QStringLiteral("urssaf-1"));
}

TEST_F(EtatsDemandesPaiementTest, ReturnLogNumbers)
{
    // With no log row yet for the client, numbering starts at 1.
    EXPECT_EQ(etats->ID_SAP_RETOUR(QStringLiteral("C0001")), 1);
    inserer(QStringLiteral("SAP_INSCLI_RETOUR"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("C0001")}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}});
    inserer(QStringLiteral("SAP_DDE_PAIEMENT_RETOUR"),
        {{QStringLiteral("ID"), 4}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("IDCLIENT"), QStringLiteral("C0002")}});
    EXPECT_EQ(etats->ID_SAP_RETOUR(QStringLiteral("C0001")), 2);
    // Registration returns are numbered per client and from their own table: neither C0001's row
    // nor C0002's payment row counts here.
    EXPECT_EQ(etats->ID_SAP_RETOUR(QStringLiteral("C0002")), 1);
    // Payment returns behave differently: the only row has ID 4 and belongs to C0002, yet C0001
    // gets 4 + 1 = 5.
    EXPECT_EQ(etats->ID_SAP_DP_RETOUR(QStringLiteral("C0001")), 5);
}

} // namespace
