// The print, the mail and the reminder of a document from its list: the layout each road takes,
// the PDF handed to the mail program with the contacts the user ticks, the refusals, and the
// reminder's stamp and record.
#include "ImpressionFixture.h"

#include "Globales.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Each test puts the list on a row with surLigne, then presses one of its buttons. The answers to
// dialogs and messages are queued before the click.
struct ImpressionListe : Impression {
    // The reminder level and the mail contacts are asked by other folders' windows.
    const TRegistreRempli registre;
    QString papier() const { return home.path() + QStringLiteral("/papier.pdf"); }
    // The list of the kind on the row of that number, printing into a file.
    void surLigne(const QString& Type, const QString& Num)
    {
        ouvrir(Type);
        // A fatal failure here leaves this helper only, not the test that called it.
        ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), Num));
        // Sends direct prints to a file the tests can read, in place of a real printer. The
        // fixture's TearDown restores the default printer.
        ImprimanteCourante().setOutputFileName(papier());
    }
    // Reminds the current invoice at that level (1 to 3), answering the print, mail and history
    // questions in that order.
    void relancer(int Niveau, std::initializer_list<bool> Reponses)
    {
        OnNextModal(QStringLiteral("FrmChoixRelance"), [Niveau](QWidget* d) {
            ClickButton(d, QStringLiteral("RbRelance%1").arg(Niveau));
            ClickButton(d, QStringLiteral("BtnValider"));
        });
        // The answers are used up in the order of the questions: {true, false, true} prints, does
        // not mail and keeps the reminder. When nothing is printed or mailed the history question
        // is not asked, hence lists of two.
        for (bool r : Reponses)
            messages.answer(r);
        liste->BtnImpRelance->click();
        ExpectModalStepsDone();
    }
    // Each row comes back as one text with its columns separated by spaces: "FA-2024-00001 2 F" is
    // level 2, not mailed.
    QStringList relances() { return lignes(QStringLiteral("SELECT DF_NUM, NUMERO_ENVOI, ENVOI_MAIL FROM RELANCE")); }
    // An empty column shows as a dash, as in "0000041 avant - -" for a note with neither text nor
    // state.
    QStringList taches() { return lignes(QStringLiteral("SELECT ID, SUJET, LIB_NOTE, TERMINEE FROM NOTES")); }
    // The share of strong red in the first page of a PDF, where a reminder's banner is the only red.
    static double rouge(const QString& Pdf)
    {
        const QImage page = PdfImage(Pdf, 1);
        long long n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // Counts a pixel as red only when red is high and the other two low: (200, 0, 0)
                // counts, while white and pale pink fail on green and blue.
                n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        // A share of the page and not a number of pixels, so the size of the rendered image does
        // not matter.
        return double(n) / (page.width() * page.height());
    }
};

