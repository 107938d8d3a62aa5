// Validation of a sales document (the questions, then one transaction with the stock and the
// posting), the stock movements, the deletion that keeps a series without holes, and duplication.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "FbClient.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QDateEdit>
#include <QLineEdit>

#include <functional>
#include <tuple>
#include <optional>
#include <utility>

namespace {

using Kind = ScriptedMessages::Kind;

// Each test stores its documents straight in the database, opens one, queues the answers and the
// date the dialogs will ask for, runs the command, then reads the tables back. The queueing comes
// first because the dialogs are answered from the script while the command runs.
struct Validation : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        // The short lock wait is set before the base set-up runs, so it already holds for whatever
        // that set-up opens.
        Factures::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so it has to be tested
        // here or the prefixes would be written on a half-built fixture.
        if (HasFatalFailure())
            return;
        prefixes();
    }

    // An article whose stock is managed, with its balance so far (none: no movement yet).
    void articleStocke(const QString& Code, double Limite, std::optional<double> Solde)
    {
        // The limit is the threshold the stock warnings compare the new balance with. It has no
        // effect on the movements themselves.
        article(Code, QStringLiteral("Biens"), {{10, 12}},
            {{QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("T")}, {QStringLiteral("ART_STOCK_LIMITE"), Limite},
                {QStringLiteral("ART_PRIX_ACHAT"), 4.0}});
        // The test is on presence, not value: a balance of 0 would still insert a row. The opening
        // entry carries the same figure as quantity and as running balance, so the last balance
        // and the sum of movements agree from the start. It has no DF_NUM, which keeps it out of
        // what stock() lists.
        if (Solde)
            inserer(QStringLiteral("STOCK"),
                {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Entree")}, {QStringLiteral("STOCK_QTE"), *Solde},
                    {QStringLiteral("SUIVI_STOCK"), *Solde}});
    }
    // A stored draft whose one line sells Quantite of the article.
    void documentArticle(const QString& Num, const QString& Type, const QString& Article, double Quantite)
    {
        // The line is created without an article and tied to one afterwards. The update filters on
        // DF_NUM alone, so it touches each line under that number, whatever the document's type.
        document(Num, Type, {{Quantite, 10, 12}});
        sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = :A, TYPE_ART = 'Biens' WHERE DF_NUM = :N"),
            {{QStringLiteral("A"), Article}, {QStringLiteral("N"), Num}});
    }
    // False means the command ended in an error. A user who answers no to the confirmation still
    // gets true, so a test of that case has to look at the stored state as well.
    bool valider()
    {
        return ExecuterCommande([&] { md->ValiderDocument(); });
    }
    QString stock(const QString& Num)
    {
        // Gives the movements of one document as text, each as kind, quantity and balance after
        // it, such as "Sortie 5.00 5.00". The inner ORDER BY ID sets the order in which LIST
        // receives them. With no movement LIST yields null, which compares equal to an empty
        // string.
        return valeur(QStringLiteral("SELECT LIST(TYPE_STOCK || ' ' || CAST(STOCK_QTE AS NUMERIC(9,2)) || ' ' || CAST(SUIVI_STOCK AS NUMERIC(9,2)), "
                                     "'; ') FROM (SELECT * FROM STOCK WHERE DF_NUM = :N ORDER BY ID)"),
            {{QStringLiteral("N"), Num}})
            .toString();
    }
    QString etat(const QString& Num)
    {
        // Reads the stored flag, T once validated and F for a draft, and not what the open dataset
        // shows.
        return valeur(QStringLiteral("SELECT DF_VALIDE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), Num}}).toString();
    }
    // The balance of an article as the article pickers show it, and the sum of its movements.
    static QString solde(const QString& Code) { return QString::number(stockArticle(Code), 'f', 2); }
    QString somme(const QString& Code)
    {
        // Quantities are stored positive and the kind gives the sign, so exits are subtracted
        // here: 10 in, 2 out and 3 out give 5.00. Comparing this with solde() shows whether the
        // running balance has drifted from its movements. No movement at all gives null, read as
        // 0.00.
        const QVariant somme = valeur(QStringLiteral("SELECT SUM(IIF(TYPE_STOCK = 'Sortie', -STOCK_QTE, STOCK_QTE)) FROM STOCK WHERE ART_CODE = :A"),
            {{QStringLiteral("A"), Code}});
        return QString::number(somme.toDouble(), 'f', 2);
    }
    // Another workstation on the same file, with a transaction of its own.
    std::unique_ptr<fb::Attachment> autrePoste()
    {
        // A separate attachment is what makes the locks real: its uncommitted changes are
        // invisible to the application's own connection and block its writes. The caller owns it
        // and should declare its transaction after it, so that the transaction is destroyed first.
        fb::ConnectParams acces;
        acces.location = base().Location;
        return fb::Attachment::attach(acces);
    }
    // The batch validation of one invoice, as another workstation runs it in its transaction.
    static void validerEnLot(fb::Attachment& Poste, fb::Transaction& Transaction, const QString& Num)
    {
        // Nothing is committed here. The caller decides when the batch becomes visible, which lets
        // one test commit at once and another keep the rows held.
        fb::Statement valide(Poste, Transaction, QStringLiteral("EXECUTE PROCEDURE VALID_FACT_1_FACT(:N, :E, :D)"));
        valide.bind(QStringLiteral("N"), Num);
        valide.bind(QStringLiteral("E"), IdExerciceCourant);
        valide.bind(QStringLiteral("D"), QDateTime(Jour, QTime()));
        valide.execute();
        // The stock exit is a second procedure in the same transaction, so the invoice's new state
        // and its movement appear together at the commit.
        fb::Statement destocke(Poste, Transaction, QStringLiteral("EXECUTE PROCEDURE VALID_FACT_DESTOCK(:N, :E)"));
        destocke.bind(QStringLiteral("N"), Num);
        destocke.bind(QStringLiteral("E"), IdExerciceCourant);
        destocke.execute();
    }
};

// The messages of this workstation, with what another one does while the first stock question
// is asked: after this one read the balances, before it writes.
struct QuestionStockAilleurs : ScriptedMessages {
    // Left empty, this class behaves as plain scripted messages.
    std::function<void()> Ailleurs;
    bool MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2) override
    {
        // The function is emptied before it is called, so it runs once even if several articles
        // are asked about. The match is on the start of the text, which the validation and
        // source-document questions do not share.
        if (Ailleurs && Ligne1.startsWith(QStringLiteral("Voulez-vous effectuer")))
            std::exchange(Ailleurs, nullptr)();
        // The question is then answered from the script as usual, so the validation resumes with
        // the other workstation's work already done.
        return ScriptedMessages::MessageDlgInfoAsk(Ligne1, Ligne2, Btn1, Btn2);
    }
};

} // namespace

