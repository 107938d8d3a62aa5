// The merge of several quotes or orders of one customer into one invoice: the menu command that
// lists them, the checks of the ticked ones, the questions and what the database keeps, all of
// it or nothing.
#include "FacturesFixture.h"

#include "FSelBdCFusion.h"
#include "FSelDevisFusion.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "RafraichissementPrincipal.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// Merges a customer's quotes or orders through the real selection screens and checks the invoice,
// the links and the sources in the database. piece writes the sources, lister loads them into the
// shared list CdsListeDevis, and the screen ticks rows of that list and merges on BtnOk. Dialog
// and question answers are queued before the click, in the order the merge asks: invoice date,
// typed number, deposit question with its date and number, deletion of the sources. SetUp changes
// globals, so TearDown has to reset the entry flags and the refresh hook.
struct Fusion : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        // A fatal failure in the base SetUp only leaves that function. Without this test the
        // inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        prefixes();
        // AAAA stands for the year of the deposit invoice's own date: one dated 2025-01-06 is
        // numbered AC-2025-00001.
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_D = 'AC-AAAA-'"));
        // The invoices of these tests are made in 2024.
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2024, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2024, 12, 31)},
                {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
        // Merged invoices are stored under the current fiscal year, hence the ID_EXERCICE of 2
        // that the tests expect.
        IdExerciceCourant = 2;
        DebutExerciceCourant = QDate(2024, 1, 1);
        FinExerciceCourant = QDate(2024, 12, 31);
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"));
        livrable(QStringLiteral("CL00001"));
        // A question without a queued answer counts as "Non", so a test queues true where it wants
        // something created or deleted.
        messages.setDefaultQuestion(false);
        ParamGeneraux->SetCalculAuto(true);
        // Stands in for the main window's refresh and counts the calls.
        OuvertureExercicePrincipale = [this] { ++rafraichissements; };
    }
    void TearDown() override
    {
        // The manual entry flags are globals. Left on, they would bring up a number dialog in
        // later tests that have no handler for it.
        WSaisieManuelleFA = WSaisieManuelleAC = false;
        // The hook captures this fixture, so it must be dropped before the fixture is destroyed.
        OuvertureExercicePrincipale = nullptr;
        Factures::TearDown();
    }

    // The main window's refreshes asked by the screens as they closed.
    int rafraichissements = 0;

    // The customer picker lists the customers with a delivery address.
    void livrable(const QString& Code)
    {
        inserer(QStringLiteral("CLI_ADR"), {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")}});
    }
    // A document of the customer, one line per amount excluding VAT.
    void piece(const QString& Num, const QString& Type, const std::vector<double>& Montants, const ParametresSql& Autres = {})
    {
        // Both amounts of a line are equal, so the expected totals are plain sums: lines of 100,
        // 50 and 80 make 230.
        std::vector<TLigneStockee> lignes;
        for (const double m : Montants)
            lignes.push_back({1, m, m});
        ParametresSql entete = {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")},
            {QStringLiteral("CLI_ADR1"), QStringLiteral("1 rue du Siège")}, {QStringLiteral("DF_ACOMPTE"), 0.0}};
        // Values in Autres win over the defaults above, which is how a test gives a document
        // another customer or a deposit.
        remplacer(entete, Autres);
        document(Num, Type, lignes, entete, {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
    }
    // Valeur is written as both rate and amount, so a 10 % discount is stored with an amount of
    // 10. An expected amount of 40 on the invoice therefore proves that the merge recomputed it.
    static ParametresSql remise(const char* Type, double Valeur)
    {
        return {{QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(Type)}, {QStringLiteral("DF_REMISE"), Valeur},
            {QStringLiteral("MNT_REMISE"), Valeur}};
    }
    // The merge list of the customer's documents of the kind, as the menu command fills it.
    void lister(const QString& Type, const QString& Client = QStringLiteral("CL00001"))
    {
        // Two is the least a merge can work on. The assertion leaves this helper only, and the
        // calling test goes on after it fails.
        ASSERT_GE(MdBaseFactDev->RemplirListeDevis(Type, Client), 2);
    }
    // BtnTous is a toggle: it ticks all rows unless they are all ticked already, so this works on
    // a freshly loaded list but would clear a full one.
    static void cocherTout(TFrmSelFusion& Fiche) { Fiche.BtnTous->click(); }
    static void dateFacture(const QDate& Date) { dateValidation(Date); }
    // Queues a press on Annuler for the named dialog, so it has to be called before the action
    // that opens it.
    static void annuler(const char* Fenetre)
    {
        OnNextModal(QString::fromLatin1(Fenetre), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    }
    // The column, or an expression such as a CAST, is pasted into the query while number and kind
    // are bound. The kind is needed because documents of different kinds may share a number.
    QString colonne(const QString& Num, const QString& Type, const char* Colonne)
    {
        return valeur(QStringLiteral("SELECT %1 FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = :T").arg(QString::fromLatin1(Colonne)),
            {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}})
            .toString();
    }
    int nombre(const QString& Select) { return valeur(Select).toInt(); }
    // What a merge that stopped or failed must leave: no invoice, no line, no link, no deposit
    // invoice, and its sources as they were.
    void rienEcrit(const QStringList& Sources)
    {
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'FA'")), 0);
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'FA'")), 0);
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")), 0);
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTACT")), 0);
        // A merged quote is marked with T in DF_DEV_FACT, so an empty value means the source was
        // not invoiced. The sources are looked up as quotes, not as orders.
        for (const QString& s : Sources)
            EXPECT_EQ(colonne(s, QStringLiteral("DV"), "DF_DEV_FACT"), QString()) << s.toStdString();
    }
    QString entete(const char* Colonnes)
    {
        // Meant for a single invoice. Several are joined with a bar, so a wrong count breaks the
        // comparison and shows all the rows found.
        const QStringList l = lignes(QStringLiteral("SELECT %1 FROM FACTDEV WHERE DF_TYPE = 'FA'").arg(QString::fromLatin1(Colonnes)));
        return l.size() == 1 ? l.front() : l.join(QLatin1Char('|'));
    }
};

TEST_F(Fusion, TwoQuotesBecomeOneInvoiceWithTheirLinesInListOrderAndTheirAmountDiscountsAdded)
{
    piece(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {100, 50}, remise("M", 100));
    piece(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), {80}, remise("M", 100));
    lister(QStringLiteral("DV"));
    TFrmSelDevisFusion fiche;
    cocherTout(fiche);
    dateFacture(QDate(2024, 3, 15));
    // No answer is queued for the deletion question, so the default "Non" applies and the quotes
    // stay.
    fiche.BtnOk->click();

    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture FA-2024-00001 a été créée")});
    EXPECT_EQ(
        messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous supprimer les devis ayant permis la création de la facture ?")});
    EXPECT_EQ(fiche.result(), QDialog::Accepted);
    // The amount discounts add up, 100 + 100 = 200, and the total is 230 - 200 = 30, read as 3000
    // cents. The reference lists the merged numbers in list order.
    EXPECT_EQ(entete("DF_NUM, ID_EXERCICE, DF_REF, DF_TYPE_REMISE, CAST(DF_REMISE AS INTEGER), CAST(MNT_REMISE AS INTEGER), "
                     "CAST(DF_ACOMPTE AS INTEGER), CLI_CODE, CAST(CAST(DF_DATE AS DATE) AS VARCHAR(10)), CAST(DF_MONTANT * 100 AS INTEGER)"),
        QStringLiteral("FA-2024-00001 2 Facture sur Rarod N° DV-2024-00001 - DV-2024-00002 M 200 200 0 CL00001 2024-03-15 3000"));
    // Document after document, numbered after one another, in the current fiscal year.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_LIG, DF_NB_LIG, ID_EXERCICE, CAST(DF_MNT_LIG_HT AS INTEGER) FROM LIGNE_DF "
                                    "WHERE DF_NUM = 'FA-2024-00001' AND DF_TYPE = 'FA' ORDER BY DF_LIG")),
        (QStringList{QStringLiteral("1 1 2 100"), QStringLiteral("2 2 2 50"), QStringLiteral("3 3 2 80")}));
    // One link per source, which is how the invoice can be traced back to both quotes.
    EXPECT_EQ(lignes(QStringLiteral("SELECT NUM_DEVIS, NUM_FACT FROM LIEN_DEV_FACT ORDER BY NUM_DEVIS")),
        (QStringList{QStringLiteral("DV-2024-00001 FA-2024-00001"), QStringLiteral("DV-2024-00002 FA-2024-00001")}));
    // Invoiced and kept, with their own lines: "Non" to the deletion.
    for (const char* devis : {"DV-2024-00001", "DV-2024-00002"})
        EXPECT_EQ(colonne(QString::fromLatin1(devis), QStringLiteral("DV"), "DF_DEV_FACT"), QStringLiteral("T")) << devis;
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'DV'")), 3);
    // Computed at once: nothing is left for the next refresh of the amounts.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV_A_CALCULER WHERE DF_NUM = 'FA-2024-00001'")), 0);
    // A finished merge flags the data as changed and asks for one refresh of the main window.
    EXPECT_TRUE(DonneesModifiees);
    EXPECT_EQ(rafraichissements, 1);
}

