// A new credit note started on the entry screen from the invoice it refunds: the invoice, then
// its number, then the lines and fees refunded, the header taken from the invoice and the save;
// the amounts of the invoice's lines in each entry mode; what a cancel at each step leaves.
#include "SaisieFixture.h"

#include "FAjoutModFactures_Light.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>

namespace {

using Kind = ScriptedMessages::Kind;

// Number shared by the invoice, its receipt and the expected values. The first test also spells it
// out inside its expected rows, so a change here must be carried there.
const QString Facture = QStringLiteral("FA-2026-00001");

// Each test queues the dialog actions first, then calls nouvelAvoir, which runs them all. The
// queue follows the order in which the dialogs appear, with the entry screen last, so that its
// action sees what the choices made before it have left.
struct AvoirOrigine : Saisie {
    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // tested here before anything is written to the database.
        if (HasFatalFailure())
            return;
        prefixes();
        // An UPDATE changes only rows already present, hence its place after prefixes(). With this
        // prefix the first credit note saved is expected as AV-2026-00001, the year standing where
        // AAAA was.
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AV = 'AV-AAAA-'"));
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"), {}, true);
    }
    void TearDown() override
    {
        // This global is switched on by the manual numbering tests. Left on, it would make the
        // next test in the same process meet a number dialog for which it has queued no action.
        WSaisieManuelleAV = false;
        Saisie::TearDown();
    }

    // The paid invoice of three lines, 100.00, 2 x 25.00 and 40.00 excluding VAT, with a 5 %
    // discount, 10.00 shipping and 4.00 file fees, billed elsewhere than at its address.
    void facturePayee(bool Ttc = false, const std::vector<TLigneStockee>& Lignes = {{1, 100, 120}, {2, 25, 30}, {1, 40, 48}}, int Exercice = 1)
    {
        // The header's discount matches the default lines: 100.00 + 2 x 25.00 + 40.00 = 190.00, of
        // which 5 % is 9.50. These header values are fixed and do not follow other Lignes passed
        // by a test.
        document(Facture, QStringLiteral("FA"), Lignes,
            {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
                {QStringLiteral("DF_DATE_REGLEE"), Jour}, {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("CHQ")},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}, {QStringLiteral("COD_CIV"), QStringLiteral("PP")},
                {QStringLiteral("CIVILITE"), 1}, {QStringLiteral("CLI_ADR1"), QStringLiteral("1 rue du Siège")},
                {QStringLiteral("CLI_CP"), QStringLiteral("69001")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")},
                {QStringLiteral("CLI_ADR_FACT"), 1}, {QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("9 quai de la Facture")},
                {QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("MARSEILLE")}, {QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("CMD-7")},
                {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 5.0}, {QStringLiteral("MNT_REMISE"), 9.5},
                {QStringLiteral("FACTURER_TTC"), QLatin1String(Ttc ? "T" : "F")}, {QStringLiteral("DF_REF"), QStringLiteral("Travaux")},
                {QStringLiteral("ID_EXERCICE"), Exercice}},
            {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 4.0},
                {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}});
        // There is no WHERE clause, so every stored line moves to the given year. This suits a
        // database that holds the lines of this invoice alone.
        if (Exercice != 1)
            sql(QStringLiteral("UPDATE LIGNE_DF SET ID_EXERCICE = :E"), {{QStringLiteral("E"), Exercice}});
        // The receipt always has ID 1 and the same invoice number, so a test that calls this
        // function again must empty the tables first.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("DF_NUM"), Facture},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_DATE"), Jour}, {QStringLiteral("RC_MONTANT"), 150.0}});
    }

    // The steps of the start, as they come: the invoice picked, then the lines and fees.
    void choisirFacture()
    {
        // This only queues the action; the dialog opens later, inside nouvelAvoir. Its name goes
        // into ordre so that a test can check the sequence of dialogs.
        OnNextModal(QStringLiteral("FrmAideFacture"), [this](QWidget* f) {
            ordre << f->objectName();
            ClickButton(f, QStringLiteral("BtOK"));
        });
    }
    void choisirLignes(ModalAction Action)
    {
        // Action is captured by value because it runs after this function has returned.
        OnNextModal(QStringLiteral("FrmAideLigFact"), [this, Action](QWidget* f) {
            ordre << f->objectName();
            Action(f);
        });
    }
    // The entry screen on a new credit note, as the list's "Nouveau" opens it.
    void nouvelAvoir(ModalAction Action)
    {
        // The list must be open before CreerDocument is called, and it stays open afterwards. The
        // last check makes a queued dialog that never appeared fail the test.
        ouvrir(QStringLiteral("AV"));
        OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), std::move(Action));
        liste->CreerDocument();
        ExpectModalStepsDone();
    }
    int nombre(const QString& Select) { return valeur(Select).toInt(); }
    // The data module of the list and its entry screen.
    TMdFactures& module() { return *liste->Module; }

    // Names of the dialogs in the order they opened. Only the actions that append to it are
    // recorded; the entry screen is not, nor are the dialogs whose action is just a cancel.
    QStringList ordre;
};

} // namespace