TEST_F(Validation, AValidatedInvoiceIsLockedOnTheDayChosenWithItsStockOut)
{
    // Limit 5, balance 10 and 5 sold: 10 - 5 = 5 lands exactly on the limit, the case that has its
    // own "devient égal" warning.
    articleStocke(QStringLiteral("VIS"), 5, 10);
    documentArticle(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), QStringLiteral("VIS"), 5);
    ouvrirDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"));
    // Answers are consumed in the order the questions come, so the confirmation must be queued
    // before the stock question.
    messages.answer(true); // the validation
    messages.answer(true); // the stock of VIS
    // A date other than the fixture's usual day shows that the one chosen in the dialog is what
    // gets stored.
    dateValidation(QDate(2026, 3, 12));
    EXPECT_TRUE(valider());

    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("ATTENTION, si vous validez cette facture, celle-ci ne sera plus modifiable"),
            QStringLiteral("Voulez-vous effectuer le destockage du produit (sortie de stock) : ")}));
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Attention le stock pour l'article VIS - VIS devient égal au seuil limite fixé (5) !!, Pensez à commander vos "
                                   "articles auprès de votre fournisseur")});
    EXPECT_EQ(etat(QStringLiteral("FA-2026-00001")), QStringLiteral("T"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(DF_DATE_VALID AS DATE) FROM FACTDEV WHERE DF_NUM = 'FA-2026-00001'")).toDate(), QDate(2026, 3, 12));
    // The 5.00 after the quantity is the balance left, 10 - 5.
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00001")), QStringLiteral("Sortie 5.00 5.00"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TYPE_MAJ FROM STOCK WHERE DF_NUM = 'FA-2026-00001'")), QStringLiteral("Facture"));
    // The screen has to turn read-only in the same step, without the document being reopened.
    EXPECT_TRUE(md->ModeVisualisation);
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(Validation, DecliningTheConfirmationChangesNothing)
{
    articleStocke(QStringLiteral("VIS"), 0, 10);
    documentArticle(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), QStringLiteral("VIS"), 5);
    ouvrirDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"));
    // A single answer is enough: a refusal stops the command before the stock question.
    messages.answer(false);
    EXPECT_TRUE(valider());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 1);
    EXPECT_EQ(etat(QStringLiteral("FA-2026-00001")), QStringLiteral("F"));
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00001")), QString());
}

