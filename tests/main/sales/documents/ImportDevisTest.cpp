// A quote, or an order, imported into a new invoice or order on the entry screen: what the
// document takes of it, that only the save writes it with its link and the quote's mark, and that
// a cancel at any step, or of the screen, leaves nothing behind.
#include "SaisieFixture.h"

#include "AttenteEnregistree.h"
#include "FAjoutModFactures_Light.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

// Default number of the stored quote: devis() and marque() use it when given none, and
// seulLeDevis() expects it to be the single document in the base.
const QString Devis = QStringLiteral("DV-2026-00001");

// Two routes are tested. Through the screen, nouveau() opens the list and the entry form, and the
// checks read module(). Without it, nouveauDocument() prepares md and the test calls ImporterDevis
// itself. In both, the answers to the dialogs are queued before the action that opens them, since
// a modal dialog holds the caller until it closes.
struct ImportDevis : Saisie {
    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // test the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        prefixes();
        ParamGeneraux->SetSaisieReference(true);
        // The header written by devis() names no customer code; the first test expects CL00001 on
        // the invoice that comes of it.
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"), {}, true);
    }
    void TearDown() override
    {
        // This flag is a global that outlives the test. Two tests set it, and resetting it here
        // covers the case where one of them stops early, so that later tests are not asked for a
        // number.
        WSaisieManuelleFA = false;
        Saisie::TearDown();
    }

    // The quote of the customer, billed elsewhere, with its order number, its payment term, a 5 %
    // discount, its free text, its fees and cash discount, a line of 100.00 and a personal
    // service of 2 x 20.00 with its intervention.
    void devis(const QString& Num = Devis, const QString& Type = QStringLiteral("DV"), const QString& Objet = QStringLiteral("Cuisine"))
    {
        // The billing address differs from the main one, and the order number, term, discount and
        // fees are filled in, so a field found empty after an import was dropped and not merely
        // absent from the source. Both marks start at F, which marque() reads as "F F".
        document(Num, Type, {{1, 100, 120}, {2, 20, 24}},
            {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}, {QStringLiteral("COD_CIV"), QStringLiteral("PP")},
                {QStringLiteral("CIVILITE"), 1}, {QStringLiteral("CLI_ADR1"), QStringLiteral("1 rue du Siège")},
                {QStringLiteral("CLI_CP"), QStringLiteral("69001")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")},
                {QStringLiteral("CLI_ADR_FACT"), 1}, {QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("9 quai de la Facture")},
                {QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("MARSEILLE")}, {QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("CMD-7")},
                {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("VIR")}, {QStringLiteral("DF_REF"), Objet},
                {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 5.0},
                {QStringLiteral("DF_TEXTE_LIBRE"), QStringLiteral("Texte du devis")}, {QStringLiteral("DF_DEV_FACT"), QStringLiteral("F")},
                {QStringLiteral("DF_DEV_BDC"), QStringLiteral("F")}, {QStringLiteral("DF_DATE"), QDate(2026, 2, 2)}},
            {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 4.0}, {QStringLiteral("DF_ESCOMPTE"), 2.0},
                {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}});
        // Turns the second line into the personal service. The type is part of the condition
        // because two tests store a quote and an order under one number.
        sql(QStringLiteral(
                "UPDATE LIGNE_DF SET ART_CODE = 'MENAGE', SERV_PERS = 'T', SP_TYPE_FACT = 'D' WHERE DF_NUM = :N AND DF_TYPE = :T AND DF_LIG = 2"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}});
        // The intervention hangs on its line by DF_LIG, here 2, so an import that renumbers the
        // lines has to renumber it as well.
        inserer(QStringLiteral("INTERVENTIONS"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_LIG"), 2},
                {QStringLiteral("ART_CODE"), QStringLiteral("MENAGE")}, {QStringLiteral("INT_CODE"), QStringLiteral("IN00001")},
                {QStringLiteral("DATE_PRESTA"), QDate(2026, 3, 1)}, {QStringLiteral("DATE_PRESTA_DEBUT"), QDate(2026, 3, 1)},
                {QStringLiteral("UNIT_J_H"), 0}, {QStringLiteral("INT_DUREE"), 2.0}, {QStringLiteral("SP_FACTURATION_MENS"), QStringLiteral("F")}});
    }

    // Needs the list opened first, by nouveau(); the tests that work on md directly read md
    // instead.
    TMdFactures& module() { return *liste->Module; }
    // Reads the header's current record in memory, so it shows an import before anything is saved.
    TField& entete(const char* Nom) { return module().TblFactures.FieldByName(QString::fromLatin1(Nom)); }
    int nombre(const QString& Select) { return valeur(Select).toInt(); }
    // Gives the two marks as stored, invoice first, then order: "T F" once invoiced, "F T" once
    // ordered. When no such document exists, value(0) gives an empty string and the comparison
    // fails cleanly.
    QString marque(const QString& Num = Devis, const QString& Type = QStringLiteral("DV"))
    {
        return lignes(QStringLiteral("SELECT DF_DEV_FACT, DF_DEV_BDC FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = :T"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}})
            .value(0);
    }
    // Only the quote of the fixture is stored, unmarked.
    void seulLeDevis()
    {
        EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM FROM FACTDEV")), QStringList{Devis});
        // Searches by number and not by type, so rows left under the temporary number would be
        // counted too.
        for (const char* table : {"LIGNE_DF", "FACTOPT", "INTERVENTIONS"})
            EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DF_NUM <> :N").arg(QLatin1String(table)), {{QStringLiteral("N"), Devis}})
                          .toInt(),
                0)
                << table;
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")), 0);
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_BDC")), 0);
        EXPECT_EQ(marque(), QStringLiteral("F F"));
    }

    // The source picked on its row (1 the first, newest number), then the date confirmed.
    static void choisir(int Rang = 1, const QDate& Date = QDate(2026, 3, 12))
    {
        // Rang is captured by value because the step runs later, when the dialog opens and
        // choisir() has returned. Rang 1 clicks no "next", Rang 2 clicks it once.
        OnNextModal(QStringLiteral("FrmSelDevis"), [Rang](QWidget* f) {
            for (int r = 1; r < Rang; ++r)
                ClickButton(f, QStringLiteral("BtnSuiv"));
            ClickButton(f, QStringLiteral("BtnValider"));
        });
        // Queued after the picker, in the order the import asks: source first, then date.
        dateValidation(Date);
    }
    // The entry screen on a new document of the kind, as the list's "Nouveau" opens it.
    void nouveau(const QString& Type, ModalAction Action)
    {
        // The list is opened once and then reused, so a second call in the same test keeps the
        // first list and its module whatever Type says. A test that changes the kind has to reset
        // liste before.
        if (!liste)
            ouvrir(Type);
        // Must be queued before the trigger: the entry screen is modal, so Action has run to its
        // end when trigger() returns, and what follows nouveau() sees the base as the screen left
        // it.
        OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), std::move(Action));
        liste->ActCreer->trigger();
        ExpectModalStepsDone();
    }
};

} // namespace

