// The small dialogs around a new deposit driven by their control names: the kind of deposit with
// its refusal, the invoice it is taken on with its searches, sizes and results, and the VAT help.
#include "FacturesFixture.h"

#include "DialoguesDocument.h"
#include "FMessageInfoTVAAcompte.h"
#include "HtmlLabel.h"
#include "LectureListe.h"
#include "ModalDriver.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"
#include "VerificationRecherche.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

namespace {

using Kind = ScriptedMessages::Kind;

// The texts of one column of the invoice grid, top down.
QStringList Colonne(QWidget* Fenetre, int Numero)
{
    // Numero is an index in the grid's own column order: in the invoice picker 0 is the invoice
    // number and 3 its date.
    return TextesColonne(Fenetre, QStringLiteral("DbgListe"), Numero);
}

// The focus is on the radio group or on one of its items.
bool FocusSurGroupe(QWidget* Fenetre)
{
    auto* groupe = Control<QGroupBox>(Fenetre, QStringLiteral("RgSelTypeAcpt"));
    // A window remembers its focus child even when it is not the active window, so this holds in a
    // run where no window gets activated.
    QWidget* focus = Fenetre->focusWidget();
    // A widget is not its own ancestor, so the group itself needs the equality test. The null test
    // comes first because a window may have no focus child yet.
    return focus != nullptr && (focus == groupe || groupe->isAncestorOf(focus));
}

// Shared ground of the dialog tests: settings and a second fiscal year, then helpers that store
// documents and open the invoice picker. Each dialog is modal, so a test queues its step with
// OnNextModal before the call that opens the window, and checks the returned values after that
// call.
struct DialoguesAcompte : Factures {
    void SetUp() override
    {
        Factures::SetUp();
        // A fatal failure in the base set-up only leaves that function, so this one has to stop by
        // itself before it uses the settings and the database.
        if (HasFatalFailure())
            return;
        // References are on by default here, which gives the picker its reference box and column;
        // the layout test switches them off case by case.
        ParamGeneraux->SetSaisieReference(true);
        // Thirteen is the length of the numbers used below: FA-2026-00001 is 2 + 1 + 4 + 1 + 5
        // characters.
        Prefixe->SetLgNumFact(13);
        // Fiscal year 2 covers 2025, is closed and is not the default one. The picker test puts an
        // invoice in it to show that the list is not held to the current year.
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2025, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2025, 12, 31)},
                {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    }

    // A stored document of that kind for the customer, with its reference, order number and states.
    void piece(const char* Num, const QString& Nom, const QString& Reference = {}, const ParametresSql& Autres = {})
    {
        // Autres is applied after these two defaults, so a caller can add fields such as DF_REGLEE
        // or ID_EXERCICE without repeating the name and the reference.
        ParametresSql entete = {{QStringLiteral("CLI_RAISOC"), Nom}, {QStringLiteral("DF_REF"), Reference}};
        remplacer(entete, Autres);
        const QString num = QString::fromLatin1(Num);
        // The first two letters of the number give the kind of document: FA-2026-00001 is stored
        // as FA and DV-2026-00001 as DV. The number must therefore start with its kind. No lines
        // are stored, as the picker shows header fields only.
        document(num, num.left(2), {}, entete);
    }

    // What the picker gives back, also used as the expected result in the case tables.
    struct TChoixFacture {
        // Num starts with a text that is no invoice number, so a cancelled pick can be shown to
        // leave the caller's value alone.
        QString Num = QStringLiteral("avant"), Code, Nom, Bdc;
    };
    bool choisirFacture(TChoixFacture& Choix) { return SelectFactureAcompte(Choix.Num, Choix.Code, Choix.Nom, Choix.Bdc); }
};

