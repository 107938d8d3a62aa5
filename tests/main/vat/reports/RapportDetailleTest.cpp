// The detailed VAT report: the file it writes byte for byte, box by box with running balances, on
// both bases, and the grid grouped by box that the window loads from it.

#include "ColonnesGrille.h"
#include "FRapportDetaille.h"
#include "LignesRapportDetaille.h"
#include "MontantsLus.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RapportsTVAFixture.h"
#include "UStdCom1Fiche.h"
#include "VueGroupee.h"

#include <QFile>
#include <QPushButton>

using donnees::S;

namespace {

// Runs the CA3 detailed report window on its default quarter and checks the file it writes and the
// grid it builds. Entries are posted first, with the basis switched to receipts where a test needs
// it; the window is then opened, handed to an optional action and closed, and the file is read
// back as bytes or as lines. Tests of the grid work inside that action, while the window exists,
// and those of the file use what is returned after the close.
struct RapportDetaille : RapportsTVAFixture {
    // The window opened on the current quarter, Action on it, closed; the file it left.
    QByteArray executer(const std::function<void(TFrmRapportDetaille&)>& Action = {})
    {
        // The callback has to be in place before CreerFicheSelect, as it is what closes the
        // window. Action is held by reference, which is enough because the callback runs during
        // this call.
        OnNextModal(S("FrmRapportDetaille"), [&](QWidget* w) {
            auto& fenetre = *static_cast<TFrmRapportDetaille*>(w);
            if (Action)
                Action(fenetre);
            fenetre.close();
        });
        CreerFicheSelect(FrmRapportDetaille);
        ExpectModalStepsDone();
        QFile fichier(FichierRapportDetaille());
        EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
        return fichier.readAll();
    }
    // The lines of the file after its header, as text.
    QStringList lignesFichier(const std::function<void(TFrmRapportDetaille&)>& Action = {})
    {
        // Latin-1 and Windows-1252 agree outside the bytes 0x80 to 0x9F, so the accented letters
        // and the degree sign used here decode correctly. A character such as the euro sign would
        // not.
        QStringList lignes = QString::fromLatin1(executer(Action)).split(S("\r\n"));
        EXPECT_EQ(lignes.takeLast(), QString());
        lignes.removeFirst();
        return lignes;
    }
    int vente(const char* Compte, const char* Code, double Debit, double Credit, double Base = 0, const char* Piece = "FA1")
    {
        // The date is fixed inside the first quarter of 2025, the period on which the window
        // opens. Piece varies so that one test can hold several invoices.
        return ecriture(Compte, Code, Debit, Credit, Base, false, QDate(2025, 2, 10), Piece);
    }
    int achat(const char* Compte, const char* Code, double Debit, double Credit, double Base = 0)
    {
        return ecriture(Compte, Code, Debit, Credit, Base, true);
    }
};

TEST_F(RapportDetaille, AnEmptyPeriodWritesTheHeaderAloneInWindows1252)
{
    // A hexadecimal escape swallows every hexadecimal digit that follows it. Here a semicolon and
    // a blank end the two escapes; a letter from A to F right after one would change the byte.
    const QByteArray attendu = QByteArrayLiteral("Ligne;Date;Type;N\xB0;Description;Client;Libell\xE9 TVA;Taux TVA;Mnt HT;Montant;Solde\r\n");
    EXPECT_EQ(executer(), attendu);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(RapportDetaille, AnInvoiceAtTwentyPercentOnDebitsGivesItsSaleInBox01AndItsTaxInBox08)
{
    client(S("C1"), S("Dupont"));
    const int vente01 = vente("7010300000", "03", 0, 100);
    lien(vente01, S("FA1"), S("FA"));
    const int taxe = vente("4457110000", "03", 0, 20, 100);
    lien(taxe, S("FA1"), S("FA"));
    // Read from the rate table, so the test does not depend on the wording of the label.
    const QString libelle = valeur(S("SELECT DF_TVA_LIB FROM TVA WHERE DF_TYPE_TVA = '03'")).toString();
    // The id is filled in first and the label last, so a percent sign inside the label is not
    // scanned again as a marker. The sale's row leaves rate and base empty, while the tax row
    // carries 20,00% and 100,00.
    EXPECT_EQ(lignesFichier(),
        (QStringList{
            S("Case 01 - Vente, prestations de services;10/02/2025;Facture;%1;;Dupont;%2;;;100,00;100,00").arg(vente01).arg(libelle),
            S("Case 08 - Taxe due taux normal 20%;10/02/2025;Facture;%1;;Dupont;%2;20,00%;100,00;20,00;20,00").arg(taxe).arg(libelle),
        }));
}

TEST_F(RapportDetaille, AmountsAreSignedByTheirBoxAndAZeroIsWrittenEmpty)
{
    // A credit note of 12,50 then an invoice of the same: the balance comes back to zero.
    vente("7010300000", "03", 12.5, 0, 0, "AV1");
    // The balance goes -12,50 then -12,50 + 12,50 = 0, which is expected as an empty last field
    // and not as 0,00.
    vente("7010300000", "03", 0, 12.5, 0, "FA2");
    // Box 19 counts its first query credit less debit and its second debit less credit.
    achat("4452700000", "63", 0, 30, 150);
    // A credit of 30 and a debit of 40 must both come out positive. The balance carries on from
    // one query to the next within this box: 30,00 then 70,00.
    achat("4456210000", "21", 40, 0, 200);
    const QStringList lignes = lignesFichier();
    QStringList case01, case19;
    for (const QString& l : lignes) {
        const QStringList champs = l.split(QLatin1Char(';'));
        // Stops the test before fields 9 and 10 are read from a line that is too short.
        ASSERT_EQ(champs.size(), 11) << l.toStdString();
        if (champs[0].startsWith(S("Case 01")))
            case01 << champs[9] + S("|") + champs[10];
        if (champs[0].startsWith(S("Case 19")))
            case19 << champs[2] + S("|") + champs[9] + S("|") + champs[10];
    }
    EXPECT_EQ(case01, (QStringList{S("-12,50|-12,50"), S("12,50|")}));
    EXPECT_EQ(case19, (QStringList{S("Achat comptant|30,00|30,00"), S("Achat comptant|40,00|70,00")}));
}

TEST_F(RapportDetaille, TheLongTitlesAreCutAtFiftyCharacters)
{
    // Three entries give four titles, so at least one of them is reported in more than one box.
    achat("6040000000", "51", 100, 0);
    vente("4457180000", "04", 0, 5, 50);
    achat("4452700000", "43", 0, 20, 100);
    QStringList titres;
    // Keeps a title at its first appearance, so the comparison also checks the order of the boxes.
    for (const QString& l : lignesFichier())
        if (!titres.contains(l.section(QLatin1Char(';'), 0, 0)))
            titres << l.section(QLatin1Char(';'), 0, 0);
    // The cut counts characters and does not trim: the title of box 14 keeps the blank that falls
    // in fiftieth place. The title of box 08 is shorter and stays whole.
    EXPECT_EQ(titres,
        (QStringList{S("Case 2A - Achats de prestations de services intrac"), S("Case 08 - Taxe due taux normal 20%"),
            S("Case 14 - Taxe due sur Opérations imposables à un "), S("Case 17 - Dont TVA sur acquisitions intracommunaut")}));
}

TEST_F(RapportDetaille, ASeparatorInANameBecomesABlankSoEveryLineKeepsElevenFields)
{
    // The semicolon, the carriage return and the line feed each become one blank, hence one blank
    // after A and two after B. Left as they were, they would add a field and break the row in two.
    client(S("C1"), S("A;B\r\nC"));
    vente("7010300000", "03", 0, 100);
    const QStringList lignes = lignesFichier();
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes[0].split(QLatin1Char(';')).size(), 11);
    EXPECT_EQ(lignes[0].split(QLatin1Char(';'))[5], S("A B  C"));
}

TEST_F(RapportDetaille, OnReceiptsEachReceiptOfAnInvoiceIsARowAndADepositWithoutVatGoesToBox05)
{
    gestion("E");
    client(S("C1"), S("Dupont"));
    vente("7010300000", "03", 0, 100);
    // The receipt is 40 before tax plus 8 of VAT. The bank line below carries the 48 received, but
    // the row must show 40,00.
    const int premiere = recette(S("FA1"), S("FA"), QDate(2025, 1, 20), 40, 8);
    recette(S("FA1"), S("FA"), QDate(2025, 2, 20), 60, 12);
    // The receipt's own accounting line names the invoice.
    LigneCompta banque;
    banque.Compte = S("5121000000");
    banque.Debit = 48;
    banque.Recette = premiere;
    // This id is expected in the fourth field of the first receipt's row. The second receipt has
    // no accounting line and shows 0 there.
    const int lignePremiere = ligne(banque);
    // The deposit is dated 05/01/2025 and its receipt 01/02/2025; the row is expected with the
    // deposit's own date. Its balance starts afresh in box 05 at 30,00.
    inserer(S("FACTACT"),
        {{S("DF_NUM"), S("AC1")}, {S("CLI_CODE"), S("C1")}, {S("DF_TYPE_TVA"), S("00")}, {S("DF_DATE_ACT"), QDate(2025, 1, 5).startOfDay()},
            {S("DF_REGLEE"), S("T")}});
    recette(S("AC1"), S("AC"), QDate(2025, 2, 1), 30, 0);
    QStringList vues;
    for (const QString& l : lignesFichier()) {
        const QStringList champs = l.split(QLatin1Char(';'));
        // Joins title and date, then type, number and description, then amount and balance. The
        // client, label, rate and base are left out of the comparison.
        vues << champs.mid(0, 2).join(QLatin1Char('|')) + S("|") + champs.mid(2, 3).join(QLatin1Char('|')) + S("|")
                + champs.mid(9).join(QLatin1Char('|'));
    }
    EXPECT_EQ(vues,
        (QStringList{
            S("Case 01 - Vente, prestations de services|20/01/2025|Facture|%1|FA1|40,00|40,00").arg(lignePremiere),
            S("Case 01 - Vente, prestations de services|20/02/2025|Facture|0|FA1|60,00|100,00"),
            S("Case 05 - Autres opérations non imposables|05/01/2025|Acompte|0|Règlement acompte non rattaché|30,00|30,00"),
        }));
}

TEST_F(RapportDetaille, OnReceiptsAReceiptAboveWhatItsInvoiceSoldWithVatOverItsWholeHistoryShowsTheSoldAmount)
{
    gestion("E");
    client(S("C1"), S("Dupont"));
    // FA2 sells 30 with VAT, a third of it on a line of the year before.
    LigneCompta ancienne;
    ancienne.Compte = S("7010300000");
    ancienne.Code = S("03");
    ancienne.Credit = 10;
    ancienne.Piece = S("FA2");
    // Both dates are set in 2024, so this line is outside the period whether it is taken by entry
    // date or by due date.
    ancienne.Date = ancienne.Echeance = QDate(2024, 11, 10);
    ligne(ancienne);
    vente("7010300000", "03", 0, 20, 0, "FA2");
    // The 80 received exceeds the 10 + 20 = 30 sold with VAT, so 30,00 is expected. Counting the
    // lines of the period alone would give 20,00.
    recette(S("FA2"), S("FA"), QDate(2025, 1, 20), 80, 6);
    // FA3 is paid after the period: its sale stays out of it.
    vente("7010300000", "03", 0, 50, 0, "FA3");
    recette(S("FA3"), S("FA"), QDate(2025, 5, 20), 50, 10);
    QStringList vues;
    for (const QString& l : lignesFichier()) {
        const QStringList champs = l.split(QLatin1Char(';'));
        vues << champs.value(0) + S("|") + champs.value(4) + S("|") + champs.mid(9).join(QLatin1Char('|'));
    }
    EXPECT_EQ(vues, (QStringList{S("Case 01 - Vente, prestations de services|FA2|30,00|30,00")}));
}

TEST_F(RapportDetaille, TheGridShowsANodePerBoxWithItsSumAndTheButtonFoldsAndUnfoldsThemAll)
{
    vente("7010300000", "03", 0, 100);
    vente("7010300000", "03", 0, 50.25, 0, "FA2");
    vente("4457110000", "03", 0, 20, 100);
    executer([](TFrmRapportDetaille& f) {
        const QAbstractItemModel* m = f.AdvStringGrid1->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 0).data().toString(), S("Case 01 - Vente, prestations de services"));
        // The two invoices stay separate rows under one node, whose sum is 100 + 50,25 = 150,25.
        EXPECT_EQ(m->rowCount(m->index(0, 0)), 2);
        // The title column left the grid: Montant is its ninth column after the node column.
        EXPECT_EQ(m->headerData(9, Qt::Horizontal).toString(), S("Montant"));
        EXPECT_EQ(m->index(0, 9).data().toString(), S("150,25"));
        EXPECT_EQ(m->index(1, 9).data().toString(), S("20,00"));
        const auto ouverts = [&] { return QList<bool>{f.AdvStringGrid1->isExpanded(m->index(0, 0)), f.AdvStringGrid1->isExpanded(m->index(1, 0))}; };
        EXPECT_EQ(ouverts(), (QList<bool>{true, true}));
        EXPECT_EQ(f.BtnDeplier->text(), S("Replier"));
        f.BtnDeplier->click();
        EXPECT_EQ(f.BtnDeplier->text(), S("Déplier"));
        EXPECT_EQ(ouverts(), (QList<bool>{false, false}));
        // One node is opened by hand while the button still reads "Déplier". The next click must
        // open both nodes, which shows that the button follows its own caption and does not flip
        // each node.
        f.AdvStringGrid1->expand(m->index(1, 0));
        EXPECT_EQ(ouverts(), (QList<bool>{false, true}));
        f.BtnDeplier->click();
        EXPECT_EQ(f.BtnDeplier->text(), S("Replier"));
        EXPECT_EQ(ouverts(), (QList<bool>{true, true}));
    });
}

