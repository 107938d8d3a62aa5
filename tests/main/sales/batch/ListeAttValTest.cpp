// The list of invoices awaiting validation on a real database: which invoices and deposit
// invoices it lists, their amounts and the total, the entity choice, the column widths by the
// numbering settings, the navigation and the menu's entry.
#include "ColonnesGrille.h"
#include "FacturesFixture.h"

#include "FListeAttVal.h"
#include "Globales.h"
#include "Grille.h"
#include "LectureListe.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>

namespace {

using Kind = ScriptedMessages::Kind;

// Positions of the grid's columns from left to right, used to index model cells, expected widths
// and the slices of a row. The titles checked in the first test are in this same order, so a
// column added to the grid shifts the values after it.
enum ColonneAttente { AttDate, AttNum, AttType, AttRef, AttRaisoc, AttHT, AttTVA, AttTTC };

// Fixture around one open window. A test first writes its rows with facture, acompte or document
// and sets the globals, then calls ouvrir, and reads the result through numeros, ligne and total.
// These read what the widgets show, so the French number format is part of what is checked.
struct ListeAttVal : Factures {
    std::unique_ptr<TFrmListeAttVal> liste;

    void SetUp() override
    {
        Factures::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // test the customer would be inserted on a database that is not ready.
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"));
    }
    void TearDown() override
    {
        // The window goes before the base takes its own set-up down. Left to the fixture's
        // destructor, it would be destroyed after TearDown.
        liste.reset();
        Factures::TearDown();
    }
    // The list as the menu opens it.
    void ouvrir()
    {
        // The window before is destroyed first. Assigning straight from make_unique would build
        // the new one while the old one was still alive.
        liste.reset();
        liste = std::make_unique<TFrmListeAttVal>();
        // The unique_ptr owns the window. If Qt also deleted it on closing, it would be destroyed
        // twice.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    // An invoice of one line at that price excluding VAT, in that state (validated, paid,
    // cancelled) and fiscal year.
    void facture(const char* Num, double PrixHT, const char* Etat = "FFF", const ParametresSql& Autres = {}, const char* CodeTVA = "03")
    {
        // Etat is read at positions 0, 1 and 2, so it needs three letters: "TFF" is validated,
        // unpaid and not cancelled.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        ParametresSql entete = {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)},
            {QStringLiteral("DF_ANNULEE"), drapeau(2)}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont d'Arc")},
            {QStringLiteral("DF_REF"), QStringLiteral("Objet ") + QString::fromLatin1(Num)}};
        // The caller's columns are applied after the defaults, so that a test can set a column
        // such as ID_EXERCICE or ENTITE_RAISOC for one invoice.
        remplacer(entete, Autres);
        // Both prices of the line are PrixHT, and the VAT follows from the code: the tests expect
        // 120,00 for a price of 100 under "03" and 100,00 under "00".
        document(QString::fromLatin1(Num), QStringLiteral("FA"), {{1, PrixHT, PrixHT, CodeTVA}}, entete);
    }
    // A deposit of 1 200.00 (1 000.00 and 200.00 of VAT) drawn on that invoice, in that state.
    void acompte(const char* Num, const char* Facture, const char* Etat = "FFF", const ParametresSql& Autres = {})
    {
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        // The deposit is tied to its invoice by the number in DF_FACT_ASS; the invoice itself is
        // not created here. The three amounts are stored as given, so a test that changes one
        // changes all three, as AC-3 does with 50 + 10 = 60.
        ParametresSql colonnes = {{QStringLiteral("DF_NUM"), QString::fromLatin1(Num)}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), QDate(2026, 2, 14)},
            {QStringLiteral("DF_MONTANT"), 1200.0}, {QStringLiteral("DF_MONTANT_TVA"), 200.0}, {QStringLiteral("DF_MONTANT_HT"), 1000.0},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("CREATION"), QStringLiteral("A")},
            {QStringLiteral("DF_FACT_ASS"), QString::fromLatin1(Facture)}, {QStringLiteral("DF_VALIDE"), drapeau(0)},
            {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)}};
        remplacer(colonnes, Autres);
        inserer(QStringLiteral("FACTACT"), colonnes);
    }
    // The parameter hides the enum of the same name inside this method; callers pass one of the
    // enum's values, which converts to int.
    QStringList colonne(int ColonneAttente) { return TextesColonne(liste.get(), QStringLiteral("DbgFD"), ColonneAttente); }
    // The listed numbers in alphabetical order: the list has no order of its own.
    QStringList numeros()
    {
        QStringList n = colonne(AttNum);
        n.sort();
        return n;
    }
    // Every cell of the row of that number, as shown.
    QStringList ligne(const QString& Num)
    {
        // The search goes through the model's displayed text and stops at the first row with that
        // number, so a test needs distinct numbers.
        const QAbstractItemModel* m = liste->DbgFD->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, AttNum).data().toString() == Num) {
                QStringList cellules;
                for (int c = 0; c < m->columnCount(); ++c)
                    cellules << m->index(r, c).data().toString();
                return cellules;
            }
        // This failure does not stop the test. The empty list returned then fails the caller's
        // comparison as well, and the checks after it still run.
        ADD_FAILURE() << "no row " << Num.toStdString();
        return {};
    }
    QString total() const { return liste->LblMontant->text(); }
};