TEST_F(Validation, AMovementFollowsTheSignOfItsQuantityAndTheKindOfDocument)
{
    // The balance is optional to tell an article without any movement from one whose balance is
    // known. A null warning means that no information message may appear.
    struct Cas {
        const char* type;
        double quantite;
        std::optional<double> solde;
        const char* attendu;
        const char* avertissement;
    };
    // An invoice takes stock out and a credit note puts it back; a negative quantity reverses
    // either one, and the movement keeps the absolute value. For example, FA with -2 on 10 is an
    // entry of 2 leaving 12. With no balance, 4 sold gives 0 - 4 = -4, reported as insufficient
    // and not also as below the limit of 3, while 10 - 8 = 2 is reported as below it.
    const Cas cas[] = {
        {"FA", -2, 10, "Entree 2.00 12.00", nullptr},
        {"AV", -2, 10, "Sortie 2.00 8.00", nullptr},
        {"FA", -0.4, 10, "Entree 0.40 10.40", nullptr},
        {"AV", 3, 10, "Entree 3.00 13.00", nullptr},
        // The first movement starts the balance.
        {"FA", 4, std::nullopt, "Sortie 4.00 -4.00", " n'est pas suffisant pour réaliser cette commande !!"},
        {"FA", 8, 10, "Sortie 8.00 2.00", " devient inférieur au seuil limite fixé (3) !!"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        // Each case has its own article and number, ART1 with FA-1 and so on, so no balance
        // carries over from the previous case.
        const QString code = QStringLiteral("ART%1").arg(++n);
        const QString num = QStringLiteral("%1-%2").arg(QLatin1String(c.type)).arg(n);
        articleStocke(code, 3, c.solde);
        documentArticle(num, QString::fromLatin1(c.type), code, c.quantite);
        ouvrirDocument(num, QString::fromLatin1(c.type));
        // Messages recorded for the previous case are dropped, otherwise the count of warnings
        // below would add up across the loop.
        messages.clear();
        messages.answer(true);
        // The stock step is called alone, without the validation around it. Its argument tells an
        // invoice from a credit note and so sets the direction of the movement.
        md->MajStock(QLatin1String(c.type) == QLatin1String("FA"));
        // MajStock leaves its rows pending in the dataset. They must be applied before stock(),
        // which reads the table, can find them.
        ASSERT_TRUE(ValiderMisesAJour(base(), {&md->TblDetailStock}));
        EXPECT_EQ(stock(num), QLatin1String(c.attendu)) << num.toStdString();
        const QStringList infos = messages.textsOf(Kind::Info);
        EXPECT_EQ(infos.size(), c.avertissement ? 1 : 0) << num.toStdString();
        // The expectation on the count does not stop the test, so the list is checked again before
        // its first element is read.
        if (c.avertissement && !infos.isEmpty()) {
            EXPECT_TRUE(infos.front().contains(QString::fromUtf8(c.avertissement))) << infos.front().toStdString();
        }
    }
}

TEST_F(Validation, AnArticleDeclinedOrWithoutStockIsNotMoved)
{
    articleStocke(QStringLiteral("VIS"), 0, 10);
    article(QStringLiteral("CONSEIL"), QStringLiteral("Services"), {{50, 60}});
    // Two lines cover the two ways of not moving stock: a managed article the user declines and a
    // service that is not asked about at all.
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 10, 12}, {2, 50, 60}});
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'VIS' WHERE DF_NUM = 'FA-1' AND DF_LIG = 1"));
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'CONSEIL' WHERE DF_NUM = 'FA-1' AND DF_LIG = 2"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    messages.answer(false);
    md->MajStock(true);
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1); // asked for VIS only
    // The dataset is checked and not the table: nothing was applied here, so the table would be
    // empty even if a movement had been prepared.
    EXPECT_EQ(md->TblDetailStock.RecordCount(), 0);
}

