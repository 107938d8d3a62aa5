// The print of a document from its entry screen: the layout chosen for it, the print choice with
// its duplicate and mail boxes, the PDF written to the invoices folder and handed to the mail
// program, and the save asked for first.
#include "ImpressionFixture.h"

#include "CatalogueVente.h"
#include "EditionVente.h"
#include "FAjoutModFactures_Light.h"
#include "Globales.h"
#include "ImprimanteCourante.h"
#include "MBaseFactDev.h"
#include "MiseEnPageVente.h"
#include "ModalDriver.h"
#include "ModeleDocument.h"
#include "RegistreFenetres.h"
#include "Poppler.h"
#include "ScriptedMessages.h"
#include "TotauxDocument.h"
#include "UClassesParam.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

using Kind = ScriptedMessages::Kind;

// The helpers only queue what the coming dialog will be answered with, so they are called before
// the click that opens it. A modal dialog holds that click until it is closed, and a step queued
// after it would come too late.
struct ImpressionSaisie : Impression {
    // The answers of the print choice: preview or direct print, and the boxes the user ticks.
    struct TChoix {
        // A test names what differs from these defaults: `{.Mail = true}` still opens the preview,
        // so that print goes through the preview and the mailed PDF both.
        bool Apercu = true;
        bool Mail = false;
        bool Duplicata = false;
    };
    // The dialog answered; the preview, when it opens, is looked at and closed.
    static void repondre(const TChoix& Choix, const std::function<void()>& PendantApercu = {})
    {
        // Captured by value: the step runs when the dialog opens, after this function has returned
        // and the caller's temporary TChoix may be gone.
        OnNextModal(QStringLiteral("FrmImpAper"), [=](QWidget* d) {
            ClickButton(d, Choix.Apercu ? QStringLiteral("RgChoixImpression1") : QStringLiteral("RgChoixImpression0"));
            if (Choix.Mail)
                ClickButton(d, QStringLiteral("CbxEnvoiMail"));
            if (Choix.Duplicata)
                ClickButton(d, QStringLiteral("CbxDuplicata"));
            // The validation opens the preview, so its step is queued just before that click. For
            // a direct print nothing is queued, otherwise ExpectModalStepsDone would find a step
            // that was never played.
            if (Choix.Apercu)
                apercu(PendantApercu);
            ClickButton(d, QStringLiteral("BtnValider"));
        });
    }
    static void apercu(const std::function<void()>& PendantApercu = {})
    {
        OnNextModal(QStringLiteral("FrmEdition"), [=](QWidget* a) {
            // The callback is optional, and calling an empty std::function throws.
            if (PendantApercu)
                PendantApercu();
            ClickButton(a, QStringLiteral("BtnQuitter"));
        });
    }
    // The entry screen on the stored document, the action, then the close.
    void surEcran(const QString& Num, const std::function<void(QWidget*)>& Action)
    {
        // The list opened is the one of the invoices, so Num must be an invoice. The credit note
        // test below opens its own list instead.
        ouvrir(QStringLiteral("FA"));
        ouvrirDocument(Num, [&](QWidget* f) {
            Action(f);
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        // Catches a dialog that was expected but never opened, which the checks inside its step
        // could not report since they did not run.
        ExpectModalStepsDone();
    }
    // Checks passed as PendantApercu run while the preview is open; they are for the state a print
    // resets once it ends, such as ImpDuplicata.
    void imprimer(const QString& Num, const TChoix& Choix, const std::function<void()>& PendantApercu = {})
    {
        surEcran(Num, [&](QWidget* f) {
            repondre(Choix, PendantApercu);
            ClickButton(f, QStringLiteral("BtnImprimer"));
        });
    }
    static bool actif(QWidget* f, const char* Nom) { return Control<QWidget>(f, QString::fromLatin1(Nom))->isEnabled(); }
};

TEST_F(ImpressionSaisie, EachKindTakesTheMemberOfItsFamilyVATAndOutput)
{
    Factures::ouvrirDocument(Numero, QStringLiteral("FA"));
    struct Cas {
        const char* Type;
        bool AvecTVA, Regroupe;
        TSortieEdition Sortie;
        bool PdfMentions;
        // Empty when the kind has no layout at all, as for AC: the choice then converts to false
        // and there is nothing to create.
        std::optional<TVariante> Attendu;
    } cas[] = {
        {"FA", false, false, TSortieEdition::Papier, true, vImpression},
        {"DV", true, false, TSortieEdition::Papier, false, vImpressionTVA},
        {"BC", false, false, TSortieEdition::PDF, false, vPdf},
        {"FA", true, false, TSortieEdition::PDF, false, vPdfTVA},
        {"FA", false, false, TSortieEdition::PDF, true, vImpPdf},
        {"FA", true, false, TSortieEdition::PDF, true, vImpPdfTVA},
        {"FA", true, true, TSortieEdition::Papier, false, vImpressionTVA},
        {"DV", false, true, TSortieEdition::PDF, false, vPdf},
        {"BC", true, true, TSortieEdition::PDF, true, vImpPdfTVA},
        {"AV", false, true, TSortieEdition::Papier, false, vImpression},
        {"AV", true, false, TSortieEdition::PDF, true, vImpPdfTVA},
        {"AC", false, false, TSortieEdition::PDF, false, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Type << " TVA " << c.AvecTVA << " regroupé " << c.Regroupe << " mentions " << c.PdfMentions);
        // The choice reads this setting by itself, it is not an argument, so it is set first. It
        // counts for a PDF only: FA without VAT gives vImpPdf with the mentions, but stays
        // vImpression on paper.
        ParamImp->SetPDFMentions(c.PdfMentions);
        const TMiseEnPage m = ChoixMiseEnPage(QString::fromLatin1(c.Type), c.AvecTVA, c.Regroupe, c.Sortie);
        // Fatal on a mismatch, because the lines below use both the layout and the expected
        // variant without testing them again.
        ASSERT_EQ(static_cast<bool>(m), c.Attendu.has_value());
        if (!m)
            continue;
        // A credit note ignores the grouping asked for: the row AV with Regroupe at true expects
        // the genre Avoir and the plain order of the lines.
        const bool avoir = QLatin1String(c.Type) == QLatin1String("AV");
        const bool regroupe = c.Regroupe && !avoir;
        // Grouped, the lines are sorted by article type first and by line number within a type;
        // otherwise the line number alone decides.
        EXPECT_EQ(m.Ordre, regroupe ? QStringLiteral("TYP_ART;DF_NB_LIG") : QStringLiteral("DF_NB_LIG"));
        const std::unique_ptr<TEditionVente> e = m.Creer(*md, false, {});
        // Grouping has no effect on the variant, which follows VAT, output and mentions: the paper
        // FA with VAT expects vImpressionTVA whether grouped or not.
        EXPECT_EQ(e->Membre.Variante, *c.Attendu);
        EXPECT_EQ(e->Membre.Genre, avoir ? TGenreEdition::Avoir : regroupe ? TGenreEdition::Regroupe : TGenreEdition::Vente);
    }
}

TEST_F(ImpressionSaisie, TheGroupedModelFollowsTheSubtotalsAndTheActivityByRoad)
{
    struct Cas {
        bool SousTotaux;
        int Activite;
        bool Saisie, Relance, Liste;
    } cas[] = {
        {true, 5, false, false, true},
        {true, 3, true, true, true},
        {true, 66, true, false, true},
        {true, 67, true, false, true},
        {false, 66, false, false, false},
    };
    // Without subtotals nothing is grouped, even for 66. With them the list groups for each
    // activity tried here, the entry screen for 3, 66 and 67 but not 5, and the reminder for 3
    // alone.
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.SousTotaux << " " << c.Activite);
        ParamGeneraux->SetSousTotFact(c.SousTotaux);
        Entreprise->SetActivite(c.Activite);
        EXPECT_EQ(ModeleRegroupe(TVarianteRegroupe::Saisie), c.Saisie);
        EXPECT_EQ(ModeleRegroupe(TVarianteRegroupe::Relance), c.Relance);
        EXPECT_EQ(ModeleRegroupe(TVarianteRegroupe::ImpressionListe), c.Liste);
    }
}