TEST_F(AvoirOrigine, OneLineOfThreeAndTheShippingMakeACreditNoteOnTheInvoiceStoredByTheSave)
{
    facturePayee();
    choisirFacture();
    // One step forward puts the picker on the second line, and only that line is taken. Shipping
    // is ticked and file fees are not, so 10.00 and 0.00 are expected in the saved options.
    choisirLignes([](QWidget* f) {
        ClickButton(f, QStringLiteral("BtnSuiv"));
        ClickButton(f, QStringLiteral("BtnSelUn"));
        ClickButton(f, QStringLiteral("CbxFraisDePort"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    nouvelAvoir([this](QWidget* f) {
        // Its number is drawn by its save.
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
        EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdReference"))->text(), QStringLiteral("Avoir sur la facture N° ") + Facture);
        TClientDataSet& lignes = module().CdsLigFactAff;
        ASSERT_EQ(lignes.RecordCount(), 1);
        lignes.First();
        EXPECT_EQ(lignes.FieldByName(QStringLiteral("DF_LIG")).AsInteger(), 1);
        EXPECT_EQ(lignes.FieldByName(QStringLiteral("DF_NB_LIG")).AsInteger(), 1);
        EXPECT_EQ(lignes.FieldByName(QStringLiteral("ART_DESIGNATION")).AsString(), QStringLiteral("Ligne 2"));
        // cents() turns the quantity into a whole number for an exact comparison: 2.00 gives 200.
        EXPECT_EQ(cents(lignes.FieldByName(QStringLiteral("ARt_QTE")).AsFloat()), 200);
        // Saving and closing are two separate clicks here, whereas the line picker is finished by
        // its BtnEnregistrer alone.
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    // With automatic numbering no number dialog comes between the two choices.
    EXPECT_EQ(ordre, (QStringList{QStringLiteral("FrmAideFacture"), QStringLiteral("FrmAideLigFact")}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    // Customer, billing address, order number and discount come from the invoice, but its state
    // does not: the invoice is validated, settled and paid by CHQ, while the credit note has F, F
    // and an empty payment type. That empty value is the reason for the two spaces before the
    // final 1.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT DF_NUM, DF_REF, DF_FA_AV_ASS, CLI_CODE, CLI_ADR1_FACT, NUM_BDC_CLIENT, DF_TYPE_REMISE, "
                              "CAST(DF_REMISE AS INTEGER), DF_VALIDE, DF_REGLEE, DF_TYPE_PAIEMENT, ID_EXERCICE FROM FACTDEV WHERE DF_TYPE = 'AV'")),
        QStringList{
            QStringLiteral("AV-2026-00001 Avoir sur la facture N° FA-2026-00001 FA-2026-00001 CL00001 9 quai de la Facture CMD-7 P 5 F F  1")});
    // 2 x 25.00 makes 50.00, stored as 5000 cents. The 5 % discount belongs to the header and does
    // not lower the line's amount.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_LIG, ART_DESIGNATION, CAST(ART_QTE * 100 AS INTEGER), CAST(DF_MNT_LIG_HT * 100 AS INTEGER) "
                                    "FROM LIGNE_DF WHERE DF_TYPE = 'AV'")),
        QStringList{QStringLiteral("1 Ligne 2 200 5000")});
    // The options are looked up by the final number, so this also proves that they were not stored
    // under the temporary one.
    EXPECT_EQ(lignes(QStringLiteral("SELECT CAST(DF_FRAIS_PORT * 100 AS INTEGER), CAST(DF_FRAIS_DOSSIER * 100 AS INTEGER), "
                                    "CAST(DF_ESCOMPTE AS INTEGER) FROM FACTOPT WHERE DF_TYPE = 'AV' AND DF_NUM = 'AV-2026-00001'")),
        QStringList{QStringLiteral("1000 0 0")});
    // The customer's credit on the invoice.
    EXPECT_EQ(lignes(QStringLiteral("SELECT CLI_CODE, DF_NUM, DF_AVOIR FROM CLI_AVOIR")),
        QStringList{QStringLiteral("CL00001 FA-2026-00001 AV-2026-00001")});
}

TEST_F(AvoirOrigine, TheInvoicesLinesAreWorkedOutInItsEntryMode)
{
    // Each case: the invoice's entry mode, then the line's net, discount, net in that mode and
    // amount including VAT, in cents.
    struct Cas {
        bool Ttc;
        // The field names do not tell the mode. HtRemise is 108.00, VAT included, for an invoice
        // entered with VAT, and LigTtc is 90.00, without VAT, for the other.
        long long HtRemise, Remise, LigTtc, TtcTva;
        const char* Prix;
        const char* Brut;
    };
    const Cas cas[] = {
        // Including VAT the net of the line is already its amount with VAT.
        {true, 10800, 1200, 10800, 10800, "P.U.", "Total Brut"},
        {false, 9000, 1000, 9000, 10800, "P.U. HT", "Total brut HT"},
    };
    // Both cases share one database and one invoice number, so each pass starts by emptying the
    // tables the invoice fills, the header's table last.
    for (const Cas& c : cas) {
        sql(QStringLiteral("DELETE FROM RECETTE"));
        sql(QStringLiteral("DELETE FROM FACTOPT"));
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        // One line at 100.00 without VAT or 120.00 with it, less 10 %. With VAT: 120.00 - 12.00 =
        // 108.00. Without: 100.00 - 10.00 = 90.00, which VAT brings to 108.00.
        facturePayee(c.Ttc, {{1, 100, 120, "03", "P", 10}});
        choisirFacture();
        // Capturing c by reference is sound because the action runs in nouvelAvoir, within the
        // same pass of the loop.
        choisirLignes([&](QWidget* f) {
            const QAbstractItemModel* grille = Control<TGrille>(f, QStringLiteral("DbgLigFact"))->model();
            EXPECT_EQ(grille->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8(c.Prix));
            EXPECT_EQ(grille->headerData(5, Qt::Horizontal).toString(), QString::fromUtf8(c.Brut));
            const TClientDataSet& l = MdBaseFactDev->CdsLigFact;
            const auto montant = [&](const char* nom) { return cents(l.FieldByName(QString::fromLatin1(nom)).AsFloat()); };
            EXPECT_EQ(montant("DF_MNT_HT_REMISE"), c.HtRemise) << c.Ttc;
            EXPECT_EQ(montant("DF_MNT_REMISE"), c.Remise) << c.Ttc;
            EXPECT_EQ(montant("DF_MNT_LIG_TTC"), c.LigTtc) << c.Ttc;
            EXPECT_EQ(montant("MNT_TTC_TVA"), c.TtcTva) << c.Ttc;
            EXPECT_EQ(l.FieldByName(QStringLiteral("FACTURER_TTC")).AsString(), QLatin1String(c.Ttc ? "T" : "F"));
            ClickButton(f, QStringLiteral("BtnSelUn"));
            // The total of the selection follows the entry mode too: it adds the line's net in
            // that mode, not its amount including VAT in both cases.
            EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblTotal"))->text(), c.Ttc ? QStringLiteral("108,00") : QStringLiteral("90,00"));
            ClickButton(f, QStringLiteral("BtnAnnuler"));
        });
        // Cancelling the picker does not prevent the entry screen from opening, so that screen
        // needs an action of its own to close it.
        nouvelAvoir([](QWidget* f) { ClickButton(f, QStringLiteral("BtnAnnuler")); });
        // The list and its data module go before the next pass deletes the rows and opens a new
        // list.
        liste.reset();
    }
}

TEST_F(AvoirOrigine, TheLinesOfAnInvoiceOfAnEarlierYearAreThoseOfItsYear)
{
    // A closed year that is not the default one, so that year 1 remains the one in which the
    // credit note is made.
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2025, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2025, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    facturePayee(false, {{1, 100, 120}, {1, 40, 48}}, 2);
    choisirFacture();
    choisirLignes([](QWidget* f) {
        // The invoice's header and lines are in year 2. A picker that searched the current year
        // would find none of the two.
        EXPECT_EQ(MdBaseFactDev->CdsLigFact.RecordCount(), 2);
        ClickButton(f, QStringLiteral("BtnTous"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    nouvelAvoir([this](QWidget* f) {
        TClientDataSet& l = module().CdsLigFactAff;
        EXPECT_EQ(l.RecordCount(), 2);
        // The credit note is of the current year, its lines too.
        EXPECT_EQ(module().TblFactures.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger(), 1);
        l.First();
        EXPECT_EQ(l.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger(), 1);
        l.Last();
        EXPECT_EQ(l.FieldByName(QStringLiteral("DF_LIG")).AsInteger(), 2);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}

TEST_F(AvoirOrigine, ManualNumberingAsksTheNumberBeforeTheLinesAndCancellingTheScreenStoresNothing)
{
    // This must be set before the screen opens, since it decides whether the number is asked
    // during the start.
    WSaisieManuelleAV = true;
    facturePayee();
    choisirFacture();
    // Queued between the two choices because that is where the dialog is expected; ordre confirms
    // it below.
    OnNextModal(QStringLiteral("FrmNumFact"), [this](QWidget* f) {
        ordre << f->objectName();
        TypeText(f, QStringLiteral("EdNumFact"), QStringLiteral("AV-MAIN-1"));
        ClickButton(f, QStringLiteral("BtnOk"));
    });
    choisirLignes([](QWidget* f) {
        ClickButton(f, QStringLiteral("BtnTous"));
        ClickButton(f, QStringLiteral("CbxFraisDeDossier"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    nouvelAvoir([this](QWidget* f) {
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("AV-MAIN-1"));
        EXPECT_EQ(module().CdsLigFactAff.RecordCount(), 3);
        // Only the file fees were ticked, so shipping stays at zero although the invoice carries
        // 10.00, and 4.00 is expected as 400 cents.
        EXPECT_EQ(cents(module().TblFactOpt.FieldByName(QStringLiteral("DF_FRAIS_PORT")).AsFloat()), 0);
        EXPECT_EQ(cents(module().TblFactOpt.FieldByName(QStringLiteral("DF_FRAIS_DOSSIER")).AsFloat()), 400);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    EXPECT_EQ(ordre, (QStringList{QStringLiteral("FrmAideFacture"), QStringLiteral("FrmNumFact"), QStringLiteral("FrmAideLigFact")}));
    // The lines and fees seen on the screen were held by the data module only. After the cancel,
    // the tables that a save fills have no row for the credit note.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'AV'")), 0);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'AV'")), 0);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTOPT WHERE DF_TYPE = 'AV'")), 0);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM CLI_AVOIR")), 0);
}

TEST_F(AvoirOrigine, ACancelledManualNumberStopsTheStartWithNothingTaken)
{
    WSaisieManuelleAV = true;
    facturePayee();
    choisirFacture();
    // No action is queued for the line picker, as the start must stop before reaching it.
    OnNextModal(QStringLiteral("FrmNumFact"), [](QWidget* f) { ClickButton(f, QStringLiteral("BtnAnnuler")); });
    nouvelAvoir([this](QWidget* f) {
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
        EXPECT_TRUE(Control<QLineEdit>(f, QStringLiteral("EdReference"))->text().isEmpty());
        EXPECT_EQ(module().CdsLigFactAff.RecordCount(), 0);
        // The invoice had already been picked when the number was cancelled, yet nothing of it may
        // remain: neither reference, nor lines, nor number of origin.
        EXPECT_TRUE(module().NumFactureOrigine.isEmpty());
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'AV'")), 0);
}

TEST_F(AvoirOrigine, CancellingTheInvoiceChoiceLeavesAnEmptyCreditNoteWithAReminder)
{
    facturePayee();
    OnNextModal(QStringLiteral("FrmAideFacture"), [](QWidget* f) { ClickButton(f, QStringLiteral("BtnAnnuler")); });
    nouvelAvoir([this](QWidget* f) {
        // The reminder is already recorded when the entry screen's action runs, and it must be the
        // only information message.
        EXPECT_EQ(
            messages.textsOf(Kind::Info), QStringList{QStringLiteral("Vous devrez sélectionner la facture de référence avant de valider l'avoir")});
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
        EXPECT_EQ(module().CdsLigFactAff.RecordCount(), 0);
        EXPECT_TRUE(module().TblFactures.FieldByName(QStringLiteral("DF_FA_AV_ASS")).AsString().isEmpty());
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}

TEST_F(AvoirOrigine, CancellingTheLinePickerLeavesTheCreditNoteWithoutLines)
{
    facturePayee();
    choisirFacture();
    // Lines and shipping are selected before the cancel, to show that a selection already made is
    // dropped as well.
    choisirLignes([](QWidget* f) {
        ClickButton(f, QStringLiteral("BtnTous"));
        ClickButton(f, QStringLiteral("CbxFraisDePort"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    nouvelAvoir([this](QWidget* f) {
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
        EXPECT_EQ(module().CdsLigFactAff.RecordCount(), 0);
        EXPECT_EQ(cents(module().TblFactOpt.FieldByName(QStringLiteral("DF_FRAIS_PORT")).AsFloat()), 0);
        // Unlike a cancelled number, a cancelled line picker keeps the link to the invoice: only
        // the lines and fees are missing.
        EXPECT_EQ(module().TblFactures.FieldByName(QStringLiteral("DF_FA_AV_ASS")).AsString(), Facture);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}