TEST_F(Validation, TheSourceQuoteGoesOnlyWhenEveryQuestionIsAnsweredYes)
{
    document(QStringLiteral("DV-1"), QStringLiteral("DV"), {{1, 10, 12}});
    for (const char* facture : {"FA-1", "FA-2"}) {
        document(QString::fromLatin1(facture), QStringLiteral("FA"), {{1, 10, 12}});
        // Both invoices are linked to the same quote, which is what brings the question about
        // several invoices. The link's ID is the last character of the number, 1 for FA-1. No
        // source type is given, and the document is then taken for a quote.
        inserer(QStringLiteral("LIEN_DEV_FACT"),
            {{QStringLiteral("ID"), QString::fromLatin1(facture).right(1).toInt()}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-1")},
                {QStringLiteral("NUM_FACT"), QString::fromLatin1(facture)}});
    }
    const auto devis = [this] { return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = 'DV-1'")).toInt(); };

    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    // The yes answers accept the validation and the deletion of the quote; the final no concerns
    // the other invoices made from it. That no keeps the quote but does not undo the validation.
    for (bool r : {true, true, false})
        messages.answer(r);
    dateValidation(Jour);
    EXPECT_TRUE(valider());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("ATTENTION, si vous validez cette facture, celle-ci ne sera plus modifiable"),
            QStringLiteral("Cette facture a été réalisé à partir du devis N°DV-1"),
            QStringLiteral("ATTENTION, ce devis a servi à la génération de plusieurs factures")}));
    EXPECT_EQ(devis(), 1);
    EXPECT_EQ(etat(QStringLiteral("FA-1")), QStringLiteral("T"));

    ouvrirDocument(QStringLiteral("FA-2"), QStringLiteral("FA"));
    messages.clear();
    for (bool r : {true, true, true})
        messages.answer(r);
    dateValidation(Jour);
    EXPECT_TRUE(valider());
    EXPECT_EQ(devis(), 0);
    // The quote's lines must go with its header, or they would stay behind without a document.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'DV-1'")).toInt(), 0);
}

// A quote and an order may share a number, even one typed with the quotes' prefix: the link says
// which one the invoice came from, and only that one is counted and goes.
TEST_F(Validation, TheSourceOrderGoesAloneAndNotTheQuoteOfItsNumber)
{
    // The two documents named DV-7 differ in type and in quantity, 1 for the quote and 2 for the
    // order, so the line left at the end tells which of them survived.
    document(QStringLiteral("DV-7"), QStringLiteral("DV"), {{1, 10, 12}});
    document(QStringLiteral("DV-7"), QStringLiteral("BC"), {{2, 10, 12}});
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{2, 10, 12}});
    document(QStringLiteral("FA-2"), QStringLiteral("FA"), {{1, 10, 12}});
    // The link's TYPE_DEVIS is the only thing that separates the two sources, as both links carry
    // the same NUM_DEVIS.
    const std::tuple<int, const char*, const char*> liens[] = {{1, "FA-1", "BC"}, {2, "FA-2", "DV"}};
    for (const auto& [id, facture, type] : liens)
        inserer(QStringLiteral("LIEN_DEV_FACT"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-7")},
                {QStringLiteral("NUM_FACT"), QString::fromLatin1(facture)}, {QStringLiteral("TYPE_DEVIS"), QString::fromLatin1(type)}});

    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    for (bool r : {true, true})
        messages.answer(r);
    dateValidation(Jour);
    EXPECT_TRUE(valider());
    // One invoice of the order: no question of several.
    const auto questions = messages.callsOf(Kind::InfoAsk);
    // Fatal on purpose, since the next check reads the second question by index. A third question
    // would mean that the quote's link had been counted for the order too.
    ASSERT_EQ(questions.size(), 2u);
    // Only the two lines of text are compared; the button captions that follow them are left out.
    EXPECT_EQ(questions[1].texts.mid(0, 2),
        (QStringList{QStringLiteral("Cette facture a été réalisé à partir du bon de commande N°DV-7"),
            QStringLiteral("Souhaitez-vous supprimer ce bon de commande ?")}));
    EXPECT_EQ(etat(QStringLiteral("FA-1")), QStringLiteral("T"));
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_TYPE FROM FACTDEV WHERE DF_NUM = 'DV-7'")), QStringList{QStringLiteral("DV")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_TYPE || ' ' || CAST(ART_QTE AS INTEGER) FROM LIGNE_DF WHERE DF_NUM = 'DV-7'")),
        QStringList{QStringLiteral("DV 1")});
    // The order's link goes with the order, while the quote's link, under the same number, has to
    // stay.
    EXPECT_EQ(lignes(QStringLiteral("SELECT NUM_FACT || ' ' || TYPE_DEVIS FROM LIEN_DEV_FACT WHERE NUM_DEVIS = 'DV-7'")),
        QStringList{QStringLiteral("FA-2 DV")});
}

