// The two side dialogs of a document's entry, driven by their control names: the options dialog
// (fees, their VAT codes, the cash discount: its refusals, what it locks, its save into the
// totals) and the comment editor (validated, emptied, cancelled).
#include "FComment.h"
#include "FFactOptions.h"
#include "FacturesFixture.h"

#include "Designation.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "UClassesParam.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace {

using Kind = ScriptedMessages::Kind;

// Shared base of the dialog tests. option() and entete() read the module's own open datasets, so
// they have a row to show only once ouvrir() has run. After a dialog closes they tell what it left
// in the options row and in the header.
struct OptionsDialogue : Factures {
    TField& option(const char* nom) { return md->TblFactOpt.FieldByName(QString::fromLatin1(nom)); }
    TField& entete(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }

    void SetUp() override
    {
        Factures::SetUp();
        // The switches are turned on after the base set-up, so a test starts with shipping, file
        // fee and cash discount all offered. A test that needs one locked turns it off again
        // before opening the dialog.
        ParamGeneraux->SetAppFraisPort(true);
        ParamGeneraux->SetFraisDossier(true);
        ParamGeneraux->SetEscompte(true);
    }
    // A stored invoice with one line and its options, open with the options row in edit as the
    // entry screen hands it over.
    void ouvrir(const ParametresSql& Entete = {}, const ParametresSql& Options = {})
    {
        // Neutral options: no fee, no discount, both VAT codes at 03. A caller's Options then
        // replace these by column name, so passing only DF_FRAIS_PORT at 12.0 keeps the other
        // values.
        ParametresSql options = {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0},
            {QStringLiteral("DF_ESCOMPTE"), 0.0}, {QStringLiteral("REM_FDP"), QStringLiteral("F")}, {QStringLiteral("REM_FDD"), QStringLiteral("F")},
            {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}};
        remplacer(options, Options);
        document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 100, 120, "03"}}, Entete, options);
        ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
        md->TblFactOpt.Edit();
    }
    // Qt reports a widget as disabled when one of its parents is, so a control inside a locked
    // panel counts as locked too.
    static bool actif(QWidget* Fenetre, const char* Nom) { return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isEnabled(); }
    // To be asked inside the modal callback, while the window still exists: a refused save leaves
    // it visible, an accepted one has already hidden it.
    static bool ouverte(QWidget* Fenetre) { return Fenetre->isVisible(); }
};

} // namespace

TEST_F(OptionsDialogue, TheCashDiscountRateIsAcceptedUpTo100)
{
    struct Cas {
        const char* taux;
        bool accepte;
        long long centimes;
    };
    // The limit and the first hundredth above it, then a rate with a decimal comma. Rates are
    // compared in hundredths: "2,5" is stored as 2.5 and read back as 250.
    const Cas cas[] = {{"100", true, 10000}, {"100,01", false, 0}, {"2,5", true, 250}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.taux);
        // Set-up runs once per test, not once per case, and ouvrir() stores FA-1 each time. The
        // former document is therefore closed and deleted before the next pass stores the same
        // number again.
        md->TblFactures.Close();
        sql(QStringLiteral("delete from FACTOPT"));
        sql(QStringLiteral("delete from LIGNE_DF"));
        sql(QStringLiteral("delete from FACTDEV"));
        messages.clear();
        ouvrir();
        bool resteOuverte = false;
        // The script is registered before the dialog opens, because OuvrirOptionsDocument()
        // returns only once the dialog is closed. Each path through the callback must therefore
        // end by closing it.
        OnNextModal(QStringLiteral("FrmFactOptions"), [&](QWidget* f) {
            TypeText(f, QStringLiteral("EdEscompte"), QString::fromLatin1(c.taux), AfterTyping::Leave);
            ClickButton(f, QStringLiteral("BtnEnregistrer"));
            resteOuverte = ouverte(f);
            if (resteOuverte) {
                // A refusal hands the focus back to the faulty field.
                EXPECT_EQ(f->focusWidget(), Control<QWidget>(f, QStringLiteral("EdEscompte")));
                ClickButton(f, QStringLiteral("BtnFermer"));
            }
        });
        OuvrirOptionsDocument();
        EXPECT_EQ(resteOuverte, !c.accepte);
        // Both the global and the module's view pointer must be empty after closing, or later code
        // would reach a dialog that is gone.
        EXPECT_EQ(FrmFactOptions, nullptr);
        EXPECT_EQ(md->VueOptions, nullptr);
        // Saved or given up, the options row never stays in edit once the dialog has closed.
        EXPECT_EQ(md->TblFactOpt.State(), dsBrowse);
        if (c.accepte) {
            EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(cents(option("DF_ESCOMPTE").AsFloat()), c.centimes);
            // Posted options put the header in edit, to be written with it.
            EXPECT_EQ(md->TblFactures.State(), dsEdit);
        } else {
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("<B>Le taux de l'escompte</B> ne peut être supérieur à 100,00%")});
            // "Fermer" gave up the typed rate.
            EXPECT_EQ(cents(option("DF_ESCOMPTE").AsFloat()), 0);
        }
        // An accepted case leaves the header in edit. That edit is dropped here so the next pass
        // starts from a table at rest.
        md->TblFactures.Cancel();
    }
}