TEST_F(ImpressionSaisie, TheScreenPrintsAGroupedDocumentAndACreditNoteAlike)
{
    ParamGeneraux->SetSousTotFact(true);
    // Validated like the fixture's invoice, and with a single line as well, so that one record
    // count fits the three cases below.
    document(QStringLiteral("AV-2026-1"), QStringLiteral("AV"), {{1, 10, 12}},
        {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    // Activity 66 prints grouped from the screen, 5 in the order of entry.
    struct Cas {
        const char* Type;
        const char* Num;
        int Activite;
    } cas[] = {{"FA", "FA-2024-00001", 5}, {"FA", "FA-2024-00001", 66}, {"AV", "AV-2026-1", 66}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Activite);
        Entreprise->SetActivite(c.Activite);
        // The list of the case's own kind is opened here, since surEcran would look for the credit
        // note among the invoices.
        ouvrir(QString::fromLatin1(c.Type));
        ouvrirDocument(QString::fromLatin1(c.Num), [&](QWidget* f) {
            EXPECT_TRUE(actif(f, "BtnImprimer"));
            EXPECT_TRUE(actif(f, "BtnApercu"));
            // Checked while the preview is open, when the lines are loaded for the layout: grouped
            // or not, the document must still have its one line.
            apercu([] { EXPECT_EQ(MdBaseFactDev->CdsLigFact.RecordCount(), 1); });
            ClickButton(f, QStringLiteral("BtnApercu"));
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ExpectModalStepsDone();
    }
}

TEST_F(ImpressionSaisie, TheVATMemberPrintsFromTheLiabilityDayOfALiableCompanyOnly)
{
    // The bounds of the liability: a start on Jour itself already gives the VAT layout, a start
    // one day later does not, and a null date means not liable.
    struct Cas {
        QDate Depuis;
        bool AvecTVA;
    } cas[] = {{Jour, true}, {Jour.addDays(1), false}, {QDate(), false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Depuis.toString().toStdString());
        assujetti(c.Depuis);
        // Each case must read the PDF it has just written. Left in place, the file of the case
        // before has the same name and could answer for it.
        QDir(factures()).removeRecursively();
        // The mail box is ticked for the PDF it writes to the invoices folder, whose text can then
        // be read back.
        imprimer(Numero, {.Mail = true});
        const QString texte = PdfTexte(PdfVerifie(factures() + Numero + QStringLiteral(".pdf")));
        // 2 × 60.00 makes 120.00, and 144.00 with 20 % VAT. The two checks are opposites: a print
        // shows either the total with VAT or the mention of article 293 B, not both.
        EXPECT_EQ(texte.contains(QStringLiteral("144,00 €")), c.AvecTVA);
        EXPECT_EQ(texte.contains(QStringLiteral("TVA non applicable art. 293 B du CGI")), !c.AvecTVA);
    }
    // A company that is not liable never has a VAT member, whatever the date.
    Entreprise->SetAssujettiTVA(false);
    // A date long past, so that the date cannot be the reason for the refusal and the flag alone
    // decides.
    Entreprise->SetDateAssujettiTVA(QDateTime(QDate(2000, 1, 1), QTime()));
    surEcran(Numero, [](QWidget* f) { EXPECT_FALSE(static_cast<TFrmAjoutModFactures_Light*>(f)->DocumentAvecTVA()); });
}

TEST_F(ImpressionSaisie, ThePdfGoesToTheInvoicesFolderAndToTheMailOfTheContactsWithAnAddress)
{
    contact("Alain", QStringLiteral("a@x.fr"));
    contact("Bruno", QStringLiteral("b@x.fr"));
    // Claire has an empty address and Denis a null one: the two ways of having none, and both must
    // be left out of the list.
    contact("Claire", QString());
    contact("Denis", QVariant());
    EXPECT_EQ(AdressesMailClient(*md, QStringLiteral("CL00001")), QStringLiteral("a@x.fr;b@x.fr"));

    imprimer(Numero, {.Mail = true}, [] {
        // The breakdown holds the document's one rate, in the preview already.
        ASSERT_EQ(TabTVA.size(), 1u);
        // Compared in whole cents, 144.00 being 14400, to keep floating point rounding out of the
        // test.
        EXPECT_EQ(cents(TabTVA[0].MontantTTC), 14400);
    });
    const QString fichier = factures() + Numero + QStringLiteral(".pdf");
    const QString texte = PdfTexte(PdfVerifie(fichier));
    EXPECT_TRUE(texte.contains(Numero));
    EXPECT_TRUE(texte.contains(QStringLiteral("144,00 €")));
    // The exact command line, order included: the subject carries company, number and reference,
    // the file follows --attach, and the addresses joined by semicolons above arrive as separate
    // arguments.
    const QStringList attendus = {QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("[ACME] - Facture N°FA-2024-00001 - Travaux"),
        QStringLiteral("--attach"), fichier, QStringLiteral("a@x.fr"), QStringLiteral("b@x.fr")};
    EXPECT_EQ(programmeMail.arguments(), attendus);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());

    // The file is kept: the next PDF takes a free name.
    ParamGeneraux->SetReplaceFichier(false);
    // The first print left FA-2024-00001.pdf in the folder, so this one must be written, and
    // attached, as FA-2024-00001(1).pdf.
    imprimer(Numero, {.Mail = true});
    EXPECT_TRUE(programmeMail.arguments().contains(factures() + QStringLiteral("FA-2024-00001(1).pdf")));
    EXPECT_TRUE(QFileInfo::exists(fichier));
}

TEST_F(ImpressionSaisie, ThePreviewBreaksTheDocumentDownByEveryOneOfItsRates)
{
    // Six lines for five VAT codes, "03" being used twice: 1 × 10.00 and 2 × 5.00 must add up to
    // one base of 20.00, while each other code keeps 10.00.
    document(QStringLiteral("FA-2024-00004"), QStringLiteral("FA"),
        {{1, 10, 10, "00"}, {1, 10, 10.55, "01"}, {1, 10, 11, "02"}, {1, 10, 12, "03"}, {1, 10, 10.21, "04"}, {2, 5, 6, "03"}},
        {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")}, {QStringLiteral("COD_CIV"), QStringLiteral("SARL")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    surEcran(QStringLiteral("FA-2024-00004"), [](QWidget* f) {
        apercu([] {
            QStringList taux;
            // Code and base in cents are put together as text, so a single comparison covers the
            // number of entries, their order and their amounts.
            for (const TStructTVA& t : TabTVA)
                taux << t.CodeTVA + QLatin1Char(' ') + QString::number(cents(t.BaseHT));
            EXPECT_EQ(taux,
                (QStringList{QStringLiteral("00 1000"), QStringLiteral("01 1000"), QStringLiteral("02 1000"), QStringLiteral("03 2000"),
                    QStringLiteral("04 1000")}));
        });
        ClickButton(f, QStringLiteral("BtnApercu"));
    });
}

TEST_F(ImpressionSaisie, ACustomerWithoutAddressGetsThePdfButNoMail)
{
    contact("Claire", QString());
    imprimer(Numero, {.Mail = true});
    // The lack of an address stops the mail, not the PDF: the file exists although the mail
    // program was never started.
    EXPECT_TRUE(QFileInfo::exists(factures() + Numero + QStringLiteral(".pdf")));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral(
            "Aucun contact avec une adresse mail renseignée existe pour ce client, <B>envoi de la facture par mail impossible</B> !")});
    EXPECT_FALSE(programmeMail.lance());
}