// The checks inside the screen read the unsaved datasets; those after nouveau() read the base.
// seulLeDevis() stands between the import and the save to show that the import alone stores
// nothing.
TEST_F(ImportDevis, AnInvoiceTakesTheQuoteButNotItsBillingAddressNorOrderNumberAndOnlyItsSaveWritesItWithTheMark)
{
    devis();
    // Created before the import so that it can record the waiting message shown meanwhile.
    AttenteEnregistree attente;
    nouveau(QStringLiteral("FA"), [&](QWidget* f) {
        choisir();
        ClickButton(f, QStringLiteral("BtnSelectDevisBdc"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Transformation du devis ou du bon de commande en facture terminée")});
        EXPECT_EQ(attente.textes, QStringList{QStringLiteral("Récupération des données du devis")});
        EXPECT_FALSE(attente.visible);
        // Its number is drawn by its save.
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
        EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdReference"))->text(), QStringLiteral("Cuisine"));
        EXPECT_EQ(f->focusWidget(), Control<QWidget>(f, QStringLiteral("EdReference")));
        // The quote carries CMD-7, so an empty field means that the import left it out.
        EXPECT_TRUE(Control<QLineEdit>(f, QStringLiteral("EdNumBdcClient"))->text().isEmpty());
        EXPECT_EQ(entete("DF_DATE").AsDateTime().date(), QDate(2026, 3, 12));
        EXPECT_EQ(entete("CLI_ADR1").AsString(), QStringLiteral("1 rue du Siège"));
        EXPECT_TRUE(entete("CLI_ADR1_FACT").AsString().isEmpty());
        EXPECT_EQ(entete("DF_TYPE_PAIEMENT").AsString(), QStringLiteral("VIR"));
        // This is the mark on the invoice in memory; the quote's own stored mark is still F until
        // the save, as seulLeDevis() checks below.
        EXPECT_EQ(entete("DF_DEV_FACT").AsString(), QStringLiteral("T"));
        // The free text stays the quote's without the setting.
        EXPECT_TRUE(entete("DF_TEXTE_LIBRE").AsString().isEmpty());
        // The quote's cash discount of 2.00 is not taken, while its fees of 10.00 and 4.00 are, as
        // the stored options show further down.
        EXPECT_EQ(cents(module().TblFactOpt.FieldByName(QStringLiteral("DF_ESCOMPTE")).AsFloat()), 0);
        EXPECT_EQ(module().CdsLigFactAff.RecordCount(), 2);
        EXPECT_EQ(module().CdsInterventions.RecordCount(), 1);
        // Nothing is written yet, and the quote is not marked.
        seulLeDevis();
        // Drops the import's messages, so that the next check speaks of the save alone.
        messages.clear();
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    // NULLIF then COALESCE show a null and an empty text alike as "-", which keeps each column
    // visible in the joined row. The two dashes are the billing address and the order number; "P
    // 5" is the discount of 5 %, and the last F says the invoice is saved but not validated.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, DF_REF, CAST(CAST(DF_DATE AS DATE) AS VARCHAR(10)), CLI_CODE, CLI_ADR1, "
                                    "COALESCE(NULLIF(CLI_ADR1_FACT, ''), '-'), COALESCE(NULLIF(NUM_BDC_CLIENT, ''), '-'), DF_TYPE_PAIEMENT, "
                                    "DF_TYPE_REMISE, CAST(DF_REMISE AS INTEGER), DF_DEV_FACT, DF_VALIDE "
                                    "FROM FACTDEV WHERE DF_TYPE = 'FA'")),
        QStringList{QStringLiteral("FA-2026-00001 Cuisine 2026-03-12 CL00001 1 rue du Siège - - VIR P 5 T F")});
    // Amounts are compared in whole cents: 2 x 20.00 gives 4000. The 5 % discount stays in the
    // header and does not lower the lines.
    EXPECT_EQ(lignes(QStringLiteral(
                  "SELECT DF_LIG, COALESCE(NULLIF(ART_CODE, ''), '-'), CAST(ART_QTE AS INTEGER), CAST(DF_MNT_LIG_HT * 100 AS INTEGER), SERV_PERS "
                  "FROM LIGNE_DF WHERE DF_TYPE = 'FA' ORDER BY DF_LIG")),
        (QStringList{QStringLiteral("1 - 1 10000 F"), QStringLiteral("2 MENAGE 2 4000 T")}));
    EXPECT_EQ(lignes(QStringLiteral("SELECT CAST(DF_FRAIS_PORT * 100 AS INTEGER), CAST(DF_FRAIS_DOSSIER * 100 AS INTEGER), "
                                    "CAST(DF_ESCOMPTE * 100 AS INTEGER), DF_TYPE_TVA_PORT FROM FACTOPT WHERE DF_TYPE = 'FA'")),
        QStringList{QStringLiteral("1000 400 0 03")});
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT DF_LIG, INT_CODE, CAST(CAST(DATE_PRESTA AS DATE) AS VARCHAR(10)) FROM INTERVENTIONS WHERE DF_TYPE = 'FA'")),
        QStringList{QStringLiteral("2 IN00001 2026-03-01")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT NUM_DEVIS, NUM_FACT FROM LIEN_DEV_FACT")), QStringList{QStringLiteral("DV-2026-00001 FA-2026-00001")});
    // The first mark turns to T with the save; the second, for orders, stays F.
    EXPECT_EQ(marque(), QStringLiteral("T F"));
    // The quote keeps its own lines and options.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'DV'")), 2);
    // The discount of 2.00 set to zero on the invoice is still on the quote, so the options were
    // copied and not shared.
    EXPECT_EQ(nombre(QStringLiteral("SELECT CAST(DF_ESCOMPTE AS INTEGER) FROM FACTOPT WHERE DF_TYPE = 'DV'")), 2);
}

TEST_F(ImportDevis, AnOrderTakesTheQuotesBillingAddressAndOrderNumberButNotItsPaymentTerm)
{
    devis();
    // With this setting on, the free text follows the quote, unlike in the invoice test above,
    // which leaves it alone.
    ParamGeneraux->SetDevToFactCom(true);
    nouveau(QStringLiteral("BC"), [&](QWidget* f) {
        OnNextModal(QStringLiteral("FrmSelDevis"), [](QWidget* s) {
            // Only quotes are offered.
            EXPECT_FALSE(Control<QCheckBox>(s, QStringLiteral("CbxBdC"))->isVisible());
            ClickButton(s, QStringLiteral("BtnValider"));
        });
        dateValidation(QDate(2026, 3, 12));
        ClickButton(f, QStringLiteral("BtnSelectDevis"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Transformation du devis en bon de commande terminée")});
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
        EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdNumBdcClient"))->text(), QStringLiteral("CMD-7"));
        EXPECT_EQ(entete("CLI_ADR1_FACT").AsString(), QStringLiteral("9 quai de la Facture"));
        // Checks only that the quote's term was not taken; which term the order gets instead is
        // left open.
        EXPECT_NE(entete("DF_TYPE_PAIEMENT").AsString(), QStringLiteral("VIR"));
        EXPECT_EQ(entete("DF_TEXTE_LIBRE").AsString(), QStringLiteral("Texte du devis"));
        messages.clear();
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, NUM_BDC_CLIENT, CLI_ADR1_FACT FROM FACTDEV WHERE DF_TYPE = 'BC'")),
        QStringList{QStringLiteral("BC-2026-00001 CMD-7 9 quai de la Facture")});
    // An order is linked in its own table, and the invoice's link table stays empty.
    EXPECT_EQ(lignes(QStringLiteral("SELECT NUM_DEVIS, NUM_BDC FROM LIEN_DEV_BDC")), QStringList{QStringLiteral("DV-2026-00001 BC-2026-00001")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")), 0);
    EXPECT_EQ(marque(), QStringLiteral("F T"));
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'BC'")), 2);
}

// Both screens come from the same list, hence the same module. A link row left pending by the
// cancelled import would be written by the second save, giving two links instead of one.
TEST_F(ImportDevis, CancellingTheScreenLeavesNothingAndTheNextDocumentCarriesNoLinkOfIt)
{
    devis();
    nouveau(QStringLiteral("FA"), [&](QWidget* f) {
        choisir();
        ClickButton(f, QStringLiteral("BtnSelectDevisBdc"));
        // Shows that the import had filled the document; otherwise the cancel would have nothing
        // to undo.
        ASSERT_EQ(module().CdsLigFactAff.RecordCount(), 2);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    seulLeDevis();
    // The quote imported again into the next invoice gives it one link only.
    nouveau(QStringLiteral("FA"), [&](QWidget* f) {
        choisir();
        ClickButton(f, QStringLiteral("BtnSelectDevisBdc"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    // The invoice gets number 00001, so the cancelled one used none up.
    EXPECT_EQ(lignes(QStringLiteral("SELECT NUM_DEVIS, NUM_FACT FROM LIEN_DEV_FACT")), QStringList{QStringLiteral("DV-2026-00001 FA-2026-00001")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'FA'")), 2);
}

// The import already gives the link its identifier, in memory. Storing a foreign link under that
// same identifier makes the save collide, and the document, its lines, options and interventions
// must then all be absent.
TEST_F(ImportDevis, ASaveThatFailsWritesNeitherTheDocumentNorTheMark)
{
    devis();
    nouveau(QStringLiteral("FA"), [&](QWidget* f) {
        choisir();
        ClickButton(f, QStringLiteral("BtnSelectDevisBdc"));
        // Another station took the link's identifier meanwhile.
        const int id = module().QrLienDevFact.FieldByName(QStringLiteral("ID")).AsInteger();
        inserer(QStringLiteral("LIEN_DEV_FACT"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-AUTRE")},
                {QStringLiteral("NUM_FACT"), QStringLiteral("FA-AUTRE")}});
        messages.clear();
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    EXPECT_EQ(marque(), QStringLiteral("F F"));
    for (const char* table : {"FACTDEV", "LIGNE_DF", "FACTOPT", "INTERVENTIONS"})
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DF_TYPE = 'FA'").arg(QLatin1String(table))), 0) << table;
    // The foreign link alone remains, untouched by the failed save.
    EXPECT_EQ(lignes(QStringLiteral("SELECT NUM_FACT FROM LIEN_DEV_FACT")), QStringList{QStringLiteral("FA-AUTRE")});
}

// An invoice is no source for another invoice, nor an order for another order: a base holding just
// that kind answers like an empty one.
TEST_F(ImportDevis, WithoutASourceTheImportSaysSoAndChangesNothing)
{
    struct Cas {
        const char* Type;
        const char* Bouton;
        const char* Existant; // the only document stored, of that kind
        const char* Message;
    };
    const Cas cas[] = {
        {"FA", "BtnSelectDevisBdc", nullptr, "Aucun devis ou bon de commande existant"},
        {"FA", "BtnSelectDevisBdc", "FA", "Aucun devis ou bon de commande existant"},
        {"BC", "BtnSelectDevis", "BC", "Aucun devis existant"},
    };
    for (const Cas& c : cas) {
        // Removes the X-1 of the preceding case, which could otherwise serve as a source for the
        // next.
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        if (c.Existant)
            document(QStringLiteral("X-1"), QString::fromLatin1(c.Existant), {{1, 10, 10}});
        // Forces nouveau() to open a list of the case's own kind; the one kept from an FA case
        // would not do for BC.
        liste.reset();
        messages.clear();
        nouveau(QString::fromLatin1(c.Type), [&](QWidget* f) {
            ClickButton(f, QString::fromLatin1(c.Bouton));
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Message)}) << c.Type;
            EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
            EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
            ClickButton(f, QStringLiteral("BtnAnnuler"));
        });
    }
}

TEST_F(ImportDevis, ACancelledPickerDateOrManualNumberLeavesTheDocumentAsItWas)
{
    devis();
    // Manual numbering adds the number dialog after the date, which gives a third step to cancel.
    WSaisieManuelleFA = true;
    struct Cas {
        const char* Etape;
        // Queues the answers up to the dialog that is cancelled; it is called inside the screen,
        // just before the import button.
        std::function<void()> Etapes;
    };
    const auto annuler = [](QWidget* f) { ClickButton(f, QStringLiteral("BtnAnnuler")); };
    const std::vector<Cas> cas = {
        {"picker", [&] { OnNextModal(QStringLiteral("FrmSelDevis"), annuler); }},
        {"date",
            [&] {
                OnNextModal(QStringLiteral("FrmSelDevis"), [](QWidget* f) { ClickButton(f, QStringLiteral("BtnValider")); });
                OnNextModal(QStringLiteral("FrmSelectionDateFact"), annuler);
            }},
        {"number",
            [&] {
                choisir();
                OnNextModal(QStringLiteral("FrmNumFact"), annuler);
            }},
    };
    for (const Cas& c : cas) {
        messages.clear();
        nouveau(QStringLiteral("FA"), [&](QWidget* f) {
            c.Etapes();
            ClickButton(f, QStringLiteral("BtnSelectDevisBdc"));
            // A cancel is silent: neither the closing information nor an error is shown.
            EXPECT_TRUE(messages.calls().empty()) << c.Etape;
            EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE")) << c.Etape;
            // In the "number" case 12 March 2026 had already been confirmed, yet the date must
            // still be the initial one.
            EXPECT_EQ(entete("DF_DATE").AsDateTime().date(), Jour) << c.Etape;
            EXPECT_TRUE(entete("CLI_CODE").AsString().isEmpty()) << c.Etape;
            EXPECT_EQ(module().CdsLigFactAff.RecordCount(), 0) << c.Etape;
            // Active() is tested first because a cancel may come before the link query was ever
            // opened.
            EXPECT_FALSE(module().QrLienDevFact.Active() && module().QrLienDevFact.UpdatesPending()) << c.Etape;
            ClickButton(f, QStringLiteral("BtnAnnuler"));
        });
        // Run after each case, since the next one reuses the same list and base.
        seulLeDevis();
    }
}

TEST_F(ImportDevis, AManualNumberIsTypedAfterTheDate)
{
    devis();
    WSaisieManuelleFA = true;
    nouveau(QStringLiteral("FA"), [&](QWidget* f) {
        // Queues the picker and the date; the number dialog is queued next, as the third to open.
        choisir();
        OnNextModal(QStringLiteral("FrmNumFact"), [](QWidget* n) {
            TypeText(n, QStringLiteral("EdNumFact"), QStringLiteral("FA-MAIN-7"));
            ClickButton(n, QStringLiteral("BtnOk"));
        });
        ClickButton(f, QStringLiteral("BtnSelectDevisBdc"));
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("FA-MAIN-7"));
        module().CdsLigFactAff.First();
        // The lines must carry the typed number as the header does, since DF_NUM ties them to
        // their document.
        EXPECT_EQ(module().CdsLigFactAff.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-MAIN-7"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}

TEST_F(ImportDevis, TheRowPickedIsTakenByItsKindAndItsLinesFollowTheOnesTyped)
{
    // An order and a quote may carry the same number.
    devis(QStringLiteral("2026-7"), QStringLiteral("DV"), QStringLiteral("Le devis"));
    devis(QStringLiteral("2026-7"), QStringLiteral("BC"), QStringLiteral("La commande"));
    nouveauDocument(QStringLiteral("FA"));
    md->VueSaisie = &saisie;
    // One line of 15.00 typed beforehand, which must stay first.
    ajouterLigne(1, 15);
    OnNextModal(QStringLiteral("FrmSelDevis"), [](QWidget* f) {
        // The two rows share their number: the order's is picked, wherever it is.
        const QAbstractItemModel* modele = Control<QTableView>(f, QStringLiteral("DbgExercice"))->model();
        ASSERT_EQ(modele->rowCount(), 2);
        // The first column holds the kind, the one thing in the grid used to tell the rows apart,
        // as the number is the same.
        if (modele->index(0, 0).data().toString() != QLatin1String("BC"))
            ClickButton(f, QStringLiteral("BtnSuiv"));
        ClickButton(f, QStringLiteral("BtnValider"));
    });
    dateValidation(QDate(2026, 3, 12));
    ASSERT_TRUE(ExecuterCommande([&] { md->ImporterDevis(true); }));
    // The reference text tells which of the two sources was read; the number in the link could
    // not.
    EXPECT_EQ(md->TblFactures.FieldByName(QStringLiteral("DF_REF")).AsString(), QStringLiteral("La commande"));
    QStringList rangs;
    TClientDataSet& l = md->CdsLigFactAff;
    for (l.First(); !l.Eof(); l.Next())
        rangs << QStringLiteral("%1 %2 %3")
                     .arg(l.FieldByName(QStringLiteral("DF_LIG")).AsString(), l.FieldByName(QStringLiteral("DF_NUM")).AsString(),
                         QString::number(cents(l.FieldByName(QStringLiteral("DF_MNT_LIG_HT")).AsFloat())));
    EXPECT_EQ(rangs,
        (QStringList{QStringLiteral("1 NUM_TEMPORAIRE 1500"), QStringLiteral("2 NUM_TEMPORAIRE 10000"), QStringLiteral("3 NUM_TEMPORAIRE 4000")}));
    EXPECT_EQ(md->CdsInterventions.FieldByName(QStringLiteral("DF_LIG")).AsInteger(), 3);
    EXPECT_EQ(saisie.focus, QStringList{QStringLiteral("EdReference")});
    EXPECT_EQ(md->QrLienDevFact.FieldByName(QStringLiteral("NUM_DEVIS")).AsString(), QStringLiteral("2026-7"));
}

TEST_F(ImportDevis, ADocumentAlreadyNumberedKeepsItsNumberAndTakesTheDateChosen)
{
    devis();
    nouveauDocument(QStringLiteral("FA"));
    // A number other than the temporary one is set before the import, which must then replace the
    // date but not the number.
    md->TblFactures.FieldByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("FA-2026-00042"));
    choisir(1, QDate(2026, 4, 1));
    ASSERT_TRUE(ExecuterCommande([&] { md->ImporterDevis(true); }));
    EXPECT_EQ(md->TblFactures.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-2026-00042"));
    EXPECT_EQ(md->TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date(), QDate(2026, 4, 1));
    // The link already holds the final number here, before any save.
    EXPECT_EQ(md->QrLienDevFact.FieldByName(QStringLiteral("NUM_FACT")).AsString(), QStringLiteral("FA-2026-00042"));
}

// The mark must be written by number and type together: by number alone, both documents numbered
// 2026-7 would turn to T.
TEST_F(ImportDevis, TheSaveMarksTheOrderImportedAndNotTheQuoteOfItsNumber)
{
    devis(QStringLiteral("2026-7"), QStringLiteral("DV"), QStringLiteral("Le devis"));
    devis(QStringLiteral("2026-7"), QStringLiteral("BC"), QStringLiteral("La commande"));
    nouveau(QStringLiteral("FA"), [&](QWidget* f) {
        OnNextModal(QStringLiteral("FrmSelDevis"), [](QWidget* s) {
            const QAbstractItemModel* modele = Control<QTableView>(s, QStringLiteral("DbgExercice"))->model();
            if (modele->index(0, 0).data().toString() != QLatin1String("BC"))
                ClickButton(s, QStringLiteral("BtnSuiv"));
            ClickButton(s, QStringLiteral("BtnValider"));
        });
        dateValidation(QDate(2026, 3, 12));
        ClickButton(f, QStringLiteral("BtnSelectDevisBdc"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    // The order takes the invoice mark, the same column as a quote that is invoiced.
    EXPECT_EQ(marque(QStringLiteral("2026-7"), QStringLiteral("BC")), QStringLiteral("T F"));
    EXPECT_EQ(marque(QStringLiteral("2026-7"), QStringLiteral("DV")), QStringLiteral("F F"));
}