TEST_F(Validation, AnInvoiceHeldElsewhereIsNotValidatedAndNothingIsWritten)
{
    articleStocke(QStringLiteral("VIS"), 0, 10);
    documentArticle(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), QStringLiteral("VIS"), 5);
    ouvrirDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"));
    // The other connection updates the header without committing, so the row stays held until the
    // rollback further down.
    TDatabase autre;
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE FACTDEV SET DF_COM = 'ailleurs' WHERE DF_NUM = 'FA-2026-00001'"));
    // Both questions are still asked and answered: the lock is met only when the document is
    // written, after the dialogs.
    messages.answer(true);
    messages.answer(true);
    dateValidation(Jour);
    EXPECT_FALSE(valider());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Enregistrement verrouillé par un autre poste")});
    autre.Rollback();
    EXPECT_EQ(etat(QStringLiteral("FA-2026-00001")), QStringLiteral("F"));
    // The stock row was free, yet no movement may remain: it belongs to the same transaction as
    // the header that could not be written.
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00001")), QString());
    // The draft is shown as it is stored, ready to be validated again.
    EXPECT_EQ(md->TblFactures.FieldByName(QStringLiteral("DF_VALIDE")).AsString(), QStringLiteral("F"));
    // Changes left pending after the failure could be written by a later save, so both datasets
    // must have dropped theirs.
    EXPECT_FALSE(md->TblFactures.UpdatesPending());
    EXPECT_FALSE(md->TblDetailStock.UpdatesPending());
}