TEST_F(ImpressionSaisie, APaidInvoiceOffersTheDuplicateAndTheNextUnpaidOnePrintsWithoutIt)
{
    // Paid, which is what makes the print choice show its duplicate box; the fixture's own invoice
    // is not paid and serves as the opposite case below.
    facture(QStringLiteral("FA-2024-00002"), {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    surEcran(QStringLiteral("FA-2024-00002"), [](QWidget* f) {
        OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* d) {
            EXPECT_FALSE(Control<QWidget>(d, QStringLiteral("CbxDuplicata"))->isHidden());
            ClickButton(d, QStringLiteral("RgChoixImpression1"));
            ClickButton(d, QStringLiteral("CbxDuplicata"));
            // The flag can only be seen while the print runs: it is set for the preview and
            // already cleared when the click on BtnImprimer returns.
            apercu([] { EXPECT_TRUE(ImpDuplicata); });
            ClickButton(d, QStringLiteral("BtnValider"));
        });
        ClickButton(f, QStringLiteral("BtnImprimer"));
        EXPECT_FALSE(ImpDuplicata);
    });
    surEcran(Numero, [](QWidget* f) {
        // The box is hidden for an unpaid invoice, so the user could not untick a duplicate left
        // set: the print itself has to reset the flag.
        OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* d) {
            EXPECT_TRUE(Control<QWidget>(d, QStringLiteral("CbxDuplicata"))->isHidden());
            ClickButton(d, QStringLiteral("RgChoixImpression1"));
            apercu([] { EXPECT_FALSE(ImpDuplicata); });
            ClickButton(d, QStringLiteral("BtnValider"));
        });
        // A duplicate left over from elsewhere does not reach this print.
        ImpDuplicata = true;
        ClickButton(f, QStringLiteral("BtnImprimer"));
    });
}