TEST_F(ImpressionListe, EachRoadIsOfferedWhereItsLayoutExists)
{
    // The two invoices a reminder is refused for: one not validated, the other already paid. Both
    // can still be printed and mailed, as can the quote.
    facture(QStringLiteral("FA-2024-00002"), {{QStringLiteral("DF_VALIDE"), QStringLiteral("F")}});
    facture(QStringLiteral("FA-2024-00003"), {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    facture(QStringLiteral("DV-2024-00001"), {}, QStringLiteral("DV"));
    struct Cas {
        const char* Type;
        const char* Num;
        bool SousTotaux;
        int Activite;
        bool Imprimer, Mail, Relance;
    } cas[] = {
        {"FA", "FA-2024-00001", false, 5, true, true, true},
        // The list prints grouped whatever the activity; the mail groups as the entry screen, a
        // reminder never for 66: each road finds its layout in either family.
        {"FA", "FA-2024-00001", true, 5, true, true, true},
        {"FA", "FA-2024-00001", true, 66, true, true, true},
        {"FA", "FA-2024-00002", false, 5, true, true, false},
        {"FA", "FA-2024-00003", false, 5, true, true, false},
        {"DV", "DV-2024-00001", false, 5, true, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Num << " " << c.SousTotaux << " " << c.Activite);
        ParamGeneraux->SetSousTotFact(c.SousTotaux);
        Entreprise->SetActivite(c.Activite);
        // The list is opened again for each case, after its settings are in place, so the buttons
        // are judged with them.
        surLigne(QString::fromLatin1(c.Type), QString::fromLatin1(c.Num));
        EXPECT_EQ(liste->BtnImprimer->isEnabled(), c.Imprimer);
        EXPECT_EQ(liste->BtnEnvoiMail->isEnabled(), c.Mail);
        EXPECT_EQ(liste->BtnImpRelance->isEnabled(), c.Relance);
    }
}

// The shipping is in the breakdown as in the totals: the VAT table adds up to the VAT printed.
TEST_F(ImpressionListe, TheListPrintsAtOnceWithTheFeesInItsBreakdownAndWithoutADuplicate)
{
    // Paid, the case in which the entry screen offers a duplicate, while the list prints without
    // asking anything.
    facture(QStringLiteral("FA-2024-00004"), {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}}, QStringLiteral("FA"),
        {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}});
    surLigne(QStringLiteral("FA"), QStringLiteral("FA-2024-00004"));
    // A duplicate printed elsewhere before.
    ImpDuplicata = true;
    ClickButton(liste.get(), QStringLiteral("BtnImprimer"));
    EXPECT_FALSE(ImpDuplicata);
    ASSERT_EQ(TabTVA.size(), 1u);
    // 2 × 60.00 plus 10.00 of shipping gives a base of 130.00, and 20 % of it 26.00. The shipping
    // shares the code of the line, hence the single entry.
    EXPECT_EQ(cents(TabTVA[0].BaseHT), 13000);
    EXPECT_EQ(cents(TabTVA[0].MontantTVA), 2600);
    const QString texte = PdfTexte(PdfVerifie(papier()));
    EXPECT_TRUE(texte.contains(QStringLiteral("FA-2024-00004")));
    EXPECT_TRUE(texte.contains(QStringLiteral("130,00 €")));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ImpressionListe, TheListMailsThePdfToTheContactsTheUserTicks)
{
    // The last argument is the contact's ENVOI_FACT flag, which decides whether the choice opens
    // with that contact ticked.
    contact("Alain", QStringLiteral("a@x.fr"), "T");
    contact("Bruno", QStringLiteral("b@x.fr"), "F");
    contact("Claire", QStringLiteral("c@x.fr"), "T");
    ParamGeneraux->SetReplaceFichier(false);
    QDir().mkpath(factures());
    // An empty file takes the invoice's name in advance. With replacement off, the PDF must then
    // go to FA-2024-00001(1).pdf. The folder is made first because opening a file does not create
    // it.
    QFile(factures() + Numero + QStringLiteral(".pdf")).open(QIODevice::WriteOnly);
    surLigne(QStringLiteral("FA"), Numero);
    OnNextModal(QStringLiteral("FrmChoixAdrMail"), [](QWidget* d) {
        TClientDataSet& choix = MdFactures->CdsClientMail;
        QStringList coches;
        for (choix.First(); !choix.Eof(); choix.Next())
            coches << choix.FieldByName(QStringLiteral("CLI_MAIL")).AsString() + QLatin1Char(' ')
                    + choix.FieldByName(QStringLiteral("CLI_SELECTION")).AsString();
        EXPECT_EQ(coches, (QStringList{QStringLiteral("a@x.fr T"), QStringLiteral("b@x.fr F"), QStringLiteral("c@x.fr T")}));
        // This button confirms the choice as it stands: Alain and Claire stay ticked and receive
        // the mail, Bruno does not.
        ClickButton(d, QStringLiteral("BtnNouveau"));
    });
    ClickButton(liste.get(), QStringLiteral("BtnEnvoiMail"));
    ExpectModalStepsDone();
    const QString fichier = factures() + QStringLiteral("FA-2024-00001(1).pdf");
    EXPECT_TRUE(PdfTexte(PdfVerifie(fichier)).contains(QStringLiteral("144,00 €")));
    // Without references entered, the list's subject names none.
    EXPECT_EQ(programmeMail.arguments(),
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("[ACME] - Facture N°FA-2024-00001"),
            QStringLiteral("--attach"), fichier, QStringLiteral("a@x.fr"), QStringLiteral("c@x.fr")}));
}

