// The expense book data: the values of a new expense, the line computations of the buffer, the
// checks before a header is written, the one transaction of the lines and the header, the posting,
// the VAT period lock and the refusal of an expense whose entry is validated, on a real database.
#include "AchatsFixture.h"

#include "Abort.h"
#include "AutrePoste.h"
#include "FbClient.h"
#include "ChoixEntite.h"
#include "Globales.h"
#include "UClassesParam.h"

#include <gtest/gtest.h>

namespace {

struct LivreAchats : AchatsFixture {
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        // This call already opens the book, so the wait is set before it.
        AchatsFixture::SetUp();
    }
};

const QString messageDeclaree
    = QStringLiteral("Création ou suppression d'une opération interdite, une déclaration de TVA a été effectuée sur la période incluant la date de "
                     "l'opération de cette dépense, vous devez faire une régularisation via le passage d'une écriture comptable");

// Compares amounts as whole cents, since a computed double such as 94.79 may not be stored
// exactly. The rounding is to the nearest cent and keeps the sign: -30 gives -3000.
qint64 centimes(double Montant)
{
    return qRound64(Montant * 100);
}

// Checks what Creer() alone sets, before the buffer is loaded or anything is typed. The VAT code
// and the company name come from the settings made in SetUp; both dates stay empty until the user
// types.
TEST_F(LivreAchats, ANewExpenseStartsWithTheDefaultsOfTheBook)
{
    md->Creer();
    EXPECT_EQ(entete("ORDER_ID").AsInteger(), 1);
    EXPECT_EQ(entete("ID_EXERCICE").AsInteger(), 1);
    // Its number comes at its save.
    EXPECT_TRUE(entete("ID").IsNull());
    EXPECT_EQ(entete("LIEU_OPER").AsString(), QStringLiteral("France"));
    EXPECT_EQ(entete("AC_POINTE").AsString(), QStringLiteral("F"));
    EXPECT_EQ(entete("BASCULE_COMPTA").AsString(), QStringLiteral("F"));
    EXPECT_EQ(entete("DF_TYPE_TVA").AsString(), QStringLiteral("03"));
    EXPECT_EQ(entete("ENTITE_RAISOC").AsString(), QStringLiteral("Ma Société"));
    EXPECT_TRUE(entete("AC_DATE").IsNull());
    EXPECT_TRUE(entete("AC_DATE_OPE").IsNull());
    // The pending insertion is given up so that the next Creer() starts from a clean record.
    md->TblAchat.Cancel();

    // With several entities, "TOUTES" is none: the company's; a chosen entity is taken.
    ParamGeneraux->SetMultiEntites(true);
    for (const QString& choix : {ToutesEntites, QStringLiteral("Boutique")}) {
        EntitePrincipale = choix;
        md->Creer();
        // "TOUTES" must not be written as an entity name: it becomes the company's, while
        // "Boutique" is kept as it is.
        EXPECT_EQ(entete("ENTITE_RAISOC").AsString(), choix == ToutesEntites ? QStringLiteral("Ma Société") : choix);
        md->TblAchat.Cancel();
    }
    EntitePrincipale = ToutesEntites;
}

// An entry given up, or refused, draws no number: the next expense saved takes the next one, and
// its lines carry it.
TEST_F(LivreAchats, AnExpenseTakesItsNumberAtItsSaveAndAnEntryGivenUpLeavesNoHole)
{
    // First case, an entry abandoned without any attempt to save.
    nouvelle();
    ligne(1, 10);
    md->TblAchat.Cancel();
    // The header and the lines are two datasets, each with its own pending changes: cancelling the
    // header alone would leave the lines waiting.
    md->TblAchatDet.CancelUpdates();
    nouvelle();
    ligne(1, 10);
    // Second case, a save refused because the reference is empty. The number must still be unset
    // after it, and an unset number reads as 0.
    entete("AC_REF").SetAsString(QString());
    EXPECT_THROW(md->Enregistrer(), EAbort);
    EXPECT_EQ(entete("ID").AsInteger(), 0);
    md->TblAchat.Cancel();
    md->TblAchatDet.CancelUpdates();
    // The numbers start at 1 despite the two entries given up above, and follow each other without
    // a gap.
    for (int attendu : {1, 2}) {
        nouvelle();
        ligne(1, 10);
        ligne(2, 5);
        EXPECT_EQ(enregistrer(), attendu);
    }
    // LIST joins the values into one string; the inner query puts them in order first, so the
    // result can be compared as text.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID, ' ') FROM (SELECT ID FROM ACHAT ORDER BY ID)")).toString(), QStringLiteral("1 2"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID || '.' || ORDER_ID, ' ') FROM (SELECT ID, ORDER_ID FROM ACHAT_DETAIL ORDER BY ID, ORDER_ID)"))
                  .toString(),
        QStringLiteral("1.1 1.2 2.1 2.2"));
}

