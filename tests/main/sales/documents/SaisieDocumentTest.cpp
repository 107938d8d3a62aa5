// The entry screen of a document opened from its list, driven by its control names: what it shows
// for a kind, an entry mode and a state, the view-only document, and the cancel and the close.
#include "SaisieFixture.h"

#include "FAjoutModFactures_Light.h"
#include "Globales.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using Kind = ScriptedMessages::Kind;

// The screen is modal: its step is registered first, the list's create action then opens it, and
// the step makes its checks from inside and must close it before the action returns. The final
// checks read what is left once it has closed.
TEST_F(Saisie, ANewInvoiceShowsItsKindItsTemporaryNumberAndItsButtonsAndCancellingStoresNothing)
{
    ouvrir(QStringLiteral("FA"));
    OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), [](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Vuvovuda"));
        // A new document carries only the placeholder: the real number is drawn by the save, as
        // the road of a sale below shows when FA-2026-00001 takes its place in this same control.
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("NUM_TEMPORAIRE"));
        EXPECT_EQ(texte(f, "LblFactDev"), QStringLiteral("Facture N°"));
        EXPECT_TRUE(visible(f, "BtnAjoutLigFact"));
        // Each kind has its own button to add a line, so for an invoice the other three must be
        // hidden.
        for (const char* autre : {"BtnAjoutLigneDevis", "BtnAjoutLigBdC", "BtnAjoutLigAvoir"})
            EXPECT_FALSE(visible(f, autre)) << autre;
        EXPECT_EQ(texte(f, "LblAjoutLigFact"), QStringLiteral("Ajouter ligne de facture"));
        EXPECT_TRUE(visible(f, "BtnSelectDevisBdc"));
        EXPECT_TRUE(visible(f, "LblSelectDevisBdC"));
        EXPECT_EQ(texte(f, "LblSelectDevisBdC"), QStringLiteral("Selection Rarod/BdC"));
        // The reminder captions show even on an invoice never stored, only the date beside them
        // stays empty.
        for (const char* relance : {"LblRelance1", "LblDateRelance1", "LblRelance3"})
            EXPECT_TRUE(visible(f, relance)) << relance;
        EXPECT_TRUE(texte(f, "LblDateRelance1").isEmpty());
        EXPECT_EQ(Control<QPushButton>(f, QStringLiteral("BtnFinaliser"))->text(), QStringLiteral("Valider"));
        // Its one caption holding an ampersand shows it.
        EXPECT_EQ(AmpersandsRead(f), QStringList{QStringLiteral("Frais de port & de dossier")});
        // Columns are checked by position: mid(5, 2) takes the titles at indexes 5 and 6, so a
        // column inserted before them breaks this check and those of the entry mode with VAT.
        EXPECT_EQ(titres(f).mid(5, 2), (QStringList{QStringLiteral("P.U. HT"), QStringLiteral("Total brut HT")}));
        // A line is added from the keyboard.
        EXPECT_TRUE(Control<QAction>(f, QStringLiteral("ActCreer"))->isEnabled());
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    liste->ActCreer->trigger();
    ExpectModalStepsDone();
    // The count needs no filter, since this test stores no document itself: any row would come
    // from the cancelled screen.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV")).toInt(), 0);
    EXPECT_EQ(FrmAjoutModFactures_Light, nullptr);
}