TEST_F(Fusion, AYesToTheDeletionRemovesTheMergedQuotesAndKeepsTheOthers)
{
    piece(QStringLiteral("DV-1"), QStringLiteral("DV"), {100});
    piece(QStringLiteral("DV-2"), QStringLiteral("DV"), {50});
    piece(QStringLiteral("DV-3"), QStringLiteral("DV"), {30});
    // An order may carry a merged quote's number: it is no quote, and stays.
    piece(QStringLiteral("DV-1"), QStringLiteral("BC"), {70});
    lister(QStringLiteral("DV"));
    TFrmSelDevisFusion fiche;
    cocherTout(fiche);
    // Record numbers start at 1, so this is DV-3. BtnSelUn flips the tick of the current row and
    // takes it out of the merge.
    MdBaseFactDev->CdsListeDevis.SetRecNo(3);
    fiche.BtnSelUn->click();
    dateFacture(QDate(2024, 3, 15));
    // The quotes carry no deposit, so the deletion question is the one that receives this answer.
    messages.answer(true);
    fiche.BtnOk->click();

    EXPECT_EQ(fiche.result(), QDialog::Accepted);
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM FROM FACTDEV WHERE DF_TYPE = 'DV'")), QStringList{QStringLiteral("DV-3")});
    // The quote's line of 100 is gone and the order's line of 70 remains under the same number, so
    // the deletion has to filter on the kind as well.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_TYPE || ' ' || CAST(DF_MNT_LIG_HT AS INTEGER) FROM LIGNE_DF WHERE DF_NUM = 'DV-1'")),
        QStringList{QStringLiteral("BC 70")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTOPT WHERE DF_NUM = 'DV-1' AND DF_TYPE = 'BC'")), 1);
    // The one line left belongs to DV-3, which was not ticked.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'DV'")), 1);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTOPT WHERE DF_TYPE = 'DV'")), 1);
    EXPECT_EQ(lignes(QStringLiteral("SELECT CAST(DF_MNT_LIG_HT AS INTEGER) FROM LIGNE_DF WHERE DF_TYPE = 'FA' ORDER BY DF_LIG")),
        (QStringList{QStringLiteral("100"), QStringLiteral("50")}));
}

TEST_F(Fusion, GlobalDiscountsMergeOnlyOfOneKindRatesAlikeAmountsAdded)
{
    struct Cas {
        const char* TypeA;
        double A;
        const char* TypeB;
        double B;
        const char* Attendu; // DF_TYPE_REMISE, DF_REMISE and MNT_REMISE in cents; empty: refused
    };
    // The first document has one line of 100 and the second one of 300, so a rate applies to 400.
    // Differing kinds or rates are refused, while amounts are added: 12345.67 + 0.33 = 12346.00,
    // or 1234600 cents, even though that exceeds the merged lines.
    const Cas cas[] = {
        {"M", 100, "P", 10, ""},
        {"P", 10, "P", 5, ""},
        // A rate's amount is that of the merged lines: 10 % of 400.
        {"P", 10, "P", 10, "P 1000 4000"},
        {"M", 100, "M", 50, "M 15000 15000"},
        // Read back from the list's text to the cent.
        {"M", 12345.67, "M", 0.33, "M 1234600 1234600"},
        // A document without discount plays no part.
        {"A", 0, "M", 50, "M 5000 5000"},
        {"P", 10, "A", 0, "P 1000 4000"},
        {"A", 0, "A", 0, "A 0 0"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        ++n;
        SCOPED_TRACE(n);
        // A customer of its own for each case keeps the documents of earlier cases out of the list
        // and out of the final query.
        const QString code = QStringLiteral("CR%1").arg(n, 5, 10, QLatin1Char('0'));
        client(code, QStringLiteral("Client %1").arg(n));
        const QString a = QStringLiteral("DV-A-%1").arg(n), b = QStringLiteral("DV-B-%1").arg(n);
        // The customer code is added to the discount fields in place, because piece takes a single
        // set of overrides.
        piece(a, QStringLiteral("DV"), {100}, [&] {
            ParametresSql p = remise(c.TypeA, c.A);
            p.emplace_back(QStringLiteral("CLI_CODE"), code);
            return p;
        }());
        piece(b, QStringLiteral("DV"), {300}, [&] {
            ParametresSql p = remise(c.TypeB, c.B);
            p.emplace_back(QStringLiteral("CLI_CODE"), code);
            return p;
        }());
        lister(QStringLiteral("DV"), code);
        messages.clear();
        TFrmSelDevisFusion fiche;
        cocherTout(fiche);
        const bool refuse = QString::fromLatin1(c.Attendu).isEmpty();
        // The discounts are checked before the date is asked. A date queued for a refused case
        // would be left waiting for a dialog that does not come.
        if (!refuse)
            dateFacture(QDate(2024, 3, 15));
        fiche.BtnOk->click();
        if (refuse) {
            EXPECT_EQ(messages.textsOf(Kind::Erreur),
                QStringList{QStringLiteral("Les remises globales sur les devis sélectionnés ne sont pas identiques, fusion impossible")});
            EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
            EXPECT_NE(fiche.result(), QDialog::Accepted);
            EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'FA' AND CLI_CODE = '%1'").arg(code)), 0);
        } else {
            EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
            // Rate and amount are both multiplied by 100: a 10 % discount reads 1000, and its
            // amount, 10 % of 400 = 40, reads 4000.
            EXPECT_EQ(lignes(QStringLiteral("SELECT DF_TYPE_REMISE, CAST(DF_REMISE * 100 AS INTEGER), CAST(MNT_REMISE * 100 AS INTEGER) "
                                            "FROM FACTDEV WHERE DF_TYPE = 'FA' AND CLI_CODE = '%1'")
                                 .arg(code)),
                QStringList{QString::fromLatin1(c.Attendu)});
        }
    }
}

TEST_F(Fusion, TheDepositsOfTheQuotesMakeADepositInvoiceOnlyWhenAskedAndDated)
{
    struct Cas {
        bool Oui;
        bool Datee;
        const char* Facture; // its deposit, and the deposit invoice's number, amount and invoice
        const char* Acompte;
    };
    // The invoice keeps a deposit only if the deposit invoice is really made. Refusing it, or
    // agreeing and then giving no date, leaves 0 on the invoice and no row in FACTACT.
    const Cas cas[] = {
        {false, false, "0", ""},
        // Numbered and dated on its own day.
        {true, true, "150", "AC-2025-00001 150 FA-2024-00002 2025-01-06"},
        // Its date not given: as "Non".
        {true, false, "0", ""},
    };
    int n = 0;
    for (const Cas& c : cas) {
        ++n;
        SCOPED_TRACE(n);
        const QString code = QStringLiteral("CL%1").arg(n, 5, 10, QLatin1Char('0'));
        // SetUp has already created CL00001, the customer of the first case.
        if (n > 1)
            client(code, QStringLiteral("Client %1").arg(n));
        // Deposits of 100 and 50 make one deposit invoice of 150.
        for (const auto& [suffixe, acompte] : {std::pair{"A", 100.0}, std::pair{"B", 50.0}})
            piece(QStringLiteral("DV-%1-%2").arg(QString::fromLatin1(suffixe)).arg(n), QStringLiteral("DV"), {200},
                {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("DF_ACOMPTE"), acompte}});
        lister(QStringLiteral("DV"), code);
        messages.clear();
        TFrmSelDevisFusion fiche;
        cocherTout(fiche);
        dateFacture(QDate(2024, 3, 15));
        // Answers are used in the order queued: this one goes to the deposit question, the false
        // further down to the deletion of the quotes.
        messages.answer(c.Oui);
        if (c.Oui) {
            // The deposit invoice has its own date, here in the year after the invoice's. Its
            // number follows that year, while its fiscal year stays the current one.
            if (c.Datee)
                dateValidation(QDate(2025, 1, 6));
            else
                OnNextModal(QStringLiteral("FrmSelectionDateFactAC"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        }
        messages.answer(false);
        fiche.BtnOk->click();

        // All three cases create an invoice, with or without deposit, so the number rises with n.
        const QString facture = QStringLiteral("FA-2024-%1").arg(n, 5, 10, QLatin1Char('0'));
        // The deposit question must come first, the deletion question being asked later.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(0), QStringLiteral("Voulez-vous créer une facture d'acompte ?"));
        EXPECT_EQ(colonne(facture, QStringLiteral("FA"), "CAST(DF_ACOMPTE AS INTEGER)"), QString::fromLatin1(c.Facture));
        // Without a deposit invoice there is no row, and the joined text is empty like the
        // expected one.
        EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, CAST(DF_MONTANT AS INTEGER), DF_FACT_ASS, CAST(DF_DATE_ACT AS VARCHAR(10)) FROM FACTACT "
                                        "WHERE DF_FACT_ASS = :F"),
                      {{QStringLiteral("F"), facture}})
                      .join(QLatin1Char('|')),
            QString::fromLatin1(c.Acompte));
    }
    // The deposit invoice is a draft of the customer, not subject to VAT.
    EXPECT_EQ(lignes(QStringLiteral("SELECT CLI_CODE, DF_VALIDE, DF_REGLEE, DF_ANNULEE, CAST(DF_MONTANT_HT AS INTEGER), "
                                    "CAST(DF_MONTANT_TVA AS INTEGER), CREATION, ID_EXERCICE FROM FACTACT")),
        QStringList{QStringLiteral("CL00002 F F F 150 0 A 2")});
}