// The whole refusal is played in one opening of the dialog: validate with nothing chosen, read the
// error, then choose and validate again in the window that stayed open.
TEST_F(DialoguesAcompte, TheDepositKindRefusesToValidateWithoutAChoiceAndKeepsTheDialogOpen)
{
    // The items give 0 and 1, so -7 can only be seen afterwards if the dialog wrote nothing.
    int choix = -7;
    OnNextModal(QStringLiteral("FrmAideTypeAcptTVA"), [this](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélectionner le type de l'acompte"));
        EXPECT_EQ(Control<HtmlLabel>(f, QStringLiteral("LblEntete"))->Html(),
            QStringLiteral("<P align=\"center\">Sélectionner <B>la typologie de l'accompte </B></P>"));
        auto* marchandises = Control<QRadioButton>(f, QStringLiteral("RbMarchandises"));
        auto* services = Control<QRadioButton>(f, QStringLiteral("RbServices"));
        EXPECT_EQ(marchandises->text(), QStringLiteral("Vente de marchandises"));
        EXPECT_EQ(services->text(), QStringLiteral("Prestation de services"));
        // Neither item is chosen in advance; otherwise the first validation below would pass and
        // the refusal would not be reached.
        EXPECT_FALSE(marchandises->isChecked());
        EXPECT_FALSE(services->isChecked());
        // Two columns: the items side by side.
        EXPECT_EQ(marchandises->y(), services->y());
        EXPECT_LT(marchandises->x(), services->x());
        EXPECT_TRUE(FocusSurGroupe(f));
        EXPECT_EQ(Control<QPushButton>(f, QStringLiteral("BtnEnregistrer"))->text(), QStringLiteral("Valider"));

        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        // messages is a member of the fixture, which is why the step captures this. The list is
        // compared whole, so a second error would fail too.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous devez sélectionner la typologie de votre acompte")});
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(FocusSurGroupe(f));
        ClickButton(f, QStringLiteral("RbServices"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    ASSERT_TRUE(SelectTypeAcompte(choix));
    // RbServices is the second item, hence 1.
    EXPECT_EQ(choix, 1);
    // The count is still the one from the refusal: the second validation raised no error.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
}

// Runs through the ways of leaving the dialog. Validating or pressing Return gives the item's
// index and true; cancelling or Escape gives false and leaves the variable as it was, even when an
// item had been chosen.
TEST_F(DialoguesAcompte, TheDepositKindGivesTheItemChosenOrNothingWhenCancelled)
{
    enum class Geste { Valider, Entree, Annuler, Echap };
    const struct {
        // Null means that no item is clicked.
        const char* Item;
        Geste Fin;
        bool Confirme;
        // For the cancelled cases this is the starting value -7, not a value given by the dialog.
        int Choix;
    } cas[] = {
        {"RbMarchandises", Geste::Valider, true, 0},
        {"RbServices", Geste::Entree, true, 1},
        {"RbServices", Geste::Annuler, false, -7},
        {"RbMarchandises", Geste::Echap, false, -7},
        {nullptr, Geste::Echap, false, -7},
    };
    for (const auto& c : cas) {
        // The null test is needed here as well, since a std::string cannot be built from a null
        // pointer.
        SCOPED_TRACE(std::string(c.Item ? c.Item : "aucun") + " " + std::to_string(int(c.Fin)));
        int choix = -7;
        // Capturing the loop variable by reference holds because the step runs inside
        // SelectTypeAcompte, within the same turn of the loop.
        OnNextModal(QStringLiteral("FrmAideTypeAcptTVA"), [&c](QWidget* f) {
            if (c.Item)
                ClickButton(f, QString::fromLatin1(c.Item));
            switch (c.Fin) {
            case Geste::Valider:
                ClickButton(f, QStringLiteral("BtnEnregistrer"));
                break;
            case Geste::Entree:
                PressKey(f, Qt::Key_Return);
                break;
            case Geste::Annuler:
                ClickButton(f, QStringLiteral("BtnAnnuler"));
                break;
            case Geste::Echap:
                PressKey(f, Qt::Key_Escape);
                break;
            }
        });
        EXPECT_EQ(SelectTypeAcompte(choix), c.Confirme);
        EXPECT_EQ(choix, c.Choix);
    }
    // Leaving by Escape without a choice must not raise the refusal: only a validation asks for
    // one.
    EXPECT_TRUE(messages.calls().empty());
}

// Stores one invoice for each reason to be listed or left out, then compares the whole number
// column, so an extra row fails as much as a missing one.
TEST_F(DialoguesAcompte, TheInvoicePickerListsUnpaidUncancelledInvoicesOfEveryYearNewestFirst)
{
    piece("FA-2026-00001", QStringLiteral("Alpha"));
    piece("FA-2026-00002", QStringLiteral("Payée"), {}, {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    piece("FA-2026-00003", QStringLiteral("Annulée"), {}, {{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
    // Being validated does not take an invoice off the list; only being paid or cancelled does.
    piece("FA-2026-00004", QStringLiteral("Validée"), {}, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    // Both the fiscal year and the date are changed, so this row checks the year filter and the
    // sort at once.
    piece("FA-2025-00009", QStringLiteral("Année passée"), {}, {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_DATE"), QDate(2025, 6, 2)}});
    // The quote and the credit note are neither paid nor cancelled here, so only their kind keeps
    // them out.
    piece("DV-2026-00001", QStringLiteral("Devis"));
    piece("AV-2026-00001", QStringLiteral("Avoir"));
    TChoixFacture choix;
    OnNextModal(QStringLiteral("FrmAideFacture_Acpt"), [](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélectionner la facture pour saisie d'un acompte"));
        auto* grille = Control<QTableView>(f, QStringLiteral("DbgListe"));
        QStringList titres;
        for (int c = 0; c < grille->model()->columnCount(); ++c)
            titres << grille->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titres,
            (QStringList{
                QStringLiteral("N° Facture"), QStringLiteral("Raison Sociale / Nom prénom"), QStringLiteral("Référence"), QStringLiteral("Date")}));
        // FA-2026-00004 and FA-2026-00001 have the same date, so the higher number comes first;
        // the invoice of 2025 closes the list.
        EXPECT_EQ(Colonne(f, 0), (QStringList{QStringLiteral("FA-2026-00004"), QStringLiteral("FA-2026-00001"), QStringLiteral("FA-2025-00009")}));
        EXPECT_EQ(Colonne(f, 3), (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"), QStringLiteral("02/06/2025")}));
        EXPECT_EQ(f->focusWidget(), grille);
        auto* suivant = Control<QPushButton>(f, QStringLiteral("BtOk"));
        EXPECT_EQ(suivant->text(), QStringLiteral("Suivant"));
        EXPECT_TRUE(suivant->isEnabled());
        // The picker opens on the first of three rows: the two backward buttons are off and the
        // two forward ones on. Going to the last row turns the four states round.
        EXPECT_EQ(EtatsNavigation(f), (QList<bool>{false, false, true, true}));
        ClickButton(f, QStringLiteral("BtnLast"));
        EXPECT_EQ(EtatsNavigation(f), (QList<bool>{true, true, false, false}));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    EXPECT_FALSE(choisirFacture(choix));
    // Cancelling with a row selected must not hand over that row's number.
    EXPECT_EQ(choix.Num, QStringLiteral("avant"));
}

// Each case picks another row in another way and compares the four returned fields, so a value
// taken from the first row instead of the current one would show.
TEST_F(DialoguesAcompte, TheInvoicePickerGivesTheChosenRowsNumberCustomerAndOrderNumber)
{
    piece("FA-2026-00001", QStringLiteral("Alpha"), {},
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00011")}, {QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("CMD-77")}});
    // No order number is stored for this one, to check what the picker returns for a field left
    // out.
    piece("FA-2026-00002", QStringLiteral("Beta"), {}, {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00022")}});
    piece("FA-2026-00003", QStringLiteral("Gamma l'Ancien"), {},
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00033")}, {QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("BC/2026/3")}});
    enum class Geste { Suivant, DoubleClic, Entree };
    const struct {
        // Counted from 0 in the displayed order, newest first: row 0 is FA-2026-00003, row 1
        // FA-2026-00002 and row 2 FA-2026-00001.
        int Ligne;
        Geste Confirmation;
        TChoixFacture Attendu;
    } cas[] = {
        {0, Geste::Suivant,
            {QStringLiteral("FA-2026-00003"), QStringLiteral("CL00033"), QStringLiteral("Gamma l'Ancien"), QStringLiteral("BC/2026/3")}},
        {2, Geste::DoubleClic, {QStringLiteral("FA-2026-00001"), QStringLiteral("CL00011"), QStringLiteral("Alpha"), QStringLiteral("CMD-77")}},
        {1, Geste::Entree, {QStringLiteral("FA-2026-00002"), QStringLiteral("CL00022"), QStringLiteral("Beta"), QString()}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Ligne);
        TChoixFacture choix;
        OnNextModal(QStringLiteral("FrmAideFacture_Acpt"), [&c](QWidget* f) {
            auto* grille = Control<QTableView>(f, QStringLiteral("DbgListe"));
            // The picker opens on row 0, so Ligne clicks lead to the row wanted: two clicks for
            // FA-2026-00001.
            for (int i = 0; i < c.Ligne; ++i)
                ClickButton(f, QStringLiteral("BtnSuiv"));
            switch (c.Confirmation) {
            case Geste::Suivant:
                ClickButton(f, QStringLiteral("BtOk"));
                break;
            case Geste::DoubleClic: {
                // visualRect gives viewport coordinates, so the mouse events below go to the
                // viewport and not to the grid itself.
                const QRect zone = grille->visualRect(grille->model()->index(c.Ligne, 1));
                QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
                QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
                break;
            }
            case Geste::Entree:
                // Return is pressed with the focus in the list, so it is the current row that gets
                // confirmed.
                grille->setFocus();
                PressKey(f, Qt::Key_Return);
                break;
            }
        });
        ASSERT_TRUE(choisirFacture(choix));
        EXPECT_EQ(choix.Num, c.Attendu.Num);
        EXPECT_EQ(choix.Code, c.Attendu.Code);
        EXPECT_EQ(choix.Nom, c.Attendu.Nom);
        // Beta expects a null QString. Qt compares a null and an empty string as equal, so either
        // one passes.
        EXPECT_EQ(choix.Bdc, c.Attendu.Bdc);
    }
}

// Types into the search boxes and compares the numbers left in the list. When rows remain, the top
// one is confirmed; when none does, the test checks that nothing but a cancel closes the picker.
TEST_F(DialoguesAcompte, InvoiceSearchesAreBoundTextsContainedWhateverTheirCase)
{
    piece("FA-2026-00001", QStringLiteral("Atelier l'Étoile"), QStringLiteral("Pose d'un store"));
    piece("FA-2026-00002", QStringLiteral("Durand"), QStringLiteral("Conseil"));
    piece("FA-2026-00013", QStringLiteral("Garage Martin"), QStringLiteral("Révision"));
    // This paid invoice matches several searches but must stay out. GARAGE is in two names and
    // only FA-2026-00013 is expected, so a search narrows the unpaid list and does not replace its
    // filter.
    piece("FA-2026-00014", QStringLiteral("Garage l'Ouest"), QStringLiteral("Réglée"), {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    struct Cas {
        // Box names with the text typed in each, in typing order. At least one pair is needed,
        // since the trace below reads the last one.
        std::vector<std::pair<const char*, QString>> Saisies;
        QStringList Numeros;
    };
    // Matching is on a part of the field: 0000 is found in FA-2026-00002 and FA-2026-00001, but
    // not in FA-2026-00013, which has only three zeros in a row. Quotes count as plain characters:
    // L'É finds l'Étoile, and the text with several quotes finds nothing, as no reference contains
    // it.
    const std::vector<Cas> cas = {
        {{{"EdRechRaisoc", QStringLiteral("L'É")}}, {QStringLiteral("FA-2026-00001")}},
        {{{"EdRechRaisoc", QStringLiteral("'")}}, {QStringLiteral("FA-2026-00001")}},
        {{{"EdRechRaisoc", QStringLiteral("GARAGE")}}, {QStringLiteral("FA-2026-00013")}},
        {{{"EdRechRef", QStringLiteral("D'UN")}}, {QStringLiteral("FA-2026-00001")}},
        {{{"EdRechRef", QStringLiteral("conseil")}}, {QStringLiteral("FA-2026-00002")}},
        {{{"EdRechRef", QStringLiteral("x' Or '1'='1")}}, {}},
        {{{"EdRechNum", QStringLiteral("fa-2026-0001")}}, {QStringLiteral("FA-2026-00013")}},
        {{{"EdRechNum", QStringLiteral("0000")}}, {QStringLiteral("FA-2026-00002"), QStringLiteral("FA-2026-00001")}},
        // Every box typed in narrows the list.
        {{{"EdRechRaisoc", QStringLiteral("a")}, {"EdRechRef", QStringLiteral("store")}}, {QStringLiteral("FA-2026-00001")}},
        {{{"EdRechRaisoc", QStringLiteral("Martin")}, {"EdRechRef", QStringLiteral("Conseil")}}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Saisies.back().second.toStdString());
        TChoixFacture choix;
        OnNextModal(QStringLiteral("FrmAideFacture_Acpt"), [&c](QWidget* f) {
            for (const auto& [boite, texte] : c.Saisies)
                TypeText(f, QString::fromLatin1(boite), texte);
            EXPECT_EQ(Colonne(f, 0), c.Numeros);
            auto* suivant = Control<QPushButton>(f, QStringLiteral("BtOk"));
            // Suivant follows the list as it is after the last text typed, not as it was on
            // opening.
            EXPECT_EQ(suivant->isEnabled(), !c.Numeros.isEmpty());
            if (!c.Numeros.isEmpty()) {
                ClickButton(f, QStringLiteral("BtOk"));
                return;
            }
            EXPECT_EQ(EtatsNavigation(f), (QList<bool>{false, false, false, false}));
            // An empty list can only be closed.
            ClickButton(f, QStringLiteral("BtOk"));
            // The button is disabled, so Return in the grid is tried as well; neither may close
            // the picker without an invoice.
            Control<QWidget>(f, QStringLiteral("DbgListe"))->setFocus();
            PressKey(f, Qt::Key_Return);
            EXPECT_TRUE(f->isVisible());
            ClickButton(f, QStringLiteral("BtnAnnuler"));
        });
        EXPECT_EQ(choisirFacture(choix), !c.Numeros.isEmpty());
        // The picker returns the top row, so 0000 gives FA-2026-00002. For an empty list value()
        // falls back on the starting text, which must be unchanged.
        EXPECT_EQ(choix.Num, c.Numeros.value(0, QStringLiteral("avant")));
    }
    // A search that failed in the database could look like an empty list; the absence of any
    // message tells them apart, and the errors are printed if there are some.
    EXPECT_TRUE(messages.calls().empty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
}

// The three references differ just after 50. Read as SQL wildcards, 50% and 50_ would each match
// all of them; taken as plain characters, each matches a single one.
TEST_F(DialoguesAcompte, TheReferenceSearchTakesPercentAndUnderscoreAsPlainCharacters)
{
    piece("FA-2026-00001", QStringLiteral("Dupont"), QStringLiteral("Remise 50% sur pose"));
    piece("FA-2026-00002", QStringLiteral("Durand"), QStringLiteral("Lot 50_ bis"));
    piece("FA-2026-00003", QStringLiteral("Martin"), QStringLiteral("Lot 500"));
    TChoixFacture choix;
    OnNextModal(QStringLiteral("FrmAideFacture_Acpt"), [this](QWidget* f) {
        VerifierBoiteRecherche(f, "EdRechRef", "DbgListe", messages);
        PressKey(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(choisirFacture(choix));
}

// Here the list is empty from the opening, as the one stored invoice is paid, and not because a
// search emptied it.
TEST_F(DialoguesAcompte, WithoutAnyInvoiceSuivantStaysDisabledAndThePickerOnlyCloses)
{
    piece("FA-2026-00001", QStringLiteral("Payée"), {}, {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    TChoixFacture choix;
    OnNextModal(QStringLiteral("FrmAideFacture_Acpt"), [](QWidget* f) {
        EXPECT_TRUE(Colonne(f, 0).isEmpty());
        EXPECT_FALSE(Control<QPushButton>(f, QStringLiteral("BtOk"))->isEnabled());
        EXPECT_EQ(EtatsNavigation(f), (QList<bool>{false, false, false, false}));
        // No row is there to confirm, so Return must leave the window open; Escape then cancels
        // it.
        PressKey(f, Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        PressKey(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(choisirFacture(choix));
    EXPECT_EQ(choix.Num, QStringLiteral("avant"));
}

// Opens the picker once for each pair of settings and measures it twice, on opening and after a
// search has read the list again.
TEST_F(DialoguesAcompte, TheNumberBoxAndColumnsFollowTheNumberLengthAndTheReferenceSetting)
{
    piece("FA-2026-00001", QStringLiteral("Alpha"), QStringLiteral("Objet"));
    const struct {
        int Longueur;
        bool Reference;
        // Width and maximum length of the number box, then widths of the number, name and
        // reference columns. Without references the name column takes the freed width: 255 + 230 =
        // 485, 235 + 210 = 445 and 225 + 200 = 425.
        int Boite, Saisie, Numero, Nom, Ref;
    } cas[] = {
        {8, true, 90, 8, 110, 255, 230},
        {13, true, 130, 13, 145, 235, 210},
        {15, true, 160, 15, 175, 225, 200},
        {8, false, 90, 8, 110, 485, 0},
        {13, false, 130, 13, 145, 445, 0},
        {15, false, 160, 15, 175, 425, 0},
        // Another length leaves the box free and the columns as for the shortest numbers.
        {10, true, -1, 32767, 110, 255, 230},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.Longueur) + (c.Reference ? " avec" : " sans") + " références");
        // Both settings are in place before the picker opens, since its layout is checked as soon
        // as it shows.
        Prefixe->SetLgNumFact(c.Longueur);
        ParamGeneraux->SetSaisieReference(c.Reference);
        TChoixFacture choix;
        OnNextModal(QStringLiteral("FrmAideFacture_Acpt"), [&c](QWidget* f) {
            auto* numero = Control<QLineEdit>(f, QStringLiteral("EdRechNum"));
            auto* grille = Control<QTableView>(f, QStringLiteral("DbgListe"));
            const auto verifier = [&] {
                // The -1 of the last case means that no width is set. The box then keeps Qt's
                // default maximum width, and 32767 is the default maximum length of a QLineEdit.
                if (c.Boite > 0) {
                    EXPECT_EQ(numero->width(), c.Boite);
                } else {
                    EXPECT_EQ(numero->maximumWidth(), QWIDGETSIZE_MAX);
                }
                EXPECT_EQ(numero->maxLength(), c.Saisie);
                EXPECT_EQ(grille->columnWidth(0), c.Numero);
                EXPECT_EQ(grille->columnWidth(1), c.Nom);
                EXPECT_EQ(grille->isColumnHidden(2), !c.Reference);
                // The width of a hidden column says nothing about the layout, so the 0 in those
                // cases is never compared.
                if (c.Reference) {
                    EXPECT_EQ(grille->columnWidth(2), c.Ref);
                }
                EXPECT_EQ(grille->columnWidth(3), 91);
                EXPECT_EQ(Control<QWidget>(f, QStringLiteral("EdRechRef"))->isVisible(), c.Reference);
            };
            verifier();
            // The list read again by a search keeps its layout.
            TypeText(f, QStringLiteral("EdRechRaisoc"), QStringLiteral("alp"));
            // Finding the row first proves that the search ran, so the second measure is made on a
            // list really read again.
            EXPECT_EQ(Colonne(f, 0), QStringList{QStringLiteral("FA-2026-00001")});
            verifier();
            PressKey(f, Qt::Key_Escape);
        });
        EXPECT_FALSE(choisirFacture(choix));
    }
}

// Checks the text twice, as the markup given to the label and as a reader sees it, then that the
// window is closed, deleted and forgotten by its global pointer.
TEST_F(DialoguesAcompte, TheVatHelpShowsItsTextAndOkClosesAndFreesIt)
{
    // A QPointer turns null when its object is deleted, so it can be tested after the window is
    // gone, where a plain pointer would dangle.
    QPointer<QWidget> aide;
    OnNextModal(QStringLiteral("FrmMessageInfoTVAAcompte"), [&aide](QWidget* f) {
        aide = f;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Aide - Affectation de la TVA dans les acomptes"));
        auto* message = Control<HtmlLabel>(f, QStringLiteral("LblMessage"));
        EXPECT_EQ(message->Html(),
            QStringLiteral("<U>Vous ne devez gérer de la TVA</U> sur acompte que sur le HT lié à une vente de prestation (Services), et non "
                           "sur la vente de marchandises (Biens).<BR><BR>Si l’acompte concerne à la fois des prestations et des "
                           "marchandises, il faudra saisir le montant de l'acompte concernant les prestations de services dans le montant "
                           "soumis à TVA, et le montant de l'acompte concernant les marchandises dans le montant non soumis à TVA : la TVA "
                           "sera ainsi calculée que sur la partie prestation."));
        // Going through a text document drops the tags, which lets the beginning and the end be
        // compared as plain words.
        QTextDocument lu;
        lu.setHtml(message->text());
        const QString texte = lu.toPlainText();
        EXPECT_TRUE(texte.startsWith(QStringLiteral("Vous ne devez gérer de la TVA sur acompte"))) << texte.toStdString();
        // The text has a curly apostrophe here and straight ones further on; the escape makes the
        // one expected explicit.
        EXPECT_TRUE(texte.contains(QStringLiteral("Si l\u2019acompte concerne"))) << texte.toStdString();
        EXPECT_TRUE(texte.endsWith(QStringLiteral("que sur la partie prestation."))) << texte.toStdString();
        EXPECT_EQ(Control<QPushButton>(f, QStringLiteral("BtnEnregistrer"))->text(), QStringLiteral("OK"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(CreerFicheSelect(FrmMessageInfoTVAAcompte), QDialog::Accepted);
    // The window is already deleted when the call returns, with no need to run the event loop
    // first.
    EXPECT_TRUE(aide.isNull());
    EXPECT_EQ(FrmMessageInfoTVAAcompte, nullptr);
}

} // namespace
