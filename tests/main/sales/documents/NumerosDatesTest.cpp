// The number a save draws and the date it goes with: a refused save gives its number back, so a
// number another workstation stores meanwhile is never lost; and invoices are dated in the order
// of their numbers on every road that numbers, validates or accepts a document.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "Database.h"
#include "EvenementsCoupes.h"
#include "FFactures.h"
#include "FSelection.h"
#include "FValider.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

namespace {

using Kind = ScriptedMessages::Kind;

// What DF_NUM holds, on the header and on its lines, until a save succeeds. After a refusal the
// tests look for it again in both places.
const QString Temporaire = QStringLiteral("NUM_TEMPORAIRE");

// Tests read both sides after a save: numeros() gives what the working set bears, stockees() what
// the database holds. A refusal must leave the first on the placeholder and the second unchanged.
struct NumerosDates : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        Factures::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this return
        // the lines below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        prefixes();
        // The date comes before Jour, so documents dated Jour fall under VAT. The two validation
        // tests call assujetti({}) to take this back.
        assujetti(QDate(2026, 1, 1));
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
        md->VueSaisie = &saisie;
        md->VueListe = &liste;
    }

    TField& champ(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    // A new invoice for CL00001 of one line at 100.00, dated Date, its line on a sales account
    // unless SansCompte.
    void nouvelle(const QDate& Date = Jour, bool SansCompte = false)
    {
        // The order matters: the document must exist before its fields are filled, and compte()
        // writes on the line ajouterLigne has just added. With SansCompte the account is empty,
        // which is what the save refuses.
        nouveauDocument(QStringLiteral("FA"));
        champ("DF_DATE").SetAsDateTime(QDateTime(Date, QTime()));
        champ("CLI_CODE").SetAsString(QStringLiteral("CL00001"));
        champ("COD_CIV").SetAsString(QStringLiteral("PP"));
        champ("CLI_RAISOC").SetAsString(QStringLiteral("Durand"));
        ajouterLigne(1, 100);
        compte(SansCompte ? QString() : QStringLiteral("7060300000"));
    }
    // The working line's sales account.
    void compte(const QString& Compte)
    {
        TClientDataSet& l = md->CdsLigFactAff;
        // The guard on BeforePost lives until the function returns, so it covers the Post below,
        // which may have to store an empty account.
        const TEvenementCoupe avant(l.BeforePost);
        // Only the first line gets the account, which is enough for the one-line invoices of
        // nouvelle().
        l.First();
        l.Edit();
        l.FieldByName(QStringLiteral("CODE_COMPTA")).SetAsString(Compte);
        l.Post();
    }
    // Returns whether the save went through. Messages are cleared first, so those read afterwards
    // belong to this save alone.
    bool enregistrer()
    {
        messages.clear();
        return ExecuterCommande([&] { md->EnregistrerDocument(); });
    }
    // The numbers of the working set, header first, then its lines.
    QStringList numeros()
    {
        QStringList n{champ("DF_NUM").AsString()};
        TClientDataSet& l = md->CdsLigFactAff;
        // The loop leaves the cursor past the last line. compte() can still follow, since it goes
        // back to the first line itself.
        for (l.First(); !l.Eof(); l.Next())
            n << l.FieldByName(QStringLiteral("DF_NUM")).AsString();
        return n;
    }
    // Each row reads as its columns joined by a space, such as "FA-2026-00001 FA", and the ORDER
    // BY lets the tests compare whole lists.
    QStringList stockees() { return lignes(QStringLiteral("SELECT DF_NUM, DF_TYPE FROM FACTDEV ORDER BY DF_NUM")); }
    // An invoice stored by another workstation under that number and on that day.
    static QString insertion(const char* Num, const QDate& Date = Jour)
    {
        // The name is Dupont where nouvelle() writes Durand for the same customer code, so a test
        // can tell which workstation an invoice came from. Only a header is inserted, with no line
        // and no options row.
        return QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, CLI_CODE, CLI_RAISOC, DF_VALIDE) "
                              "VALUES ('%1', 'FA', 1, '%2', 'CL00001', 'Dupont', 'F')")
            .arg(QString::fromLatin1(Num), Date.toString(Qt::ISODate));
    }
    // A stored draft invoice of that day.
    void brouillon(const char* Num, const QDate& Date)
    {
        // This goes straight to the database without a save, so a test can store dates that do not
        // follow the numbers.
        document(QString::fromLatin1(Num), QStringLiteral("FA"), {{1, 100, 120}}, {{QStringLiteral("DF_DATE"), Date}});
    }
};

} // namespace