TEST_F(ListeAttVal, ListsTheInvoicesStillToValidateOfTheCurrentAndEarlierYearsOnly)
{
    // Two later fiscal years, so that with year 2 current there is one year before it and one
    // after it.
    exercice(2, Jour.year() + 1);
    exercice(3, Jour.year() + 2);
    // Made in the fixture's year, before the next one becomes current.
    facture("FA-ANCIENNE", 100);
    IdExerciceCourant = 2;
    // Each of the next invoices differs from this one in a single point: the year, or one of the
    // three flags. A wrong row in the list thus names the condition that failed. The quote and the
    // credit note do the same for the document type.
    facture("FA-COURANTE", 100, "FFF", {{QStringLiteral("ID_EXERCICE"), 2}});
    facture("FA-SUIVANTE", 100, "FFF", {{QStringLiteral("ID_EXERCICE"), 3}});
    facture("FA-VALIDEE", 100, "TFF", {{QStringLiteral("ID_EXERCICE"), 2}});
    facture("FA-REGLEE", 100, "FTF", {{QStringLiteral("ID_EXERCICE"), 2}});
    facture("FA-ANNULEE", 100, "FFT", {{QStringLiteral("ID_EXERCICE"), 2}});
    document(QStringLiteral("DV-1"), QStringLiteral("DV"), {{1, 100, 120}}, {{QStringLiteral("ID_EXERCICE"), 2}});
    document(QStringLiteral("AV-1"), QStringLiteral("AV"), {{1, 100, 120}}, {{QStringLiteral("ID_EXERCICE"), 2}});
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Liste des factures en attente de validation"));
    const QAbstractItemModel* m = liste->DbgFD->model();
    QStringList titres;
    for (int c = 0; c < m->columnCount(); ++c)
        titres << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titres,
        (QStringList{QStringLiteral("Date"), QStringLiteral("N° Facture"), QStringLiteral("Type"), QStringLiteral("Objet"),
            QStringLiteral("Raison sociale"), QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC")}));
    EXPECT_EQ(m->headerData(AttHT, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The invoice of year 1 and the one of year 2 stay; the one of year 3 is later than the
    // current year.
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-ANCIENNE"), QStringLiteral("FA-COURANTE")}));
    EXPECT_EQ(ligne(QStringLiteral("FA-ANCIENNE")),
        (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("FA-ANCIENNE"), QStringLiteral("Facture"), QStringLiteral("Objet FA-ANCIENNE"),
            QStringLiteral("Dupont d'Arc"), QStringLiteral("100,00"), QStringLiteral("20,00"), QStringLiteral("120,00")}));
    // Two invoices of 100 at 20 % of VAT: 120 + 120 = 240.
    EXPECT_EQ(total(), QStringLiteral("240,00"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ListeAttVal, AnUnvalidatedDepositOfAnUnpaidInvoiceIsListedWithItsOwnAmountsUntilTheInvoiceIsPaid)
{
    // The invoice itself is validated: only its deposit waits.
    facture("FA-1", 3000, "TFF");
    // This deposit has no flag set, and the three after it have one each: validated, paid or
    // cancelled.
    acompte("AC-1", "FA-1");
    acompte("AC-VALIDE", "FA-1", "TFF");
    acompte("AC-REGLE", "FA-1", "FTF");
    acompte("AC-ANNULE", "FA-1", "FFT");
    facture("FA-ANNULEE", 3000, "TFT");
    // The deposit itself could be listed; it is the cancellation of its invoice that keeps it out.
    acompte("AC-2", "FA-ANNULEE");
    // A deposit of another year is listed all the same.
    acompte("AC-3", "FA-1", "FFF",
        {{QStringLiteral("ID_EXERCICE"), 9}, {QStringLiteral("DF_MONTANT"), 60.0}, {QStringLiteral("DF_MONTANT_HT"), 50.0},
            {QStringLiteral("DF_MONTANT_TVA"), 10.0}});
    ouvrir();
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("AC-1"), QStringLiteral("AC-3")}));
    EXPECT_EQ(ligne(QStringLiteral("AC-1")),
        (QStringList{QStringLiteral("14/02/2026"), QStringLiteral("AC-1"), QStringLiteral("Acompte"),
            QStringLiteral("Facture acompte sur facture N° FA-1"), QStringLiteral("Dupont d'Arc"), QStringLiteral("1 000,00"),
            QStringLiteral("200,00"), QStringLiteral("1 200,00")}));
    // AC-1 and AC-3 add up to 1 200 + 60 = 1 260. The invoice they are drawn on is validated, so
    // its own amount does not enter the total.
    EXPECT_EQ(total(), QStringLiteral("1 260,00"));

    // Payment of the invoice is the single change: the deposits keep their flags, yet both leave
    // the list when it is opened again.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'T' WHERE DF_NUM = 'FA-1'"));
    ouvrir();
    EXPECT_TRUE(colonne(AttNum).isEmpty());
    EXPECT_EQ(total(), QStringLiteral("0,00"));
}

TEST_F(ListeAttVal, TheChosenEntityKeepsItsInvoicesAndTheDepositsOfItsInvoices)
{
    ParamGeneraux->SetMultiEntites(true);
    // The names go in out of alphabetical order, while the drop-down is expected sorted after
    // "TOUTES". The apostrophe in one of them would break a query or filter that pasted the name
    // between quotes.
    for (const char* nom : {"Zèbre", "L'Atelier"})
        inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QString::fromUtf8(nom)}});
    const QString atelier = QStringLiteral("L'Atelier");
    // The main entity is set before the window opens, since it is the choice the drop-down is
    // expected to start on.
    EntitePrincipale = atelier;
    facture("FA-ATELIER", 100, "FFF", {{QStringLiteral("ENTITE_RAISOC"), atelier}});
    facture("FA-SOCIETE", 100, "FFF", {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Atelier Brenvo")}});
    facture("FA-AT-VALIDEE", 100, "TFF", {{QStringLiteral("ENTITE_RAISOC"), atelier}});
    // The invoice's entity decides, whatever the deposit says.
    acompte("AC-ATELIER", "FA-AT-VALIDEE", "FFF", {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Atelier Brenvo")}});
    // The two deposits cross over: each carries the entity of the other one's invoice, so
    // filtering on the deposit's own entity would give the opposite lists.
    acompte("AC-SOCIETE", "FA-SOCIETE", "FFF", {{QStringLiteral("ENTITE_RAISOC"), atelier}});
    ouvrir();
    auto* entite = liste->EdEntite;
    // isVisibleTo tells whether the panel itself is hidden, whatever the state of the window
    // around it.
    EXPECT_TRUE(liste->AdvPanelEntite->isVisibleTo(liste.get()));
    const QStringList entrees = {QStringLiteral("TOUTES"), QStringLiteral("Atelier Brenvo"), atelier, QStringLiteral("Zèbre")};
    QStringList vues;
    for (int i = 0; i < entite->count(); ++i)
        vues << entite->itemText(i);
    EXPECT_EQ(vues, entrees);
    EXPECT_EQ(entite->currentText(), atelier);
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("AC-ATELIER"), QStringLiteral("FA-ATELIER")}));
    // The invoice at 120 and the deposit at 1 200 make 1 320.
    EXPECT_EQ(total(), QStringLiteral("1 320,00"));

    // The other entity has the same 120 + 1 200, so "TOUTES" gives twice 1 320, or 2 640. The last
    // entity has no document and must empty the list.
    const struct {
        const char* entite;
        QStringList listes;
        const char* total;
    } cas[] = {
        {"TOUTES", {QStringLiteral("AC-ATELIER"), QStringLiteral("AC-SOCIETE"), QStringLiteral("FA-ATELIER"), QStringLiteral("FA-SOCIETE")},
            "2 640,00"},
        {"Atelier Brenvo", {QStringLiteral("AC-SOCIETE"), QStringLiteral("FA-SOCIETE")}, "1 320,00"},
        {"Zèbre", {}, "0,00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entite);
        // The window is not opened again: changing the text is enough to filter the list and
        // compute the total anew before the next line reads them.
        entite->setCurrentText(QString::fromUtf8(c.entite));
        EXPECT_EQ(numeros(), c.listes);
        EXPECT_EQ(total(), QString::fromLatin1(c.total));
    }
}

TEST_F(ListeAttVal, ASingleEntityCompanyHasNoEntityChoice)
{
    // The invoice bears an entity that is not the company's. With a single entity nothing filters
    // on that column, so the invoice must still be listed.
    facture("FA-1", 100, "FFF", {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Autrefois")}});
    ouvrir();
    EXPECT_FALSE(liste->AdvPanelEntite->isVisibleTo(liste.get()));
    EXPECT_EQ(liste->EdEntite->currentText(), QStringLiteral("TOUTES"));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-1")});
}

TEST_F(ListeAttVal, TheTotalAddsTheAmountsIncludingVATInTheFrenchFormat)
{
    // Two invoices without VAT and one with it: 100 + 50.50 + 1 200 = 1 350.50. Adding the amounts
    // excluding VAT would give 1 150.50.
    facture("FA-1", 100, "FFF", {}, "00");
    facture("FA-2", 50.5, "FFF", {}, "00");
    facture("FA-3", 1000);
    ouvrir();
    QStringList ttc = colonne(AttTTC);
    // This sorts text, not amounts: "1 200,00" comes first because its second character, a space,
    // sorts before the 0 of "100,00".
    ttc.sort();
    EXPECT_EQ(ttc, (QStringList{QStringLiteral("1 200,00"), QStringLiteral("100,00"), QStringLiteral("50,50")}));
    EXPECT_EQ(total(), QStringLiteral("1 350,50"));
    EXPECT_EQ(liste->findChild<QLabel*>(QStringLiteral("LblTotal"))->text(), QStringLiteral("Total"));
}

TEST_F(ListeAttVal, AnInvoiceWhoseAmountCannotBeComputedIsListedAtZeroAfterTheError)
{
    facture("FA-1", 100);
    // A price no double can carry once multiplied.
    document(QStringLiteral("FA-2"), QStringLiteral("FA"), {{1e300, 1e300, 1e300}}, {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont d'Arc")}});
    ouvrir();
    // One error for the one invoice that fails; the list goes on loading and FA-1 keeps its
    // amounts.
    EXPECT_EQ(messages.callsOf(Kind::Erreur).size(), 1u);
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-1"), QStringLiteral("FA-2")}));
    const QStringList cellules = ligne(QStringLiteral("FA-2"));
    // mid(AttHT) keeps the last three cells. The amount excluding VAT and the VAT stay empty,
    // while the amount including VAT shows zero and so adds nothing to the total of 120.
    EXPECT_EQ(cellules.mid(AttHT), (QStringList{QString(), QString(), QStringLiteral("0,00")}));
    EXPECT_EQ(total(), QStringLiteral("120,00"));
}

TEST_F(ListeAttVal, TheColumnsFollowTheLongestNumberAndTheObjectEntry)
{
    // Number, object and company name share 495 pixels in the first six cases, for example 85 +
    // 210 + 200. With the object hidden, the company name takes its width: 210 + 200 = 410. Length
    // 10 has widths of its own, 621 in all, and keeps the object shown although its entry is off.
    const struct {
        int longueur;
        bool reference;
        int numero, objet, raisoc; // 0: hidden
    } cas[] = {
        {8, true, 85, 210, 200},
        {8, false, 85, 0, 410},
        {13, true, 100, 195, 200},
        {13, false, 100, 0, 395},
        {15, true, 115, 190, 190},
        {15, false, 115, 0, 380},
        {10, false, 89, 182, 350},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.longueur);
        SCOPED_TRACE(c.reference);
        // The longest of the invoice, deposit and credit-note numbers counts.
        Prefixe->SetLgNumFact(8);
        Prefixe->SetLgNumFactD(c.longueur);
        // The credit-note length never goes above the deposit's: for 13 the three lengths are 8,
        // 13 and 9, so the deposit's decides.
        Prefixe->SetLgNumFactAV(std::min(c.longueur, 9));
        ParamGeneraux->SetSaisieReference(c.reference);
        // Each case opens a new window, after the settings it depends on have been changed.
        ouvrir();
        // At these widths, in proportion where the grid is narrower than their sum.
        QList<int> largeurs(liste->DbgFD->model()->columnCount(), -1);
        largeurs[AttNum] = c.numero;
        largeurs[AttRef] = c.objet;
        largeurs[AttRaisoc] = c.raisoc;
        // The first element names std::pair so that the list has a type; the others convert to it.
        // With the three widths above, all eight columns get a value.
        for (const auto& [col, largeur] : {std::pair{AttDate, 80}, {AttType, 70}, {AttHT, 80}, {AttTVA, 80}, {AttTTC, 80}})
            largeurs[col] = largeur;
        VerifierColonnes(*liste->DbgFD, largeurs);
    }
}

TEST_F(ListeAttVal, AnEmptyListDisablesTheNavigationAndTotalsZero)
{
    // The table holds an invoice, but a validated one: the list is empty because of its conditions
    // and not for lack of data.
    facture("FA-VALIDEE", 100, "TFF");
    ouvrir();
    EXPECT_EQ(liste->DbgFD->model()->rowCount(), 0);
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(total(), QStringLiteral("0,00"));
}

TEST_F(ListeAttVal, TheNavigationButtonsMoveInTheListAndFollowItsEnds)
{
    for (const char* num : {"FA-1", "FA-2", "FA-3"})
        facture(num, 100);
    ouvrir();
    // The dataset belongs to the module behind the open window, so this reference is good only
    // while that window lives.
    TClientDataSet& factures = MdListeAttVal->CdsFactures;
    // The four states read first, previous, next, last. On the first row the two that go back are
    // off.
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));
    ClickButton(liste.get(), QStringLiteral("BtnLast"));
    EXPECT_EQ(factures.RecNo(), 3);
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, false, false}));
    ClickButton(liste.get(), QStringLiteral("BtnPrec"));
    EXPECT_EQ(factures.RecNo(), 2);
    // RecNo counts from 1 and the grid's rows from 0, so record 2 is row 1.
    EXPECT_EQ(liste->DbgFD->currentIndex().row(), 1);
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, true, true}));
    ClickButton(liste.get(), QStringLiteral("BtnFirst"));
    EXPECT_EQ(factures.RecNo(), 1);
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));
}

