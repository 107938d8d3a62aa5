// The numbers typed by hand, driven as the user does: the number a document being numbered gets,
// and the renaming of a draft in the database.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "DialoguesDocument.h"
#include "HtmlLabel.h"
#include "ModalDriver.h"
#include "UClassesParam.h"

#include <QLineEdit>

namespace {

using Kind = ScriptedMessages::Kind;

// These texts are compared letter for letter with what the program shows, tags included, so a
// change of wording has to be made on both sides.
const QString NumeroObligatoire = QStringLiteral("Le nouveau numéro est <B> obigatoire </B>, veuillez vérifier votre saisie");
const QString Existe = QStringLiteral("Le numéro que vous avez saisi existe déjà, veuillez vérifier votre saisie");
const QString Separateurs = QStringLiteral("La saisie des caractères '/' ou '\\' est interdite, veuillez modifier votre saisie");
const QString Tiret = QStringLiteral(
    "Lors du changement du numéro, vous devez positionner un tiret \"-\" avant le numéro d'incrément de la facture, veuillez vérifier votre saisie");

// One document of each table a number is looked up in, and numbering by pattern for every kind.
struct Numeros : Factures {
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        Factures::SetUp();
        // FA-001 is the document the tests rename. It has a line, an options row and, further
        // down, an attached file, so a renaming has four tables to reach. The quantity 2 later
        // picks out its line.
        document(QStringLiteral("FA-001"), QStringLiteral("FA"), {{2, 10.0, 12.0}}, {}, {{QStringLiteral("DF_FRAIS_PORT"), 5.0}});
        document(QStringLiteral("FA-002"), QStringLiteral("FA"), {});
        document(QStringLiteral("DV-001"), QStringLiteral("DV"), {});
        // A quote in spite of its prefix: the number is taken among the quotes but free among the
        // invoices, which the renaming test relies on.
        document(QStringLiteral("FA-009"), QStringLiteral("DV"), {});
        document(QStringLiteral("CO-001"), QStringLiteral("CO"), {});
        document(QStringLiteral("AA-001"), QStringLiteral("AA"), {});
        // Deposits and supplier orders are kept in tables of their own, so their numbers are
        // looked up apart from those in FACTDEV.
        inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-001")}});
        inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-002")}});
        inserer(QStringLiteral("FOU_BDC"), {{QStringLiteral("DF_NUM"), QStringLiteral("CF-001")}});
        // The fixed ID lets the tests find, and lock, this row whatever number it carries.
        inserer(QStringLiteral("DOCUMENTS"), {{QStringLiteral("ID"), 1}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-001")}});
    }
    void TearDown() override
    {
        // Both flags outlive a test; left up, they would change the numbering rules for the tests
        // that follow.
        WSaisieManuelleFA = WSaisieManuelleCO = false;
        Factures::TearDown();
    }

    // What FA-001 and its rows are stored under: its number in FACTDEV, LIGNE_DF, FACTOPT and
    // DOCUMENTS.
    QString facture()
    {
        // Line and options are joined on the number, so if one of them stayed behind the query
        // gives no row and the comparison fails. The attached file is joined by its ID, so its
        // number shows even when it differs. The invoice is found by its line's quantity, which
        // works before and after a renaming. Untouched, the result is FA-001 four times.
        return valeur(QStringLiteral("SELECT F.DF_NUM || ' ' || L.DF_NUM || ' ' || O.DF_NUM || ' ' || D.DF_NUM FROM FACTDEV F "
                                     "JOIN LIGNE_DF L ON L.DF_NUM = F.DF_NUM AND L.DF_TYPE = F.DF_TYPE "
                                     "JOIN FACTOPT O ON O.DF_NUM = F.DF_NUM AND O.DF_TYPE = F.DF_TYPE JOIN DOCUMENTS D ON D.ID = 1 "
                                     "WHERE F.DF_TYPE = 'FA' AND CAST(L.ART_QTE AS INTEGER) = 2"))
            .toString();
    }

    // Types the number and validates; a refused number is then cancelled. Whether the dialog
    // stayed open, and where it left the focus then.
    struct Fin {
        bool ouverte = false;
        QString focus;
    };
    // Only queues the step, so fin has to outlive the dialog call made next by the test. No dialog
    // name is given: the same step serves the dialog validated by BtnOk and the one validated by
    // BtnOui.
    static void Saisir(Fin& fin, const char* bouton, const QString& numero)
    {
        OnNextModal([&fin, bouton, numero](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdNumFact"), numero);
            ClickButton(fenetre, QLatin1String(bouton));
            // Still visible after the click means that the number was refused.
            fin.ouverte = fenetre->isVisible();
            if (fin.ouverte) {
                // Written on a refusal only, so an accepted number leaves the focus as the caller
                // set it, empty in a new Fin.
                fin.focus = fenetre->focusWidget() ? fenetre->focusWidget()->objectName() : QString();
                // A refused dialog stays open, so it has to be cancelled for the call under test
                // to return.
                ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
            }
        });
    }
};

} // namespace

TEST_F(Numeros, ANumberGivenByHandIsRequiredFreeInItsKindAndWithoutSlash)
{
    // Duplicates have their own message for FA, DV, AC and CF, while CO and AA share one. An empty
    // CO number is refused silently, with the dialog still open. A number clashes only within its
    // kind or table: FA-001 is free for a BC, and for an AC, which is looked up in FACTACT.
    const struct {
        const char* type;
        QString tape;
        bool accepte;
        QString message; // of a refusal; none: refused without a word
    } cas[] = {
        {"FA", QStringLiteral("   "), false, QStringLiteral("Le numéro de la facture est obligatoire, veuillez vérifier votre saisie")},
        {"RT", QString(), false, QStringLiteral("Le numéro de la commande fournisseur est obligatoire, veuillez vérifier votre saisie")},
        {"CO", QString(), false, QString()},
        {"FA", QStringLiteral("FA-001"), false, QStringLiteral("Un numéro de facture identique existe déjà, veuillez vérifier votre saisie")},
        {"DV", QStringLiteral("DV-001"), false, QStringLiteral("Le numéro de devis identique existe déjà, veuillez vérifier votre saisie")},
        {"AC", QStringLiteral("AC-001"), false, QStringLiteral("Le N° de la facture d'acompte existe déjà, veuillez vérifier votre saisie")},
        {"CF", QStringLiteral("CF-001"), false, QStringLiteral("Le N° de la commande fournisseur existe déjà, veuillez vérifier votre saisie")},
        {"CO", QStringLiteral("CO-001"), false, Existe},
        {"AA", QStringLiteral("AA-001"), false, Existe},
        {"FA", QStringLiteral("A/1"), false, Separateurs},
        {"DV", QStringLiteral("A\\1"), false, Separateurs},
        // Held by documents of other kinds or other tables only.
        {"FA", QStringLiteral("DV-001"), true, QString()},
        {"BC", QStringLiteral("FA-001"), true, QString()},
        {"AC", QStringLiteral("FA-001"), true, QString()},
        {"CF", QStringLiteral("AC-001"), true, QString()},
        {"FA", QStringLiteral(" FA 003 "), true, QString()},
    };
    for (const auto& c : cas) {
        const std::string cle = std::string(c.type) + " '" + c.tape.toStdString() + "'";
        messages.clear();
        // A new one for each case, so the focus noted on a refusal cannot pass into a case that is
        // accepted.
        Fin fin;
        Saisir(fin, "BtnOk", c.tape);
        // Starts with a text of its own, to show that a refusal followed by Annuler empties the
        // variable and does not leave it alone.
        QString numero = QStringLiteral("avant");
        EXPECT_EQ(SaisieNumFact(QLatin1String(c.type), numero), c.accepte) << cle;
        // An accepted number comes back exactly as typed: " FA 003 " keeps its outer blanks.
        EXPECT_EQ(numero, c.accepte ? c.tape : QString()) << cle;
        EXPECT_EQ(fin.ouverte, !c.accepte) << cle;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << cle;
        EXPECT_EQ(fin.focus, c.accepte ? QString() : QStringLiteral("EdNumFact")) << cle;
    }
}

TEST_F(Numeros, EscapeCancelsTheNumberLikeAnnuler)
{
    OnNextModal([](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdNumFact"), QStringLiteral("FA-003"));
        PressKey(fenetre, Qt::Key_Escape);
    });
    // Holds a value beforehand, so that finding it empty proves the cancellation cleared it.
    QString numero = QStringLiteral("avant");
    EXPECT_FALSE(SaisieNumFact(QStringLiteral("FA"), numero));
    EXPECT_TRUE(numero.isEmpty());
}

TEST_F(Numeros, ARenamingIsRefusedBeforeTheDatabaseIsTouched)
{
    // CF-002 and CO-002 are not in the database: the typed number is judged without the old one
    // having to exist. FA-\003 does have its dash, so its refusal comes from the separator, while
    // FA003 lacks only the dash.
    const struct {
        const char* type;
        const char* ancien;
        QString tape;
        QString message;
    } cas[] = {
        {"FA", "FA-001", QStringLiteral("  "), NumeroObligatoire},
        {"FA", "FA-001", QStringLiteral("FA-002"), Existe},
        {"AC", "AC-001", QStringLiteral("AC-002"),
            QStringLiteral("Le numéro de l'acompte que vous avez saisi existe déjà, veuillez vérifier votre saisie")},
        {"CF", "CF-002", QStringLiteral("CF-001"),
            QStringLiteral("Le numéro du bon de commande fournisseur que vous avez saisi existe déjà, veuillez vérifier votre saisie")},
        {"CO", "CO-002", QStringLiteral("CO-001"), Existe},
        {"FA", "FA-001", QStringLiteral("FA-\\003"), Separateurs},
        {"FA", "FA-001", QStringLiteral("FA003"), Tiret},
        // A contract puts its dash even when contracts are numbered by hand.
        {"CO", "CO-001", QStringLiteral("CO002"), Tiret},
    };
    // Raised for the whole table, though it is there for the last case, where a contract without a
    // dash must still be refused.
    WSaisieManuelleCO = true;
    const QString avant = facture();
    for (const auto& c : cas) {
        const std::string cle = std::string(c.type) + " '" + c.tape.toStdString() + "'";
        messages.clear();
        Fin fin;
        Saisir(fin, "BtnOui", c.tape);
        // False comes from the cancellation that Saisir makes after the refusal; the refusal
        // itself only keeps the dialog open.
        EXPECT_FALSE(ModifNumFact(QLatin1String(c.type), QLatin1String(c.ancien))) << cle;
        EXPECT_TRUE(fin.ouverte) << cle;
        EXPECT_EQ(fin.focus, QStringLiteral("EdNumFact")) << cle;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message}) << cle;
    }
    // Nothing moved in the four tables of the invoice; the two counts after it say the same for
    // the deposit and the contract.
    EXPECT_EQ(facture(), avant);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTACT WHERE DF_NUM = 'AC-001'")).toInt(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = 'CO-001'")).toInt(), 1);
}