TEST_F(Validation, ASaleCancelledBeforeItsValidationIsNotPosted)
{
    assujetti(QDate(2020, 1, 1));
    // The posting is called directly. A cancelled sale is reported by a message and not by an
    // exception, so the caller goes on normally.
    EXPECT_NO_THROW(md->Transfert_Compta_Validation(
        QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, false, QStringLiteral("F"), QStringLiteral("T")));
    EXPECT_EQ(
        messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture a été annulée avant validation, transfert en comptabilité impossible")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")).toInt(), 0);

    // A company not liable to VAT posts nothing and says nothing.
    assujetti(QDate());
    // Cleared so that the check on an empty list covers the second call alone.
    messages.clear();
    md->Transfert_Compta_Validation(
        QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, false, QStringLiteral("F"), QStringLiteral("T"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Validation, OnlyTheLastInvoiceOfASeriesCanBeDeletedAndItsNumberIsGivenAgain)
{
    for (const char* numero : {"FA-2026-00001", "FA-2026-00002", "FA-2026-00003"})
        document(QString::fromLatin1(numero), QStringLiteral("FA"), {{1, 10, 12}});
    // Asks for the number the next invoice would get, without creating one. Num_Fact returns it
    // through its second argument.
    const auto suivant = [this] {
        QString numero;
        module->Num_Fact(QStringLiteral("FA"), numero, Jour);
        return numero;
    };
    EXPECT_EQ(suivant(), QStringLiteral("FA-2026-00004"));

    ouvrirDocument(QStringLiteral("FA-2026-00002"), QStringLiteral("FA"));
    // The refusal is an error raised during the delete; ExecuterCommande turns it into a message
    // and a false result.
    EXPECT_FALSE(ExecuterCommande([&] { md->TblFactures.Delete(); }));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Seul le dernier document d'une série peut être supprimé, annulez celui-ci par un avoir")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV")).toInt(), 3);
    // The rule on the series is checked before the user is asked to confirm.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());

    ouvrirDocument(QStringLiteral("FA-2026-00003"), QStringLiteral("FA"));
    messages.answer(true);
    EXPECT_TRUE(ExecuterCommande([&] { md->TblFactures.Delete(); }));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV")).toInt(), 2);
    // The next number follows the last one stored, so once 00003 is gone it is free again and the
    // series has no hole.
    EXPECT_EQ(suivant(), QStringLiteral("FA-2026-00003"));
}

TEST_F(Validation, ADuplicateIsANewDraftOfTheDateChosenWithTheSourceContents)
{
    // The source is given what a copy must keep, such as its discount, and what it must lose, such
    // as its validated state and its free text.
    document(QStringLiteral("DV-1"), QStringLiteral("DV"), {{2, 10, 12}, {1, 5, 6}},
        {{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 10.0}, {QStringLiteral("MNT_REMISE"), 2.5},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_TEXTE_LIBRE"), QStringLiteral("<p>Merci</p>")}},
        {{QStringLiteral("DF_FRAIS_PORT"), 7.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QString()},
            {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QString()}});
    sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_EP = 'EP1', MNT_EP = 1 WHERE DF_NUM = 'DV-1'"));
    ouvrirListe(QStringLiteral("DV"));
    EXPECT_TRUE(ExecuterCommande([&] { md->DupliquerDocument(QStringLiteral("DV-1"), QStringLiteral("DV"), QDate(2026, 4, 10), 1); }));

    const auto copie = [this](const char* colonne) {
        // The copy opens the 2026 series at 00001: the source's number, DV-1, is not in that form
        // and does not count.
        return valeur(QStringLiteral("SELECT %1 FROM FACTDEV WHERE DF_NUM = 'DV-2026-00001'").arg(QLatin1String(colonne)));
    };
    EXPECT_EQ(copie("CAST(DF_DATE AS DATE)").toDate(), QDate(2026, 4, 10));
    // The due date is worked out from the date chosen, here one month later, and not from the day
    // of the test.
    EXPECT_EQ(copie("CAST(DF_DATE_ECHEANCE AS DATE)").toDate(), QDate(2026, 5, 10));
    EXPECT_EQ(copie("DF_COM"), QStringLiteral(" [Duplication Rarod N°DV-1]"));
    EXPECT_EQ(copie("DF_TYPE_REMISE || CAST(DF_REMISE AS NUMERIC(9,2)) || '/' || CAST(MNT_REMISE AS NUMERIC(9,2)) || DF_VALIDE"),
        QStringLiteral("P10.00/2.50F"));
    EXPECT_EQ(copie("COALESCE(DF_TEXTE_LIBRE, '')"), QString()); // DUPLI_COM is off
    // The text joins three results: 2 lines, a total quantity of 2 + 1 = 3, and an empty CODE_EP,
    // hence "23". The code EP1 set on the source lines must not follow into the copy.
    EXPECT_EQ(valeur(QStringLiteral(
                  "SELECT COUNT(*) || CAST(SUM(ART_QTE) AS INTEGER) || MAX(COALESCE(CODE_EP, '')) FROM LIGNE_DF WHERE DF_NUM = 'DV-2026-00001'")),
        QStringLiteral("23"));
    // The two empty VAT codes are treated differently: the one of the 7.0 carriage becomes 00,
    // while the one for file fees, which have no amount here, stays empty.
    EXPECT_EQ(valeur(QStringLiteral(
                  "SELECT CAST(DF_FRAIS_PORT AS INTEGER) || '/' || DF_TYPE_TVA_PORT || '/' || COALESCE(DF_TYPE_TVA_DOSSIER, '') FROM FACTOPT "
                  "WHERE DF_NUM = 'DV-2026-00001'")),
        QStringLiteral("7/00/"));
    // The source is as it was.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'DV-1'")).toInt(), 2);
}

TEST_F(Validation, ADuplicatedInvoiceWhoseCustomerHasNoPaymentModeIsDueOnItsDate)
{
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}});
    // The source has a due date of its own, 1 May, so the check below would notice if it were
    // simply copied.
    document(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), {{1, 10, 12}}, {{QStringLiteral("DF_DATE_ECHEANCE"), QDate(2026, 5, 1)}});
    ouvrirListe(QStringLiteral("FA"));
    EXPECT_TRUE(ExecuterCommande([&] { md->DupliquerDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), QDate(2026, 6, 2), 1); }));
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT CAST(DF_DATE_ECHEANCE AS DATE) FROM FACTDEV WHERE DF_NUM = 'FA-2026-00002'")).toDate(), QDate(2026, 6, 2));
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_COM FROM FACTDEV WHERE DF_NUM = 'FA-2026-00002'")),
        QStringLiteral(" [Duplication Facture N°FA-2026-00001]"));
}