TEST_F(LivreAchats, TheLineAmountsFollowFromWhatIsTyped)
{
    nouvelle();
    ligne(1, 100);
    // Code 03 is 20 %: 100 gives 20 of VAT and 120 in all. The header totals follow as soon as the
    // line is typed, without a save.
    EXPECT_EQ(centimes(tampon("MONTANT_TVA_", 1).AsFloat()), 2000);
    EXPECT_EQ(centimes(tampon("MONTANT_TTC_", 1).AsFloat()), 12000);
    EXPECT_EQ(centimes(entete("AC_MONTANT_HT").AsFloat()), 10000);
    EXPECT_EQ(centimes(entete("AC_MONTANT_TVA").AsFloat()), 2000);
    EXPECT_EQ(centimes(entete("AC_MONTANT").AsFloat()), 12000);
    // The account was not typed: it follows from the category.
    EXPECT_EQ(tampon("COMPTE_", 1).AsString(), QStringLiteral("6064000000"));

    // The amount including VAT typed at 5.5 %.
    md->CdsAchatDet.Edit();
    tampon("DF_TYPE_TVA_", 2).SetAsString(QStringLiteral("01"));
    tampon("MONTANT_TTC_", 2).SetAsFloat(100);
    md->CdsAchatDet.Post();
    // The computation runs backwards from the amount including VAT: 100 / 1.055 = 94.79 after
    // rounding, and the VAT is the difference, 5.21, so that the two parts add up to exactly 100.
    EXPECT_EQ(centimes(tampon("MONTANT_HT_", 2).AsFloat()), 9479);
    EXPECT_EQ(centimes(tampon("MONTANT_TVA_", 2).AsFloat()), 521);
    // The first line's 120 plus the 100 of this one.
    EXPECT_EQ(centimes(entete("AC_MONTANT").AsFloat()), 22000);

    // Intra-community: no VAT paid, whatever the code.
    entete("LIEU_OPER").SetAsString(QStringLiteral("UE"));
    ligne(3, 50);
    // The line is typed with code 03, yet its VAT is zero and both amounts are 50, because the
    // place of operation is "UE".
    EXPECT_EQ(centimes(tampon("MONTANT_TVA_", 3).AsFloat()), 0);
    EXPECT_EQ(centimes(tampon("MONTANT_TTC_", 3).AsFloat()), 5000);
}

TEST_F(LivreAchats, ThePaymentModeProposesThePaymentDate)
{
    nouvelle();
    // CHQ is paid on the day, so the proposed date is the operation date.
    EXPECT_EQ(entete("AC_DATE").AsDateTime().date(), QDate(2025, 3, 10));
    entete("AC_PAIEMENT").SetAsString(QStringLiteral("T30"));
    // 10 March plus 30 days is 9 April, and changing the mode replaces the date already proposed.
    EXPECT_EQ(entete("AC_DATE").AsDateTime().date(), QDate(2025, 4, 9));
}