// The window at its size: each column lies inside the grid, wide enough for its values (the date
// whole), and each box's sum reads the French way.
TEST_F(RapportDetaille, EveryColumnAndEveryBoxSumLieWholeInsideTheGridAndReadTheFrenchWay)
{
    vente("7010300000", "03", 0, 12345.67);
    vente("4457110000", "03", 0, 2469.13, 12345.67);
    executer([](TFrmRapportDetaille& f) {
        EXPECT_EQ(ColonnesHorsVue(f), QStringList());
        EXPECT_EQ(MontantsNonFrancais(&f), QStringList());
        // Held as the base class because QTreeView makes sizeHintForColumn protected, while
        // QAbstractItemView leaves it public.
        const QAbstractItemView& grille = *f.AdvStringGrid1;
        EXPECT_EQ(grille.model()->index(0, 9).data().toString(), S("12 345,67"));
        // Starts at 1 to skip the node column, which holds the box titles and not values of the
        // file.
        for (int colonne = 1; colonne < grille.model()->columnCount(); ++colonne)
            EXPECT_GE(f.AdvStringGrid1->columnWidth(colonne), grille.sizeHintForColumn(colonne)) << colonne;
    });
}

TEST_F(RapportDetaille, RegroupingOnAnotherTitleGroupsTheRowsWithoutSums)
{
    client(S("C1"), S("Dupont"));
    vente("7010300000", "03", 0, 100);
    vente("4457110000", "03", 0, 20, 100);
    executer([](TFrmRapportDetaille& f) {
        TVueGroupee& grille = *f.AdvStringGrid1;
        // The file's columns: Client is the sixth.
        grille.Grouper(5);
        // Both rows belong to the same client, so the two boxes merge into a single node. The box
        // title, no longer the grouping column, comes back as the first column after the node.
        const QAbstractItemModel* m = grille.model();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 0).data().toString(), S("Dupont"));
        EXPECT_EQ(m->rowCount(m->index(0, 0)), 2);
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), S("Ligne"));
        // Every cell of the node beside its name must be empty, the amount included, since sums
        // are shown for the grouping by box and not for this one.
        for (int c = 1; c < m->columnCount(); ++c)
            EXPECT_EQ(m->index(0, c).data().toString(), QString()) << c;
    });
}

} // namespace