TEST_F(Numeros, ARenamedDraftTakesItsRowsAlong)
{
    // The new number is a quote's: numbers are unique within a kind.
    Fin fin;
    // Saisir comes before the renaming it answers, here and below, since the dialog opens inside
    // ModifNumFact.
    Saisir(fin, "BtnOui", QStringLiteral("FA-009"));
    EXPECT_TRUE(ModifNumFact(QStringLiteral("FA"), QStringLiteral("FA-001")));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Le numéro de facture FA-001 a été remplacé par le numéro FA-009")});
    EXPECT_EQ(facture(), QStringLiteral("FA-009 FA-009 FA-009 FA-009"));
    // The quote that already bore FA-009 is still there and still the only one, so the renaming
    // went by kind as well as by number.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = 'FA-009' AND DF_TYPE = 'DV'")).toInt(), 1);

    // Invoices numbered by hand take a number without a dash; a deposit is renamed in its own table.
    WSaisieManuelleFA = true;
    // Forgets the first renaming's message, so the final comparison holds the last two only.
    messages.clear();
    Saisir(fin, "BtnOui", QStringLiteral("F10"));
    // Starts from FA-009, the number given just above: the second renaming depends on the first
    // having worked.
    EXPECT_TRUE(ModifNumFact(QStringLiteral("FA"), QStringLiteral("FA-009")));
    EXPECT_EQ(facture(), QStringLiteral("F10 F10 F10 F10"));
    Saisir(fin, "BtnOui", QStringLiteral("AC-010"));
    EXPECT_TRUE(ModifNumFact(QStringLiteral("AC"), QStringLiteral("AC-001")));
    // One row for the two numbers together, and that row under the new one: the deposit was
    // renamed, not copied.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTACT WHERE DF_NUM IN ('AC-001', 'AC-010')")).toInt(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTACT WHERE DF_NUM = 'AC-010'")).toInt(), 1);
    EXPECT_EQ(messages.textsOf(Kind::Info),
        (QStringList{QStringLiteral("Le numéro de facture FA-009 a été remplacé par le numéro F10"),
            QStringLiteral("AC-001 a été remplacé par le numéro AC-010")}));
}

