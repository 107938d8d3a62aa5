// The add-on's records of the URSSAF service's answers, as the build's database holds them: the
// request states and their labels, the state of a request written on its invoice's row, the
// numbers of the return logs, a client's identifier and account state.

#include "DatabaseScripts.h"
#include "SelectRows.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

using ParametresSap = std::vector<std::pair<QString, QVariant>>;

// Runs the SQL procedures of the SAP tables against a newly installed database and reads the
// result back through plain selects. SetUp installs the database and attaches to it, and
// googletest builds a new fixture for each test, so no row passes from one test to the next. A
// typical test places rows with ligneDemande or sql, plays a service answer with majDemande or a
// procedure call, then checks columns with valeur or selectRows. The last test opens a second
// attachment on the same path to act as another workstation.
class DemandesPaiementSap : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::ConnectParams params;
        // The path is kept as well as used, because a later attachment must open this same
        // database and not install another.
        params.location = chemin_ = home_.installDatabase();
        db_ = fb::Attachment::attach(params);
    }

    void sql(const QString& Texte, const ParametresSap& P = {}) { db_->executeImmediate(Texte, P); }
    QVariant valeur(const QString& Texte, const ParametresSap& P = {}) { return selectValue(*db_, Texte, P); }

    // One invoice of request Id, at its place in it, already given its identifier by the service.
    void ligneDemande(int Id, int Ordre, const QString& Client, const QString& Facture, const QString& IdDP)
    {
        // An empty IdDP is bound as a null QVariant, so the column holds NULL: that is a request
        // the service has not identified yet. Tests that need this state pass QString().
        sql(QStringLiteral("INSERT INTO SAP_DDE_PAIEMENT (ID, ORDER_ID, CLI_CODE, NUMFACTURECLIENT, IDDEMANDEPAIEMENT) VALUES (:I, :O, :C, :F, :D)"),
            {{QStringLiteral("I"), Id}, {QStringLiteral("O"), Ordre}, {QStringLiteral("C"), Client}, {QStringLiteral("F"), Facture},
                {QStringLiteral("D"), IdDP.isEmpty() ? QVariant() : QVariant(IdDP)}});
    }

    // Plays one status answer. The amount (125.5) and the update date (20 March 2024, 9:30) are
    // fixed here and the tests compare against them, so changing either means changing the
    // expectations too. A null DateVirement stands for an answer without a transfer.
    void majDemande(
        const QString& IdDP, int Statut, const QString& Libelle, const QVariant& DateVirement, const QString& Facture, const QString& Client)
    {
        sql(QStringLiteral("EXECUTE PROCEDURE SAP_MAJ_DDE_PAIEMENT(:ID, :S, :L, :CR, :COM, :M, :DV, :DM, :F, :IC, :CC)"),
            {{QStringLiteral("ID"), IdDP}, {QStringLiteral("S"), Statut}, {QStringLiteral("L"), Libelle}, {QStringLiteral("CR"), QStringLiteral("")},
                {QStringLiteral("COM"), QStringLiteral("")}, {QStringLiteral("M"), 125.5}, {QStringLiteral("DV"), DateVirement},
                {QStringLiteral("DM"), QDateTime(QDate(2024, 3, 20), QTime(9, 30))}, {QStringLiteral("F"), Facture},
                {QStringLiteral("IC"), QStringLiteral("")}, {QStringLiteral("CC"), Client}});
    }

    // Declared before db_ so that it is destroyed after it: members go in reverse order, and the
    // attachment closes while the home still exists.
    TestHome home_;
    QString chemin_;
    std::unique_ptr<fb::Attachment> db_;
};

TEST_F(DemandesPaiementSap, EveryStateHasItsLabelAndAnUnknownOneNone)
{
    // States 110 and 113 share one label, so a label cannot be turned back into a single code.
    const std::pair<int, const char*> etats[] = {{2, "En erreur"}, {10, "Intégrée"}, {20, "En attente de validation"}, {30, "Validée"},
        {40, "Refusée"}, {50, "Prélevée"}, {60, "En refus de prélèvement"}, {70, "Payée"}, {110, "Annulée"}, {113, "Annulée"}, {120, "Recouvrée"},
        {260, "Impayé prestataire"}, {270, "Régularisé"}};
    for (const auto& [statut, libelle] : etats)
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIBELLE_STATUT FROM SAP_RECH_LIB_STATUT_DP(:S)"), {{QStringLiteral("S"), statut}}).toString(),
            QString::fromUtf8(libelle))
            << statut;
    // Thirteen codes are checked above and the table has fifteen rows, so adding or removing a
    // state fails here even if its label is not in the list.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_REF_STATUT_DDE_PAIEMENT")).toInt(), 15);
    // A code outside the table gives null and raises no error.
    EXPECT_TRUE(valeur(QStringLiteral("SELECT LIBELLE_STATUT FROM SAP_RECH_LIB_STATUT_DP(999)")).isNull());
}

