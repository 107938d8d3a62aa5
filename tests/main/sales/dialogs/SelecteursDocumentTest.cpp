// The document pickers driven by their control names: the quote picker's kinds and searches, the
// member picker's searches, a customer's credit notes with their totals, the entity picker and the
// account of the working line.
#include "FacturesFixture.h"

#include "FAideAvoir.h"
#include "FAideDevis.h"
#include "FSelAdherent.h"
#include "FSelCompteCompta.h"
#include "FSelEntite.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// The texts of one column of the window's grid, top down.
QStringList TextesDeLaColonne(QWidget* Fenetre, int Numero)
{
    QStringList textes;
    // Read from the model, so Numero is a model column. data() without a role gives the displayed
    // text, which is why amounts are compared in their formatted form.
    const QAbstractItemModel* modele = Control<QTableView>(Fenetre, QStringLiteral("DbgExercice"))->model();
    for (int r = 0; r < modele->rowCount(); ++r)
        textes << modele->index(r, Numero).data().toString();
    return textes;
}

// The four moving buttons' states, first to last.
QList<bool> Navigation(QWidget* Fenetre)
{
    QList<bool> etats;
    for (const char* nom : {"BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"})
        etats << Control<QPushButton>(Fenetre, QString::fromLatin1(nom))->isEnabled();
    return etats;
}

// Expected for an empty list and for a single row alike, as there is no other row to move to.
const QList<bool> Aucune = {false, false, false, false};

// Shared base of the picker tests. Its helpers only store rows; each picker then reads them
// through its own search when a test opens it, so rows must be stored before the opening.
struct Selecteurs : Factures {
    void SetUp() override
    {
        Factures::SetUp();
        ParamGeneraux->SetSaisieReference(true);
    }
    void piece(const char* Num, const char* Type, const QString& Nom, const QString& Objet)
    {
        // A document without lines: the pickers are tested on its number, kind, customer name and
        // reference.
        document(QString::fromLatin1(Num), QString::fromLatin1(Type), {}, {{QStringLiteral("CLI_RAISOC"), Nom}, {QStringLiteral("DF_REF"), Objet}});
    }
    void pieces()
    {
        piece("DV-0001", "DV", QStringLiteral("Atelier l'Étoile"), QStringLiteral("Pose d'un store"));
        piece("DV-0002", "DV", QStringLiteral("Durand"), QStringLiteral("Conseil"));
        piece("BC-0001", "BC", QStringLiteral("Garage Martin"), QStringLiteral("Commande"));
        // The invoice has the same customer and reference as DV-0001, so a search that forgot to
        // filter on the kind would list it too.
        piece("FA-0001", "FA", QStringLiteral("Atelier l'Étoile"), QStringLiteral("Pose d'un store"));
    }
    void membre(int Num, const QString& Nom, const QString& Siret)
    {
        inserer(QStringLiteral("COOP_ENTREPRISE"),
            {{QStringLiteral("NUM_ADHERENT"), Num}, {QStringLiteral("ENTREPRISE"), Nom}, {QStringLiteral("SIRET"), Siret}});
    }
    // Rbt is stored as given and is not worked out from the amounts, so the caller keeps the two
    // in agreement: "T" goes with a note refunded in full.
    void avoir(const char* Client, const char* Facture, const char* Avoir, double Montant, double Rembourse, const char* Rbt)
    {
        inserer(QStringLiteral("CLI_AVOIR"),
            {{QStringLiteral("CLI_CODE"), QString::fromLatin1(Client)}, {QStringLiteral("DF_NUM"), QString::fromLatin1(Facture)},
                {QStringLiteral("DF_AVOIR"), QString::fromLatin1(Avoir)}, {QStringLiteral("MNT_AVOIR"), Montant},
                {QStringLiteral("MNT_REMBOURSE"), Rembourse}, {QStringLiteral("DF_RBT"), QString::fromLatin1(Rbt)}});
    }
};

} // namespace

