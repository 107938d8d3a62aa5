// The prospect codes: their figures computed as the list opens, the checks of an entry and of a
// deletion, the customers of a code, and the export read back by openpyxl.

#include "Classeur.h"
#include "FDetailProspect.h"
#include "FProspect.h"
#include "Horloge.h"
#include "MProspect.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "RegistreRempli.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Database, settings and clock for the prospect tests. Rows are inserted directly with SQL, so
// each test controls what the list finds when it opens; windows and modules are created by the
// tests after their data.
struct Prospects : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, not this one: without
        // this test the lines below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // With these two settings off, the deletion test can click once and find the row gone,
        // with no answer to script for a question.
        ParamGeneraux->SetOpeConfSupp(false);
        ParamGeneraux->SetConfAnnulation(false);
        // A fixed time makes the names of the exported files predictable. The second 7 is written
        // as a space and a digit in the names, "0905 7", but as 09:05:07 inside the log.
        HorlogeProgramme = [] { return QDateTime(QDate(2026, 5, 12), QTime(9, 5, 7)); };
    }
    void TearDown() override
    {
        // The hook is not part of the fixture and would outlive it, leaving later tests of the
        // same run in May 2026.
        HorlogeProgramme = nullptr;
        ParametersFixture::TearDown();
    }
    void prospect(const QString& Libelle) { sql(QStringLiteral("INSERT INTO PROSPECT (LIBELLE) VALUES (:L)"), {{QStringLiteral("L"), Libelle}}); }
    // The customer carries the label of the code itself. The label need not exist in PROSPECT: the
    // first test uses "Autre" without creating it.
    void client(const QString& Code, const QString& Prospect)
    {
        sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC, CODE_PROSPECT) VALUES (:C, :R, :P)"),
            {{QStringLiteral("C"), Code}, {QStringLiteral("R"), QStringLiteral("Client ") + Code}, {QStringLiteral("P"), Prospect}});
    }
    // Ht is given as a positive number even for a credit note; the computation subtracts it
    // according to the type. Documents are created not cancelled, and validated unless told
    // otherwise.
    void document(const QString& Num, const QString& Type, const QString& Client, double Ht, const QString& Valide = QStringLiteral("T"))
    {
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, CLI_CODE, DF_MONTANT, DF_VALIDE, DF_ANNULEE) "
                           "VALUES (:N, :T, 1, :C, :HT, :V, 'F')"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}, {QStringLiteral("C"), Client}, {QStringLiteral("HT"), Ht},
                {QStringLiteral("V"), Valide}});
    }
    // The figures of the list's current row.
    QString figures(TFrmProspect& Liste)
    {
        const TSQuery& q = Liste.Module->QrProspect;
        // Customers, amount, invoiced customers. The amount is the displayed text, so the sign and
        // the dash for zero are checked too; the caller chooses the row by moving the cursor.
        return QStringLiteral("%1|%2|%3")
            .arg(q.FieldByName(QStringLiteral("CLIENT_ASSOCIES")).AsInteger())
            .arg(q.FieldByName(QStringLiteral("MONTANT")).DisplayText().trimmed())
            .arg(q.FieldByName(QStringLiteral("CLIENT_FACTURES")).AsInteger());
    }
    // Ends with a slash: file names are appended directly.
    QString dossier() const { return home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/"); }
};