TEST_F(ImpressionSaisie, ADirectPrintCarriesItsPageCountOnThePrinterChosen)
{
    const QString papier = home.path() + QStringLiteral("/papier.pdf");
    surEcran(Numero, [&](QWidget* f) {
        OnNextModal(QStringLiteral("FrmImpAper"), [&](QWidget* d) {
            ClickButton(d, QStringLiteral("RgChoixImpression0"));
            // The system's print dialog is taken as the next modal whatever its name. It opens on
            // the click on BtnChoixImprimante, so its step is queued before it.
            OnNextModal([&](QWidget* systeme) {
                // Where the dialog has a field for the output file, the path typed there sends the
                // print to a PDF that can be read back.
                if (auto* sortie = Control<QLineEdit>(systeme, QStringLiteral("filename")))
                    sortie->setText(papier);
                // Accepted directly, as the buttons of a system dialog have no names the test
                // could rely on.
                qobject_cast<QDialog*>(systeme)->accept();
            });
            ClickButton(d, QStringLiteral("BtnChoixImprimante"));
            ClickButton(d, QStringLiteral("BtnValider"));
        });
        // A count left by an earlier print, deliberately wrong for a document of one page: if it
        // were reused, the footer would read 1 / 7.
        NombrePagesDocument = 7;
        ClickButton(f, QStringLiteral("BtnImprimer"));
    });
    EXPECT_EQ(NombrePagesDocument, 1);
    const QString texte = PdfTexte(PdfVerifie(papier));
    EXPECT_TRUE(texte.contains(Numero));
    // The total of the pages is this print's own, not the count left by an earlier one.
    EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("Page\\s+1\\s*/\\s*1\\b")))) << texte.toStdString();
}