TEST_F(Validation, AValidatedSaleIsPostedWithItAndAnUnpostableOneWritesNothing)
{
    assujetti(QDate(2020, 1, 1));
    articleStocke(QStringLiteral("VIS"), 0, 10);
    // The two invoices are alike except for the account of their line: the first can be posted,
    // the second is refused by the posting.
    for (const auto& [numero, compte] : {std::pair{"FA-2026-00001", "7070300000"}, std::pair{"FA-2026-00002", "7079999999"}}) {
        documentArticle(QString::fromLatin1(numero), QStringLiteral("FA"), QStringLiteral("VIS"), 2);
        sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_COMPTA = :C, COMPTE_TVA = '4457110000' WHERE DF_NUM = :N"),
            {{QStringLiteral("C"), QString::fromLatin1(compte)}, {QStringLiteral("N"), QString::fromLatin1(numero)}});
        sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = 20, DF_MONTANT_TVA = 4, DF_MONTANT_TTC = 24 WHERE DF_NUM = :N"),
            {{QStringLiteral("N"), QString::fromLatin1(numero)}});
    }
    // This lambda hides the fixture's method of the same name within the test. It gives the number
    // of entries, then total debit and total credit; COALESCE turns the absence of entries into
    // 0.00.
    const auto lignes = [this](const char* numero) {
        return valeur(QStringLiteral("SELECT COUNT(*) || '/' || CAST(COALESCE(SUM(MONTANT_DEBIT), 0) AS NUMERIC(9,2)) || '/' || "
                                     "CAST(COALESCE(SUM(MONTANT_CREDIT), 0) AS NUMERIC(9,2)) FROM TRANSFERT_COMPTA WHERE DF_NUM = :N"),
            {{QStringLiteral("N"), QString::fromLatin1(numero)}})
            .toString();
    };

    ouvrirDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"));
    messages.setDefaultQuestion(true);
    dateValidation(Jour);
    EXPECT_TRUE(valider());
    // Three balanced entries: 24 debited against 20 of sales and 4 of VAT credited.
    EXPECT_EQ(lignes("FA-2026-00001"), QStringLiteral("3/24.00/24.00"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'FA-2026-00001'")), QStringLiteral("T"));

    ouvrirDocument(QStringLiteral("FA-2026-00002"), QStringLiteral("FA"));
    // Clearing drops the recorded messages but not the default answer, so the second validation is
    // still confirmed.
    messages.clear();
    dateValidation(Jour);
    EXPECT_FALSE(valider());
    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    // Only the start is compared, as the reason that follows depends on the account.
    EXPECT_TRUE(erreurs.front().startsWith(QStringLiteral("Le document N° FA-2026-00002 ne peut être transféré en comptabilité : ")))
        << erreurs.front().toStdString();
    EXPECT_EQ(lignes("FA-2026-00002"), QStringLiteral("0/0.00/0.00"));
    EXPECT_EQ(etat(QStringLiteral("FA-2026-00002")), QStringLiteral("F"));
    // The posting failure also cancels the stock exit and the validated flag, all three being
    // written in one transaction.
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00002")), QString());
}

TEST_F(Validation, ADocumentValidatedMeanwhileIsRefusedAndKeepsItsOneSetOfMovements)
{
    struct Cas {
        const char* Type;
        bool Ailleurs; // validated by another workstation's batch, otherwise once already here
        const char* Refus;
    };
    const Cas cas[] = {
        {"FA", true, "La facture N° FA-1 n'est plus à valider"},
        {"FA", false, "La facture N° FA-2 n'est plus à valider"},
        {"AV", false, "L'avoir N° AV-3 n'est plus à valider"},
    };
    // The article is shared by the cases, so its balance moves on from one to the next: 10, 8, 6,
    // then 8 after the credit note.
    articleStocke(QStringLiteral("VIS"), 0, 10);
    int n = 0;
    for (const Cas& c : cas) {
        const QString num = QStringLiteral("%1-%2").arg(QLatin1String(c.Type)).arg(++n);
        SCOPED_TRACE(num.toStdString());
        documentArticle(num, QString::fromLatin1(c.Type), QStringLiteral("VIS"), 2);
        ouvrirDocument(num, QString::fromLatin1(c.Type));
        messages.clear();
        messages.setDefaultQuestion(true);
        // The batch runs after the document was opened here, so this screen still holds it as a
        // draft. The refusal therefore has to come from the stored state.
        if (c.Ailleurs) {
            auto poste = autrePoste();
            auto transaction = poste->startTransaction();
            validerEnLot(*poste, *transaction, num);
            transaction->commit();
        } else {
            dateValidation(Jour);
            ASSERT_TRUE(valider());
        }
        const QString avant = stock(num);
        // Without this, a document that never moved any stock would pass the comparison before and
        // after.
        ASSERT_FALSE(avant.isEmpty());

        dateValidation(Jour);
        EXPECT_FALSE(valider());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Refus)});
        EXPECT_EQ(stock(num), avant);
        EXPECT_EQ(solde(QStringLiteral("VIS")), somme(QStringLiteral("VIS")));
    }
}