TEST_F(DemandesPaiementSap, TheAddOnSwitchesStartOffInOneRow)
{
    // There is no WHERE clause, so the size check below covers the whole table, not just one
    // matching row.
    const QList<QVariantList> lignes
        = selectRows(*db_, QStringLiteral("SELECT SAP_AUTORISER_ACCES, SAP_CALCUL_AUTO, SAP_COMPTE_KO, RBA_NOM FROM SAP_PARAM"));
    // An assertion and not an expectation, since the next lines index the first row.
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes[0].mid(0, 3), (QVariantList{QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("F")}));
    EXPECT_TRUE(lignes[0][3].isNull());
}

TEST_F(DemandesPaiementSap, AStateGoesOnTheRowOfItsInvoiceOnly)
{
    // Both rows belong to request 1. They differ by place, invoice number and identifier, so an
    // update that matched on the request alone would reach both.
    ligneDemande(1, 1, QStringLiteral("C0001"), QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"));
    ligneDemande(1, 2, QStringLiteral("C0001"), QStringLiteral("FA-2024-00002"), QStringLiteral("D-2"));
    // The label has 300 characters on purpose, to go past the column's 255. The transfer date has
    // no time part, and only its day is compared below.
    majDemande(QStringLiteral("D-1"), 70, QString(300, QLatin1Char('x')), QDateTime(QDate(2024, 3, 18), QTime()), QStringLiteral("FA-2024-00001"),
        QStringLiteral("C0001"));
    majDemande(QStringLiteral("D-2"), 10, QStringLiteral("Intégrée"), QVariant(), QStringLiteral("FA-2024-00002"), QStringLiteral("C0001"));
    // Sorting by place fixes which row is which: index 0 is the paid invoice, index 1 the one just
    // integrated.
    const QList<QVariantList> lignes = selectRows(*db_,
        QStringLiteral(
            "SELECT STATUTDEMANDE, CHAR_LENGTH(LIBSTATUTDEMANDE), MNTVIREMENT, DATEVIREMENT, DATEMISEAJOUR FROM SAP_DDE_PAIEMENT ORDER BY ORDER_ID"));
    ASSERT_EQ(lignes.size(), 2);
    // The state is sent as a number but compared as text.
    EXPECT_EQ(lignes[0][0].toString(), QStringLiteral("70"));
    EXPECT_EQ(lignes[0][1].toInt(), 255); // a longer label is cut to its column
    EXPECT_DOUBLE_EQ(lignes[0][2].toDouble(), 125.5);
    EXPECT_EQ(lignes[0][3].toDate(), QDate(2024, 3, 18));
    EXPECT_EQ(lignes[1][0].toString(), QStringLiteral("10"));
    EXPECT_TRUE(lignes[1][3].isNull()); // no transfer yet: no date, never 30/12/1899
    // This is the update date majDemande sends, which is written even when the transfer date is
    // null.
    EXPECT_EQ(lignes[1][4].toDate(), QDate(2024, 3, 20));

    // Another client's invoice of the same number is left alone.
    ligneDemande(2, 1, QStringLiteral("C0002"), QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"));
    // The new row shares both identifier D-1 and the invoice number with the first one. Only the
    // client code separates them, so the state of request 2 must still be null.
    majDemande(QStringLiteral("D-1"), 40, QStringLiteral("Refusée"), QVariant(), QStringLiteral("FA-2024-00001"), QStringLiteral("C0001"));
    EXPECT_TRUE(valeur(QStringLiteral("SELECT STATUTDEMANDE FROM SAP_DDE_PAIEMENT WHERE ID = 2")).isNull());
}

TEST_F(DemandesPaiementSap, TheFirstAnswerToARequestKeepsItsFirstSendingDate)
{
    // The row starts without an identifier, so the procedure has to find it by client and invoice
    // number and then fill the identifier in.
    ligneDemande(1, 1, QStringLiteral("C0001"), QStringLiteral("FA-2024-00001"), QString());
    const QString appel = QStringLiteral("EXECUTE PROCEDURE MAJ_CLI_SAP_DEMANDE_PAIEMENT('C0001', :ID, 'FA-2024-00001', :S, :D, :L)");
    sql(appel,
        {{QStringLiteral("ID"), QStringLiteral("D-9")}, {QStringLiteral("S"), QStringLiteral("10")},
            {QStringLiteral("D"), QDateTime(QDate(2024, 3, 5), QTime(10, 15, 59))}, {QStringLiteral("L"), QStringLiteral("Intégrée")}});
    // Same request four days later: state and label must follow this call, while the sending date
    // must not move from 5 March to 9 March.
    sql(appel,
        {{QStringLiteral("ID"), QStringLiteral("D-9")}, {QStringLiteral("S"), QStringLiteral("20")},
            {QStringLiteral("D"), QDateTime(QDate(2024, 3, 9), QTime(8, 0))}, {QStringLiteral("L"), QStringLiteral("En attente de validation")}});
    // value(0) gives an empty list when no row comes back, so the checks below fail instead of
    // reading out of range.
    const QVariantList ligne
        = selectRows(*db_, QStringLiteral("SELECT IDDEMANDEPAIEMENT, STATUTDEMANDE, LIBSTATUTDEMANDE, DATE_ENVOI_DEMANDE FROM SAP_DDE_PAIEMENT"))
              .value(0);
    EXPECT_EQ(ligne.value(0).toString(), QStringLiteral("D-9"));
    EXPECT_EQ(ligne.value(1).toString(), QStringLiteral("20"));
    EXPECT_EQ(ligne.value(2).toString(), QStringLiteral("En attente de validation"));
    // The 59 seconds also show that the time is stored in full, not cut to the minute.
    EXPECT_EQ(ligne.value(3).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 15, 59)));
}

