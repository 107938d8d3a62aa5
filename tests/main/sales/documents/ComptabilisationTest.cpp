// The database side of a sales document's life: a draft renamed with every row that names it, a
// quote deleted with its rows, and the accounting entries of a validated sale, a deposit, a
// credit note and a cancellation. Amounts are compared in cents.
#include "FacturesFixture.h"

#include "DeclarationModule.h"
#include "Globales.h"
#include "Horloge.h"
#include "FbClient.h"
#include "TransactionGuard.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The tests write rows straight into the tables, run the stored procedures that the program itself
// uses and read the tables again as text. rowsNaming() and whereNamed() serve the renaming and
// deletion tests; poster(), acompte() and erreurs() serve the accounting ones.
struct Comptabilisation : Factures {
    int compte(const QString& select, const ParametresSql& parametres = {}) { return valeur(select, parametres).toInt(); }

    // Every row a document numbered Num may be named by, in each column that may name it, and as
    // many rows of another document (OTHER) that nothing may touch.
    void rowsNaming(const QString& Num, const QString& Type)
    {
        // Both passes insert the same rows under different numbers, so a procedure that forgets
        // its condition on the number shows up as a change to OTHER.
        for (const QString& n : {Num, QStringLiteral("OTHER")}) {
            // A deposit has no header, lines or fee record: its own row is in FACTACT. The other
            // kinds get a header, two lines and a fee record.
            if (Type == QLatin1String("AC"))
                inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), n}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}});
            else
                document(n, Type, {{1, 10, 12}, {2, 5, 6}}, {},
                    {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}});
            // Keeps the partner numbers apart: AV-X goes with the document under test and AV-X-O
            // with OTHER.
            const QString suffixe = n == Num ? QString() : QStringLiteral("-O");
            inserer(
                QStringLiteral("INTERVENTIONS"), {{QStringLiteral("DF_NUM"), n}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_LIG"), 1}});
            inserer(QStringLiteral("CLI_AVOIR"),
                {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), n},
                    {QStringLiteral("DF_AVOIR"), QStringLiteral("AV-X") + suffixe}});
            inserer(QStringLiteral("CLI_AVOIR"),
                {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-X") + suffixe},
                    {QStringLiteral("DF_AVOIR"), n}});
            inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1") + suffixe}, {QStringLiteral("DF_FACT_ASS"), n}});
            inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-2") + suffixe}, {QStringLiteral("DF_AC_AV_ASS"), n}});
            // The link rows take identifiers 1 and 2 for the first number, 3 and 4 for OTHER.
            const int id = n == Num ? 1 : 3;
            inserer(QStringLiteral("LIEN_DEV_FACT"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("NUM_DEVIS"), n}, {QStringLiteral("NUM_FACT"), QStringLiteral("FA-X") + suffixe}});
            inserer(QStringLiteral("LIEN_DEV_FACT"),
                {{QStringLiteral("ID"), id + 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-X") + suffixe}, {QStringLiteral("NUM_FACT"), n}});
            inserer(QStringLiteral("LIEN_DEV_BDC"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("NUM_DEVIS"), n}, {QStringLiteral("NUM_BDC"), QStringLiteral("BC-X") + suffixe}});
            inserer(QStringLiteral("LIEN_DEV_BDC"),
                {{QStringLiteral("ID"), id + 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-X") + suffixe}, {QStringLiteral("NUM_BDC"), n}});
            inserer(QStringLiteral("DOCUMENTS"), {{QStringLiteral("DF_NUM"), n}, {QStringLiteral("FICHIER"), QStringLiteral("bon.pdf")}});
        }
    }

    // Where a number is found: "TABLE.COLUMN rows" for each column holding it, joined by ", ".
    QString whereNamed(const QString& Num)
    {
        // The order of this list is the order of the text returned, so the expected strings of the
        // tests must follow it. A column added here also needs its row in rowsNaming().
        static const char* const colonnes[] = {"FACTDEV.DF_NUM", "LIGNE_DF.DF_NUM", "FACTOPT.DF_NUM", "INTERVENTIONS.DF_NUM", "CLI_AVOIR.DF_NUM",
            "CLI_AVOIR.DF_AVOIR", "FACTACT.DF_NUM", "FACTACT.DF_FACT_ASS", "FACTACT.DF_AC_AV_ASS", "LIEN_DEV_FACT.NUM_DEVIS",
            "LIEN_DEV_FACT.NUM_FACT", "LIEN_DEV_BDC.NUM_DEVIS", "LIEN_DEV_BDC.NUM_BDC", "DOCUMENTS.DF_NUM"};
        QStringList trouves;
        for (const char* c : colonnes) {
            const QStringList parties = QString::fromLatin1(c).split(QLatin1Char('.'));
            // A table or column name cannot be a bound parameter, so those two are written into
            // the statement and the number alone is bound.
            const int n = compte(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :N").arg(parties[0], parties[1]), {{QStringLiteral("N"), Num}});
            if (n > 0)
                trouves << QStringLiteral("%1 %2").arg(QString::fromLatin1(c)).arg(n);
        }
        return trouves.join(QStringLiteral(", "));
    }

    // Reads whether a document is marked as posted, T or F. The kind is part of the condition
    // because the number alone does not identify a document.
    QString drapeau(const QString& Num, const QString& Type)
    {
        return valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = :T"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}})
            .toString();
    }
    // One text per error row, its four columns separated by spaces. An empty list means that
    // nothing was refused.
    QStringList erreurs()
    {
        return lignes(QStringLiteral("SELECT ID_EXERCICE, DF_NUM, CLI_CODE, MESSAGE_ERREUR FROM TRANSFERT_VENTES_ERREUR ORDER BY DF_NUM"));
    }

    // Runs one posting procedure for customer CL00001 in the current year. The receipt is 0, so
    // with REGLEMENT F it is the sale or the deposit itself that is posted.
    void poster(TStoredProc& Procedure, const QString& Num, const QString& Type, const char* Reglement = "F")
    {
        ExecuterProcedure(Procedure,
            {{"EXERCICE", IdExerciceCourant}, {"CLIENT", QStringLiteral("CL00001")}, {"DF_NUM", Num}, {"TYPE_DF", Type}, {"RECETTE_ID", 0},
                {"RECETTE_ORDER_ID", 0}, {"REGLEMENT", QString::fromLatin1(Reglement)}});
    }
    void poster(const QString& Num, const QString& Type = QStringLiteral("FA")) { poster(md->Comptabilisation.SpMntTransfert, Num, Type); }

    // A validated deposit of 150.00: 120.00 subject to VAT at 20 % (VAT 20.00) and 30.00 not.
    void acompte(const char* Num, const ParametresSql& Autres = {})
    {
        // The amounts fit together: 100.00 without VAT, 20.00 of VAT and 30.00 not subject to it
        // make the 150.00. NUM_TEMPO in DF_FACT_ASS stands for a deposit that belongs to no
        // invoice.
        ParametresSql colonnes = {{QStringLiteral("DF_NUM"), QString::fromLatin1(Num)}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 150.0},
            {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 120.0}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 30.0},
            {QStringLiteral("DF_MONTANT_TVA"), 20.0}, {QStringLiteral("DF_MONTANT_HT"), 100.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")},
            {QStringLiteral("TYPE_ART"), QStringLiteral("Services")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")},
            {QStringLiteral("DF_FACT_ASS"), QStringLiteral("NUM_TEMPO")}};
        // A column already in the list has its value replaced and a new one is added at the end.
        // Simply appending would name the same column twice in the INSERT.
        for (const auto& [nom, v] : Autres) {
            const auto existante = std::find_if(colonnes.begin(), colonnes.end(), [&](const auto& c) { return c.first == nom; });
            if (existante != colonnes.end())
                existante->second = v;
            else
                colonnes.emplace_back(nom, v);
        }
        inserer(QStringLiteral("FACTACT"), colonnes);
    }

    void viderDocuments()
    {
        // Empties the document tables but neither the accounting entries nor the posting errors,
        // which a test that loops has to delete itself.
        for (const char* table :
            {"FACTDEV", "LIGNE_DF", "FACTOPT", "INTERVENTIONS", "CLI_AVOIR", "FACTACT", "LIEN_DEV_FACT", "LIEN_DEV_BDC", "DOCUMENTS"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    }

    void renommer(const QString& Ancien, const QString& Nouveau, const QString& Type)
    {
        // Opens no transaction of its own here, so the rename lives or dies with that of the
        // caller. A refusal comes back as an exception.
        ExecuterProcedure(MdBaseFactDev->SpModNumFact, {{"ANC_NUM_FACT", Ancien}, {"NEW_NUM_FACT", Nouveau}, {"DF_TYPE", Type}});
    }
};

} // namespace

TEST_F(Comptabilisation, ARenamedDraftTakesEveryRowKeyedOnItsNumberAlongByKind)
{
    struct Cas {
        const char* type;
        const char* attendu;
    };
    // What is not listed for a kind must stay under the old number. For a quote,
    // LIEN_DEV_FACT.NUM_DEVIS follows the rename, while the row that has the same number in
    // NUM_FACT belongs to an invoice and does not move. A credit note is found in
    // CLI_AVOIR.DF_AVOIR, an invoice in CLI_AVOIR.DF_NUM.
    const Cas cas[] = {
        {"FA",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_NUM 1, FACTACT.DF_FACT_ASS 1, "
            "LIEN_DEV_FACT.NUM_FACT 1, DOCUMENTS.DF_NUM 1"},
        {"DV",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_NUM 1, FACTACT.DF_FACT_ASS 1, "
            "LIEN_DEV_FACT.NUM_DEVIS 1, LIEN_DEV_BDC.NUM_DEVIS 1, DOCUMENTS.DF_NUM 1"},
        {"BC",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_NUM 1, FACTACT.DF_FACT_ASS 1, "
            "LIEN_DEV_FACT.NUM_DEVIS 1, LIEN_DEV_BDC.NUM_BDC 1, DOCUMENTS.DF_NUM 1"},
        {"AV",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_AVOIR 1, LIEN_DEV_FACT.NUM_FACT 1, "
            "DOCUMENTS.DF_NUM 1"},
        {"AA",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_AVOIR 1, FACTACT.DF_AC_AV_ASS 1, "
            "LIEN_DEV_FACT.NUM_FACT 1, DOCUMENTS.DF_NUM 1"},
        {"AC", "CLI_AVOIR.DF_NUM 1, FACTACT.DF_NUM 1, DOCUMENTS.DF_NUM 1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        viderDocuments();
        rowsNaming(QStringLiteral("NUM_TEMPORAIRE"), QString::fromLatin1(c.type));
        // Taken before the rename and compared after it, so the rows of the other document need no
        // expected text of their own.
        const QString autre = whereNamed(QStringLiteral("OTHER"));

        renommer(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("X-2026-001"), QString::fromLatin1(c.type));

        EXPECT_EQ(whereNamed(QStringLiteral("X-2026-001")), QString::fromLatin1(c.attendu));
        EXPECT_EQ(whereNamed(QStringLiteral("OTHER")), autre);
    }
}

TEST_F(Comptabilisation, ARenameLandsOnlyWithTheCallersTransactionAndRefusesAnUnknownNumber)
{
    rowsNaming(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("FA"));
    const QString avant = whereNamed(QStringLiteral("NUM_TEMPORAIRE"));
    {
        // The guard is never committed, so leaving this block rolls the rename back.
        TTransactionGuard transaction(base());
        renommer(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("FA-2026-001"), QStringLiteral("FA"));
        // Inside the transaction the two lines already carry the new number, which proves that the
        // rename ran before it was undone.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'FA-2026-001'")), 2);
    }
    EXPECT_EQ(whereNamed(QStringLiteral("NUM_TEMPORAIRE")), avant);
    EXPECT_EQ(whereNamed(QStringLiteral("FA-2026-001")), QString());

    // The kind is part of the key: the invoice is not found as a credit note.
    EXPECT_THROW(renommer(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("AV-2026-001"), QStringLiteral("AV")), std::exception);
    // The refused rename must leave the rows of the invoice as they were, without a part of them
    // moved.
    EXPECT_EQ(whereNamed(QStringLiteral("NUM_TEMPORAIRE")), avant);
}

TEST_F(Comptabilisation, ADeletedQuoteTakesItsRowsAndLinksAndLeavesItsDepositsUnattached)
{
    // The link naming the number as the other kind (an order made from a quote Q-1, a quote Q-1
    // that made an order) is that other document's, and stays.
    const std::pair<const char*, const char*> cas[] = {{"DV", "LIEN_DEV_BDC.NUM_BDC 1"}, {"BC", "LIEN_DEV_BDC.NUM_DEVIS 1"}};
    for (const auto& [type, autreLien] : cas) {
        SCOPED_TRACE(type);
        viderDocuments();
        // The rows are the same for both kinds. Only the side of LIEN_DEV_BDC that belongs to the
        // document changes: NUM_DEVIS for DV, NUM_BDC for BC.
        rowsNaming(QStringLiteral("Q-1"), QString::fromLatin1(type));
        const QString autre = whereNamed(QStringLiteral("OTHER"));

        ExecuterProcedure(
            md->SpSuppDevis, {{"NUM_DEVIS", QStringLiteral("Q-1")}, {"EXERCICE", IdExerciceCourant}, {"TYPE_DEVIS", QString::fromLatin1(type)}});

        // The credit rows, the attached files and a link naming it as an invoice are not the quote's to delete.
        EXPECT_EQ(whereNamed(QStringLiteral("Q-1")),
            QStringLiteral("CLI_AVOIR.DF_NUM 1, CLI_AVOIR.DF_AVOIR 1, FACTACT.DF_AC_AV_ASS 1, LIEN_DEV_FACT.NUM_FACT 1, %1, DOCUMENTS.DF_NUM 1")
                .arg(QLatin1String(autreLien)));
        // The deposit itself survives the deletion. Its reference goes back to NUM_TEMPO, the
        // value acompte() gives to a deposit without an invoice.
        EXPECT_EQ(valeur(QStringLiteral("SELECT DF_FACT_ASS FROM FACTACT WHERE DF_NUM = 'AC-1'")).toString(), QStringLiteral("NUM_TEMPO"));
        EXPECT_EQ(whereNamed(QStringLiteral("OTHER")), autre);
    }
}

TEST_F(Comptabilisation, AnInvoiceIsOneEntryOfItsBreakdownByAccountAndVATCodeAndIsPostedOnce)
{
    // The sale is made of services at 100.00, goods at 50.00 and shipping at 10.00. VAT is 20 % of
    // 110.00, or 22.00, and 5.5 % of 50.00, or 2.75, so the customer owes 160.00 + 24.75 = 184.75.
    venteMixte(QStringLiteral("FA-1"));
    poster(QStringLiteral("FA-1"));

    // One text per account: its debit, its credit and its VAT base in cents, with a dash where
    // there is no base. Account 4457110000 adds up two lines here, the base of 100.00 and that of
    // 10.00.
    EXPECT_EQ(parCompte(QStringLiteral("FA-1")),
        (QStringList{QStringLiteral("4110000000 18475 0 -"), QStringLiteral("4457110000 0 2200 11000"), QStringLiteral("4457130000 0 275 5000"),
            QStringLiteral("7060300000 0 10000 -"), QStringLiteral("7070100000 0 5000 -"), QStringLiteral("7085100000 0 1000 -")}));
    // The customer owes by the due date; the VAT of goods (and of the shipping that comes with
    // them) is due on the invoice date, that of services waits for its receipt.
    EXPECT_EQ(lignes(QStringLiteral(
                  "SELECT CODE_COMPTE, CAST(ROUND(BASE_HT * 100) AS BIGINT), CAST(CAST(DATE_ECHEANCE AS DATE) AS VARCHAR(10)), DF_TYPE_TVA, "
                  "IIF(NATURE STARTING WITH 'TVA collectée', 'TVA', '-') FROM TRANSFERT_COMPTA "
                  "WHERE DATE_ECHEANCE IS NOT NULL OR CODE_COMPTE STARTING WITH '445' ORDER BY ORDER_ID")),
        (QStringList{QStringLiteral("4110000000 - 2026-04-09 - -"), QStringLiteral("4457110000 10000 - 03 TVA"),
            QStringLiteral("4457130000 5000 2026-03-10 01 TVA"), QStringLiteral("4457110000 1000 2026-03-10 03 TVA")}));
    // DISTINCT brings the lines down to a single row, which proves that they share the year, the
    // entry number, the journal, the date and the document.
    EXPECT_EQ(lignes(QStringLiteral(
                  "SELECT DISTINCT ID_EXERCICE, ID, JOURNAL, CAST(CAST(DATE_PIECE AS DATE) AS VARCHAR(10)), DF_NUM, CLI_CODE, PROVENANCE, ACHAT_ID, "
                  "PER_DECLA_TVA FROM TRANSFERT_COMPTA")),
        QStringList{QStringLiteral("1 1 70 2026-03-10 FA-1 CL00001 A 0 0")});
    // The link row ties the entry number to the document. Later tests go through it to find the
    // entries of a sale.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT ID_EXERCICE, ID, DF_NUM, DF_TYPE FROM LIEN_FACT_ECR_COMPTA")), QStringList{QStringLiteral("1 1 FA-1 FA")});
    EXPECT_EQ(drapeau(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("T"));

    // A second posting of the same sale adds nothing. The seven lines are the customer, three of
    // VAT and three of sales.
    poster(QStringLiteral("FA-1"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA")), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 7);

    // The next sale is the next entry of the year.
    venteMixte(QStringLiteral("FA-2"));
    // Entry numbers count up within the year, so this sale gets 2 although the one before was sent
    // twice.
    poster(QStringLiteral("FA-2"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT MIN(ID) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'FA-2'")).toInt(), 2);
}

TEST_F(Comptabilisation, ACreditNoteIsPostedTheOtherWayRound)
{
    venteMixte(QStringLiteral("AV-1"), QStringLiteral("AV"));
    poster(QStringLiteral("AV-1"), QStringLiteral("AV"));

    // The amounts are those of the invoice with debit and credit exchanged. They stay positive,
    // and it is the VAT base that turns negative.
    EXPECT_EQ(parCompte(QStringLiteral("AV-1")),
        (QStringList{QStringLiteral("4110000000 0 18475 -"), QStringLiteral("4457110000 2200 0 -11000"), QStringLiteral("4457130000 275 0 -5000"),
            QStringLiteral("7060300000 10000 0 -"), QStringLiteral("7070100000 5000 0 -"), QStringLiteral("7085100000 1000 0 -")}));
    EXPECT_EQ(drapeau(QStringLiteral("AV-1"), QStringLiteral("AV")), QStringLiteral("T"));
}

TEST_F(Comptabilisation, ASaleThatCannotBePostedLeavesAnErrorRowNamingItAndNoLine)
{
    struct Cas {
        const char* nom;
        const char* changement;
        const char* message;
    };
    // Each statement spoils one thing in a sale that would otherwise be posted. An account made of
    // a blank counts as missing, and the last case stores 20.75 of VAT where the lines give 24.75.
    const Cas cas[] = {
        {"a line without account", "UPDATE LIGNE_DF SET CODE_COMPTA = ' ' WHERE DF_LIG = 2",
            "Facture FA-1 : compte de vente manquant pour la ligne 2"},
        {"an account missing from the chart", "UPDATE LIGNE_DF SET CODE_COMPTA = '7069990000' WHERE DF_LIG = 1",
            "Facture FA-1 : le compte 7069990000 n'existe pas dans le plan comptable"},
        {"a fee whose VAT code has no account", "UPDATE FACTOPT SET COMPTE_TVA_FDP = NULL, DF_TYPE_TVA_PORT = '21'",
            "Facture FA-1 : compte de TVA manquant pour les frais de port"},
        {"stored totals of other lines", "UPDATE FACTDEV SET DF_MONTANT_TVA = 20.75, DF_MONTANT_TTC = 180.75",
            "Facture FA-1 : les montants enregistrés ne correspondent pas à ses lignes"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        viderDocuments();
        // viderDocuments() leaves the error table alone, so the row of the case before is deleted
        // here.
        sql(QStringLiteral("DELETE FROM TRANSFERT_VENTES_ERREUR"));
        venteMixte(QStringLiteral("FA-1"));
        sql(QString::fromUtf8(c.changement));

        // The call does not throw for such a sale: the refusal is written to the error table, and
        // the checks below look for it there.
        poster(QStringLiteral("FA-1"));

        EXPECT_EQ(erreurs(), QStringList{QStringLiteral("1 FA-1 CL00001 ") + QString::fromUtf8(c.message)});
        // A refusal must not leave half an entry: no accounting line, no link, and the sale still
        // marked as not posted.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIEN_FACT_ECR_COMPTA")), 0);
        EXPECT_EQ(drapeau(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("F"));
    }
}

TEST_F(Comptabilisation, ThePurgeEmptiesTheErrorsAndNeverTouchesAnAccountingLine)
{
    // Announced beforehand because the line inserted below is a lone debit of 5.00, without an
    // account and without a credit against it.
    home.allowFaultyEntries(QStringLiteral("a bare accounting line, which the purge must not touch"));
    inserer(QStringLiteral("TRANSFERT_VENTES_ERREUR"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-1")},
            {QStringLiteral("MESSAGE_ERREUR"), QStringLiteral("x")}});
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("CODE_COMPTE"), QStringLiteral("")}, {QStringLiteral("MONTANT_DEBIT"), 5.0}});
    // Takes no parameters: the purge is not limited to a year or a document.
    ExecuterProcedure(md->Comptabilisation.SPPurgeErreurTransfert, {});
    EXPECT_EQ(erreurs(), QStringList());
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 1);
}

TEST_F(Comptabilisation, AnInvoiceClearsItsValidatedDepositsAgainstTheCustomer)
{
    venteMixte(QStringLiteral("FA-1"));
    // Five deposits, of which one may count. AC-2 is not validated, AC-3 is cancelled, AC-4 has a
    // credit note against it and AC-5 belongs to another invoice.
    acompte("AC-1", {{QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-1")}});
    acompte("AC-2", {{QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-1")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("F")}});
    acompte("AC-3", {{QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-1")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
    acompte("AC-4", {{QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-1")}, {QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("AA-1")}});
    acompte("AC-5", {{QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-9")}});

    // The VAT base of account 4457110000 falls from 110.00 to 10.00, because the deposit had
    // already declared 100.00 of it. Its credit of 22.00 stays, with a debit of 20.00 beside it.
    poster(QStringLiteral("FA-1"));

    // AC-1 alone: 130.00 back from the deposits received, 20.00 of VAT, 150.00 less owed.
    EXPECT_EQ(parCompte(QStringLiteral("FA-1")),
        (QStringList{QStringLiteral("4110000000 18475 15000 -"), QStringLiteral("4191000000 13000 0 -"), QStringLiteral("4457110000 2000 2200 1000"),
            QStringLiteral("4457130000 0 275 5000"), QStringLiteral("7060300000 0 10000 -"), QStringLiteral("7070100000 0 5000 -"),
            QStringLiteral("7085100000 0 1000 -")}));
    // The lines that clear the deposit are found by its number in NATURE. They have no due date,
    // and the VAT line keeps its code.
    EXPECT_EQ(
        lignes(QStringLiteral(
            "SELECT CODE_COMPTE, CAST(CAST(DATE_ECHEANCE AS DATE) AS VARCHAR(10)), DF_TYPE_TVA FROM TRANSFERT_COMPTA WHERE NATURE CONTAINING 'AC-1' "
            "ORDER BY ORDER_ID")),
        (QStringList{QStringLiteral("4191000000 - -"), QStringLiteral("4457110000 - 03"), QStringLiteral("4110000000 - -")}));
}

TEST_F(Comptabilisation, ADepositAndACreditNoteOnADepositArePostedMirrored)
{
    acompte("AC-1");
    // The credit note is stored without lines, so its amounts cannot come from the document. They
    // come from the deposit that names it in DF_AC_AV_ASS, here AC-2.
    document(QStringLiteral("AA-1"), QStringLiteral("AA"), {},
        {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    // Already marked as posted, which does not prevent the credit note from taking its amounts.
    acompte("AC-2", {{QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("AA-1")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("T")}});

    poster(md->Comptabilisation.SpMntTransfertAcpt, QStringLiteral("AC-1"), QStringLiteral("AC"));
    poster(md->Comptabilisation.SpMntTransfertAcpt, QStringLiteral("AA-1"), QStringLiteral("AA"));
    // AC-1 is sent a second time, after AA-1, and must not produce a third entry.
    poster(md->Comptabilisation.SpMntTransfertAcpt, QStringLiteral("AC-1"), QStringLiteral("AC"));

    // Received, 150.00; VAT, 20.00; the remaining 130.00 is the 100.00 without VAT plus the 30.00
    // not subject to it. The credit note below shows the same three amounts on the other side.
    EXPECT_EQ(parCompte(QStringLiteral("AC-1")),
        (QStringList{QStringLiteral("4110000000 15000 0 -"), QStringLiteral("4191000000 0 13000 -"), QStringLiteral("4457110000 0 2000 10000")}));
    EXPECT_EQ(parCompte(QStringLiteral("AA-1")),
        (QStringList{QStringLiteral("4110000000 0 15000 -"), QStringLiteral("4191000000 13000 0 -"), QStringLiteral("4457110000 2000 0 -10000")}));
    EXPECT_EQ(lignes(QStringLiteral("SELECT ID, DF_NUM, DF_TYPE FROM LIEN_FACT_ECR_COMPTA ORDER BY ID")),
        (QStringList{QStringLiteral("1 AC-1 AC"), QStringLiteral("2 AA-1 AA")}));
    // A deposit keeps its posted flag in FACTACT, the credit note in FACTDEV, hence two ways of
    // reading it.
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM FACTACT WHERE DF_NUM = 'AC-1'")).toString(), QStringLiteral("T"));
    EXPECT_EQ(drapeau(QStringLiteral("AA-1"), QStringLiteral("AA")), QStringLiteral("T"));
}

TEST_F(Comptabilisation, TheReceiptsOfASaleDateItsWholeVatAndBasePerCodeToTheCent)
{
    // The seed is fixed, so a failure comes back on the next run. The standard does not fix how
    // distributions and shuffle draw, so another standard library may produce other sales.
    std::mt19937 hasard(20260311);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    // Read together by position: the account at an index is the VAT account of the code at the
    // same index.
    const char* const codes[] = {"01", "02", "03"};
    const char* const comptesTVA[] = {"4457130000", "4457120000", "4457110000"};
    // The receipts below name this bank in RBA_NOM, so it has to exist before they are posted.
    inserer(QStringLiteral("BANQUE"),
        {{QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("CODE_COMPTA"), QStringLiteral("5121000000")},
            {QStringLiteral("JOURNAL"), QStringLiteral("BQ")}});
    // Sums VAT and base per code, in whole cents, over the lines of a sale that meet a condition.
    // VAT counts as credit less debit, so a line that takes back an earlier one cancels it, and
    // lines without a base are left out.
    const auto parCode = [&](const QString& Num, const QString& Condition) {
        return lignes(QStringLiteral("SELECT DF_TYPE_TVA, CAST(ROUND(SUM(MONTANT_CREDIT - MONTANT_DEBIT) * 100) AS BIGINT), "
                                     "CAST(ROUND(SUM(BASE_HT) * 100) AS BIGINT) FROM TRANSFERT_COMPTA WHERE DF_NUM = :N AND BASE_HT IS NOT NULL "
                                     "AND %1 GROUP BY DF_TYPE_TVA ORDER BY DF_TYPE_TVA")
                          .arg(Condition),
            {{QStringLiteral("N"), Num}});
    };

    // The 150 sales are written in one transaction, which is kept by the Commit after the loop.
    // Without that call the guard would roll them back.
    TTransactionGuard transaction(base());
    // Receipt numbers run on from one sale to the next, since they share the same year.
    int recette = 0;
    for (int i = 1; i <= 150; ++i) {
        const QString num = QStringLiteral("FA-%1").arg(i, 4, 10, QLatin1Char('0'));
        SCOPED_TRACE(num.toStdString());
        // Services and goods at the three rates, the header's totals those of the lines.
        std::vector<TLigneStockee> stockees;
        std::vector<int> codesLignes;
        // One to four lines of quantity 1, priced from 1.00 to 500.00 without discount. About
        // three in four are services, whose VAT waits for the receipts; goods have theirs dated at
        // once.
        for (int n = entre(1, 4); n > 0; --n) {
            codesLignes.push_back(entre(0, 2));
            stockees.push_back({1, entre(100, 50000) / 100.0, 0, codes[codesLignes.back()], "A", 0, entre(0, 3) ? "Services" : "Biens"});
        }
        document(num, QStringLiteral("FA"), stockees, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}},
            {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}});
        // Line numbers start at 1 while the vectors start at 0. The sales account depends on the
        // kind of article alone, the VAT account on the code drawn.
        for (size_t n = 0; n < stockees.size(); ++n)
            comptes(num, QStringLiteral("FA"), int(n + 1), stockees[n].TypeArt,
                QLatin1String(stockees[n].TypeArt) == QLatin1String("Biens") ? "7070100000" : "7060300000", comptesTVA[codesLignes[n]]);
        const ParametresSql piece = {{QStringLiteral("N"), num}};
        // The header's totals are taken from the database's own breakdown of the lines, because a
        // sale whose stored totals differ from its lines is refused. The total with VAT is added
        // in whole cents, so no floating-point remainder gets in.
        const double ht = valeur(QStringLiteral("SELECT ROUND(SUM(MONTANT_HT), 2) FROM LIGNES_MONTANTS_DOCUMENT(:N, 'FA', NULL)"), piece).toDouble();
        const double tva
            = valeur(QStringLiteral("SELECT ROUND(SUM(MONTANT_TVA), 2) FROM LIGNES_MONTANTS_DOCUMENT(:N, 'FA', NULL)"), piece).toDouble();
        sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = :H, DF_MONTANT_TVA = :T, DF_MONTANT_TTC = :C WHERE DF_NUM = :N"),
            {{QStringLiteral("H"), ht}, {QStringLiteral("T"), tva}, {QStringLiteral("C"), (cents(ht) + cents(tva)) / 100.0},
                {QStringLiteral("N"), num}});
        poster(num);
        // Stops at the first sale refused, before receipts are made for it.
        ASSERT_EQ(erreurs(), QStringList());

        // Paid in 1 to 7 receipts over some days, some on the same day, posted in any order.
        const long long du = cents(ht) + cents(tva);
        // The amount due is split by cut points between its two ends, and each receipt is the gap
        // between two neighbours. With 120.00 due and cuts at 30.00 and 75.00, the receipts are
        // 30.00, 45.00 and 45.00. Whatever the cuts, they add up to the amount due.
        std::vector<long long> coupes = {0, du};
        for (int n = entre(1, 7) - 1; n > 0; --n)
            coupes.push_back(std::uniform_int_distribution<long long>(1, du - 1)(hasard));
        // The gaps are positive or zero only if the points are in order. Two equal cuts give a
        // receipt of 0.00.
        std::sort(coupes.begin(), coupes.end());
        std::vector<int> recettes;
        for (size_t n = 1; n < coupes.size(); ++n) {
            inserer(QStringLiteral("RECETTE"),
                {{QStringLiteral("ID_EXERCICE"), IdExerciceCourant}, {QStringLiteral("ID"), ++recette}, {QStringLiteral("ORDER_ID"), 1},
                    {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")},
                    {QStringLiteral("RC_MONTANT"), (coupes[n] - coupes[n - 1]) / 100.0}, {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")},
                    {QStringLiteral("RC_DATE"), Jour.addDays(entre(0, 20))}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
                    {QStringLiteral("DF_NUM"), num}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
            recettes.push_back(recette);
        }
        // The posting order is made independent of the receipt dates, so the split of the VAT must
        // not rely on receipts arriving by date.
        std::shuffle(recettes.begin(), recettes.end(), hasard);
        // REGLEMENT T together with a receipt's number posts that receipt, on a sale that was
        // itself posted above with F.
        for (int r : recettes)
            ExecuterProcedure(md->Comptabilisation.SpMntTransfert,
                {{"EXERCICE", IdExerciceCourant}, {"CLIENT", QStringLiteral("CL00001")}, {"DF_NUM", num}, {"TYPE_DF", QStringLiteral("FA")},
                    {"RECETTE_ID", r}, {"RECETTE_ORDER_ID", 1}, {"REGLEMENT", QStringLiteral("T")}});
        ASSERT_EQ(erreurs(), QStringList());

        // The right side is what the sale itself posted, the left what has a due date once it is
        // fully paid. The two must agree for each code, in VAT and in base: whatever rounding the
        // partial receipts cause has to be made up by the time the last one is posted.
        EXPECT_EQ(parCode(num, QStringLiteral("DATE_ECHEANCE IS NOT NULL")), parCode(num, QStringLiteral("RECETTE_ID = 0")));
    }
    transaction.Commit();
}

TEST_F(Comptabilisation, AReceiptIsRefusedUntilItsPostingIsBuilt)
{
    venteMixte(QStringLiteral("FA-1"));
    acompte("AC-1");
    // poster() sends receipt number 0, so REGLEMENT T asks here for a receipt that is not named.
    // This refusal is an exception, unlike that of a faulty sale, which goes to the error table.
    EXPECT_THROW(poster(md->Comptabilisation.SpMntTransfert, QStringLiteral("FA-1"), QStringLiteral("FA"), "T"), std::exception);
    EXPECT_THROW(poster(md->Comptabilisation.SpMntTransfertAcpt, QStringLiteral("AC-1"), QStringLiteral("AC"), "T"), std::exception);
    // Neither call may leave a line behind, not even that of the sale or the deposit.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
}

TEST_F(Comptabilisation, ACancelledSaleIsReversedOnceByAnEntryOfItsOwn)
{
    // The reversal takes the program's day, brought into the sale's year when the clock is past it.
    struct Cas {
        const char* nom;
        QDate horloge;
        QString jour;
    };
    const Cas cas[] = {
        {"on the program's day", Jour, QStringLiteral("10/03/2026")},
        {"a year ahead, on the last day of the sale's year", Jour.addYears(1), QStringLiteral("31/12/2026")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // These two tables are not emptied by viderDocuments(). The checks below count on the sale
        // being entry 1 and its reversal entry 2, so the entries of the case before must be gone.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        sql(QStringLiteral("DELETE FROM LIEN_FACT_ECR_COMPTA"));
        viderDocuments();
        const QDateTime moment(c.horloge, QTime(10, 0));
        // Replaces the program's clock, from which Aujourdhui() takes its day. The moment is
        // copied into the function, so it does not depend on the local variable staying alive.
        HorlogeProgramme = [moment] { return moment; };
        venteMixte(QStringLiteral("FA-1"));
        poster(QStringLiteral("FA-1"));
        // The reversal is given the customer, the kind and the number of the sale, and the
        // program's day as the date wanted.
        const auto annuler = [&] {
            md->Comptabilisation.Extourner({QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-1")}, Aujourdhui());
        };
        // Called twice in a row: the second call must find the sale already reversed and add
        // nothing.
        annuler();
        annuler();

        // Entry 2 holds each line of entry 1 on the other side, so every account is back to nothing.
        EXPECT_EQ(
            lignes(QStringLiteral("SELECT A.ORDER_ID FROM TRANSFERT_COMPTA A JOIN TRANSFERT_COMPTA B ON B.ID_EXERCICE = A.ID_EXERCICE AND B.ID = 2 "
                                  "AND B.ORDER_ID = A.ORDER_ID AND B.CODE_COMPTE = A.CODE_COMPTE AND B.MONTANT_DEBIT = A.MONTANT_CREDIT "
                                  "AND B.MONTANT_CREDIT = A.MONTANT_DEBIT AND B.BASE_HT IS NOT DISTINCT FROM -A.BASE_HT "
                                  "AND B.DF_TYPE_TVA IS NOT DISTINCT FROM A.DF_TYPE_TVA WHERE A.ID = 1 ORDER BY 1")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                QStringLiteral("7")}));
        // Seven lines of the sale and seven of the reversal. A second reversal would bring the
        // count to 21.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 14);
        // Its collected-VAT lines begin as the sales journal's, where the VAT returns look for them.
        const QString collectee = QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID = %1 AND NATURE STARTING WITH '%2'");
        const int tva = compte(collectee.arg(1).arg(QStringLiteral("TVA collectée - ")));
        // Without this check, a text that matches no line would let the next comparison pass as 0
        // against 0.
        EXPECT_GT(tva, 0);
        EXPECT_EQ(compte(collectee.arg(2).arg(QStringLiteral("TVA collectée - Annulation"))), tva);
        // The lines of the reversal that are not collected VAT begin with the word itself, so the
        // two counts together make its seven lines.
        EXPECT_EQ(compte(collectee.arg(2).arg(QStringLiteral("Annulation "))), 7 - tva);
        // A single date for the whole entry. In the second case the clock says 10 March 2027, and
        // the entry falls on 31 December 2026.
        EXPECT_EQ(lignes(QStringLiteral("SELECT DISTINCT CAST(DATE_PIECE AS DATE) FROM TRANSFERT_COMPTA WHERE ID = 2")), QStringList{c.jour});
        // Both entries stay linked to the sale, the original as well as its reversal.
        EXPECT_EQ(lignes(QStringLiteral("SELECT ID, DF_NUM, DF_TYPE FROM LIEN_FACT_ECR_COMPTA ORDER BY ID")),
            (QStringList{QStringLiteral("1 FA-1 FA"), QStringLiteral("2 FA-1 FA")}));
        // The reversal takes the posted mark off the sale.
        EXPECT_EQ(drapeau(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("F"));
    }
}

TEST_F(Comptabilisation, ASaleOfAClosedYearIsNotReversed)
{
    venteMixte(QStringLiteral("FA-1"));
    poster(QStringLiteral("FA-1"));
    // The year is closed after the posting, as the sale has to be in the accounts before its
    // reversal can be refused.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"));
    // Caught by hand, not with EXPECT_THROW, because the reason matters too: another error would
    // also throw.
    try {
        md->Comptabilisation.Extourner({QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-1")}, Aujourdhui());
        ADD_FAILURE() << "the reversal of a closed year's sale was accepted";
    } catch (const std::exception& e) {
        // Searched for inside the message, which may hold more text around it.
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("Opération interdite sur un exercice clôturé")), -1) << e.what();
    }
    // The refusal leaves the books as they were: the sale's entry alone, and the sale still marked
    // as posted.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA")), 1);
    EXPECT_EQ(drapeau(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("T"));
}

TEST_F(Comptabilisation, GeneratedInvoicesEachBalanceAndEqualTheTotalsTheProgramStored)
{
    // A fixed seed of its own, so the same invoices are drawn on each run with the same standard
    // library.
    std::mt19937 hasard(20260310);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    const char* const codes[] = {"00", "01", "02", "03"};
    // Code 00 has no VAT account, hence the null pointer at its index.
    const char* const comptesTVA[] = {nullptr, "4457130000", "4457120000", "4457110000"};
    // A is listed twice for the document's discount, drawn from the four entries, so about half
    // the invoices have none. The lines draw from the last three, where A, M and P are equally
    // likely.
    const char* const typesRemise[] = {"A", "A", "M", "P"};
    // The totals are worked out by the program's own code, which reads the lines from CdsLigFact
    // of the same object. The test fills that set below, then compares these totals with what the
    // database posts.
    TTotauxDocument& totaux = *MdBaseFactDev;
    // This name hides the fixture's entry screen for the rest of the test, as the lambda drapeau
    // below hides the method that reads the posted flag.
    TClientDataSet& saisie = MdBaseFactDev->CdsLigFact;
    const auto champ = [&](const char* nom) -> TField& { return saisie.FieldByName(QString::fromLatin1(nom)); };
    const auto drapeau = [](bool oui) { return oui ? QStringLiteral("T") : QStringLiteral("F"); };
    // The set is created once and emptied for each invoice.
    saisie.CreateDataSet();

    // Never committed: the thousand invoices and their entries are read inside this transaction
    // and rolled back when the test ends.
    TTransactionGuard transaction(base());
    for (int i = 1; i <= 1000; ++i) {
        const QString num = QStringLiteral("FA-%1").arg(i, 4, 10, QLatin1Char('0'));
        const bool ttc = entre(0, 1) == 1;
        // The lines as the entry screen posts them, each with its own discount.
        saisie.EmptyDataSet();
        std::vector<TLigneStockee> stockees;
        std::vector<std::pair<int, bool>> natures;
        for (int n = entre(1, 4); n > 0; --n) {
            const int code = entre(0, 3);
            // Prices go from 0.01 to 500.00 and quantities from 0.5 to 3 in halves, so line
            // amounts often need rounding.
            const double prix = entre(1, 50000) / 100.0, quantite = entre(1, 6) / 2.0;
            const char* type = typesRemise[entre(1, 3)];
            // An amount discount is at most 20 % of the line: for 2 at 10.00 the draw goes up to
            // 400 cents, or 4.00 on 20.00. A percentage goes up to 30.0. Neither can make the line
            // negative.
            const double remise = type[0] == 'M' ? entre(0, int(prix * quantite * 20)) / 100.0 : type[0] == 'P' ? entre(0, 300) / 10.0 : 0;
            saisie.Append();
            champ("FACTURER_TTC").SetAsString(drapeau(ttc));
            // Only the price that would be typed in this mode is set. The other one is read back
            // from the set once the line is posted.
            champ(ttc ? "ART_PU" : "ART_PU_HT").SetAsFloat(prix);
            champ("ART_QTE").SetAsFloat(quantite);
            champ("DF_TYPE_REMISE").SetAsString(QString::fromLatin1(type));
            champ("DF_REMISE").SetAsFloat(remise);
            champ("DF_TYPE_TVA").SetAsString(QString::fromLatin1(codes[code]));
            if (!ttc)
                champ("DF_MNT_LIG_HT").SetAsFloat(prix * quantite);
            saisie.Post();
            // Both prices are taken as the set holds them after Post, so the stored line and the
            // one the totals are computed from agree.
            stockees.push_back({quantite, champ("ART_PU_HT").AsFloat(), champ("ART_PU").AsFloat(), codes[code], type, remise});
            // Keeps the code and whether the line is goods, since the accounts can only be written
            // once the document is stored, further down.
            natures.emplace_back(code, entre(0, 1) == 1);
        }
        const char* typeRemise = typesRemise[entre(0, 3)];
        // The document's discount is limited by the total it applies to, with VAT in TTC entry and
        // without it otherwise. The local name hides the method lignes() until the end of the loop
        // body.
        const double lignes = ttc ? totaux.TotalLignesTTC() : totaux.TotalLignesHT();
        // An amount is at most a tenth of the lines: for 200.00 the draw goes up to 2000 cents, or
        // 20.00. A percentage goes up to 20.0.
        const double remise = typeRemise[0] == 'P' ? entre(0, 200) / 10.0 : typeRemise[0] == 'M' ? entre(0, int(lignes * 10)) / 100.0 : 0;
        // Index 2 or 3, so this fee is under code 02 or 03 and has a VAT account in both cases.
        const int codeDossier = entre(2, 3);
        // The fee row goes in before the totals are computed, as CalculTotauxDocument receives the
        // number and the kind of the document but no fee amount. Each fee is 0 about half the
        // time, and REM_FDP and REM_FDD are drawn separately.
        inserer(QStringLiteral("FACTOPT"),
            {{QStringLiteral("DF_NUM"), num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                {QStringLiteral("DF_FRAIS_PORT"), entre(0, 1) ? entre(100, 3000) / 100.0 : 0.0},
                {QStringLiteral("DF_FRAIS_DOSSIER"), entre(0, 1) ? entre(100, 3000) / 100.0 : 0.0}, {QStringLiteral("DF_ESCOMPTE"), 0.0},
                {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")},
                {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QString::fromLatin1(codes[codeDossier])},
                {QStringLiteral("COMPTE_TVA_FDP"), QStringLiteral("4457110000")},
                {QStringLiteral("COMPTE_TVA_FDD"), QString::fromLatin1(comptesTVA[codeDossier])},
                {QStringLiteral("COMPTE_COMPTA_FDP"), QStringLiteral("7085100000")},
                {QStringLiteral("COMPTE_COMPTA_FDD"),
                    QStringLiteral("706%1").arg(QString::fromLatin1(codes[codeDossier])).leftJustified(10, QLatin1Char('0'))},
                {QStringLiteral("REM_FDP"), drapeau(entre(0, 1) == 1)}, {QStringLiteral("REM_FDD"), drapeau(entre(0, 1) == 1)}});
        // Both are filled by the call. The amount without VAT is then stored as their difference,
        // so the three totals of the header agree with each other.
        double tva = 0, total = 0;
        totaux.CalculTotauxDocument(num, QStringLiteral("FA"), QString::fromLatin1(typeRemise), drapeau(ttc), remise, tva, total);

        document(num, QStringLiteral("FA"), stockees,
            {{QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(typeRemise)}, {QStringLiteral("DF_REMISE"), remise},
                {QStringLiteral("FACTURER_TTC"), drapeau(ttc)}, {QStringLiteral("DF_MONTANT"), total - tva}, {QStringLiteral("DF_MONTANT_TVA"), tva},
                {QStringLiteral("DF_MONTANT_TTC"), total}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        // The sales account is 707 for goods or 706 for services, then the code, filled with zeros
        // to ten digits: goods under 03 give 7070300000, services under 00 give 7060000000.
        for (std::size_t l = 0; l < natures.size(); ++l) {
            const auto [code, biens] = natures[l];
            comptes(num, QStringLiteral("FA"), int(l + 1), biens ? "Biens" : "Services",
                QStringLiteral("70%1%2").arg(biens ? 7 : 6).arg(code, 2, 10, QLatin1Char('0')).leftJustified(10, QLatin1Char('0')).toLatin1(),
                comptesTVA[code]);
        }
        // A sale that cannot be posted does not stop the loop, so the check below reports the
        // refusals together.
        poster(num);
    }

    // Joined into one text so that a failure prints the messages themselves.
    EXPECT_EQ(erreurs().join(QLatin1Char('\n')).toStdString(), "");
    // One link per invoice. The query below joins through the links, so an invoice without one
    // would drop out of it unseen.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIEN_FACT_ECR_COMPTA")), 1000);
    // The customer owes the stored total, the sales make the total without VAT, the VAT lines
    // the stored VAT, and debits equal credits: the numbers of the entries that do not.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT F.DF_NUM FROM FACTDEV F "
                              "JOIN LIEN_FACT_ECR_COMPTA L ON L.DF_NUM = F.DF_NUM AND L.DF_TYPE = F.DF_TYPE "
                              "JOIN TRANSFERT_COMPTA T ON T.ID_EXERCICE = L.ID_EXERCICE AND T.ID = L.ID "
                              "GROUP BY F.DF_NUM, F.DF_MONTANT, F.DF_MONTANT_TVA, F.DF_MONTANT_TTC "
                              "HAVING ARRONDI_CENTIMES(SUM(T.MONTANT_DEBIT)) <> ARRONDI_CENTIMES(SUM(T.MONTANT_CREDIT)) "
                              "OR ARRONDI_CENTIMES(SUM(IIF(T.CODE_COMPTE = '4110000000', T.MONTANT_DEBIT, 0))) <> ARRONDI_CENTIMES(F.DF_MONTANT_TTC) "
                              "OR ARRONDI_CENTIMES(SUM(IIF(T.CODE_COMPTE STARTING WITH '7', T.MONTANT_CREDIT, 0))) <> ARRONDI_CENTIMES(F.DF_MONTANT) "
                              "OR ARRONDI_CENTIMES(SUM(IIF(T.CODE_COMPTE STARTING WITH '4457', T.MONTANT_CREDIT, 0))) "
                              "<> ARRONDI_CENTIMES(F.DF_MONTANT_TVA)")),
        QStringList());
    // Each VAT line is its rate of its base, give or take the cents of the rounding.
    EXPECT_EQ(lignes(QStringLiteral("SELECT T.DF_NUM, T.CODE_COMPTE FROM TRANSFERT_COMPTA T JOIN TVA V ON V.DF_TYPE_TVA = T.DF_TYPE_TVA "
                                    "WHERE T.CODE_COMPTE STARTING WITH '4457' AND ABS(T.MONTANT_CREDIT - T.BASE_HT * V.DF_TVA_POURC / 100) > 0.03")),
        QStringList());
}