TEST_F(Selecteurs, UntickingAKindListsTheOtherAndUntickingBothTicksTheOtherAgain)
{
    pieces();
    QString num, type;
    // This script accepts whichever window opens next, so it first checks the name of the one it
    // got.
    OnNextModal([](QWidget* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("FrmSelDevis"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélection Rarod"));
        auto* rarod = Control<QCheckBox>(f, QStringLiteral("CbxDevis"));
        auto* bdc = Control<QCheckBox>(f, QStringLiteral("CbxBdC"));
        EXPECT_TRUE(rarod->isVisible() && rarod->isChecked() && bdc->isVisible() && bdc->isChecked());
        // Every quote and order, newest number first, never an invoice.
        EXPECT_EQ(TextesDeLaColonne(f, 1), (QStringList{QStringLiteral("DV-0002"), QStringLiteral("DV-0001"), QStringLiteral("BC-0001")}));
        EXPECT_EQ(f->focusWidget(), Control<QWidget>(f, QStringLiteral("DbgExercice")));
        // The picker opens on the first row, so only the two forward buttons are enabled.
        EXPECT_EQ(Navigation(f), (QList<bool>{false, false, true, true}));
        ClickButton(f, QStringLiteral("CbxBdC"));
        EXPECT_EQ(TextesDeLaColonne(f, 0), (QStringList{QStringLiteral("DV"), QStringLiteral("DV")}));
        // Orders are already unticked, so unticking quotes would leave no kind at all. The picker
        // ticks orders again, and the list goes from the two quotes to the single order.
        ClickButton(f, QStringLiteral("CbxDevis"));
        EXPECT_FALSE(rarod->isChecked());
        EXPECT_TRUE(bdc->isChecked());
        EXPECT_EQ(TextesDeLaColonne(f, 1), QStringList{QStringLiteral("BC-0001")});
        EXPECT_EQ(Navigation(f), Aucune);
        ClickButton(f, QStringLiteral("BtnValider"));
    });
    // The kind is returned with the number, since the caller may receive either a quote or an
    // order when both are offered.
    ASSERT_TRUE(SelectDevis(num, type, true));
    EXPECT_EQ(num, QStringLiteral("BC-0001"));
    EXPECT_EQ(type, QStringLiteral("BC"));
}

TEST_F(Selecteurs, QuoteSearchesMatchAnyCaseAndTakeAQuoteAsAQuote)
{
    pieces();
    struct Cas {
        const char* Boite;
        QString Texte;
        QStringList Numeros;
    };
    // "L'é" must find "l'Étoile", so case is ignored for accented letters too. The lone apostrophe
    // finds DV-0001, the only quote with one in its customer name. The text holding Or is searched
    // as it is written and matches no reference.
    const std::vector<Cas> cas = {
        {"EdRechRaisoc", QStringLiteral("L'é"), {QStringLiteral("DV-0001")}},
        {"EdRechRaisoc", QStringLiteral("'"), {QStringLiteral("DV-0001")}},
        {"EdRechRef", QStringLiteral("D'UN"), {QStringLiteral("DV-0001")}},
        {"EdRechRef", QStringLiteral("x' Or '1'='1"), {}},
        {"EdRechNum", QStringLiteral("dv-000"), {QStringLiteral("DV-0002"), QStringLiteral("DV-0001")}},
        // An order is no quote when orders are not offered.
        {"EdRechNum", QStringLiteral("BC"), {}},
    };
    for (const Cas& c : cas) {
        QString num, type;
        OnNextModal([&](QWidget* f) {
            // With false as third argument orders are not offered, and both kind boxes are hidden.
            EXPECT_FALSE(Control<QCheckBox>(f, QStringLiteral("CbxDevis"))->isVisible());
            EXPECT_FALSE(Control<QCheckBox>(f, QStringLiteral("CbxBdC"))->isVisible());
            TypeText(f, QString::fromLatin1(c.Boite), c.Texte);
            EXPECT_EQ(TextesDeLaColonne(f, 1), c.Numeros) << c.Boite << " " << c.Texte.toStdString();
            if (c.Numeros.isEmpty()) {
                EXPECT_EQ(Navigation(f), Aucune);
            }
            ClickButton(f, QStringLiteral("BtnValider"));
        });
        // Valider on an empty list still returns true, with an empty number. A caller has to test
        // the number, not just the result.
        ASSERT_TRUE(SelectDevis(num, type, false));
        // Without a choice the first row is taken, so "dv-000" gives DV-0002. value(0) yields an
        // empty string when the expected list is empty.
        EXPECT_EQ(num, c.Numeros.value(0)) << c.Texte.toStdString();
    }
    // A search text that broke its query would show up here as an error message, even if the list
    // happened to look right.
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
}

TEST_F(Selecteurs, EscapeClosesTheQuotePickerWithoutAChoice)
{
    pieces();
    // Given a value beforehand to prove that a picker left without a choice does not touch the
    // caller's variable.
    QString num = QStringLiteral("avant"), type;
    OnNextModal([](QWidget* f) { PressKey(f, Qt::Key_Escape); });
    EXPECT_FALSE(SelectDevis(num, type, true));
    EXPECT_EQ(num, QStringLiteral("avant"));
}

TEST_F(Selecteurs, MemberSearchesMatchAnyCaseAndTakeAQuoteAsAQuote)
{
    membre(1, QStringLiteral("Jardins d'Hélène"), QStringLiteral("12345678900011"));
    membre(2, QStringLiteral("Bricol'Pro"), QStringLiteral("98765432100022"));
    // Number 12 is there so that searching for 1 finds two members, which an exact comparison
    // would not. Its name has no apostrophe, so the apostrophe search has a row to leave out.
    membre(12, QStringLiteral("Nettoyage Plus"), QStringLiteral("11122233300033"));
    struct Cas {
        const char* Boite;
        QString Texte;
        QStringList Numeros;
    };
    const std::vector<Cas> cas = {
        {"EdRechEntreprise", QStringLiteral("D'H"), {QStringLiteral("1")}},
        {"EdRechEntreprise", QStringLiteral("'"), {QStringLiteral("1"), QStringLiteral("2")}},
        {"EdRechEntreprise", QStringLiteral("'--"), {}},
        {"EdNumAdherent", QStringLiteral("1"), {QStringLiteral("1"), QStringLiteral("12")}},
        {"EdRechSIRET", QStringLiteral("987"), {QStringLiteral("2")}},
    };
    for (const Cas& c : cas) {
        // Starting from -1 tells a number written as 0 from one left untouched: a validated empty
        // list must set it to 0.
        int num = -1;
        QString entreprise;
        OnNextModal([&](QWidget* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélection de l'entreprise adhérente"));
            // Each opening lists all three members again, so the search of the previous case is
            // not carried over.
            EXPECT_EQ(TextesDeLaColonne(f, 0).size(), 3);
            TypeText(f, QString::fromLatin1(c.Boite), c.Texte);
            EXPECT_EQ(TextesDeLaColonne(f, 0), c.Numeros) << c.Boite << " " << c.Texte.toStdString();
            ClickButton(f, QStringLiteral("BtnValider"));
        });
        ASSERT_TRUE(SelectAdherent(num, entreprise));
        EXPECT_EQ(num, c.Numeros.value(0, QStringLiteral("0")).toInt()) << c.Texte.toStdString();
        // The name follows the number: empty when nothing was found, filled otherwise.
        EXPECT_EQ(entreprise.isEmpty(), c.Numeros.isEmpty());
    }
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
}

TEST_F(Selecteurs, TheMemberChosenIsTheCurrentRow)
{
    membre(1, QStringLiteral("Jardins d'Hélène"), QStringLiteral("12345678900011"));
    membre(2, QStringLiteral("Bricol'Pro"), QStringLiteral("98765432100022"));
    int num = 0;
    QString entreprise;
    OnNextModal([](QWidget* f) {
        ClickButton(f, QStringLiteral("BtnLast"));
        // On the last of two rows only the two backward buttons are enabled, the mirror of the
        // state at opening.
        EXPECT_EQ(Navigation(f), (QList<bool>{true, true, false, false}));
        ClickButton(f, QStringLiteral("BtnValider"));
    });
    ASSERT_TRUE(SelectAdherent(num, entreprise));
    // The member returned is the row moved to and not the first one, which tells this apart from a
    // plain validation.
    EXPECT_EQ(num, 2);
    EXPECT_EQ(entreprise, QStringLiteral("Bricol'Pro"));
}

TEST_F(Selecteurs, ACustomerWithoutCreditNotesShowsAnEmptyListAndZeroTotals)
{
    // The only note stored belongs to another customer, so an empty list proves the filter on the
    // customer as well as the empty case.
    avoir("CL00002", "FA-0009", "AV-0009", 80, 0, "F");
    OnNextModal([](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Visualisation des avoirs client"));
        EXPECT_TRUE(TextesDeLaColonne(f, 0).isEmpty());
        EXPECT_EQ(Navigation(f), Aucune);
        // With no row to add up, the totals must read as zero amounts and not be left blank.
        for (const char* total : {"LblTotalAvoir", "LblTotalRembourse", "LblTotalReste"})
            EXPECT_EQ(Control<QLabel>(f, QString::fromLatin1(total))->text(), QStringLiteral("0,00")) << total;
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    VisuAvoirsClient(QStringLiteral("CL00001"));
}

TEST_F(Selecteurs, ARefundedCreditNoteIsStruckThroughAndTheTotalsAddUp)
{
    avoir("CL00001", "FA-0001", "AV-0001", 100, 100, "T");
    // 1 250,50 less 20 refunded leaves 1 230,50. With the first note the totals are 100 + 1 250,50
    // = 1 350,50 in notes, 100 + 20 = 120,00 refunded and 1 230,50 left. The other customer's 80
    // would upset each of the sums it entered.
    avoir("CL00001", "FA-0002", "AV-0002", 1250.5, 20, "F");
    avoir("CL00002", "FA-0009", "AV-0009", 80, 0, "F");
    OnNextModal([](QWidget* f) {
        EXPECT_EQ(TextesDeLaColonne(f, 1), (QStringList{QStringLiteral("AV-0001"), QStringLiteral("AV-0002")}));
        EXPECT_EQ(TextesDeLaColonne(f, 4), (QStringList{QStringLiteral("0,00"), QStringLiteral("1 230,50")}));
        const QAbstractItemModel* modele = Control<QTableView>(f, QStringLiteral("DbgExercice"))->model();
        // The strike-through is carried by the font the model gives for the cell, so it can be
        // checked without drawing the grid.
        EXPECT_TRUE(modele->index(0, 1).data(Qt::FontRole).value<QFont>().strikeOut());
        EXPECT_FALSE(modele->index(1, 1).data(Qt::FontRole).value<QFont>().strikeOut());
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblTotalAvoir"))->text(), QStringLiteral("1 350,50"));
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblTotalRembourse"))->text(), QStringLiteral("120,00"));
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblTotalReste"))->text(), QStringLiteral("1 230,50"));
        // This window is for viewing: it has nothing to return, so the validation button is hidden
        // and Escape closes it.
        EXPECT_FALSE(Control<QPushButton>(f, QStringLiteral("BtnValider"))->isVisible());
        PressKey(f, Qt::Key_Escape);
    });
    VisuAvoirsClient(QStringLiteral("CL00001"));
}

TEST_F(Selecteurs, TheEntityChosenIsTheCurrentRowAndCancelGivesNone)
{
    // The name is chosen to sort last, so BtnLast reaches it whatever other entities the database
    // holds.
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Zzz Déco")}});
    QString entite;
    OnNextModal([](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélectionner l'entité"));
        EXPECT_EQ(f->focusWidget(), Control<QWidget>(f, QStringLiteral("DbgExercice")));
        ClickButton(f, QStringLiteral("BtnLast"));
        // Return validates the current row, as the button would.
        PressKey(f, Qt::Key_Return);
    });
    ASSERT_TRUE(SelectEntite(entite));
    EXPECT_EQ(entite, QStringLiteral("Zzz Déco"));
    OnNextModal([](QWidget* f) { ClickButton(f, QStringLiteral("BtnAnnuler")); });
    // Emptied after the first choice, so that an empty result below shows the cancelled picker
    // wrote nothing.
    entite.clear();
    EXPECT_FALSE(SelectEntite(entite));
    EXPECT_TRUE(entite.isEmpty());
}

TEST_F(Selecteurs, TheAccountPickerRefusesAnEmptyAccountAndKeepsTheOneChosen)
{
    assujetti(QDate(2026, 1, 1));
    nouveauDocument(QStringLiteral("FA"));
    ajouterLigne(1, 10);
    // A reference to the module's working line, which the window edits directly. The test can
    // therefore change the field behind the window's back and read the result once it has closed.
    TClientDataSet& ligneCourante = md->CdsLigFactAff;
    QString choisi;
    OnNextModal([&](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélection du compte comptable de rattachement à l'article"));
        // The window puts the line in edit itself; nothing in the test did.
        EXPECT_EQ(ligneCourante.State(), dsEdit);
        auto* compte = Control<QComboBox>(f, QStringLiteral("EdSelCompteCompta"));
        EXPECT_EQ(f->focusWidget(), compte);
        ASSERT_GT(compte->count(), 0);
        // The account is emptied in the line and not through the combo box, so the refusal must
        // come from the field's value at saving.
        ligneCourante.FieldByName(QStringLiteral("CODE_COMPTA")).SetAsString(QString());
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("La sélection du compte comptable est obligatoire, veuillez vérifier votre saisie")});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->focusWidget(), compte);
        // Deselecting from code and then pressing Down makes the choice a user's action: QComboBox
        // signals an activated entry for a key press, not for setCurrentIndex().
        compte->setCurrentIndex(-1);
        QTest::keyClick(compte, Qt::Key_Down);
        // The account code is kept as the entry's data, apart from the text shown.
        choisi = compte->currentData().toString();
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    TFrmCompteCompta* fiche = nullptr;
    // The window is still allocated when the call returns, and the test has to delete it.
    EXPECT_EQ(CreerFicheSelect(fiche), QDialog::Accepted);
    delete fiche;
    // Without this check two empty strings would satisfy the comparison that follows.
    EXPECT_FALSE(choisi.isEmpty());
    EXPECT_EQ(ligneCourante.FieldByName(QStringLiteral("CODE_COMPTA")).AsString(), choisi);
    // Only accounts of the line's VAT code are offered.
    EXPECT_TRUE(md->CompteVenteOffert(choisi));
}