TEST_F(ImpressionSaisie, ADocumentOpenForChangesIsSavedFirstAndNoPrintsNothing)
{
    // Not liable: the lines need no sales account to be saved.
    assujetti(QDate());
    ParamGeneraux->SetSaisieReference(true);
    // Not validated, so it opens for changes and the print has something to save first.
    facture(QStringLiteral("FA-2024-00003"), {{QStringLiteral("DF_VALIDE"), QStringLiteral("F")}});
    surEcran(QStringLiteral("FA-2024-00003"), [this](QWidget* f) {
        TypeText(f, QStringLiteral("EdReference"), QStringLiteral("Charpente"), AfterTyping::Leave);
        // The answer is queued before the click that asks the question. No step is queued for the
        // print choice, since a refusal must stop before it.
        messages.answer(false);
        ClickButton(f, QStringLiteral("BtnImprimer"));
        const auto questions = messages.callsOf(Kind::InfoAsk);
        ASSERT_EQ(questions.size(), 1u);
        // Only the first two texts of the question are compared, whatever else the message
        // carries.
        EXPECT_EQ(questions[0].texts.mid(0, 2),
            (QStringList{QStringLiteral("Vous devez enregistrer votre facture avant de pouvoir l'imprimer"),
                QStringLiteral("Confirmez-vous son enregistrement ?")}));
        // Read from the database, not from the screen: the field already shows "Charpente", but
        // the refusal must leave the stored "Travaux" alone.
        EXPECT_EQ(valeur(QStringLiteral("SELECT DF_REF FROM FACTDEV WHERE DF_NUM = 'FA-2024-00003'")).toString(), QStringLiteral("Travaux"));

        messages.answer(true);
        OnNextModal(QStringLiteral("FrmImpAper"), [this](QWidget* d) {
            // Saved before the choice shows.
            EXPECT_EQ(valeur(QStringLiteral("SELECT DF_REF FROM FACTDEV WHERE DF_NUM = 'FA-2024-00003'")).toString(), QStringLiteral("Charpente"));
            // Cancelling the choice ends the test without a print; the save, checked just above,
            // is already done by then.
            ClickButton(d, QStringLiteral("BtnAnnuler"));
        });
        ClickButton(f, QStringLiteral("BtnImprimer"));
    });
}