TEST_F(OptionsDialogue, AFeeAboveZeroNeedsAVATCodeWhenTheCompanyIsLiable)
{
    struct Cas {
        const char* nom;
        const char* controle;
        const char* champCode;
        const char* frais;
        bool assujetti;
        const char* erreur; // null: accepted
    };
    // A cent is the smallest fee that calls for a code, and zero calls for none. Each case empties
    // only the code of the fee it types, and the messages differ, so shipping and file fee cannot
    // be mistaken for each other.
    const Cas cas[] = {
        {"no file fee", "EdFraisDossier", "DF_TYPE_TVA_DOSSIER", "0", true, nullptr},
        {"file fee of a cent", "EdFraisDossier", "DF_TYPE_TVA_DOSSIER", "0,01", true,
            "<B>Le taux de TVA</B> pour les frais de dossier est obligatoire, veuillez vérifier votre saisie"},
        {"shipping of a cent", "EdFDP", "DF_TYPE_TVA_PORT", "0,01", true,
            "<B>Le taux de TVA</B> pour les frais de port est obligatoire, veuillez vérifier votre saisie"},
        // Not liable: the codes become the one without VAT at show.
        {"file fee, company not liable", "EdFraisDossier", "DF_TYPE_TVA_DOSSIER", "0,01", false, nullptr},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A null date makes the company not liable. It is set before the dialog opens, since the
        // codes are adjusted when it is shown.
        assujetti(c.assujetti ? QDate(2026, 1, 1) : QDate());
        messages.clear();
        // Each case has its own number, FA-1 to FA-4, so nothing has to be deleted between passes.
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        document(numero, QStringLiteral("FA"), {{1, 100, 120, "03"}}, {},
            {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}, {QStringLiteral("DF_ESCOMPTE"), 0.0},
                {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}});
        // Both codes were stored as 03 and only the tested one is emptied, so a refusal can come
        // from that fee alone. This must precede ouvrirDocument(), which loads the row the dialog
        // works on.
        sql(QStringLiteral("update FACTOPT set %1 = null where DF_NUM = '%2'").arg(QLatin1String(c.champCode), numero));
        ouvrirDocument(numero, QStringLiteral("FA"));
        md->TblFactOpt.Edit();
        bool resteOuverte = false;
        OnNextModal(QStringLiteral("FrmFactOptions"), [&](QWidget* f) {
            TypeText(f, QString::fromLatin1(c.controle), QString::fromLatin1(c.frais), AfterTyping::Leave);
            ClickButton(f, QStringLiteral("BtnEnregistrer"));
            resteOuverte = ouverte(f);
            if (resteOuverte)
                ClickButton(f, QStringLiteral("BtnFermer"));
        });
        OuvrirOptionsDocument();
        // The dialog stays open exactly when a message is expected.
        EXPECT_EQ(resteOuverte, c.erreur != nullptr);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreur ? QStringList{QString::fromUtf8(c.erreur)} : QStringList{});
        // The code was null in the table, yet it reads 00 afterwards: that replacement is why a
        // fee of a cent passes without a code being chosen.
        if (!c.assujetti) {
            EXPECT_EQ(option(c.champCode).AsString(), QStringLiteral("00"));
        }
        md->TblFactures.Cancel();
    }
}