// The cases sit on the edges of the year 2025: its first and last days are accepted, the day
// before and the day after are refused, for the operation date and the payment date apart. The
// last case has no operation date at all.
TEST_F(LivreAchats, TheHeaderChecksRefuseEachWrongValueWithItsText)
{
    struct Cas {
        QDate operation;
        QDate reglement;
        const char* message;
    };
    // A null message marks the accepted case.
    const Cas cas[] = {
        {QDate(2025, 1, 1), QDate(2025, 12, 31), nullptr},
        {QDate(2024, 12, 31), QDate(2025, 1, 2), "La date de l'opération doit être comprise dans la période de l'exercice comptable"},
        {QDate(2026, 1, 1), QDate(2025, 1, 2), "La date de l'opération doit être comprise dans la période de l'exercice comptable"},
        {QDate(2025, 12, 31), QDate(2026, 1, 1), "La date de de règlement doit être comprise dans la période de l'exercice comptable"},
        {QDate(), QDate(2025, 1, 2), "Le champ \"<B>AC_DATE_OPE</B>\" est obligatoire"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        messages.clear();
        nouvelle();
        ligne(1, 10);
        // An invalid QDate stands for a field left empty; it is cleared, because nouvelle() had
        // filled it.
        if (c.operation.isValid())
            entete("AC_DATE_OPE").SetAsDateTime(c.operation.startOfDay());
        else
            entete("AC_DATE_OPE").Clear();
        // Typed last, so that the date of the case replaces the one proposed by the payment mode.
        entete("AC_DATE").SetAsDateTime(c.reglement.startOfDay());
        if (c.message) {
            EXPECT_THROW(md->Enregistrer(), EAbort);
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
            // A refused save keeps the entry open for correction, so the test has to discard it
            // before the next case.
            EXPECT_EQ(md->TblAchat.State(), dsInsert);
            md->TblAchat.Cancel();
            md->TblAchatDet.CancelUpdates();
        } else {
            EXPECT_NO_THROW(md->Enregistrer());
            EXPECT_TRUE(messages.calls().empty());
        }
    }
    // Of the five cases, only the accepted one reached the table.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);
}

// Each case leaves out one of the three values and keeps the other two correct, so the message
// must name that field, with its slot number.
TEST_F(LivreAchats, ALineInUseNeedsItsCategoryItsCodeAndAnAmount)
{
    struct Cas {
        const char* categorie;
        const char* code;
        double ht;
        const char* message;
    };
    const Cas cas[] = {
        {"", "03", 10, "Le champ \"<B>CATEGORIE_1</B>\" est obligatoire"},
        {"Fournitures administratives", "", 10, "Le champ \"<B>DF_TYPE_TVA_1</B>\" est obligatoire"},
        {"Fournitures administratives", "03", 0, "Le champ \"<B>MONTANT_HT_1</B>\" est obligatoire"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        messages.clear();
        nouvelle();
        // An amount of zero counts as missing, just like an empty text.
        ligne(1, c.ht, QString::fromLatin1(c.code), QString::fromUtf8(c.categorie));
        EXPECT_THROW(md->Enregistrer(), EAbort);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
        md->TblAchat.Cancel();
    }
    // The three refusals happened before any line was written.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL")), 0);
}

// Follows one expense through its first save and a modification: the second posting must replace
// the entry of the first, not add another.
TEST_F(LivreAchats, ASavedExpenseIsWrittenWithItsLinesAndPostedOnce)
{
    nouvelle();
    ligne(1, 100);
    ligne(2, 50, QStringLiteral("01"));
    const int id = enregistrer();
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL WHERE ID = :ID"), {{QStringLiteral("ID"), id}}), 2);
    // The flag is "F" on a new expense and turns to "T" with the posting done by the save.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString(), QStringLiteral("T"));
    // 100 at 20 % gives 120 and 50 at 5.5 % gives 52.75, so 172.75 in all.
    EXPECT_EQ(centimes(valeur(QStringLiteral("SELECT AC_MONTANT FROM ACHAT WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toDouble()), 17275);
    // An entry spans several rows, one per account, so distinct numbers are counted rather than
    // rows.
    const QString ecritures = QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE ACHAT_ID = :ID");
    EXPECT_EQ(compte(ecritures, {{QStringLiteral("ID"), id}}), 1);
    const int numero = valeur(QStringLiteral("SELECT ID_COMPTA FROM LIEN_ACHAT_ECR_COMPTA WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toInt();

    // A modification keeps the stored amounts and posts again under the same number.
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    // OuvrirLivre reloads the book, so the expense has to be found again before Modifier() acts on
    // the current row.
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    md->Modifier();
    md->OuvrirSaisie();
    // ChargerTampon returns the number of lines it put in the buffer, and the amounts come back as
    // stored.
    EXPECT_EQ(md->ChargerTampon(), 2);
    EXPECT_EQ(centimes(tampon("MONTANT_TTC_", 2).AsFloat()), 5275);
    entete("AC_NATURE").SetAsString(QStringLiteral("Papier et encre"));
    md->Enregistrer();
    EXPECT_EQ(compte(ecritures, {{QStringLiteral("ID"), id}}), 1);
    // The link still leads to the same accounting number, so what refers to the entry remains
    // valid.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_COMPTA FROM LIEN_ACHAT_ECR_COMPTA WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toInt(), numero);
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT MAX(NATURE) FROM TRANSFERT_COMPTA WHERE ACHAT_ID = :ID AND JOURNAL = '60' AND CODE_COMPTE = '5121000000'"),
            {{QStringLiteral("ID"), id}})
            .toString(),
        QStringLiteral("Papier et encre"));
}

TEST_F(LivreAchats, AFailedWriteLeavesNeitherTheLinesNorTheHeader)
{
    nouvelle();
    ligne(1, 100);
    // Another workstation is writing an expense under the number this save draws, not committed
    // yet: the header cannot be inserted.
    TDatabase autre;
    // The table has no expense yet, so the save will draw number 1, the one this open transaction
    // holds.
    VerrouillerAutrePoste(autre, base().Location,
        QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_TYPE_DEP, AC_REF) VALUES (1, 1, 1, 'FOURN', 'AUTRE')"));
    // The failure comes from the database and not from a check of the module, so no precise
    // exception type is expected.
    EXPECT_ANY_THROW(md->Enregistrer());
    // The lines and the header are in one transaction, so the header's failure takes the lines
    // away too. The other workstation's row is not committed and does not show in the count.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL")), 0);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 0);

    // The entry stays pending: once the number is free again, a new save writes all of it.
    autre.Rollback();
    // The same entry is saved again without being retyped: the failure must have lost neither the
    // header nor the lines pending in memory.
    md->Enregistrer();
    // The reference tells this expense from the other workstation's "AUTRE", and the flag shows
    // that it was posted as well.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE AC_REF = 'F-2025-17' AND BASCULE_COMPTA = 'T'")), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL")), 1);
}

TEST_F(LivreAchats, ADeclaredPeriodRefusesTheStoredAndTheNewPaymentDate)
{
    // The return starts as "En cours", which does not block the period, so that an expense can
    // first be stored in it.
    declaration(QStringLiteral("En cours"));
    nouvelle(QDate(2025, 2, 20));
    // The operation is of February and only the payment falls in March: it is the payment date
    // that ties the expense to the declared period.
    entete("AC_DATE").SetAsDateTime(QDate(2025, 3, 5).startOfDay());
    ligne(1, 100);
    const int id = enregistrer();
    // Declared only now, since the save above would otherwise have been refused.
    sql(QStringLiteral("UPDATE DECLA_TVA SET ETAT = 'Déclarée'"));

    // A new expense paid in the period.
    nouvelle(QDate(2025, 3, 12));
    ligne(1, 30);
    EXPECT_THROW(md->Enregistrer(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{messageDeclaree});
    EXPECT_EQ(md->TblAchat.State(), dsInsert);
    md->TblAchat.Cancel();

    // The stored one moved out of it.
    messages.clear();
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    md->Modifier();
    md->ChargerTampon();
    // The new date is outside the period, but the stored one, 5 March, is inside it: checking the
    // new date alone would let a declared expense leave its return.
    entete("AC_DATE").SetAsDateTime(QDate(2025, 4, 5).startOfDay());
    EXPECT_THROW(md->Enregistrer(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{messageDeclaree});
    md->TblAchat.Cancel();
    // The refusal left the stored date as it was.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT AC_DATE FROM ACHAT WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toDateTime().date(), QDate(2025, 3, 5));
}

TEST_F(LivreAchats, AnExpenseWhoseEntryIsValidatedIsRefusedBeforeAnythingIsWritten)
{
    nouvelle();
    ligne(1, 100);
    const int id = enregistrer();
    // The entry is validated directly in the table, on all its rows, as the data module is not
    // what is tested at this point.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = :JOUR WHERE ACHAT_ID = :ID"),
        {{QStringLiteral("JOUR"), QDate(2025, 6, 1).startOfDay()}, {QStringLiteral("ID"), id}});
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    md->Modifier();
    md->ChargerTampon();
    entete("AC_NATURE").SetAsString(QStringLiteral("Autre chose"));
    EXPECT_THROW(md->Enregistrer(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur une écriture validée")});
    // The header still has its first text: the refusal came before the write, or took it back
    // entirely.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT AC_NATURE FROM ACHAT WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString(), QStringLiteral("Papier"));
}

TEST_F(LivreAchats, ACopyIsWrittenOnlyByItsOwnSave)
{
    nouvelle();
    ligne(1, 100);
    ligne(2, 20, QStringLiteral("01"));
    const int id = enregistrer();
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    md->Dupliquer();
    // The two lines of the original are in the buffer and its header values are copied, yet the
    // table still holds one expense.
    EXPECT_EQ(md->ChargerTampon(), 2);
    EXPECT_EQ(entete("AC_NATURE").AsString(), QStringLiteral("Papier"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);
    // The copy is a pending insertion like any new expense, so giving it up takes the same two
    // cancellations.
    md->TblAchat.Cancel();
    md->TblAchatDet.CancelUpdates();
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);

    // The book is reloaded so that the second copy starts from the stored expense and not from
    // what the first one left.
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    md->Dupliquer();
    md->ChargerTampon();
    const int copie = enregistrer();
    // The copy draws its own number, has its own two lines and is posted in its turn; the original
    // keeps its number.
    EXPECT_NE(copie, id);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL WHERE ID = :ID"), {{QStringLiteral("ID"), copie}}), 2);
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE ID = :ID"), {{QStringLiteral("ID"), copie}}).toString(), QStringLiteral("T"));
}

TEST_F(LivreAchats, SuppAchatRemovesTheExpenseItsLinesAndItsEntry)
{
    nouvelle();
    ligne(1, 100);
    const int id = enregistrer();
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    // Called on the module directly, without the window and its confirmation.
    md->Supprimer();
    // The book held only this expense, so the header, line and link tables must all be empty. The
    // rows of the entry are looked for by the expense number.
    for (const char* table : {"ACHAT", "ACHAT_DETAIL", "LIEN_ACHAT_ECR_COMPTA"})
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ACHAT_ID = :ID"), {{QStringLiteral("ID"), id}}), 0);
}

TEST_F(LivreAchats, AReceiptOfAnExpenseTypeIsListedNegativeAndNeverEditedAsAnExpense)
{
    nouvelle();
    ligne(1, 100);
    enregistrer();
    // A receipt that bears an expense type appears in the expense book although it is stored in
    // another table.
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 3}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QStringLiteral("SA")}, {QStringLiteral("RC_MONTANT"), 30.0},
            {QStringLiteral("RC_DATE"), QDate(2025, 4, 1).startOfDay()}, {QStringLiteral("RC_TYP_REC"), QStringLiteral("FOURN")},
            {QStringLiteral("RC_REF"), QStringLiteral("AVOIR-FOU")}, {QStringLiteral("RC_NATURE"), QStringLiteral("Retour")},
            {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}});
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    // Newest first: the receipt of April, then the expense of March.
    ASSERT_EQ(md->TblAchat.RecordCount(), 2);
    md->TblAchat.First();
    // ORIGINE tells the two kinds of row apart, "R" for a receipt and "A" for an expense. The
    // receipt's 30 is shown as -30.
    EXPECT_EQ(entete("ORIGINE").AsString(), QStringLiteral("R"));
    EXPECT_EQ(centimes(entete("AC_MONTANT").AsFloat()), -3000);
    EXPECT_THROW(md->Modifier(), EAbort);
    EXPECT_THROW(md->Dupliquer(), EAbort);
    // Both refusals happen before the dataset changes state, so there is nothing to cancel and the
    // cursor can move on.
    EXPECT_EQ(md->TblAchat.State(), dsBrowse);
    md->TblAchat.Next();
    EXPECT_EQ(entete("ORIGINE").AsString(), QStringLiteral("A"));
    EXPECT_EQ(centimes(entete("AC_MONTANT").AsFloat()), 12000);
}

} // namespace