TEST_F(ImpressionSaisie, ANewDocumentRefusedByTheSaveIsNotPrinted)
{
    ouvrir(QStringLiteral("FA"));
    // The creation opens the entry screen modally, so this step is queued before the action is
    // triggered further down.
    OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), [this](QWidget* f) {
        messages.answer(false);
        ClickButton(f, QStringLiteral("BtnImprimer"));
        // The first click stopped at the question. This time the save is accepted and fails for
        // want of a customer, so one error but two questions are expected.
        messages.answer(true);
        ClickButton(f, QStringLiteral("BtnImprimer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous devez sélectionner ou saisir les coordonnées de votre client")});
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    liste->ActCreer->trigger();
    ExpectModalStepsDone();
    // The refused document must leave no row behind under its temporary number.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = 'NUM_TEMPORAIRE'")).toInt(), 0);
}

} // namespace

TEST_F(ImpressionSaisie, ATransferPaidInvoiceAsksItsAccountOnceForThePrintAndItsMail)
{
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("VIR")}, {QStringLiteral("LIBELLE"), QStringLiteral("Virement à réception")},
            {QStringLiteral("PAIEMENT"), QStringLiteral("Virement")}});
    sql(QStringLiteral("UPDATE FACTDEV SET DF_TYPE_PAIEMENT = 'VIR'"));
    // Two accounts, neither marked as the default, so the table gives no reason to prefer one.
    for (const char* code : {"30002", "30004"})
        inserer(QStringLiteral("BANQUE"),
            {{QStringLiteral("RBA_NOM"), QStringLiteral("Compte ") + QLatin1String(code)}, {QStringLiteral("BANQUE"), QStringLiteral("Banque")},
                {QStringLiteral("RBA_BANQUE"), QLatin1String(code)}, {QStringLiteral("RBA_DEFAUT"), QStringLiteral("F")}});
    ParamEdt->SetImpVirement(true);
    // The French details, through the RIB picker.
    ParamEdt->SetImpRIBIBAN(true);
    // With no default bank for the company either, the account to print has to be asked for.
    Entreprise->SetBanqueDefaut(QString());
    contact("Alain", QStringLiteral("a@x.fr"));
    int questions = 0;
    // Answers in place of the bank picker: it counts its calls, fills the details through the
    // references and returns true, as for an account chosen. The last detail is left untouched.
    const auto compte = [&](QString& Nom, QString& Banque, QString& RbaBanque, QString& Guichet, QString& Compte, QString& Cle, QString&) {
        ++questions;
        Nom = QStringLiteral("Compte 30004");
        Banque = QStringLiteral("Banque");
        RbaBanque = QStringLiteral("30004");
        Guichet = QStringLiteral("00012");
        Compte = QStringLiteral("12345678901");
        Cle = QStringLiteral("45");
        return true;
    };
    // The preview and the mailed PDF are two layouts of one print.
    surEcran(Numero, [&](QWidget* f) {
        const auto programme = Fenetres::SelBanque;
        // SelBanque is a global and `compte` refers to locals of this test. The guard puts the
        // former function back even on an early exit, so that no later test calls into variables
        // that are gone.
        const auto retour = qScopeGuard([&] { Fenetres::SelBanque = programme; });
        Fenetres::SelBanque = compte;
        repondre({.Mail = true});
        ClickButton(f, QStringLiteral("BtnImprimer"));
    });
    // The preview and the PDF both need the account: a second question would mean that the answer
    // was not carried from one layout to the other.
    EXPECT_EQ(questions, 1);
    const QString texte = PdfTexte(PdfVerifie(factures() + Numero + QStringLiteral(".pdf")));
    EXPECT_TRUE(texte.contains(QStringLiteral("30004 00012 12345678901 45"))) << texte.toStdString();
    EXPECT_TRUE(programmeMail.lance());
}
