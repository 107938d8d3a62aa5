// The treasury book of one account or of all: its lines built from the receipts, expenses,
// transfers and declared contributions of the period, the member of the layout family each choice
// prints, their groups and nets, and the names of their PDF files.
#include "CaisseFixture.h"
#include "EditionsAutres.h"
#include "EditionsLivresPDF.h"
#include "FETreso.h"
#include "FSelectionTreso.h"
#include "ImprimanteCourante.h"
#include "ModalDriver.h"
#include "MTreso.h"
#include "OutilsDonnees.h"
#include "Poppler.h"
#include "RapportImprime.h"
#include "UClassesParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

using donnees::S;

namespace {

// Posts receipts, expenses, transfers and declarations through the fixture, then checks the
// treasury book at three depths. The nearest tests call RemplirLivre on a TMdTreso and read its
// dataset back with lignes. Others hand that filled dataset and the totals RemplirLivre returned
// to a TFrmETreso layout, so the fill has to come first and the module has to outlive the layout.
// The last ones drive the selection window to a PDF and search its text. Window steps are queued
// before the call that opens the window, and ExpectModalStepsDone then confirms that they ran.
struct LivreCaisse : CaisseFixture {
    // The lines "date|nature|recette|dépense|solde" of the book.
    QStringList lignes(TMdTreso& Treso)
    {
        // Dates and amounts are read as displayed, so the expected strings also check the number
        // format. Trimming drops the outer padding only: the inner space of "- 200,00" stays, and
        // a side without an amount gives an empty field between two bars.
        QStringList l;
        // A reference to the module's own dataset, not a copy: the loop leaves its cursor at the
        // end.
        TClientDataSet& c = Treso.CdsTreso;
        for (c.First(); !c.Eof(); c.Next())
            l << c.FieldByName(S("RC_DATE")).DisplayText() + QLatin1Char('|') + c.FieldByName(S("RC_NATURE")).AsString() + QLatin1Char('|')
                    + c.FieldByName(S("RECETTE")).DisplayText().trimmed() + QLatin1Char('|') + c.FieldByName(S("DEPENSE")).DisplayText().trimmed()
                    + QLatin1Char('|') + c.FieldByName(S("SOLDE")).DisplayText().trimmed();
        return l;
    }
    // The book printed at once from its window, as a PDF file; its text.
    QString imprimer(const QString& Poste, bool SousTotaux)
    {
        const QString papier = home.path() + S("/livre.pdf");
        // Each step is queued before the click that opens its window, hence the nesting: the
        // answer to FrmImpAper must be waiting when BtnOui is clicked.
        OnNextModal(S("FrmSelectionTreso"), [&](QWidget* w) {
            Control<QComboBox>(w, S("CbPosteTreso"))->setCurrentText(Poste);
            Control<QCheckBox>(w, S("CbssTot"))->setChecked(SousTotaux);
            OnNextModal(S("FrmImpAper"), [&](QWidget* c) {
                // The printer is redirected to the file before BtnValider starts the print.
                ImprimanteCourante().setOutputFileName(papier);
                ClickButton(c, S("RgChoixImpression0"));
                ClickButton(c, S("BtnValider"));
            });
            ClickButton(w, S("BtnOui"));
            // The window stays open after a print.
            EXPECT_TRUE(w->isVisible());
            // Without this click the modal window would stay up and AfficherSelectionTreso would
            // not return.
            ClickButton(w, S("BtnFermer"));
        });
        AfficherSelectionTreso(nullptr);
        ExpectModalStepsDone();
        // A print that produced no file gives an empty text: the caller's expected patterns then
        // fail, whereas its checks for absent words would pass on their own.
        return QFile::exists(papier) ? PdfTexte(PdfVerifie(papier)) : QString();
    }
};

TEST_F(LivreCaisse, TheBookOfAnAccountOpensOnItsBalanceThenListsItsMovements)
{
    // The book should run -200 + 1000 = 800, then 500 after the expense, 400 after the transfer
    // and 270 after the contributions.
    sql(S("UPDATE BANQUE SET SOLDE_INITIAL = -200 WHERE RBA_NOM = 'BQ1'"));
    recette({.Date = QDate(2026, 1, 1), .Montant = 1000});
    depense({.Date = QDate(2026, 1, 20), .Montant = 300});
    // This gain of 50 is in the period and on the account, yet neither the expected lines nor the
    // receipts total of 1000 include it.
    recette({.Date = QDate(2026, 2, 2), .Montant = 50, .Type = S("GAINSDIV")});
    virement(S("BQ1"), S("CAISSE"), QDate(2026, 2, 10), 100);
    // The quarter ends in March but the line is expected on 15 April, the third date given here.
    // The two zero amounts add no line of their own.
    declarer(QDate(2026, 1, 1), QDate(2026, 3, 31), QDate(2026, 4, 15), 130, 0, 0);
    TMdTreso treso;
    const TTotauxTresorerie totaux = treso.RemplirLivre(Debut, Fin, S("BQ1"));
    EXPECT_EQ(lignes(treso),
        (QStringList{S("01/01/2026|Solde du compte au 01/01/2026||200,00|- 200,00"), S("01/01/2026|Recette 1|1 000,00||800,00"),
            S("20/01/2026|Dépense 1||300,00|500,00"), S("10/02/2026|Virement 1||100,00|400,00"),
            S("15/04/2026|Cotisations sociales du 01/01/2026 au 31/03/2026||130,00|270,00")}));
    // The negative opening counts in the expenses, its sign inverted.
    EXPECT_EQ(Centimes(totaux.Recettes), 100000);
    // In cents: 200 of negative opening + 300 + 100 + 130 = 730,00.
    EXPECT_EQ(Centimes(totaux.Depenses), 73000);
}

TEST_F(LivreCaisse, EveryAccountRestartsFromItsOwnBalanceAndJanuaryClosesOnFebruarysOpening)
{
    recette({.Date = QDate(2026, 1, 5), .Montant = 100});
    recette({.Compte = S("CAISSE"), .Date = QDate(2026, 1, 6), .Montant = 40});
    // Dated on the last day of January, the transfer tests both bounds: it must be in January's
    // book and only in the opening of February's. It appears twice, as an expense of BQ1 (100 - 10
    // = 90) and as a receipt of CAISSE (40 + 10 = 50).
    virement(S("BQ1"), S("CAISSE"), QDate(2026, 1, 31), 10);
    TMdTreso janvier;
    // With no account given, the accounts follow one another in a single dataset. The lines read
    // here do not name the account: a new opening line marks the change.
    janvier.RemplirLivre(Debut, QDate(2026, 1, 31));
    EXPECT_EQ(lignes(janvier),
        (QStringList{S("01/01/2026|Solde du compte au 01/01/2026|||0,00"), S("05/01/2026|Recette 1|100,00||100,00"),
            S("31/01/2026|Virement 1||10,00|90,00"), S("01/01/2026|Solde du compte au 01/01/2026|||0,00"), S("06/01/2026|Recette 2|40,00||40,00"),
            S("31/01/2026|Virement 1|10,00||50,00")}));
    TMdTreso fevrier;
    // No movement falls in this period, so each account keeps its opening line alone, and a
    // positive opening is shown among the receipts.
    fevrier.RemplirLivre(QDate(2026, 2, 1), Fin);
    EXPECT_EQ(lignes(fevrier),
        (QStringList{S("01/02/2026|Solde du compte au 01/02/2026|90,00||90,00"), S("01/02/2026|Solde du compte au 01/02/2026|50,00||50,00")}));
}

TEST_F(LivreCaisse, AMonthsNetIsItsReceiptsLessItsExpensesWhateverTheirSign)
{
    // The sign of the expense must be kept: 1000 - 300 = 700, but 1000 - (-300) = 1300. Taking the
    // absolute value would give 700 in both cases.
    struct Cas {
        const char* nom;
        double depense;
        const char* net;
    } const cas[] = {{"expenses of 300", 300, "700,00"}, {"expenses of -300", -300, "1 300,00"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both tables are emptied so that each case holds only its own receipt and expense;
        // otherwise the second net would include the first case's amounts.
        sql(S("DELETE FROM RECETTE"));
        sql(S("DELETE FROM ACHAT"));
        recette({.Date = QDate(2026, 3, 2), .Montant = 1000});
        depense({.Date = QDate(2026, 3, 9), .Montant = c.depense});
        TMdTreso treso;
        const TTotauxTresorerie t = treso.RemplirLivre(QDate(2026, 3, 1), QDate(2026, 3, 31), S("BQ1"));
        TFrmETreso mois(ModeleTresoMois, treso.CdsTreso, S("BQ1"), S("Compte BQ1"), QDate(2026, 3, 1), QDate(2026, 3, 31), t.Recettes, t.Depenses,
            t.DernierSolde, false);
        // The report has to be prepared before its printed values can be read.
        PreparerRapport(mois.QrTreso);
        EXPECT_EQ(PremiereImpression(mois.QrTreso, S("QRExprSoldeMois")), QString::fromUtf8(c.net));
        // The same lines of BQ1 go through the layout grouped by account, given no account name.
        // With one account and one month, both groups must show the same net.
        TFrmETreso comptes(ModeleTresoComptes, treso.CdsTreso, QString(), QString(), QDate(2026, 3, 1), QDate(2026, 3, 31), t.Recettes, t.Depenses,
            t.DernierSolde, false);
        PreparerRapport(comptes.QrTreso);
        EXPECT_EQ(PremiereImpression(comptes.QrTreso, S("QRExprSoldeCompte")), QString::fromUtf8(c.net));
    }
}

TEST_F(LivreCaisse, AllAccountsPrintEachOnItsOwnPage)
{
    recette({.Date = QDate(2026, 1, 5), .Montant = 100});
    recette({.Compte = S("CAISSE"), .Date = QDate(2026, 1, 6), .Montant = 40});
    TMdTreso treso;
    const TTotauxTresorerie t = treso.RemplirLivre(Debut, Fin);
    struct Cas {
        const TModeleTreso* modele;
        bool parMois;
    } const cas[] = {{&ModeleTresoComptes, false}, {&ModeleTresoComptesMois, true}};
    // The dataset is filled once and serves both layouts, which differ here by their month group.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.modele->Code);
        TFrmETreso livre(*c.modele, treso.CdsTreso, QString(), QString(), Debut, Fin, t.Recettes, t.Depenses, t.DernierSolde, false);
        PreparerRapport(livre.QrTreso);
        std::vector<int> pages;
        // Collects the page of each printed account header. Comparing the whole list with {1, 2}
        // also catches a header printed twice or two accounts sharing a page.
        for (const TBandeImprimee& b : livre.QrTreso.Releve().Bandes)
            if (b.Nom == S("QrGroupeCompte"))
                pages.push_back(b.Page);
        EXPECT_EQ(pages, (std::vector<int>{1, 2}));
        EXPECT_EQ(Impressions(livre.QrTreso, S("LblCompte")), (std::vector<QString>{S("BQ1 - Compte BQ1"), S("CAISSE - Compte CAISSE")}));
        EXPECT_EQ(livre.QrTreso.Existe(S("QrGroupeMois")), c.parMois);
        // One value per account: CAISSE shows its own 40,00 and not a running 140,00.
        EXPECT_EQ(Impressions(livre.QrTreso, S("QRExpr4")), (std::vector<QString>{S("100,00"), S("40,00")}));
    }
}

TEST_F(LivreCaisse, EachChoiceOfTheWindowPrintsItsMember)
{
    recette({.Date = QDate(2026, 1, 5), .Montant = 1000});
    depense({.Date = QDate(2026, 2, 7), .Montant = 300});
    // The expected texts are regular expressions, because the spacing between the columns of a PDF
    // text varies; the absent ones are plain strings. The column order is part of the check:
    // Recette comes before Dépense for one account, and after it for all accounts by month. CAISSE
    // has no movement here and must still print its total.
    struct Cas {
        const char* poste;
        bool sousTotaux;
        std::vector<const char*> attendus, absents;
    } const cas[] = {
        {"BQ1", true, {"BQ1 - Compte BQ1", "Janvier - 2026", "TOTAL : Février - 2026", "Date\\s+Nature\\s+Recette\\s+Dépense\\s+Solde"},
            {"Tous les postes"}},
        {"BQ1", false, {"BQ1 - Compte BQ1", "Recette 1\\s+1 000,00\\s+1 000,00", "TOTAL TRESORERIE\\s+1 000,00\\s+300,00\\s+700,00"},
            {"TOTAL :", "Janvier - 2026"}},
        {"Tous", false, {"Tous les postes de trésorerie", "TOTAL : BQ1 - Compte BQ1", "TOTAL : CAISSE - Compte CAISSE"}, {"Janvier - 2026"}},
        {"Tous", true, {"Tous les postes de trésorerie", "Janvier - 2026", "Date\\s+Nature\\s+Dépense\\s+Recette\\s+Solde"}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.poste) + (c.sousTotaux ? " by month" : ""));
        const QString texte = imprimer(S(c.poste), c.sousTotaux);
        for (const char* attendu : c.attendus)
            EXPECT_TRUE(texte.contains(QRegularExpression(S(attendu)))) << attendu << "\n" << texte.toStdString();
        // "TOTAL :" with its colon does not match "TOTAL TRESORERIE", so a book without subtotals
        // may still print its grand total.
        for (const char* absent : c.absents)
            EXPECT_FALSE(texte.contains(S(absent))) << absent;
    }
}