TEST_F(OptionsDialogue, AReverseChargeDocumentHasBothCodesWithoutVATAndLocked)
{
    // The company is liable, so the locked codes can only come from the document's reverse charge
    // flag.
    assujetti(QDate(2026, 1, 1));
    ouvrir({{QStringLiteral("AUTO_LIQUIDATION"), QStringLiteral("T")}});
    OnNextModal(QStringLiteral("FrmFactOptions"), [](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Options factures"));
        EXPECT_FALSE(actif(f, "EdTVAPort"));
        EXPECT_FALSE(actif(f, "EdTVADossier"));
        // The fees themselves stay open.
        EXPECT_TRUE(actif(f, "EdFDP"));
        EXPECT_TRUE(actif(f, "EdFraisDossier"));
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblDeviseFDP"))->text(), QStringLiteral("€ HT"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    OuvrirOptionsDocument();
    // Nothing was typed: the 03 stored by ouvrir() was replaced by the dialog itself and saved
    // with the row.
    EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QStringLiteral("00"));
    EXPECT_EQ(option("DF_TYPE_TVA_DOSSIER").AsString(), QStringLiteral("00"));
    EXPECT_EQ(md->TblFactOpt.State(), dsBrowse);
}

TEST_F(OptionsDialogue, ADocumentOnlyShownLocksEverythingButFermer)
{
    assujetti(QDate(2026, 1, 1));
    ouvrir({{QStringLiteral("FACTURER_TTC"), QStringLiteral("T")}}, {{QStringLiteral("DF_FRAIS_PORT"), 12.0}});
    // Set after the document is open and before the dialog is, which is when the locks are
    // decided. The options row is still in edit at this point, and closing must bring it back to
    // browse.
    md->ModeVisualisation = true;
    OnNextModal(QStringLiteral("FrmFactOptions"), [](QWidget* f) {
        for (const char* nom :
            {"EdFDP", "EdTVAPort", "CbxFDP", "EdFraisDossier", "EdTVADossier", "CbxFDD", "EdEscompte", "BtnEnregistrer", "BtnAnnuler"}) {
            SCOPED_TRACE(nom);
            EXPECT_FALSE(actif(f, nom));
        }
        EXPECT_TRUE(actif(f, "BtnFermer"));
        EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdFDP"))->text(), QStringLiteral("12,00"));
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblDeviseFDP"))->text(), QStringLiteral("€ TTC"));
        // The document is billed with VAT included, so the fee of 12,00 is already the total and
        // no VAT is added to it.
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblTotalTTC"))->text().trimmed(), QStringLiteral("12,00"));
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    OuvrirOptionsDocument();
    // Closing a document that is only shown asks no question.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    EXPECT_EQ(md->TblFactOpt.State(), dsBrowse);
}

TEST_F(OptionsDialogue, TheFeesAreLockedByTheirParameterAndBySomeActivities)
{
    struct Cas {
        int activite;
        bool port, dossier;
        bool portActif, dossierActif;
    };
    // Activity 65 with both parameters on opens both fees. Activity 3 with the file fee parameter
    // off locks that fee alone. Activities 5 and 0 lock both fees although both parameters are on.
    const Cas cas[] = {{65, true, true, true, true}, {3, true, false, true, false}, {5, true, true, false, false}, {0, true, true, false, false}};
    // Liable: the VAT codes then follow the fees.
    assujetti(QDate(2026, 1, 1));
    ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.activite);
        Entreprise->SetActivite(c.activite);
        ParamGeneraux->SetAppFraisPort(c.port);
        ParamGeneraux->SetFraisDossier(c.dossier);
        OnNextModal(QStringLiteral("FrmFactOptions"), [&](QWidget* f) {
            // A fee, its VAT code and its check box are locked or open together.
            for (const char* nom : {"EdFDP", "EdTVAPort", "CbxFDP"})
                EXPECT_EQ(actif(f, nom), c.portActif) << nom;
            for (const char* nom : {"EdFraisDossier", "EdTVADossier", "CbxFDD"})
                EXPECT_EQ(actif(f, nom), c.dossierActif) << nom;
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        // One document serves all the cases. Fermer brings the options row back to browse, so it
        // is put in edit again before each opening.
        md->TblFactOpt.Edit();
        OuvrirOptionsDocument();
    }
}

TEST_F(OptionsDialogue, AnnulerAsksAndGivesUpTheChangesOnlyOnYes)
{
    ouvrir();
    // Answers are used in the order given: the no goes to the Annuler button, the yes to Escape.
    // Without the final yes the dialog would stay open.
    messages.answer(false);
    messages.answer(true);
    OnNextModal(QStringLiteral("FrmFactOptions"), [](QWidget* f) {
        TypeText(f, QStringLiteral("EdFDP"), QStringLiteral("30"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
        EXPECT_TRUE(ouverte(f));
        // Escape takes the same path as Annuler and asks the same question, which is why the text
        // is expected twice below.
        PressKey(f, Qt::Key_Escape);
    });
    OuvrirOptionsDocument();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?"),
            QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")}));
    EXPECT_EQ(md->TblFactOpt.State(), dsBrowse);
    // The 30 typed in the dialog is gone and the stored zero is back.
    EXPECT_EQ(cents(option("DF_FRAIS_PORT").AsFloat()), 0);
}

TEST_F(OptionsDialogue, ValidatedFeesReachTheTotalsPanelWithoutThePayments)
{
    assujetti(QDate(2026, 1, 1));
    ouvrir();
    // The fixture's view stands in for the entry screen and records the texts the module writes to
    // it. It is detached after the dialog, so the module keeps no pointer to it.
    md->VueSaisie = &saisie;
    OnNextModal(QStringLiteral("FrmFactOptions"), [](QWidget* f) {
        TypeText(f, QStringLiteral("EdFDP"), QStringLiteral("50"), AfterTyping::Leave);
        // The module's fee rule writes the dialog's totals as the fee changes.
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblTotal"))->text().trimmed(), QStringLiteral("50,00"));
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblTotalTTC"))->text().trimmed(), QStringLiteral("60,00"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    OuvrirOptionsDocument();
    md->VueSaisie = nullptr;
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cents(option("DF_FRAIS_PORT").AsFloat()), 5000);
    // The amount with VAT is stored next to the one without: 50 at 20 % gives 60,00, so 6000
    // hundredths.
    EXPECT_EQ(cents(option("DF_FRAIS_PORT_TTC").AsFloat()), 6000);
    EXPECT_EQ(saisie.texte(QStringLiteral("LblMntFactOptPort")).trimmed(), QStringLiteral("50,00"));
    // 100 of line and 50 of shipping at 20 %.
    EXPECT_EQ(saisie.texte(QStringLiteral("HCTotalTTC")).trimmed(), QStringLiteral("180,00"));
    // The payments label was never written at all, which is stricter than finding it empty.
    EXPECT_EQ(saisie.textes.count(QStringLiteral("HCVersement")), 0u);
    // The VAT on shipping alone: 20 % of 50 is 10,00.
    EXPECT_EQ(cents(MdBaseFactDev->MntTVAFraisPort), 1000);
}

namespace {

// Builds on the options fixture for its stored invoice. The comment lives in the header row, not
// in the options row.
struct CommentDialogue : OptionsDialogue {
    QString commentaire() { return entete("DF_TEXTE_LIBRE").AsString(); }
    void ouvrirAvec(const QString& Texte)
    {
        ouvrir({{QStringLiteral("DF_TEXTE_LIBRE"), Texte}});
        // ouvrir() leaves the options row in edit, as the other dialog needs. Here that edit is
        // dropped and the header is put in edit instead, since the comment is written there.
        md->TblFactOpt.Cancel();
        md->TblFactures.Edit();
    }
};

} // namespace

TEST_F(CommentDialogue, ValiderWritesTheEditorsHtmlIntoTheDocument)
{
    ouvrirAvec(QStringLiteral("Ancien"));
    OnNextModal(QStringLiteral("FrmComment"), [](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Commentaire"));
        auto* editeur = Control<QTextEdit>(f, QStringLiteral("rve"));
        // A comment stored as plain text is shown unchanged by the rich text editor.
        EXPECT_EQ(editeur->toPlainText(), QStringLiteral("Ancien"));
        TypeText(editeur, QStringLiteral("Livraison le matin"));
        ClickButton(f, QStringLiteral("BtnValider"));
    });
    OuvrirCommentaire();
    EXPECT_EQ(FrmComment, nullptr);
    // The stored value is now HTML, so the words are compared through TexteDesignation() and not
    // with the raw field.
    EXPECT_TRUE(Qt::mightBeRichText(commentaire()));
    EXPECT_EQ(TexteDesignation(commentaire()), QStringLiteral("Livraison le matin"));
    // The entry screen saves the header with the document.
    EXPECT_EQ(md->TblFactures.State(), dsEdit);
}

TEST_F(CommentDialogue, AnEditorLeftWithoutTextEmptiesTheComment)
{
    ouvrirAvec(QStringLiteral("<p>Ancien</p>"));
    OnNextModal(QStringLiteral("FrmComment"), [](QWidget* f) {
        auto* editeur = Control<QTextEdit>(f, QStringLiteral("rve"));
        TypeText(editeur, QString());
        // The editor now holds only a line break. Its HTML would still be a full document with
        // markup, so whether a comment is empty has to be judged on the text.
        QTest::keyClick(editeur, Qt::Key_Return);
        // Here Fermer ends with the emptied comment in the header, whereas in the options dialog
        // it gives up what was typed.
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    OuvrirCommentaire();
    // Qt holds a null string equal to an empty one, so this accepts either form in the field.
    EXPECT_EQ(commentaire(), QString());
}

TEST_F(CommentDialogue, CancellingKeepsTheCommentAsItWas)
{
    ouvrirAvec(QStringLiteral("Ancien"));
    // No to the button, which leaves the editor open, then yes to Escape, which closes it and
    // drops the new text.
    messages.answer(false);
    messages.answer(true);
    OnNextModal(QStringLiteral("FrmComment"), [](QWidget* f) {
        TypeText(f, QStringLiteral("rve"), QStringLiteral("Nouveau"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
        EXPECT_TRUE(f->isVisible());
        PressKey(f, Qt::Key_Escape);
    });
    OuvrirCommentaire();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2);
    EXPECT_EQ(commentaire(), QStringLiteral("Ancien"));
}