TEST_F(ImpressionListe, TheContactChoiceTicksOneOrAllAndACancelLeavesTheAddressToType)
{
    contact("Alain", QStringLiteral("a@x.fr"), "T");
    contact("Bruno", QStringLiteral("b@x.fr"), "F");
    surLigne(QStringLiteral("FA"), Numero);
    OnNextModal(QStringLiteral("FrmChoixAdrMail"), [](QWidget* d) {
        // The caption tells what the next click will do: "Tous" while a contact is unticked,
        // "Aucun" once all are ticked.
        auto* tous = Control<QPushButton>(d, QStringLiteral("BtnTous"));
        EXPECT_EQ(tous->text(), QStringLiteral("Tous"));
        // Bruno, the last one left unticked, ticked.
        MdFactures->CdsClientMail.Last();
        // Ticks the current row alone. Alain was ticked from the start, so this completes the
        // selection and the caption changes.
        ClickButton(d, QStringLiteral("BtnSelUn"));
        EXPECT_EQ(tous->text(), QStringLiteral("Aucun"));
        ClickButton(d, QStringLiteral("BtnTous"));
        EXPECT_EQ(tous->text(), QStringLiteral("Tous"));
        // Closes without confirming, so the choice gives no address.
        ClickButton(d, QStringLiteral("BtnFermer"));
    });
    ClickButton(liste.get(), QStringLiteral("BtnEnvoiMail"));
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("aucune adresse sélectionné pour ce client, vous devrez la saisir dans votre client de messagerie")});
    // The mail is prepared all the same, the user types the address.
    const QStringList arguments = programmeMail.arguments();
    ASSERT_FALSE(arguments.isEmpty());
    // The attached file is the last argument, which shows that no address follows it.
    EXPECT_EQ(arguments.last(), factures() + Numero + QStringLiteral(".pdf"));
}

TEST_F(ImpressionListe, ACancelledDocumentIsNotMailedAndACustomerWithoutAddressTypesIt)
{
    facture(QStringLiteral("FA-2024-00002"), {{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
    surLigne(QStringLiteral("FA"), QStringLiteral("FA-2024-00002"));
    ClickButton(liste.get(), QStringLiteral("BtnEnvoiMail"));
    EXPECT_EQ(
        messages.textsOf(Kind::Info), QStringList{QStringLiteral("Les factures, devis, avoirs, etc. annulés ne peuvent pas être envoyés par mail")});
    // The refusal comes before any work: no PDF is written and the mail program is not started.
    EXPECT_FALSE(QFileInfo::exists(factures() + QStringLiteral("FA-2024-00002.pdf")));
    EXPECT_FALSE(programmeMail.lance());

    // The messages add up over the test, so the first refusal is dropped before the second case is
    // checked.
    messages.clear();
    facture(QStringLiteral("DV-2024-00001"), {}, QStringLiteral("DV"));
    // Quotes have a folder of their own, and the attachment must come from it and not from the
    // invoices folder.
    Chemins->SetChemDevis(home.path() + QStringLiteral("/Rarod/"));
    surLigne(QStringLiteral("DV"), QStringLiteral("DV-2024-00001"));
    ClickButton(liste.get(), QStringLiteral("BtnEnvoiMail"));
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral(
            "Le client n'a pas d'adresse mail référencée dans sa fiche client, vous devrez la saisir dans votre client de messagerie.")});
    EXPECT_EQ(programmeMail.arguments(),
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("[ACME] - Rarod N° DV-2024-00001"),
            QStringLiteral("--attach"), home.path() + QStringLiteral("/Rarod/DV-2024-00001.pdf")}));
}