TEST_F(NumerosDates, ARefusedSaveGivesItsNumberBackAndTheNextOneTakesTheNextFreeNumber)
{
    nouvelle(Jour, true);
    EXPECT_FALSE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vérifiez vos lignes de facture, certaines n'ont pas compte comptable renseigné")});
    // Header and line must both be back on the placeholder. A number kept on either would clash
    // with the one the other workstation is about to store.
    EXPECT_EQ(numeros(), (QStringList{Temporaire, Temporaire}));
    EXPECT_TRUE(stockees().isEmpty());

    // Meanwhile another workstation stores the number this save had drawn.
    TDatabase autre;
    // The insertion stays in the transaction of the second connection until the Commit, which
    // makes FA-2026-00001 visible to this one.
    VerrouillerAutrePoste(autre, base().Location, insertion("FA-2026-00001"));
    autre.Commit();

    // The missing account was the only reason for the refusal. The same working set is saved again
    // without being reopened, so the second attempt has to draw a number afresh.
    compte(QStringLiteral("7060300000"));
    ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stockees(), (QStringList{QStringLiteral("FA-2026-00001 FA"), QStringLiteral("FA-2026-00002 FA")}));
    // LIST joins the numbers of all stored lines. A single FA-2026-00002 shows that one line was
    // written and that the refused attempt left none.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM) FROM LIGNE_DF")).toString(), QStringLiteral("FA-2026-00002"));
    // The other workstation's invoice still bears its own customer name, so the second save did
    // not write over it.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RAISOC FROM FACTDEV WHERE DF_NUM = 'FA-2026-00001'")).toString(), QStringLiteral("Dupont"));
}

TEST_F(NumerosDates, ASaveTheDatabaseRefusesGivesItsNumberBackAndSucceedsOnceTheOtherWorkstationIsDone)
{
    // Another workstation is storing FA-2026-00001, not committed yet: this save draws it too.
    TDatabase autre;
    VerrouillerAutrePoste(autre, base().Location, insertion("FA-2026-00001"));
    nouvelle();
    // The other row is not committed, so this connection cannot see it and draws the same number.
    // The write then waits on that row until the delay set in SetUp runs out.
    EXPECT_FALSE(enregistrer());
    // The wording is left open here: the refusal comes from the database, not from a rule with a
    // fixed text.
    EXPECT_FALSE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(numeros(), (QStringList{Temporaire, Temporaire}));
    // The failed save must have ended its transaction. Left open, it would keep its locks and the
    // retry would start inside it.
    EXPECT_FALSE(base().InTransaction());
    // Once committed, FA-2026-00001 is visible, so the retry moves on to FA-2026-00002.
    autre.Commit();

    ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stockees(), (QStringList{QStringLiteral("FA-2026-00001 FA"), QStringLiteral("FA-2026-00002 FA")}));
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-2026-00002"), QStringLiteral("FA-2026-00002")}));
    // Counts the options rows under any other number: the refused attempt must not leave one
    // behind under FA-2026-00001.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTOPT WHERE DF_NUM <> 'FA-2026-00002'")).toInt(), 0);
}