TEST_F(DemandesPaiementSap, ReturnLogNumbersCountPerClientForRegistrationsAndOverAllForRequests)
{
    const QString longue = QString(5000, QLatin1Char('j'));
    // With both logs empty, numbering starts at 1. Asking twice without inserting would not show
    // whether the client counts, hence the rows added next.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM ID_SAP_INSCLI_RETOUR('C0001')")).toInt(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM ID_SAP_DP_RETOUR('C0001')")).toInt(), 1);
    // The 37-character error code and the 5000-character text must fit their columns for this
    // insert to pass.
    sql(QStringLiteral("INSERT INTO SAP_INSCLI_RETOUR (CLI_CODE, ID, ORDER_ID, DATA_SEND, CODE_MESSAGE_ERREUR) VALUES ('C0001', 1, 1, :J, :C)"),
        {{QStringLiteral("J"), longue}, {QStringLiteral("C"), QStringLiteral("ERR_DGFIP_IMPOPART_INCONNU_0123456789")}});
    // One answer's item with two errors: two rows of one number.
    for (int ordre : {1, 2})
        sql(QStringLiteral(
                "INSERT INTO SAP_DDE_PAIEMENT_RETOUR (ID, ORDER_ID, IDCLIENT, IDDEMANDEDEPAIEMENT, DATASEND) VALUES (1, :O, 'C0002', :D, :J)"),
            {{QStringLiteral("O"), ordre}, {QStringLiteral("D"), QString(50, QLatin1Char('d'))}, {QStringLiteral("J"), longue}});
    // C0001 has number 1, so its next is 2, while C0002 has no registration row and starts at 1.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM ID_SAP_INSCLI_RETOUR('C0001')")).toInt(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM ID_SAP_INSCLI_RETOUR('C0002')")).toInt(), 1);
    // The logged rows belong to C0002, yet C0001 gets 2: request numbers ignore the client. Two
    // rows share number 1 and the answer is not 3, so rows are not what is counted.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM ID_SAP_DP_RETOUR('C0001')")).toInt(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CHAR_LENGTH(DATASEND) FROM SAP_DDE_PAIEMENT_RETOUR WHERE ORDER_ID = 2")).toInt(), 5000);
}