TEST_F(Saisie, AnInvoiceTypedWithVatShowsTheColumnsAndTotalsOfThatEntryMode)
{
    // One line of quantity 2 at 10 without VAT and 12 with it; FACTURER_TTC is what switches the
    // titles, the captions and the total to amounts with VAT.
    document(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), {{2, 10, 12}}, {{QStringLiteral("FACTURER_TTC"), QStringLiteral("T")}});
    ouvrir(QStringLiteral("FA"));
    ouvrirDocument(QStringLiteral("FA-2026-1"), [](QWidget* f) {
        const QStringList t = titres(f);
        EXPECT_EQ(t.mid(5, 2), (QStringList{QStringLiteral("P.U. TTC"), QStringLiteral("Total brut TTC")}));
        // value() gives an empty string when there are fewer columns, so a missing one fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(t.value(10), QStringLiteral("dont TVA"));
        auto* grille = Control<TGrille>(f, QStringLiteral("DbgFactDev"));
        // A column is out of sight either by its hidden flag or by a width of zero, and both are
        // accepted.
        EXPECT_TRUE(grille->isColumnHidden(9) || grille->columnWidth(9) == 0);
        EXPECT_EQ(texte(f, "LblTotLigne"), QStringLiteral("Total TTC"));
        EXPECT_EQ(texte(f, "LblFDP"), QStringLiteral("Frais de port TTC"));
        // Despite its name the control shows the total with VAT in this mode: 2 x 12 = 24,00,
        // where the price without VAT would give 20,00.
        EXPECT_EQ(texte(f, "HCMntTotHT").trimmed(), QStringLiteral("24,00"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    ExpectModalStepsDone();
}

// The status line and the paid box of a document in a state.
struct TEtatCas {
    const char* Type;
    const char* Etat; // validated, paid, cancelled
    // Whether a receipt is stored for the document. Every case has CHQ as its payment type, so
    // this alone separates the caption naming CHQ from the one naming a credit note deduction.
    bool Recette;
    const char* Controle;
    const char* Attendu;
};

TEST_F(Saisie, TheStatusLineAndThePaidBoxSayTheStateOfTheDocument)
{
    // The same flags read differently by kind: paid means accepted for a DV, and cancelled means
    // refused for a BC. The last invoice is validated but not paid: it has a payment date like the
    // others, yet its box shows the bare caption, so the date alone does not make it paid.
    const TEtatCas cas[] = {
        {"DV", "FTF", false, "LblAnnulation", "Rarod accepté par le client le 05/03/2026"},
        {"BC", "FFT", false, "LblAnnulation", "BdC refusé par le client"},
        {"FA", "TTF", true, "CbxRgltEffectue", "Facture réglée le 05/03/2026 - Mode de paiement : CHQ"},
        {"FA", "TTF", false, "CbxRgltEffectue", "Facture réglée le 05/03/2026 - Mode de paiement : Déduction d'avoir "},
        {"FA", "TFF", false, "CbxRgltEffectue", "Facture réglée"},
    };
    int n = 0;
    for (const TEtatCas& c : cas) {
        const QString type = QString::fromLatin1(c.Type);
        // The documents of earlier rounds stay stored, so the counter keeps the numbers apart:
        // DV-2026-1, BC-2026-2, then FA-2026-3 to FA-2026-5. It also serves as the receipt's ID.
        const QString num = QStringLiteral("%1-2026-%2").arg(type).arg(++n);
        // Takes one letter of the state as a flag: "FTF" gives DF_VALIDE F, DF_REGLEE T and
        // DF_ANNULEE F.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(c.Etat[i])); };
        document(num, type, {{1, 10, 10}},
            {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("DF_DATE_REGLEE"), QDate(2026, 3, 5)}, {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("CHQ")}});
        if (c.Recette)
            inserer(QStringLiteral("RECETTE"),
                {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), n}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("DF_NUM"), num},
                    {QStringLiteral("TYPE_DF"), type}, {QStringLiteral("RC_DATE"), QDate(2026, 3, 5)}, {QStringLiteral("RC_MONTANT"), 10.0}});
        ouvrir(type);
        ouvrirDocument(num, [&](QWidget* f) {
            auto* controle = f->findChild<QWidget*>(QString::fromLatin1(c.Controle));
            ASSERT_NE(controle, nullptr);
            // The state is told by a label or by a check box, so a case must name a control of one
            // of these two classes.
            const QString vu = qobject_cast<QLabel*>(controle) ? qobject_cast<QLabel*>(controle)->text() : qobject_cast<QCheckBox*>(controle)->text();
            EXPECT_EQ(vu, QString::fromUtf8(c.Attendu)) << num.toStdString();
            EXPECT_TRUE(controle->isVisibleTo(f)) << num.toStdString();
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ExpectModalStepsDone();
        // The list belongs to one kind; it is dropped here so that the next round opens its own.
        liste.reset();
    }
}

TEST_F(Saisie, AValidatedInvoiceOnlyShowsAndRefusesItsLines)
{
    document(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), {{1, 10, 10}},
        {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_REGLEE"), QDate(2026, 3, 5)}});
    ouvrir(QStringLiteral("FA"));
    ouvrirDocument(QStringLiteral("FA-2026-1"), [this](QWidget* f) {
        EXPECT_FALSE(Control<QWidget>(f, QStringLiteral("BtnEnregistrer"))->isEnabled());
        EXPECT_FALSE(Control<QWidget>(f, QStringLiteral("BtnFinaliser"))->isEnabled());
        EXPECT_FALSE(Control<QWidget>(f, QStringLiteral("BtnSelectClient"))->isEnabled());
        EXPECT_FALSE(Control<QAction>(f, QStringLiteral("ActCreer"))->isEnabled());
        // The grid is locked; its double click on a line still says why nothing opens.
        auto* grille = Control<TGrille>(f, QStringLiteral("DbgFactDev"));
        // The signal is emitted directly instead of clicking with the mouse, so its handler is
        // reached whatever the grid's lock does to mouse events.
        Q_EMIT grille->doubleClicked(grille->model()->index(0, 0));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Cette facture n'est plus modifiable")});
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    ExpectModalStepsDone();
    // Closing a document only viewed asks nothing.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
}

TEST_F(Saisie, ClosingWithChangesAsksAndNoWritesNothing)
{
    document(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), {{1, 10, 10}}, {{QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("B1")}});
    ouvrir(QStringLiteral("FA"));
    ouvrirDocument(QStringLiteral("FA-2026-1"), [](QWidget* f) {
        // The new value differs from the stored B1, which is the pending change the close must
        // notice.
        TypeText(f, QStringLiteral("EdNumBdcClient"), QStringLiteral("B2"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    ExpectModalStepsDone();
    const auto questions = messages.callsOf(Kind::InfoAsk);
    // Stops the test before questions[0] is read if nothing was asked. No answer was scripted, so
    // the question got No, and B1 must still be stored.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].texts.value(0), QStringLiteral("Attention, des modifications sont en cours"));
    EXPECT_EQ(questions[0].texts.value(1), QStringLiteral("Voulez-vous les enregistrer avant de quitter ?"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT NUM_BDC_CLIENT FROM FACTDEV")).toString(), QStringLiteral("B1"));
    EXPECT_EQ(FrmAjoutModFactures_Light, nullptr);
}

TEST_F(Saisie, CancellingAsksFirstWhenTheSettingSaysSoAndNoKeepsTheScreen)
{
    // Set before the screen opens. The first cancel then gets the default No, which must leave the
    // screen open.
    ParamGeneraux->SetConfAnnulation(true);
    document(QStringLiteral("DV-2026-1"), QStringLiteral("DV"), {{1, 10, 10}});
    ouvrir(QStringLiteral("DV"));
    ouvrirDocument(QStringLiteral("DV-2026-1"), [this](QWidget* f) {
        ClickButton(f, QStringLiteral("BtnAnnuler"));
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")});
        EXPECT_TRUE(f->isVisible());
        // The Yes is queued before Escape is pressed, because the question is asked and answered
        // while the key is handled.
        messages.answer(true);
        PressKey(f, Qt::Key_Escape);
    });
    ExpectModalStepsDone();
    EXPECT_EQ(FrmAjoutModFactures_Light, nullptr);
}

TEST_F(Saisie, WithoutReferencesTheSubjectIsHidden)
{
    ParamGeneraux->SetSaisieReference(false);
    document(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), {{1, 10, 10}});
    ouvrir(QStringLiteral("FA"));
    ouvrirDocument(QStringLiteral("FA-2026-1"), [](QWidget* f) {
        EXPECT_FALSE(visible(f, "EdReference"));
        EXPECT_FALSE(visible(f, "LblReference"));
        // The date still shows, so the setting hides the subject and not the whole header.
        EXPECT_TRUE(visible(f, "EdDateFacture"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    ExpectModalStepsDone();
}

TEST_F(Saisie, TheRoadOfASaleCustomerLineSaveAndValidationThroughTheScreens)
{
    // The save draws its number from the invoice series, so the prefixes must be stored first;
    // with no invoice yet, the series starts at 00001.
    prefixes();
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    inserer(
        QStringLiteral("CLI_ADR"), {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")}});
    ouvrir(QStringLiteral("FA"));
    OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), [this](QWidget* f) {
        clientEtLigne(f);
        EXPECT_EQ(texte(f, "SDBText1"), QStringLiteral("Durand"));
        EXPECT_EQ(texte(f, "HCTotalTTC").trimmed(), QStringLiteral("25,00"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(texte(f, "FA6122012600000"), QStringLiteral("FA-2026-00001"));
        EXPECT_TRUE(Control<QWidget>(f, QStringLiteral("BtnFinaliser"))->isEnabled());
        // The confirmation and the date are both prepared before the click, since the validation
        // asks for them before the click returns.
        messages.answer(true); // the validation
        dateValidation(Jour);
        ClickButton(f, QStringLiteral("BtnFinaliser"));
        // Every document is listed: the screen stays, read-only.
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(Control<QWidget>(f, QStringLiteral("BtnEnregistrer"))->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(f, QStringLiteral("CbxFactureFinalisee"))->isChecked());
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    liste->ActCreer->trigger();
    ExpectModalStepsDone();
    // Three fields are compared as one string; a null in any of them makes the whole null, so a
    // missing customer code fails too.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_NUM || ' ' || CLI_CODE || ' ' || DF_VALIDE FROM FACTDEV")).toString(),
        QStringLiteral("FA-2026-00001 CL00001 T"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'FA-2026-00001'")).toInt(), 1);
    // The list stays on the document, with its stored amounts.
    TSQuery& l = liste->Module->TblFactures;
    EXPECT_EQ(l.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-2026-00001"));
    // Compared in whole cents, 25,00 being 2500, so the rounding of floating point cannot fail the
    // test.
    EXPECT_EQ(cents(l.FieldByName(QStringLiteral("DF_MONTANT_TTC")).AsFloat()), 2500);
}

} // namespace