TEST_F(LivreCaisse, AMissingDateIsRefusedBeforeAnyBook)
{
    // No step is queued for FrmImpAper, since the refusal must come before the print choice. The
    // selection window stays open after it and has to be closed by its own button.
    OnNextModal(S("FrmSelectionTreso"), [&](QWidget* w) {
        Control<QLineEdit>(w, S("EdDateDebut"))->clear();
        ClickButton(w, S("BtnOui"));
        ClickButton(w, S("BtnFermer"));
    });
    AfficherSelectionTreso(nullptr);
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("<B>La date de début de période</B> est obligatoire, veuillez vérifier votre saisie")});
}

TEST_F(LivreCaisse, ThePreviewSavesTheBookShownUnderItsMembersName)
{
    DefinirEditionsLivresPDF();
    recette({.Date = QDate(2026, 1, 5), .Montant = 1000});
    // The account is part of the name when one is chosen, the month option is not: both BQ1 cases
    // write the same file. All accounts by month has ".pdf" inside its name, before the dates.
    struct Cas {
        const char* poste;
        bool sousTotaux;
        const char* fichier;
        const char* attendu;
    } const cas[] = {{"Tous", true, "Tresorerie.pdf-01012026-31122026.pdf", "Tous les postes de trésorerie"},
        {"Tous", false, "Tresorerie-01012026-31122026.pdf", "TOTAL : BQ1 - Compte BQ1"},
        {"BQ1", true, "Tresorerie-BQ1-01012026-31122026.pdf", "Janvier - 2026"},
        {"BQ1", false, "Tresorerie-BQ1-01012026-31122026.pdf", "BQ1 - Compte BQ1"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.poste) + (c.sousTotaux ? " by month" : ""));
        const QString chemin = Chemins->WChemResultat() + S(c.fichier);
        // Two cases share one file name, so a file left by the previous case would satisfy the
        // existence check below.
        QFile::remove(chemin);
        OnNextModal(S("FrmSelectionTreso"), [&](QWidget* w) {
            Control<QComboBox>(w, S("CbPosteTreso"))->setCurrentText(S(c.poste));
            Control<QCheckBox>(w, S("CbssTot"))->setChecked(c.sousTotaux);
            OnNextModal(S("FrmImpAper"), [&](QWidget* choix) {
                ClickButton(choix, S("RgChoixImpression1"));
                ClickButton(choix, S("BtnValider"));
            });
            // Queued without a window name, this step takes whichever modal window opens next,
            // here the preview. The PDF is saved first, then Escape closes the preview so that
            // control returns to the selection window.
            OnNextModal([&](QWidget* apercu) {
                ClickButton(apercu, S("BtnPdf"));
                PressKey(apercu, Qt::Key_Escape);
            });
            ClickButton(w, S("BtnOui"));
            ClickButton(w, S("BtnFermer"));
        });
        AfficherSelectionTreso(nullptr);
        ExpectModalStepsDone();
        // Stops the test when no file was saved, since the next line reads it, and shows the error
        // messages collected so far.
        ASSERT_TRUE(QFile::exists(chemin)) << messages.textsOf(Kind::Erreur).join(S("\n")).toStdString();
        EXPECT_TRUE(PdfTexte(PdfVerifie(chemin)).contains(S(c.attendu)));
    }
}

TEST_F(LivreCaisse, ThePdfFilesOfTheMembersNameTheirPeriodAndAccount)
{
    // The names are computed from the values alone, without building a book. An empty reference
    // leaves out the account part together with its dash, as for T2.
    struct Cas {
        const char* code;
        const char* reference;
        const char* nom;
    } const cas[] = {{"T2", "", "Tresorerie-01012026-31122026.pdf"}, {"T3", "BQ1", "Tresorerie-BQ1-01012026-31122026.pdf"},
        {"T4", "BQ1", "Tresorerie-BQ1-01012026-31122026.pdf"}};
    for (const Cas& c : cas) {
        const TEditionAutre* edition = EditionAutre(S(c.code));
        // The edition is dereferenced below, so an unknown code must stop the test here.
        ASSERT_NE(edition, nullptr);
        TValeursEdition v;
        v.Code = S(c.code);
        v.Reference = S(c.reference);
        v.DateDebut = Debut;
        v.DateFin = Fin;
        EXPECT_TRUE(edition->LayoutAffiche) << c.code;
        EXPECT_EQ(NomFichierEdition(*edition, v, home.path() + S("/")), S(c.nom));
    }
}

} // namespace