TEST_F(DemandesPaiementSap, AClientsIdentifierAndAccountState)
{
    // Only C0001 has a row beforehand. The identifier procedure must therefore update one client
    // and create the other.
    sql(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, ACTIF) VALUES ('C0001', 'T')"));
    sql(QStringLiteral("EXECUTE PROCEDURE MAJ_CLI_SAP_IDENTIFIANT('C0001', 'urssaf-1')"));
    sql(QStringLiteral("EXECUTE PROCEDURE MAJ_CLI_SAP_IDENTIFIANT('C0002', 'urssaf-2')"));
    // The client is found by its URSSAF identifier, not its code, so the identifier must be set
    // first. The message of 400 characters comes back as 230.
    sql(QStringLiteral("EXECUTE PROCEDURE SAP_MAJ_STATUT_CLIENT('urssaf-1', 'OK', :C, :M, :D)"),
        {{QStringLiteral("C"), QStringLiteral("ACTIF")}, {QStringLiteral("M"), QString(400, QLatin1Char('m'))},
            {QStringLiteral("D"), QDateTime(QDate(2024, 3, 1), QTime(14, 2, 3))}});
    QVariantList client = selectRows(*db_,
        QStringLiteral("SELECT ID_CLIENT_URSSAF, ACTIF, STATUT_DP, STATUT_CODE_DP, CHAR_LENGTH(STATUT_MESSAGE_DP), "
                       "DATE_DP FROM CLI_SAP WHERE CLI_CODE = 'C0001'"))
                              .value(0);
    EXPECT_EQ(client,
        (QVariantList{QStringLiteral("urssaf-1"), QStringLiteral("T"), QStringLiteral("OK"), QStringLiteral("ACTIF"), 230,
            QDateTime(QDate(2024, 3, 1), QTime(14, 2, 3))}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_CLIENT_URSSAF FROM CLI_SAP WHERE CLI_CODE = 'C0002'")).toString(), QStringLiteral("urssaf-2"));

    // Deregistering clears the identifier and the account state but leaves ACTIF at T, and it must
    // not touch C0002.
    sql(QStringLiteral("EXECUTE PROCEDURE SAP_MAJ_STATUT_CLIENT_DESINS('C0001')"));
    client = selectRows(*db_, QStringLiteral("SELECT ID_CLIENT_URSSAF, ACTIF, STATUT_DP FROM CLI_SAP WHERE CLI_CODE = 'C0001'")).value(0);
    EXPECT_EQ(client, (QVariantList{QVariant(), QStringLiteral("T"), QVariant()}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_CLIENT_URSSAF FROM CLI_SAP WHERE CLI_CODE = 'C0002'")).toString(), QStringLiteral("urssaf-2"));
}

TEST_F(DemandesPaiementSap, ACommuneSearchStartsEmpty)
{
    // A row is put in first, otherwise the zero count would prove nothing about the procedure.
    sql(QStringLiteral("INSERT INTO SAP_RECHINSEE (CODEINSEE, INTITULE, DATECREATION) VALUES ('44109', 'Nantes', '1943-01-01')"));
    sql(QStringLiteral("EXECUTE PROCEDURE SUPP_SAP_RECHINSEE"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_RECHINSEE")).toInt(), 0);
}

// Two workstations creating at once: the first one's rows are not committed yet when the second
// draws its number; numbers copied by the older edition's import are passed over.
TEST_F(DemandesPaiementSap, ANewRequestOrMemberNumberIsNeverOneAnotherWorkstationHolds)
{
    // Numbers 7 and 4 are written directly, without drawing them, so the draws must skip past them
    // to 8 and 5.
    ligneDemande(7, 1, QStringLiteral("CL00001"), QStringLiteral("FA-2024-00007"), QString());
    sql(QStringLiteral("INSERT INTO COOP_ENTREPRISE (NUM_ADHERENT, ENTREPRISE) VALUES (4, 'Copiée')"));
    fb::ConnectParams params;
    params.location = chemin_;
    const std::unique_ptr<fb::Attachment> autrePoste = fb::Attachment::attach(params);
    const struct {
        const char* tirage;
        const char* ecriture;
        int attendu;
    } cas[] = {
        {"SELECT ID FROM PROCHAIN_ID_DDE_PAIEMENT", "INSERT INTO SAP_DDE_PAIEMENT (ID, ORDER_ID, CLI_CODE) VALUES (:N, 1, 'CL00002')", 8},
        {"SELECT NUM_ADHERENT FROM PROCHAIN_NUM_ADHERENT", "INSERT INTO COOP_ENTREPRISE (NUM_ADHERENT, ENTREPRISE) VALUES (:N, 'Autre')", 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tirage);
        // This transaction stays open across the second draw, which is what makes the two
        // workstations overlap.
        const auto enCours = autrePoste->startTransaction();
        fb::Statement tirage(*autrePoste, *enCours, QString::fromUtf8(c.tirage));
        tirage.execute();
        ASSERT_TRUE(tirage.fetch());
        const int pris = tirage.value(0).toInt();
        EXPECT_EQ(pris, c.attendu);
        fb::Statement ecriture(*autrePoste, *enCours, QString::fromUtf8(c.ecriture));
        ecriture.bind(QStringLiteral("N"), pris);
        ecriture.execute();
        // Drawn from the first attachment, which cannot see the uncommitted row. Highest visible
        // number plus one would give 8 again; the expected answer is 9.
        const int suivant = valeur(QString::fromUtf8(c.tirage)).toInt();
        EXPECT_EQ(suivant, c.attendu + 1);
        // Writing the second number while the first is still pending shows that the two rows do
        // not collide.
        sql(QString::fromUtf8(c.ecriture), {{QStringLiteral("N"), suivant}});
        enCours->commit();
    }
}

} // namespace