TEST_F(ImpressionListe, APrintedReminderKeptInTheHistoryIsRecordedWithItsTask)
{
    // A note already numbered 0000041: the reminder's task must take the next number, 0000042,
    // with its leading zeros kept.
    inserer(QStringLiteral("NOTES"), {{QStringLiteral("ID"), QStringLiteral("0000041")}, {QStringLiteral("SUJET"), QStringLiteral("avant")}});
    surLigne(QStringLiteral("FA"), Numero);
    relancer(2, {true, false, true});
    EXPECT_EQ(relances(), QStringList{QStringLiteral("FA-2024-00001 2 F")});
    EXPECT_EQ(taches(),
        (QStringList{
            QStringLiteral("0000041 avant - -"), QStringLiteral("0000042 relance facture relance facture N°FA-2024-00001 Client : Durand SARL F")}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The level flags must not outlive the reminder, or the next ordinary print would carry its
    // stamp.
    EXPECT_FALSE(ImpRelance1 || ImpRelance2 || ImpRelance3);
    EXPECT_FALSE(programmeMail.lance());
}

TEST_F(ImpressionListe, AMailedReminderTakesItsLevelInTheSubject)
{
    contact("Alain", QStringLiteral("a@x.fr"));
    surLigne(QStringLiteral("FA"), Numero);
    // Mailed but not printed, then kept: the record ends with T, where the printed reminder above
    // ends with F.
    relancer(3, {false, true, true});
    EXPECT_EQ(relances(), QStringList{QStringLiteral("FA-2024-00001 3 T")});
    const QStringList arguments = programmeMail.arguments();
    // Fatal when too short, since the subject is read by its index just below.
    ASSERT_GE(arguments.size(), 3);
    EXPECT_EQ(arguments[2], QStringLiteral("[ACME] - Facture N°FA-2024-00001 - Travaux - DERNIERE RELANCE IMPAYE"));
    EXPECT_TRUE(QFileInfo::exists(factures() + Numero + QStringLiteral(".pdf")));

    // Printed and mailed, the history declined: nothing more is recorded, and nothing is said.
    messages.clear();
    relancer(1, {true, true, false});
    // Still the single record of level 3: the declined level 1 has added none.
    EXPECT_EQ(relances().size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(ImpressionListe, AReminderNeitherPrintedNorMailedIsNotKept)
{
    contact("Claire", QString());
    surLigne(QStringLiteral("FA"), Numero);
    // Only two answers, as a reminder that went nowhere leaves no question about the history.
    relancer(1, {false, false});
    // The level dialog cancelled.
    OnNextModal(QStringLiteral("FrmChoixRelance"), [](QWidget* d) { ClickButton(d, QStringLiteral("BtnAnnuler")); });
    liste->BtnImpRelance->click();
    ExpectModalStepsDone();
    const QString refus = QStringLiteral("Vous n'avez ni imprimé, ni envoyé par mail votre relance, celle-ci n'est pas conservée");
    // Twice the same text: once for the reminder neither printed nor mailed, once for the level
    // dialog cancelled.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), (QStringList{refus, refus}));
    EXPECT_TRUE(relances().isEmpty());
    EXPECT_TRUE(taches().isEmpty());

    // Mailed to a customer without an address: the PDF is written and the reminder counts as mailed.
    messages.clear();
    relancer(1, {false, true, true});
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{
            QStringLiteral("Aucun contact avec une adresse mail renseignée existe pour ce client, envoi de la facture par mail impossible !")});
    // Recorded as mailed, with T, although the mail program was never started.
    EXPECT_EQ(relances(), QStringList{QStringLiteral("FA-2024-00001 1 T")});
    EXPECT_FALSE(programmeMail.lance());
}

TEST_F(ImpressionListe, TheReminderCarriesItsStampAndTheNextPrintDoesNot)
{
    surLigne(QStringLiteral("FA"), Numero);
    relancer(2, {true, false, false});
    // Measured before the next print, which writes over the same file.
    const double relance = rouge(papier());
    ClickButton(liste.get(), QStringLiteral("BtnImprimer"));
    const double ensuite = rouge(papier());
    // The reminder must have more red than the plain print by over 0.2 % of the page, a margin
    // that keeps a few stray pixels from passing for a stamp.
    EXPECT_GT(relance, ensuite + 0.002) << relance << " " << ensuite;
}

} // namespace