TEST_F(Fusion, OrdersMergeOnlyUnderOneEntityAndTheInvoiceFallsDueByTheirTerm)
{
    // End of month plus 10 days: an invoice of 15 March 2024 runs to 31 March and then falls due
    // on 10 April.
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("FM10")}, {QStringLiteral("LIBELLE"), QStringLiteral("Fin de mois 10 jours")},
            {QStringLiteral("CHOIX"), 4}, {QStringLiteral("FIN_MOIS"), QStringLiteral("T")}, {QStringLiteral("FIN_MOIS_2"), QStringLiteral("F")},
            {QStringLiteral("JOURS"), 10}});
    const ParametresSql terme
        = {{QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("FM10")}, {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Boutique")}};
    piece(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"), {100}, terme);
    piece(QStringLiteral("BC-2024-00002"), QStringLiteral("BC"), {40}, terme);
    // Its entity differs from the other two, which is enough to refuse the merge while it is
    // ticked.
    piece(QStringLiteral("BC-2024-00003"), QStringLiteral("BC"), {60}, {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Atelier")}});
    lister(QStringLiteral("BC"));
    TFrmSelBdCFusion fiche;
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Sélection des Bons de commandes à fusionner dans une facture"));
    cocherTout(fiche);
    // All three are ticked and no date is queued, since the refusal comes before the date is
    // asked.
    fiche.BtnOk->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Les entités (raison sociale) des devis sélectionnés ne sont pas identiques, fusion impossible")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'FA'")), 0);

    // The third one unticked; the cursor on it, so the invoice is made as the first ticked one.
    messages.clear();
    TClientDataSet& liste = MdBaseFactDev->CdsListeDevis;
    liste.SetRecNo(3);
    fiche.BtnSelUn->click();
    dateFacture(QDate(2024, 3, 15));
    messages.answer(true);
    fiche.BtnOk->click();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The orders have no deposit, so this is the only question, and the "Oui" queued above answers
    // it.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        QStringList{QStringLiteral("Voulez-vous supprimer les bons de commandes ayant permis la création de la facture ?")});
    EXPECT_EQ(entete("DF_REF, ENTITE_RAISOC, DF_TYPE_PAIEMENT, CAST(CAST(DF_DATE_ECHEANCE AS DATE) AS VARCHAR(10))"),
        QStringLiteral("Facture sur BdC N° BC-2024-00001 - BC-2024-00002 Boutique FM10 2024-04-10"));
    EXPECT_EQ(lignes(QStringLiteral("SELECT CAST(DF_MNT_LIG_HT AS INTEGER) FROM LIGNE_DF WHERE DF_TYPE = 'FA' ORDER BY DF_LIG")),
        (QStringList{QStringLiteral("100"), QStringLiteral("40")}));
    // "Oui" to the deletion: the merged orders are gone with their lines and links, the other stays.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM FROM FACTDEV WHERE DF_TYPE = 'BC'")), QStringList{QStringLiteral("BC-2024-00003")});
    // The line left is the one of 60 that belongs to the unticked order.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'BC'")), 1);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")), 0);
    EXPECT_EQ(fiche.result(), QDialog::Accepted);
}

TEST_F(Fusion, AnOrderWithoutTermFallsDueOnTheInvoiceDay)
{
    piece(QStringLiteral("BC-1"), QStringLiteral("BC"), {100});
    // INCONNU is not a code of TYPE_PAIEMENT, so no due date can be worked out from it.
    piece(QStringLiteral("BC-2"), QStringLiteral("BC"), {40}, {{QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("INCONNU")}});
    lister(QStringLiteral("BC"));
    TFrmSelBdCFusion fiche;
    cocherTout(fiche);
    // The current row is ticked this time, so the invoice takes its header from it and carries the
    // term of BC-2 rather than the empty one of BC-1. With that term unknown, the due date is the
    // invoice date.
    MdBaseFactDev->CdsListeDevis.SetRecNo(2);
    dateFacture(QDate(2024, 3, 15));
    fiche.BtnOk->click();
    EXPECT_EQ(entete("DF_TYPE_PAIEMENT, CAST(CAST(DF_DATE_ECHEANCE AS DATE) AS VARCHAR(10))"), QStringLiteral("INCONNU 2024-03-15"));
}

TEST_F(Fusion, TwentyLongNumbersAreCutToTheSixtyFourCharactersOfTheObject)
{
    QStringList numeros;
    for (int i = 1; i <= 20; ++i) {
        // Zero padding keeps the text order equal to the creation order, so 002 comes before 010
        // in the list and in the reference.
        numeros << QStringLiteral("DV-2024-LONG%1").arg(i, 3, 10, QLatin1Char('0'));
        piece(numeros.back(), QStringLiteral("DV"), {double(i)});
    }
    lister(QStringLiteral("DV"));
    TFrmSelDevisFusion fiche;
    cocherTout(fiche);
    dateFacture(QDate(2024, 3, 15));
    fiche.BtnOk->click();
    // The words before the first number take 21 characters, two numbers of 15 with their
    // separators bring it to 57, and 7 characters of the third number fill the 64.
    EXPECT_EQ(entete("DF_REF"), QStringLiteral("Facture sur Rarod N° DV-2024-LONG001 - DV-2024-LONG002 - DV-2024"));
    // Counted in characters, not bytes: the degree sign takes two bytes in UTF-8.
    EXPECT_EQ(entete("CHAR_LENGTH(DF_REF)"), QStringLiteral("64"));
    // The cut affects the text of the reference alone. All twenty quotes still give their line to
    // the invoice.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_TYPE = 'FA'")), 20);
}

TEST_F(Fusion, AMergeStopsBeforeWritingWhenADateOrANumberIsNotGiven)
{
    struct Cas {
        const char* Nom;
        std::function<void()> Etapes;
        const char* Texte;
    };
    const auto numeroAnnule = [] { annuler("FrmNumFact"); };
    // Each case goes one dialog further than the one before: the date, then the typed invoice
    // number, then the typed deposit number. Etapes queues just the dialogs met before the
    // cancelled one, so these sequences also fix the order in which the merge asks.
    const Cas cas[] = {
        {"date", [] { annuler("FrmSelectionDateFact"); }, "La facture n'a pas été créée, vous n'avez pas sélectionné de date de facture"},
        {"numéro de facture",
            [&] {
                WSaisieManuelleFA = true;
                dateFacture(QDate(2024, 3, 15));
                numeroAnnule();
            },
            "La facture n'a pas été créée, vous n'avez pas saisi de numéro de facture"},
        {"numéro d'acompte",
            [&] {
                // The previous case switched this on. Left so, the invoice number would be asked
                // before the deposit one.
                WSaisieManuelleFA = false;
                WSaisieManuelleAC = true;
                dateFacture(QDate(2024, 3, 15));
                messages.answer(true);
                dateValidation(QDate(2024, 3, 15));
                numeroAnnule();
            },
            "La facture n'a pas été créée, vous n'avez pas saisi de numéro de facture d'acompte"},
    };
    // The deposit is there for the last case, since without it the deposit question would not be
    // asked.
    piece(QStringLiteral("DV-1"), QStringLiteral("DV"), {100}, {{QStringLiteral("DF_ACOMPTE"), 30.0}});
    piece(QStringLiteral("DV-2"), QStringLiteral("DV"), {50});
    lister(QStringLiteral("DV"));
    // One screen serves all cases: a stopped merge leaves it open with its ticks, so BtnOk can be
    // pressed again.
    TFrmSelDevisFusion fiche;
    cocherTout(fiche);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        messages.clear();
        c.Etapes();
        fiche.BtnOk->click();
        // Giving up is reported as information, not as an error.
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QString::fromUtf8(c.Texte)});
        EXPECT_NE(fiche.result(), QDialog::Accepted);
        // All dialogs come before the first write, so a cancellation at any of these points leaves
        // the tables as they were.
        rienEcrit({QStringLiteral("DV-1"), QStringLiteral("DV-2")});
    }
}