TEST_F(Numeros, AFailedRenamingWritesNothingAndKeepsTheDialogOpen)
{
    // Another workstation holds the attached file's row, the last one the renaming reaches.
    TDatabase autre;
    // Failing on the last table is the hardest case, since header, line and options have already
    // taken the new number by then and must all get the old one back. The other connection is a
    // local of the test, so it lasts through the checks.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE DOCUMENTS SET LIBELLE = 'ailleurs' WHERE ID = 1"));
    const QString avant = facture();
    Fin fin;
    Saisir(fin, "BtnOui", QStringLiteral("FA-010"));
    EXPECT_FALSE(ModifNumFact(QStringLiteral("FA"), QStringLiteral("FA-001")));
    // The dialog outlives the failure, so the user could try again; Saisir then cancels it, which
    // gives the false above.
    EXPECT_TRUE(fin.ouverte);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Enregistrement verrouillé par un autre poste")});
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_EQ(facture(), avant);
    // The failed renaming must also end its own transaction, or later work on this connection
    // would run inside it.
    EXPECT_FALSE(base().InTransaction());
}

TEST_F(Numeros, AContractRenamingShowsTheDesignTextsAndItsNumber)
{
    QString titre, entete, ancien;
    // The texts are copied out while the dialog is open, because its widgets are not to be counted
    // on once the call has returned.
    OnNextModal([&](QWidget* fenetre) {
        titre = fenetre->windowTitle();
        entete = Control<HtmlLabel>(fenetre, QStringLiteral("LblEntete"))->Html();
        // The number being replaced stands in a field of its own, apart from the one where the new
        // number is typed.
        ancien = Control<QLineEdit>(fenetre, QStringLiteral("EdAncCode"))->text();
        PressKey(fenetre, Qt::Key_Escape);
    });
    EXPECT_FALSE(ModifNumFact(QStringLiteral("CO"), QStringLiteral("CO-001")));
    EXPECT_EQ(titre, QStringLiteral("Modification numéro de devis/facture/avoir"));
    EXPECT_EQ(entete, QStringLiteral("Saisir le nouveau <B> code article / produit / prestation</B><P align=\"center\"></P>"));
    EXPECT_EQ(ancien, QStringLiteral("CO-001"));
    // Escape gives up the renaming, so the contract keeps its number.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = 'CO-001'")).toInt(), 1);
}