TEST_F(Prospects, TheFiguresAreComputedWhenTheListOpensAndOnlyThen)
{
    prospect(QStringLiteral("Salon"));
    prospect(QStringLiteral("Vide"));
    client(QStringLiteral("0000001"), QStringLiteral("Salon"));
    client(QStringLiteral("0000002"), QStringLiteral("Salon"));
    client(QStringLiteral("0000003"), QStringLiteral("Autre"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QStringLiteral("0000001"), 100);
    document(QStringLiteral("AV1"), QStringLiteral("AV"), QStringLiteral("0000001"), 30);
    // Neither a document not validated nor a quote is invoiced.
    document(QStringLiteral("FA2"), QStringLiteral("FA"), QStringLiteral("0000002"), 50, QStringLiteral("F"));
    document(QStringLiteral("DV1"), QStringLiteral("DV"), QStringLiteral("0000002"), 80);
    document(QStringLiteral("FA3"), QStringLiteral("FA"), QStringLiteral("0000003"), 500);
    {
        // The block destroys the first list before the second is built, so the new figures at the
        // end come from a real opening.
        TFrmProspect liste;
        liste.show();
        // Two customers, 100 - 30 = 70 invoiced, and one customer invoiced, since 0000002 has only
        // a draft and a quote. The 500 of "Autre" stays out.
        EXPECT_EQ(figures(liste), QStringLiteral("2|70,00|1"));
        document(QStringLiteral("FA4"), QStringLiteral("FA"), QStringLiteral("0000002"), 10);
        // Reopening the query reads the list again without computing: the 10 just added must not
        // appear yet.
        liste.Module->Ouvrir();
        EXPECT_EQ(figures(liste), QStringLiteral("2|70,00|1"));
        liste.Module->QrProspect.Last();
        EXPECT_EQ(figures(liste), QStringLiteral("0|-|0"));
    }
    TFrmProspect liste;
    liste.show();
    // The new list computes again: 70 + 10 = 80, and 0000002 is now an invoiced customer.
    EXPECT_EQ(figures(liste), QStringLiteral("2|80,00|2"));
}

TEST_F(Prospects, ANetCreditKeepsItsSign)
{
    prospect(QStringLiteral("Salon"));
    client(QStringLiteral("0000001"), QStringLiteral("Salon"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QStringLiteral("0000001"), 10);
    document(QStringLiteral("AV1"), QStringLiteral("AV"), QStringLiteral("0000001"), 30);
    TFrmProspect liste;
    liste.show();
    // 10 - 30 = -20. The customer still counts as invoiced although the net is a credit.
    EXPECT_EQ(figures(liste), QStringLiteral("1|- 20,00|1"));
}

TEST_F(Prospects, ACodeCarriedByACustomerCannotBeDeleted)
{
    prospect(QStringLiteral("Libre"));
    prospect(QStringLiteral("Salon"));
    client(QStringLiteral("0000001"), QStringLiteral("Salon"));
    TFrmProspect liste;
    liste.show();
    // The list is in label order here: Last() is "Salon", which a customer carries, and First()
    // further down is "Libre".
    liste.Module->QrProspect.Last();
    liste.BtnSupprimer->click();
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Ce prospect est utilisé dans le fichier client, <B>suppression impossible</B>")});
    liste.Module->QrProspect.First();
    liste.BtnSupprimer->click();
    // LIST joins the labels left in the table: "Libre" is gone and the refused "Salon" is still
    // there.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(LIBELLE) FROM PROSPECT")).toString(), QStringLiteral("Salon"));
}

TEST_F(Prospects, ACodeIsEnteredOnceAndNeverBlank)
{
    prospect(QStringLiteral("Salon"));
    TFrmProspect liste;
    liste.show();
    EXPECT_FALSE(liste.BtnModifier->isVisibleTo(&liste));
    // Enters one label through the dialog opened by the create button, and returns once that
    // dialog is closed.
    const auto saisir = [&](const QString& Libelle) {
        // Registered before the click, because the click opens a modal window and does not return
        // until it closes.
        OnNextModal(QStringLiteral("FrmAjoutModProspect"), [Libelle](QWidget* dialogue) {
            TypeText(Control<QLineEdit>(dialogue, QStringLiteral("EdLibelle")), Libelle);
            ClickButton(dialogue, QStringLiteral("BtnEnregistrer"));
            // A refused entry leaves the dialog open; it has to be closed here or the click below
            // would never return.
            if (dialogue->isVisible())
                ClickButton(dialogue, QStringLiteral("BtnFermer"));
        });
        liste.BtnCreer->click();
    };
    saisir(QStringLiteral("Salon"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le prospect saisi existe déjà, veuillez vérifier votre saisie")});
    // Forgets the first refusal, so the count below covers the blank entry alone.
    messages.clear();
    saisir(QString());
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    saisir(QStringLiteral("Parrainage"));
    // The labels are sorted in the subquery, as LIST gives no order of its own. Two labels prove
    // that neither refused entry was written.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(LIBELLE, ',') FROM (SELECT LIBELLE FROM PROSPECT ORDER BY 1)")).toString(),
        QStringLiteral("Parrainage,Salon"));
    // After a creation the list stands on the new code, not on its first row.
    EXPECT_EQ(liste.Module->QrProspect.FieldByName(QStringLiteral("LIBELLE")).AsString(), QStringLiteral("Parrainage"));
}

TEST_F(Prospects, TheDetailListsTheCustomersOfTheCodeWithTheirFigures)
{
    prospect(QStringLiteral("Salon"));
    prospect(QStringLiteral("Vide"));
    client(QStringLiteral("0000001"), QStringLiteral("Salon"));
    client(QStringLiteral("0000002"), QStringLiteral("Salon"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QStringLiteral("0000001"), 100);
    document(QStringLiteral("DV1"), QStringLiteral("DV"), QStringLiteral("0000001"), 100);
    document(QStringLiteral("DV2"), QStringLiteral("DV"), QStringLiteral("0000001"), 100);
    // 60 received for an invoice of 100: the two differ so that the amount shown tells which one
    // it comes from.
    sql(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, RC_CLI_CODE, RC_MONTANT) VALUES (1, 1, 1, '0000001', 60)"));
    TMdProspect module;
    // A code without customers gives false, which the list turns into the message checked further
    // down.
    EXPECT_FALSE(module.RemplirDetail(QStringLiteral("Vide")));
    ASSERT_TRUE(module.RemplirDetail(QStringLiteral("Salon")));
    TClientDataSet& detail = module.CdsDetail;
    ASSERT_EQ(detail.RecordCount(), 2);
    const auto ligne = [&] {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(detail.FieldByName(QStringLiteral("CLI_CODE")).AsString(), detail.FieldByName(QStringLiteral("MONTANT")).DisplayText().trimmed())
            .arg(detail.FieldByName(QStringLiteral("FACTURES")).AsInteger())
            .arg(detail.FieldByName(QStringLiteral("DEVIS")).AsInteger())
            .arg(detail.FieldByName(QStringLiteral("BDC")).AsInteger());
    };
    // The amount is the 60 received, not the 100 invoiced; then one invoice, two quotes and no
    // order.
    EXPECT_EQ(ligne(), QStringLiteral("0000001|60,00|1|2|0"));
    detail.Next();
    // A customer without any document is still listed, and its amount reads 0,00 where the list of
    // codes shows a dash.
    EXPECT_EQ(ligne(), QStringLiteral("0000002|0,00|0|0|0"));

    // From the list, a code without customers says so.
    TFrmProspect liste;
    liste.show();
    liste.Module->QrProspect.Last();
    liste.BtnDetail->click();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Vous n'avez aucun client rattaché à ce prospect")});
    liste.Module->QrProspect.First();
    // The check runs inside the window, since the click below only returns after it is closed.
    OnNextModal(QStringLiteral("FrmDetailProspect"), [](QWidget* fenetre) {
        EXPECT_EQ(MdProspect->CdsDetail.RecordCount(), 2);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    liste.BtnDetail->click();
}

TEST_F(Prospects, TheExportWritesAHeaderAndARowPerCode)
{
    const TRegistreRempli registre;
    prospect(QStringLiteral("Salon"));
    client(QStringLiteral("0000001"), QStringLiteral("Salon"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QStringLiteral("0000001"), 12.5);
    TFrmProspect liste;
    liste.show();
    liste.BtnExport->click();

    const QJsonArray lu = LuParOpenpyxl(dossier() + QStringLiteral("export_prospects-20260512-0905 7.xlsx"));
    // The size is asserted first because both rows are then read by index.
    ASSERT_EQ(lu.size(), 2);
    EXPECT_EQ(lu[0].toArray(),
        (QJsonArray{QStringLiteral("Prospect"), QStringLiteral("Clients Associés"), QStringLiteral("Montants Facturés"),
            QStringLiteral("Clients Facturés")}));
    // The figures are expected as JSON numbers, so cells written as text would fail.
    EXPECT_EQ(lu[1].toArray(), (QJsonArray{QStringLiteral("Salon"), 1, 12.5, 1}));
    QFile log(dossier() + QStringLiteral("log_export_prospect-20260512-0905 7.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // value() gives an empty string for a missing line, so a short log fails the comparison
    // instead of stopping the program.
    const QStringList lignes = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lignes.value(1), QStringLiteral("12/05/2026 09:05:07 DEBUT DU TRAITEMENT D'EXPORT DES PROSPECTS "));
    EXPECT_EQ(lignes.value(4), QStringLiteral("Nombre de prospects exportés         : 1"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Traitement Terminé avec succès")});
}

TEST_F(Prospects, AnEmptyListOffersNeitherExportNorDetail)
{
    // No code is inserted: the three buttons act on a current row, and there is none.
    TFrmProspect liste;
    liste.show();
    EXPECT_FALSE(liste.BtnExport->isEnabled());
    EXPECT_FALSE(liste.BtnDetail->isEnabled());
    EXPECT_FALSE(liste.BtnSupprimer->isEnabled());
}

} // namespace