TEST_F(Fusion, AFailureInTheMergeUndoesAllOfItAndKeepsTheScreenOpen)
{
    piece(QStringLiteral("DV-1"), QStringLiteral("DV"), {100}, {{QStringLiteral("DF_ACOMPTE"), 30.0}});
    piece(QStringLiteral("DV-2"), QStringLiteral("DV"), {50});
    lister(QStringLiteral("DV"));
    // Deleted at another workstation once listed: its lines cannot follow the first one's.
    sql(QStringLiteral("DELETE FROM LIGNE_DF WHERE DF_NUM = 'DV-2'"));
    // The rows go table by table, the header last, as the lines and options depend on it.
    sql(QStringLiteral("DELETE FROM FACTOPT WHERE DF_NUM = 'DV-2'"));
    sql(QStringLiteral("DELETE FROM FACTDEV WHERE DF_NUM = 'DV-2'"));
    TFrmSelDevisFusion fiche;
    cocherTout(fiche);
    dateFacture(QDate(2024, 3, 15));
    // Yes to the deposit and, with the second answer, to the deletion, so that the failure strikes
    // the merge that would write the most.
    messages.answer(true);
    dateValidation(QDate(2024, 3, 15));
    messages.answer(true);
    fiche.BtnOk->click();

    // The error names the number and the kind of the document that could not be found.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Document introuvable : DV-2 (DV)")});
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_NE(fiche.result(), QDialog::Accepted);
    // DV-1 had been read without trouble before the failure, so the rollback has to cover its part
    // of the merge too.
    rienEcrit({QStringLiteral("DV-1")});
    EXPECT_EQ(colonne(QStringLiteral("DV-1"), QStringLiteral("DV"), "DF_NUM"), QStringLiteral("DV-1"));
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'DV-1'")), 1);
    // The numbers were not spent: the next merge takes them.
    piece(QStringLiteral("DV-2"), QStringLiteral("DV"), {50});
    // The list still holds DV-2 and both ticks, so once the quote exists again the same screen can
    // merge without being refilled.
    messages.clear();
    dateFacture(QDate(2024, 3, 15));
    // Refuses the deposit this time, so the invoice date is the only dialog to answer.
    messages.answer(false);
    fiche.BtnOk->click();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture FA-2024-00001 a été créée")});
}

