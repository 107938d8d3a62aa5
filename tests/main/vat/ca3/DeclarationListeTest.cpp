// The record of a return against its row in the list of returns: the period checked and copied,
// the boxes and the balance recomputed, the payment columns, and every pending change written in
// one transaction when the list row is saved.

#include "DeclaTVAFixture.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

using donnees::S;

namespace {

// Each test starts from return 1 over the first quarter, present in both tables, with the list
// open on it. Changes are made through the fields of the record or of the list row, because it is
// the module's reaction to them that is tested.
struct DeclarationListeTest : DeclaTVAFixture {
    void SetUp() override
    {
        DeclaTVAFixture::SetUp();
        ParamGeneraux->SetGestionTVA(QStringLiteral("D"));
        declaration(1, DebutT1, FinT1);
        donnees::Rouvrir(md->TblListeDeclaTVA);
    }
    void ouvrirDeclaration()
    {
        donnees::Rouvrir(md->TblDeclaTVA, {{"ID", 1}});
        md->TblDeclaTVA.Edit();
    }
    // A member of this name hides the base method that writes a return. The using-declaration
    // below brings it back, so that a call with a column name and a call with an ID and dates both
    // resolve.
    TField& declaration(const char* Colonne) { return md->TblDeclaTVA.FieldByName(QString::fromLatin1(Colonne)); }
    TField& liste(const char* Colonne) { return md->TblListeDeclaTVA.FieldByName(QString::fromLatin1(Colonne)); }
    using DeclaTVAFixture::declaration;
};

TEST_F(DeclarationListeTest, AnEndBeforeTheStartIsRefusedAndTheDateKept)
{
    ouvrirDeclaration();
    // The refusal comes from the assignment itself and not from a later save: the check runs as
    // the date changes, reports its message and aborts.
    EXPECT_THROW(declaration("DATE_FIN").SetAsDateTime(QDate(2024, 12, 31).startOfDay()), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("La date de début de préparation de la déclaration de TVA doit être antérieure à la date de fin")});
    EXPECT_EQ(declaration("DATE_FIN").AsDateTime().date(), FinT1);
    // The list row must not have taken the refused date either, since a change of period is copied
    // to it.
    EXPECT_EQ(liste("DATE_FIN").AsDateTime().date(), FinT1);
    md->TblDeclaTVA.Cancel();

    // An empty end is the earliest date of all.
    sql(QStringLiteral("UPDATE DECLARATION_TVA_CA3 SET DATE_FIN = NULL"));
    ouvrirDeclaration();
    EXPECT_THROW(declaration("DATE_DEBUT").SetAsDateTime(QDate(2025, 1, 2).startOfDay()), EAbort);
    // Messages accumulate over the test: one from the refusal above and one from this.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 2);
    EXPECT_EQ(declaration("DATE_DEBUT").AsDateTime().date(), DebutT1);
}

TEST_F(DeclarationListeTest, ANewPeriodIsCopiedToTheListWithItsBoxesAndVatDue)
{
    LigneTVA vente;
    vente.Compte = QStringLiteral("4457110000");
    vente.Code = QStringLiteral("03");
    vente.Credit = 80;
    vente.Base = 400;
    // The line lies after the quarter, so box 08T can reach 80 only if moving the end to 30 April
    // recomputes the boxes.
    vente.Date = QDate(2025, 4, 10);
    ligneTVA(vente);
    inserer(QStringLiteral("DECLA_TVA_RGLT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Paiement")}, {QStringLiteral("MONTANT_REGLE"), 30}});
    ouvrirDeclaration();
    declaration("DATE_FIN").SetAsDateTime(QDate(2025, 4, 30).startOfDay());
    EXPECT_EQ(liste("DATE_FIN").AsDateTime().date(), QDate(2025, 4, 30));
    EXPECT_DOUBLE_EQ(declaration("CASE_08T").AsFloat(), 80);
    EXPECT_DOUBLE_EQ(liste("MONTANT_DU").AsFloat(), 80);
    // The balance is the VAT due less the payment already recorded: 80 - 30 = 50.
    EXPECT_DOUBLE_EQ(liste("SOLDE").AsFloat(), 50);
    EXPECT_DOUBLE_EQ(liste("PAIEMENT").AsFloat(), 30);

    // A one-day period is a period.
    declaration("DATE_DEBUT").SetAsDateTime(QDate(2025, 4, 30).startOfDay());
    // The period now starts after the line of 10 April, which therefore leaves the period column.
    EXPECT_DOUBLE_EQ(declaration("CASE_08T").AsFloat(), 0);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(DeclarationListeTest, TheRecordSaveChecksTheForcedFiguresOfThisReturnOnly)
{
    declaration(2, QDate(2025, 4, 1), QDate(2025, 6, 30));
    // The forced record is opened on return 1, then on return 2, while the record saved is return
    // 1 both times. The wrong figure must block the first save and leave the second alone.
    for (int forcee : {1, 2}) {
        SCOPED_TRACE(forcee);
        donnees::Rouvrir(md->TblDeclaTVAForcer, {{"ID", forcee}});
        md->TblDeclaTVAForcer.Edit();
        md->TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_08")).SetAsFloat(100);
        // Box 01 equals box 08, so the check of the base totals passes and the tax alone is wrong:
        // 20 % of 100 is 20.00, not 20.01.
        md->TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_01")).SetAsFloat(100);
        md->TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_08T")).SetAsFloat(20.01);
        ouvrirDeclaration();
        // Messages of earlier passes remain in the list, so the test compares the growth and not
        // the total.
        const int avant = int(messages.textsOf(Kind::Erreur).size());
        try {
            md->TblDeclaTVA.Post();
        } catch (const EAbort&) {
        }
        EXPECT_EQ(int(messages.textsOf(Kind::Erreur).size()) - avant, forcee == 1 ? 1 : 0);
        // A refused save leaves the record in edit, and an accepted one does not.
        EXPECT_EQ(md->TblDeclaTVA.State() == dsEdit, forcee == 1);
        md->TblDeclaTVA.Cancel();
        md->TblDeclaTVAForcer.Cancel();
    }
}