TEST_F(Validation, AMovementWrittenElsewhereAfterTheBalanceWasReadIsCountedInTheBalanceWritten)
{
    articleStocke(QStringLiteral("VIS"), 0, 10);
    documentArticle(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), QStringLiteral("VIS"), 2);
    documentArticle(QStringLiteral("FA-2026-00002"), QStringLiteral("FA"), QStringLiteral("VIS"), 3);
    ouvrirDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"));
    // While it is in scope this object receives the dialogs in place of the fixture's messages, so
    // both the answers and the checks go through it.
    QuestionStockAilleurs questions;
    questions.setDefaultQuestion(true);
    // The other workstation commits before the question returns. Otherwise the article would stay
    // held and this validation would be refused instead of going on.
    questions.Ailleurs = [&] {
        auto poste = autrePoste();
        auto transaction = poste->startTransaction();
        validerEnLot(*poste, *transaction, QStringLiteral("FA-2026-00002"));
        transaction->commit();
    };
    dateValidation(Jour);
    EXPECT_TRUE(valider());
    EXPECT_TRUE(questions.textsOf(Kind::Erreur).isEmpty()) << questions.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00002")), QStringLiteral("Sortie 3.00 7.00"));
    // The other exit leaves 10 - 3 = 7, then this one 7 - 2 = 5. Working from the balance of 10
    // read before the question would have written 8.
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00001")), QStringLiteral("Sortie 2.00 5.00"));
    EXPECT_EQ(solde(QStringLiteral("VIS")), QStringLiteral("5.00"));
    EXPECT_EQ(somme(QStringLiteral("VIS")), QStringLiteral("5.00"));
}

TEST_F(Validation, AnArticleWhoseStockAnotherWorkstationIsMovingIsWaitedForAndRefusedWhenItStaysHeld)
{
    articleStocke(QStringLiteral("VIS"), 0, 10);
    documentArticle(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), QStringLiteral("VIS"), 2);
    documentArticle(QStringLiteral("FA-2026-00002"), QStringLiteral("FA"), QStringLiteral("VIS"), 3);
    auto poste = autrePoste();
    auto transaction = poste->startTransaction();
    // The transaction is left open, so the article's stock stays held. The two invoices are
    // different documents, and the article is all they have in common.
    validerEnLot(*poste, *transaction, QStringLiteral("FA-2026-00002"));

    ouvrirDocument(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"));
    messages.setDefaultQuestion(true);
    dateValidation(Jour);
    EXPECT_FALSE(valider());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Enregistrement verrouillé par un autre poste")});
    EXPECT_EQ(etat(QStringLiteral("FA-2026-00001")), QStringLiteral("F"));
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00001")), QString());

    // Once the other one is through, the validation goes on from the balance it left.
    transaction->commit();
    messages.clear();
    // The date is supplied again, as the second attempt goes through the whole validation from its
    // first question.
    dateValidation(Jour);
    EXPECT_TRUE(valider());
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    // The balance is read afresh on this attempt: 10 - 3 = 7 left by the other invoice, then 7 - 2
    // = 5.
    EXPECT_EQ(stock(QStringLiteral("FA-2026-00001")), QStringLiteral("Sortie 2.00 5.00"));
    EXPECT_EQ(solde(QStringLiteral("VIS")), somme(QStringLiteral("VIS")));
}