TEST_F(Fusion, TheMenuCommandRefusesACustomerWithFewerThanTwoDocumentsOfTheKind)
{
    struct Cas {
        const char* Type;
        int Documents;
        const char* Texte;
    };
    // The order of the cases matters: documents stay from one case to the next, so the case with
    // none must come before the case with one of the same kind.
    const Cas cas[] = {
        {"DV", 0, "Aucun devis pour ce client, opération impossible"},
        {"DV", 1,
            "Un seul devis pour ce client, vous devez procéder à la tranformation du devis en facture via le menu \"Vuvovuda\", opération "
            "impossible"},
        {"BC", 0, "Aucun bon de commande pour ce client, opération impossible"},
        {"BC", 1,
            "Un seul bon de commande pour ce client, vous devez procéder à la tranformation du bon de commande en facture via le menu "
            "\"Vuvovuda\", opération impossible"},
    };
    // Documents of another kind and of another customer do not count.
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), {10});
    client(QStringLiteral("CL00009"), QStringLiteral("Autre"));
    // With an address this customer appears in the picker too, so the choice below has to be made
    // by code.
    livrable(QStringLiteral("CL00009"));
    piece(QStringLiteral("DV-9"), QStringLiteral("DV"), {10}, {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00009")}});
    piece(QStringLiteral("BC-9"), QStringLiteral("BC"), {10}, {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00009")}});
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.Type) + std::to_string(c.Documents));
        const QString type = QString::fromLatin1(c.Type);
        if (c.Documents == 1)
            piece(type + QStringLiteral("-1"), type, {10});
        messages.clear();
        // The picker is modal and opens inside FusionDocuments, so its answer is queued first.
        // Typing the code selects CL00001 among the two customers offered.
        OnNextModal(QStringLiteral("FrmSelClient"), [](QWidget* w) {
            auto* recherche = Control<QLineEdit>(w, QStringLiteral("EdRechClient"));
            TypeText(recherche, QStringLiteral("CL00001"));
            ClickButton(w, QStringLiteral("BtnValider"));
        });
        FusionDocuments(type);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Texte)});
    }
    // The picker cancelled: nothing is said.
    messages.clear();
    annuler("FrmSelClient");
    FusionDocuments(QStringLiteral("DV"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Fusion, TheMenuCommandListsEveryQuoteOfTheCustomerUntickedAndRefusesAMergeOfNone)
{
    piece(QStringLiteral("DV-1"), QStringLiteral("DV"), {10},
        {{QStringLiteral("DF_REF"), QStringLiteral("Cuisine")}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")},
            {QStringLiteral("DF_REMISE"), 2.5}, {QStringLiteral("DF_ACOMPTE"), 40.0}, {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Boutique")}});
    // Of another fiscal year, and accepted: listed all the same.
    piece(QStringLiteral("DV-2"), QStringLiteral("DV"), {20},
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_REF"), QStringLiteral("Salle de bains")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE"), QDate(2026, 1, 5)}});
    piece(QStringLiteral("BC-1"), QStringLiteral("BC"), {30});
    // The picker is confirmed as it opens: CL00001 is the only customer with a delivery address
    // here.
    OnNextModal(QStringLiteral("FrmSelClient"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnValider")); });
    // Runs while the merge screen is open, the moment when the list holds what the command loaded.
    // It must end by closing the screen, or FusionDocuments would not return.
    OnNextModal(QStringLiteral("FrmSelDevisFusion"), [this](QWidget* w) {
        auto* fiche = static_cast<TFrmSelDevisFusion*>(w);
        EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Sélection des devis à fusionner dans une facture"));
        const TClientDataSet& liste = MdBaseFactDev->CdsListeDevis;
        QStringList rangs;
        for (int r = 0; r < liste.RecordCount(); ++r)
            liste.WithRecord(r, [&] {
                QStringList l;
                for (const char* c :
                    {"DF_NUM", "DF_TYPE", "CLI_CODE", "DF_REF", "DF_SELECTION", "DF_REMISE", "DF_TYPE_REMISE", "DF_ACOMPTE", "ENTITE_RAISOC"})
                    l << liste.FieldByName(QString::fromLatin1(c)).AsString();
                l << liste.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date().toString(Qt::ISODate);
                rangs << l.join(QLatin1Char(' '));
            });
        // Both rows show F, so nothing is ticked beforehand. The double space in the second row is
        // its empty entity.
        EXPECT_EQ(rangs,
            (QStringList{QStringLiteral("DV-1 DV CL00001 Cuisine F 2.5 P 40 Boutique 2026-03-10"),
                QStringLiteral("DV-2 DV CL00001 Salle de bains F 0 A 0  2026-03-10")}));
        EXPECT_EQ(fiche->DbgListe->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N° devis"));
        // Nothing ticked: refused, and the screen stays for the user to tick some.
        fiche->BtnTous->setFocus();
        fiche->BtnOk->click();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun devis sélectionné, fusion impossible")});
        EXPECT_TRUE(fiche->isVisible());
        // The focus was put on BtnTous just before, so finding it on the grid proves that the
        // refusal moved it there.
        EXPECT_EQ(fiche->focusWidget(), fiche->DbgListe);
        fiche->BtnAnnuler->click();
    });
    // Set beforehand so that the false checked at the end proves that the command resets the flag.
    DonneesModifiees = true;
    FusionDocuments(QStringLiteral("DV"));
    // The global pointer to the screen is cleared once it has closed.
    EXPECT_EQ(FrmSelDevisFusion, nullptr);
    // Closed without a merge: the documents did not change, the main window stays as it is.
    EXPECT_FALSE(DonneesModifiees);
    EXPECT_EQ(rafraichissements, 0);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'FA'")), 0);
}

TEST_F(Fusion, TheTicksFollowTheButtonsAndEnterMergesFromTheGridOrFromAnyControlOfTheOrders)
{
    piece(QStringLiteral("DV-1"), QStringLiteral("DV"), {10});
    piece(QStringLiteral("DV-2"), QStringLiteral("DV"), {20});
    lister(QStringLiteral("DV"));
    TFrmSelDevisFusion devis;
    TClientDataSet& liste = MdBaseFactDev->CdsListeDevis;
    // One letter per row in list order, so "TF" means the first is ticked and the second is not.
    const auto coches = [&liste] {
        QString t;
        for (int r = 0; r < liste.RecordCount(); ++r)
            liste.WithRecord(r, [&] { t += liste.FieldByName(QStringLiteral("DF_SELECTION")).AsString(); });
        return t;
    };
    // The cursor is on the first row after loading, so that row alone is ticked.
    devis.BtnSelUn->click();
    EXPECT_EQ(coches(), QStringLiteral("TF"));
    EXPECT_EQ(devis.BtnTous->text(), QStringLiteral("Tous"));
    liste.SetRecNo(2);
    devis.BtnSelUn->click();
    EXPECT_EQ(coches(), QStringLiteral("TT"));
    // The caption tells what the next click does: "Tous" while a row is unticked, "Aucun" once all
    // are ticked.
    EXPECT_EQ(devis.BtnTous->text(), QStringLiteral("Aucun"));
    devis.BtnTous->click();
    EXPECT_EQ(coches(), QStringLiteral("FF"));
    // Ticking or clearing all rows goes through the whole list but must give the user back the
    // current row.
    EXPECT_EQ(liste.RecNo(), 2);

    // Quotes: Enter merges from the grid only.
    QTest::keyClick(devis.BtnTous, Qt::Key_Return);
    // Nothing is ticked, so a merge attempt would show the "Aucun devis" error. Its absence proves
    // that Enter on the button started none.
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    QTest::keyClick(devis.DbgListe, Qt::Key_Return);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun devis sélectionné, fusion impossible")});

    piece(QStringLiteral("BC-1"), QStringLiteral("BC"), {10});
    piece(QStringLiteral("BC-2"), QStringLiteral("BC"), {20});
    // Replaces the content of the shared list, so the quote screen above must not be used any
    // more.
    lister(QStringLiteral("BC"));
    messages.clear();
    TFrmSelBdCFusion commandes;
    // Even on the cancel button Enter starts the merge here, where the quote screen reacted on the
    // grid only.
    QTest::keyClick(commandes.BtnAnnuler, Qt::Key_Return);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun bon de commande sélectionné, fusion impossible")});
}

} // namespace