TEST_F(NumerosDates, ANewInvoiceIsNotDatedBeforeTheLastOfItsSeries)
{
    brouillon("FA-2026-00001", QDate(2026, 6, 1));
    // Neither another series nor another kind holds an invoice back.
    brouillon("FA-2025-00009", QDate(2026, 12, 1));
    document(QStringLiteral("DV-2026-00001"), QStringLiteral("DV"), {{1, 100, 120}}, {{QStringLiteral("DF_DATE"), QDate(2026, 12, 1)}});

    // One day before the 01/06/2026 of FA-2026-00001, the last invoice of the series. The two
    // documents of December must not appear in the refusal.
    nouvelle(QDate(2026, 5, 31));
    EXPECT_FALSE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral(
            "La date de la facture ne peut être antérieure au 01/06/2026, date de la facture N° FA-2026-00001, veuillez vérifier votre saisie")});
    EXPECT_EQ(numeros(), (QStringList{Temporaire, Temporaire}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV")).toInt(), 3);

    // The limit is inclusive: the same day as the last invoice is accepted. The number is then
    // 00002, as FA-2025-00009 does not move the 2026 series on.
    champ("DF_DATE").SetAsDateTime(QDateTime(QDate(2026, 6, 1), QTime()));
    ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(champ("DF_NUM").AsString(), QStringLiteral("FA-2026-00002"));
}

TEST_F(NumerosDates, AnInvoiceIsNotValidatedBeforeItsDateNorBeforeAnEarlierNumberOfItsSeries)
{
    assujetti({});
    // The dates run against the numbers: the first invoice is dated 20/03, the second 12/03. The
    // second is therefore held back by the first and not by its own date.
    brouillon("FA-2026-00001", QDate(2026, 3, 20));
    brouillon("FA-2026-00002", QDate(2026, 3, 12));
    // A null Refus means that the validation is expected to succeed.
    struct Cas {
        const char* Numero;
        QDate Validation;
        const char* Refus;
    };
    // The cases share the stored rows, so their order counts: both refusals come first and must
    // leave DF_VALIDE at F. FA-2026-00002 on 15/03 is later than its own 12/03 but earlier than
    // the 20/03 of FA-2026-00001, so it is refused. On 20/03 both pass, the limit being inclusive.
    const Cas cas[] = {
        {"FA-2026-00002", QDate(2026, 3, 15),
            "La date de validation de la facture N° FA-2026-00002 ne peut être antérieure au 20/03/2026, date de la facture N° FA-2026-00001, "
            "veuillez vérifier votre saisie"},
        {"FA-2026-00001", QDate(2026, 3, 19),
            "La date de validation de la facture N° FA-2026-00001 ne peut être antérieure au 20/03/2026, date de la facture N° FA-2026-00001, "
            "veuillez vérifier votre saisie"},
        // An invoice numbered later holds back none before it.
        {"FA-2026-00001", QDate(2026, 3, 20), nullptr},
        {"FA-2026-00002", QDate(2026, 3, 20), nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Numero);
        ouvrirDocument(QString::fromLatin1(c.Numero), QStringLiteral("FA"));
        messages.clear();
        // The answer and the date are prepared before the command, which asks for them while it
        // runs.
        messages.answer(true);
        dateValidation(c.Validation);
        const bool fait = ExecuterCommande([&] { md->ValiderDocument(); });
        // The flag is read from the table and not from the open dataset, so it shows what was
        // really written.
        const QString valide
            = valeur(QStringLiteral("SELECT DF_VALIDE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), QString::fromLatin1(c.Numero)}})
                  .toString();
        if (c.Refus) {
            EXPECT_FALSE(fait);
            // The expected texts hold accents and the sign "N°", hence fromUtf8, where the plain
            // numbers do with fromLatin1.
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Refus)});
            EXPECT_EQ(valide, QStringLiteral("F"));
        } else {
            EXPECT_TRUE(fait) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(valide, QStringLiteral("T"));
        }
    }
}