TEST_F(ListeAttVal, TheKindReadsAsAWordAndBack)
{
    // A module on its own, with no window. The dataset is created in memory and a row appended, so
    // that the field can be written without loading anything.
    TMdListeAttVal module;
    TClientDataSet& factures = module.CdsFactures;
    factures.CreateDataSet();
    factures.Append();
    TField& type = factures.FieldByName(QStringLiteral("DF_TYPE"));
    // The last code has no word in this list and shows as empty text, so the way back is not tried
    // for it.
    const struct {
        const char* code;
        const char* texte;
    } cas[] = {{"FA", "Facture"}, {"AV", "Avoir"}, {"AC", "Acompte"}, {"DV", ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        type.SetAsString(QString::fromLatin1(c.code));
        EXPECT_EQ(type.DisplayText(), QString::fromLatin1(c.texte));
        if (*c.texte) {
            // The field is emptied first, so that the code read afterwards can only come from
            // SetText.
            type.SetAsString(QString());
            type.SetText(QString::fromLatin1(c.texte));
            EXPECT_EQ(type.AsString(), QString::fromLatin1(c.code));
        }
    }
}

TEST_F(ListeAttVal, TheMenuEntryOpensTheListModallyAndEscapeClosesIt)
{
    facture("FA-1", 100);
    // Set to true beforehand, to show that opening the list resets it. The local copy also starts
    // at true, so the test fails if the modal step never runs.
    DonneesModifiees = true;
    QStringList vus;
    bool modifiees = true;
    // The step is registered before the call, because the modal window holds that call until it
    // closes.
    OnNextModal(QStringLiteral("FrmListeAttVal"), [&](QWidget* w) {
        vus = TextesColonne(w, QStringLiteral("DbgFD"), AttNum);
        modifiees = DonneesModifiees;
        PressKey(w, Qt::Key_Escape);
    });
    OuvrirListeAttenteValidation();
    ExpectModalStepsDone();
    EXPECT_EQ(vus, QStringList{QStringLiteral("FA-1")});
    EXPECT_FALSE(modifiees);
    EXPECT_EQ(FrmListeAttVal, nullptr);
    EXPECT_EQ(MdListeAttVal, nullptr);

    // A second opening shows that the first one left nothing behind, and checks the closing button
    // where the first used Escape.
    OnNextModal(QStringLiteral("FrmListeAttVal"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnFermer")); });
    OuvrirListeAttenteValidation();
    ExpectModalStepsDone();
    EXPECT_EQ(FrmListeAttVal, nullptr);
}

} // namespace