TEST_F(DeclarationListeTest, BalanceAndPaidAmountRoundApartFromThePaymentRow)
{
    struct Cas {
        double Du;
        const char* Type;
        double Regle;
        double Solde;
        double Paiement;
    };
    // Each figure is rounded by itself: 200 - 150.50 = 49.50 gives a balance of 50 and 150.50
    // gives 151 paid, so the two add up to 201. A null type means no payment row, and 199.50 then
    // rounds to 200. A refund of 80 shows as the amount paid but leaves a balance of 0, not 120.
    for (const Cas& cas : {Cas{200, "Paiement", 150, 50, 150}, Cas{200, "Paiement", 150.50, 50, 151}, Cas{199.50, nullptr, 0, 200, 0},
             Cas{200, "Remboursement", 80, 0, 80}}) {
        SCOPED_TRACE(cas.Regle);
        sql(QStringLiteral("DELETE FROM DECLA_TVA_RGLT"));
        if (cas.Type)
            inserer(QStringLiteral("DECLA_TVA_RGLT"),
                {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QString::fromLatin1(cas.Type)},
                    {QStringLiteral("MONTANT_REGLE"), cas.Regle}});
        // The update writes into the list row, which must be in edit beforehand; the cancel at the
        // end of the pass drops the figures.
        md->TblListeDeclaTVA.Edit();
        liste("MONTANT_DU").SetAsFloat(cas.Du);
        md->MajPaiementDeclaration();
        EXPECT_DOUBLE_EQ(liste("SOLDE").AsFloat(), cas.Solde);
        EXPECT_DOUBLE_EQ(liste("PAIEMENT").AsFloat(), cas.Paiement);
        md->TblListeDeclaTVA.Cancel();
    }
}

TEST_F(DeclarationListeTest, ANewPaymentRowNamesTheReturnsPeriodAndTheDefaultBank)
{
    // The period is changed in the list table alone, while the record keeps the first quarter of
    // 2025. The label expected below thus proves that it is built from the list row.
    sql(QStringLiteral("UPDATE DECLA_TVA SET DATE_DEBUT = '2024-01-01', DATE_FIN = '2024-03-31'"));
    donnees::Rouvrir(md->TblListeDeclaTVA);
    // The default bank is set before the append, because the new row takes its values at that
    // moment.
    Entreprise->SetBanqueDefaut(QStringLiteral("BANQUE1"));
    donnees::Rouvrir(md->TblListeDeclaTVARglt);
    md->TblListeDeclaTVARglt.Append();
    const TSQuery& paiement = md->TblListeDeclaTVARglt;
    EXPECT_EQ(paiement.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(paiement.FieldByName(QStringLiteral("EXERCICE_FISCAL")).AsString(), QStringLiteral("01/01/2024 au 31/03/2024"));
    EXPECT_EQ(paiement.FieldByName(QStringLiteral("TYPE_RGLT")).AsString(), QStringLiteral("Paiement"));
    EXPECT_EQ(paiement.FieldByName(QStringLiteral("RBA_CODE")).AsString(), QStringLiteral("BANQUE1"));
    EXPECT_DOUBLE_EQ(paiement.FieldByName(QStringLiteral("MONTANT_REGLE")).AsFloat(), 0);
    EXPECT_TRUE(paiement.FieldByName(QStringLiteral("DATE_PAIEMENT")).IsNull());
}

TEST_F(DeclarationListeTest, SavingTheListRowWritesEveryPendingChangeOrNone)
{
    ouvrirDeclaration();
    declaration("CASE_29").SetAsFloat(12);
    // Posting the record and the payment row leaves both changes pending in memory; the database
    // gets them when the list row is posted.
    md->TblDeclaTVA.Post();
    donnees::Rouvrir(md->TblListeDeclaTVARglt);
    md->TblListeDeclaTVARglt.Append();
    md->TblListeDeclaTVARglt.FieldByName(QStringLiteral("MONTANT_REGLE")).SetAsFloat(40);
    md->TblListeDeclaTVARglt.Post();
    md->TblListeDeclaTVA.Edit();
    liste("MONTANT_DU").SetAsFloat(99);

    // Another workstation wrote the payment row meanwhile: the insert of this one fails.
    sql(QStringLiteral("INSERT INTO DECLA_TVA_RGLT (ID, TYPE_RGLT, MONTANT_REGLE) VALUES (1, 'Paiement', 5)"));
    EXPECT_ANY_THROW(md->TblListeDeclaTVA.Post());
    // The failed insert must undo the whole transaction: box 29 is unwritten, the amount due is
    // still null, and the payment of 5 is the other workstation's. COALESCE lets an empty box read
    // as 0.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COALESCE(CASE_29, 0) FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 0);
    EXPECT_TRUE(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).isNull());
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT WHERE ID = 1")).toDouble(), 5);

    // The changes stayed pending: the save once more writes them all.
    sql(QStringLiteral("DELETE FROM DECLA_TVA_RGLT"));
    // Nothing is typed again: the 12, 99 and 40 checked below are the values that survived the
    // failed save.
    md->TblListeDeclaTVA.Edit();
    md->TblListeDeclaTVA.Post();
    EXPECT_EQ(valeur(QStringLiteral("SELECT CASE_29 FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 12);
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).toDouble(), 99);
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT WHERE ID = 1")).toDouble(), 40);
}

} // namespace