TEST_F(NumerosDates, TheBatchValidationLeavesOutTheInvoicesTheDateDoesNotSuit)
{
    assujetti({});
    brouillon("FA-2026-00001", QDate(2026, 3, 10));
    brouillon("FA-2026-00002", QDate(2026, 3, 20));
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    TFrmValider fiche;
    // The form lives on the stack, so Qt must not delete it when it closes.
    fiche.setAttribute(Qt::WA_DeleteOnClose, false);
    fiche.show();
    ClickButton(&fiche, QStringLiteral("BtnTous"));
    messages.clear();
    TypeText(Control<TDateSaisie>(&fiche, QStringLiteral("EdDateDebut")), QStringLiteral("15/03/2026"));
    ClickButton(&fiche, QStringLiteral("BtnNouveau"));
    // With 15/03 as the date, FA-2026-00001 of 10/03 passes and FA-2026-00002 of 20/03 is refused
    // by its own date. One refusal does not stop the batch: the other invoice is validated and
    // counted.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La date de validation de la facture N° FA-2026-00002 ne peut être antérieure au 20/03/2026, date de la "
                                   "facture N° FA-2026-00002, veuillez vérifier votre saisie")});
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("1 facture a été validée")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, DF_VALIDE FROM FACTDEV ORDER BY DF_NUM")),
        (QStringList{QStringLiteral("FA-2026-00001 T"), QStringLiteral("FA-2026-00002 F")}));
}

TEST_F(NumerosDates, AQuoteOrAnOrderIsNotAcceptedBeforeItsOwnDate)
{
    for (const char* type : {"DV", "BC"}) {
        SCOPED_TRACE(type);
        const QString genre = QString::fromLatin1(type);
        const QString numero = genre + QStringLiteral("-2026-00001");
        document(numero, genre, {{1, 100, 120}}, {{QStringLiteral("DF_DATE"), QDate(2026, 3, 10)}});
        // The kind is set before the list is built and filtered, so that the document can be
        // located in it.
        TypeDFCourant = genre;
        TFrmFactures liste;
        liste.setAttribute(Qt::WA_DeleteOnClose, false);
        liste.Filtrer();
        // Accepter works on the current row, so the test cannot go on if the document is not
        // found.
        ASSERT_TRUE(liste.Module->TblFactures.Locate(QStringLiteral("DF_NUM"), numero));
        messages.clear();
        messages.setDefaultQuestion(false);
        QStringList refus;
        // The steps are registered before Accepter, which does not return until the dialog closes.
        // The refusal leaves the dialog open, so the second date is typed in the same one; the
        // errors are copied between the two attempts.
        OnNextModal([&](QWidget* w) {
            TypeText(w, QStringLiteral("EdDateDebut"), QStringLiteral("09/03/2026"));
            ClickButton(w, QStringLiteral("BtnValider"));
            refus = messages.textsOf(Kind::Erreur);
            EXPECT_TRUE(w->isVisible());
            TypeText(w, QStringLiteral("EdDateDebut"), QStringLiteral("10/03/2026"));
            ClickButton(w, QStringLiteral("BtnValider"));
        });
        liste.Accepter();
        // From here to the end of the loop body this name hides the fixture's document(), which
        // was called above.
        const QString document = genre == QLatin1String("DV") ? QStringLiteral("du devis") : QStringLiteral("du bon de commande");
        // arg() replaces both %1 of the text in one call.
        EXPECT_EQ(refus,
            QStringList{QStringLiteral("La date d'acceptation %1 ne peut être antérieure au 10/03/2026, date %1, veuillez vérifier votre saisie")
                            .arg(document)});
        // The inner CAST drops the time and the outer one gives text, so the date compares as
        // 2026-03-10.
        EXPECT_EQ(lignes(QStringLiteral("SELECT DF_REGLEE, CAST(CAST(DF_DATE_REGLEE AS DATE) AS VARCHAR(10)) FROM FACTDEV WHERE DF_NUM = :N"),
                      {{QStringLiteral("N"), numero}}),
            QStringList{QStringLiteral("T 2026-03-10")});
    }
}
