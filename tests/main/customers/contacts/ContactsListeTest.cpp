// The contacts list and its entry window on a real database: the customer-state filter and the
// bound searches, the checks of a contact in their order, a duplicate name refused with nothing
// written, "Annuler" giving a modified contact back, and the mail to a contact.
#include "ContactsFixture.h"

#include "FAjoutModContactClient.h"
#include "FContactClient.h"
#include "FSaisieContact.h"
#include "MClient.h"
#include "MContactClient.h"
#include "ModalDriver.h"
#include "ProgrammeFactice.h"

#include "AppSettings.h"
#include "UClassesParam.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One active and one inactive customer, with two contacts and one. The state filter and the
// searches can thus be told apart by the names alone.
struct Contacts : ContactsFixture {
    void SetUp() override
    {
        // The company has to be open before the inserts below can be made.
        ContactsFixture::SetUp();
        client(QStringLiteral("CL001"), QStringLiteral("Mousquetaires SA"));
        client(QStringLiteral("CL002"), QStringLiteral("Cardinal SARL"), QStringLiteral("F"));
        contact(QStringLiteral("CL001"), QStringLiteral("D'ARTAGNAN"), QStringLiteral("dartagnan@exemple.fr"), QStringLiteral("+33"),
            QStringLiteral("145678901"));
        contact(QStringLiteral("CL001"), QStringLiteral("Athos"), QStringLiteral("athos@exemple.fr"));
        // The only contact of the inactive customer, and the only one without a mail address.
        contact(QStringLiteral("CL002"), QStringLiteral("Rochefort"), QString());
    }

    // Reads the names row by row in the dataset's own order, so comparing the result also checks
    // the sorting: D'ARTAGNAN is inserted first, yet Athos is expected first.
    static QStringList noms(const TDataSet& DataSet)
    {
        QStringList liste;
        for (int ligne = 0; ligne < DataSet.RecordCount(); ++ligne)
            DataSet.WithRecord(ligne, [&] { liste << DataSet.FieldByName(QStringLiteral("CLI_INTERLOCUTEUR")).AsString(); });
        return liste;
    }

    // The list shown, with a new contact in its entry window.
    TFrmAjoutModContactClient* nouveau(TFrmContactClient*& Liste)
    {
        // The caller gets the list through the reference and the entry window as the result.
        // Append comes before the entry window is built, so the window opens on a dataset already
        // in insert state.
        Liste = new TFrmContactClient;
        Liste->show();
        Liste->Module->TblContactCli.Append();
        auto* fiche = new TFrmAjoutModContactClient;
        fiche->show();
        return fiche;
    }
};

} // namespace

// Goes through the state buttons first, then through one search box at a time, reading the list's
// dataset after each change. No search button is pressed: setting the text is enough to filter.
TEST_F(Contacts, TheStateAndTheSearchBoxesNarrowTheListAsTyped)
{
    auto* liste = new TFrmContactClient;
    liste->show();
    // A reference to the list's own dataset, so each call of noms() sees the rows as last
    // filtered.
    const TSQuery& contacts = liste->Module->TblContactCli;
    EXPECT_EQ(noms(contacts), (QStringList{QStringLiteral("Athos"), QStringLiteral("D'ARTAGNAN")}));
    // Button 2 leaves the inactive customers only, and button 0 below shows both states. The list
    // opens on the active ones, which is why Rochefort is missing above.
    liste->RgClient->button(2)->click();
    EXPECT_EQ(noms(contacts), QStringList{QStringLiteral("Rochefort")});
    // Inactive customers only, whatever the search texts.
    liste->EdRechInter->setText(QStringLiteral("d'a"));
    EXPECT_TRUE(noms(contacts).isEmpty());
    // The text is still in the box when the state changes, so this checks that both filters apply
    // together.
    liste->RgClient->button(0)->click();
    EXPECT_EQ(noms(contacts), QStringList{QStringLiteral("D'ARTAGNAN")});
    // The loop needs empty boxes to start from, or this text would narrow every case.
    liste->EdRechInter->clear();
    struct Cas {
        QLineEdit* edit;
        const char* texte;
        QStringList attendus;
    };
    // Case does not matter, and a match may lie inside the text: "4567" is found in 145678901.
    // Spaces count: " sarl" is found in "Cardinal SARL", while "sarl " is not, as nothing follows
    // the word. A text of spaces alone filters nothing, so all three contacts come back. The lone
    // apostrophe must be searched like any other character.
    const Cas cas[] = {
        {liste->EdRechClient, "cl002", {QStringLiteral("Rochefort")}},
        {liste->EdRechRaisoc, "MOUSQ", {QStringLiteral("Athos"), QStringLiteral("D'ARTAGNAN")}},
        {liste->EdRechRaisoc, " sarl", {QStringLiteral("Rochefort")}},
        {liste->EdRechRaisoc, "sarl ", {}},
        {liste->EdRechInter, "'", {QStringLiteral("D'ARTAGNAN")}},
        {liste->EdRechTelephone, "4567", {QStringLiteral("D'ARTAGNAN")}},
        {liste->EdRechInter, "   ", {QStringLiteral("Athos"), QStringLiteral("D'ARTAGNAN"), QStringLiteral("Rochefort")}},
    };
    for (const Cas& c : cas) {
        // Adds the typed text to a failure's message, since all cases share the same lines.
        SCOPED_TRACE(c.texte);
        c.edit->setText(QString::fromUtf8(c.texte));
        EXPECT_EQ(noms(contacts), c.attendus);
        // Emptied again so that the next case is filtered by its own box alone.
        c.edit->clear();
    }
    EXPECT_TRUE(messages.calls().empty());
    // No customer code contains ZZ, so the list becomes empty. The buttons that need a current
    // contact are then disabled, and creating one stays possible.
    liste->EdRechClient->setText(QStringLiteral("ZZ"));
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnMailing->isEnabled());
    EXPECT_FALSE(liste->BtnExport->isEnabled());
    EXPECT_TRUE(liste->BtnCreer->isEnabled());
    liste->close();
}

// Runs each refusal in a fresh pair of windows. A refusal must show exactly one message, keep the
// window open and the dataset in insert state, and leave the table without the contact.
TEST_F(Contacts, ANewContactIsCheckedInOrderAndNothingRefusedIsWritten)
{
    // A civility of -1 means that no button is clicked, and envoi tells whether the mail box gets
    // ticked.
    struct Cas {
        const char* nom;
        QString code;
        int civilite;
        QString mail, prefixe, fixe;
        bool envoi;
        QString attendu;
    };
    const QString code = QStringLiteral("CL001");
    const QString plus33 = QStringLiteral("+33");
    // The order of the checks shows in what else a case gets wrong. The first lacks both customer
    // and civility, and only the customer is reported. 0612345678 has ten digits and also starts
    // with 0, which the first-digit rule does not allow, yet the length is reported; 612345678 has
    // the right nine digits, so its leading 6 is. The last case has a valid number and fails only
    // because the box is ticked without a mail.
    const Cas cas[] = {
        {"no customer", {}, -1, {}, {}, {}, false, QStringLiteral("La sélection d'un <B>client</B> est obligatoire")},
        {"no civility", code, -1, {}, {}, {}, false, QStringLiteral("Le champ <B>CIVILITE</B> est obligatoire")},
        {"mail", code, 1, QStringLiteral("x@y"), {}, {}, false,
            QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie")},
        {"mobile as landline", code, 1, {}, plus33, QStringLiteral("612345678"), false,
            QStringLiteral("Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie")},
        {"ten digits", code, 1, {}, plus33, QStringLiteral("0612345678"), false,
            QStringLiteral("Vous devez saisir 9 chiffres pour le n° de téléphone fixe lorsque le préfixe est +33 (France), veuillez vérifier votre "
                           "saisie")},
        {"box without mail", code, 1, {}, plus33, QStringLiteral("145678901"), true,
            QStringLiteral("Si vous cochez la case \"destinataire devis/factures par mail\", vous devez saisir une adresse e-mail pour ce contact")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TFrmContactClient* liste = nullptr;
        TFrmAjoutModContactClient* fiche = nouveau(liste);
        TSQuery& contact = liste->Module->TblContactCli;
        // The code goes straight into the field, which spares the test the customer selection
        // window.
        contact.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(c.code);
        if (c.civilite >= 0)
            fiche->RgCivilite->button(c.civilite)->click();
        TypeText(fiche->EdInterlocuteur, QStringLiteral("Porthos"), AfterTyping::Leave);
        TypeText(fiche->EdCliMail, c.mail, AfterTyping::Leave);
        TypeText(fiche->EdTelPref, c.prefixe, AfterTyping::Leave);
        TypeText(fiche->EdCliTel, c.fixe, AfterTyping::Leave);
        if (c.envoi)
            fiche->CbxEnvoiMail->click();
        fiche->BtnEnregistrer->click();
        // Comparing the whole list, not just looking for the text, proves that the checks stop at
        // the first error.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.attendu});
        EXPECT_TRUE(fiche->isVisible());
        EXPECT_EQ(contact.State(), dsInsert);
        EXPECT_EQ(contacts(code, QStringLiteral("Porthos")), 0);
        // The messages add up until cleared, and the next case expects its own alone.
        messages.clear();
        // The entry window is closed before the list, whose dataset it works on.
        fiche->BtnFermerClick();
        liste->close();
        // Carries out pending deferred deletions now, so that the next case does not start with
        // this one's windows still waiting to be destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The counterpart of the refusals: valid values throughout, for a customer who is inactive, which
// does not prevent the entry.
TEST_F(Contacts, AContactPassingTheChecksIsWrittenAtOnce)
{
    TFrmContactClient* liste = nullptr;
    TFrmAjoutModContactClient* fiche = nouveau(liste);
    // The customer can be chosen for a new contact only; the test that modifies one expects this
    // button hidden.
    EXPECT_TRUE(fiche->BtnSelectClient->isVisible());
    // Qt shows "&&" as one "&": a single one would underline the space after it.
    EXPECT_EQ(fiche->CbxEnvoiMail->text(), QStringLiteral("Destinataire des factures, BdC && devis à envoyer par mail"));
    TSQuery& contact = liste->Module->TblContactCli;
    contact.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL002"));
    fiche->RgCivilite->button(1)->click();
    TypeText(fiche->EdInterlocuteur, QStringLiteral("Milady"), AfterTyping::Leave);
    TypeText(fiche->EdCliMail, QStringLiteral("milady@exemple.fr"), AfterTyping::Leave);
    TypeText(fiche->EdTelPref, QStringLiteral("+33"), AfterTyping::Leave);
    TypeText(fiche->EdCliTel, QStringLiteral("145678901"), AfterTyping::Leave);
    fiche->CbxEnvoiMail->click();
    fiche->BtnEnregistrer->click();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(contacts(QStringLiteral("CL002"), QStringLiteral("Milady")), 1);
    // Joins both columns to check them at once: T for the ticked box, followed by 1 for the
    // civility button clicked.
    EXPECT_EQ(valeur(QStringLiteral("Select ENVOI_FACT || CLI_CIVILITE From CONTACT_CLIENT Where CLI_INTERLOCUTEUR = 'Milady'")).toString(),
        QStringLiteral("T1"));
    liste->close();
}

// The customer code and the name together identify a contact, as the two parts quoted in the
// message show. The test retypes CL001 and Athos, both already in the table.
TEST_F(Contacts, ASecondContactOfTheSameNameIsRefusedWithNothingWrittenAndTheEntryOpen)
{
    TFrmContactClient* liste = nullptr;
    TFrmAjoutModContactClient* fiche = nouveau(liste);
    TSQuery& contact = liste->Module->TblContactCli;
    contact.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL001"));
    fiche->RgCivilite->button(2)->click();
    TypeText(fiche->EdInterlocuteur, QStringLiteral("Athos"), AfterTyping::Leave);
    // A mail other than the stored one, so that the query below would show if the existing Athos
    // had been overwritten.
    TypeText(fiche->EdCliMail, QStringLiteral("autre@exemple.fr"), AfterTyping::Leave);
    fiche->BtnEnregistrer->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La création de l'enregistrement suivant a échoué car le code saisi existe déjà\n\nCode Client : CL001  -  "
                                   "Interlocuteur : Athos")});
    EXPECT_TRUE(fiche->isVisible());
    EXPECT_EQ(valeur(QStringLiteral("Select CLI_MAIL From CONTACT_CLIENT Where CLI_INTERLOCUTEUR = 'Athos'")).toString(),
        QStringLiteral("athos@exemple.fr"));
    // Corrected, it is written; nothing of the refused one is left behind.
    messages.clear();
    // Only the name is typed again; the customer, the civility and the mail are still those of the
    // refused entry.
    TypeText(fiche->EdInterlocuteur, QStringLiteral("Aramis"), AfterTyping::Leave);
    fiche->BtnEnregistrer->click();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(fiche->isVisible());
    // Three rows: the two from SetUp and Aramis.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From CONTACT_CLIENT Where CLI_CODE = 'CL001'")).toInt(), 3);
    EXPECT_EQ(contacts(QStringLiteral("CL001"), QStringLiteral("Aramis")), 1);
    liste->close();
}

// Modifies Athos, cancels, then deletes him from the list. Each step works on the dataset's
// current record, so the order of the steps matters.
TEST_F(Contacts, AnnulerGivesAModifiedContactItsValuesBackAndDeletingNeedsNoQuestion)
{
    auto* liste = new TFrmContactClient;
    liste->show();
    TSQuery& contact = liste->Module->TblContactCli;
    // Fatal on failure, since the edit and the deletion below would otherwise hit another contact.
    ASSERT_TRUE(contact.Locate(QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("Athos")));
    // As with Append for a new contact, the state is set before the window is built; in edit state
    // the customer button is hidden.
    contact.Edit();
    auto* fiche = new TFrmAjoutModContactClient;
    fiche->show();
    EXPECT_FALSE(fiche->BtnSelectClient->isVisible());
    TypeText(fiche->EdInterlocuteur, QStringLiteral("Aramis"), AfterTyping::Leave);
    TypeText(fiche->EdCliMail, QStringLiteral("aramis@exemple.fr"), AfterTyping::Leave);
    // The answer has to be ready before the click, because the question is asked during it.
    messages.answer(true);
    fiche->BtnAnnuler->click();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous annuler votre saisie ?")});
    EXPECT_EQ(contact.FieldByName(QStringLiteral("CLI_INTERLOCUTEUR")).AsString(), QStringLiteral("Athos"));
    EXPECT_EQ(contact.FieldByName(QStringLiteral("CLI_MAIL")).AsString(), QStringLiteral("athos@exemple.fr"));
    // Posting after the cancellation must write the old values, so the table still holds one Athos
    // under CL001.
    contact.Post();
    EXPECT_EQ(contacts(QStringLiteral("CL001"), QStringLiteral("Athos")), 1);
    // Drops the cancellation question, or the check that deleting shows no message would find it.
    messages.clear();
    // Athos is still the current record, and ContactsFixture::SetUp has turned off the
    // confirmation of deletions.
    liste->BtnSupprimer->click();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(contacts(QStringLiteral("CL001"), QStringLiteral("Athos")), 0);
    liste->close();
}

// Replaces the mail program by a fake one and reads back the arguments it was started with, then
// checks the refusal when the company has no mail address of its own.
TEST_F(Contacts, MailingOpensTheMailProgramOnTheCurrentContactUnderTheCompanysName)
{
    const ProgrammeFactice xdgEmail;
    // The button takes its program from this setting, so the fake one's path must be in place
    // before the click.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeMail"), xdgEmail.chemin());
    Entreprise->SetEntRaisoc(QStringLiteral("ACME"));
    Entreprise->SetEntMail(QStringLiteral("contact@acme.fr"));
    auto* liste = new TFrmContactClient;
    liste->show();
    // The mail goes to the current contact, so the position in the list decides the recipient.
    ASSERT_TRUE(liste->Module->TblContactCli.Locate(QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("Athos")));
    liste->BtnMailing->click();
    EXPECT_TRUE(messages.calls().empty());
    // The company name makes up the subject, ACME giving "[ACME] - Contact", and the recipient
    // comes last.
    EXPECT_EQ(xdgEmail.arguments(),
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("[ACME] - Contact"), QStringLiteral("athos@exemple.fr")}));
    Entreprise->SetEntMail(QString());
    liste->BtnMailing->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vous devez paramétrer votre adresse courriel dans le paramétrage de l'application afin de pouvoir envoyer des "
                                   "mailings")});
    liste->close();
}

// Uses the customer module directly, without the list: here a contact belongs to an open customer
// card and is not written on its own.
TEST_F(Contacts, TheCardsContactEntryKeepsTheContactInTheCardsCacheUnderTheCustomersChecks)
{
    TMdClient client;
    client.TblClient.Open();
    ASSERT_TRUE(client.TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")));
    // The card is opened on the customer located above, and the contact is then appended to that
    // card's own contacts.
    client.OuvrirFicheClient();
    client.TblContactCli.Append();
    auto* fiche = new TFrmSaisieContact;
    fiche->show();
    EXPECT_EQ(fiche->findChild<QLabel*>(QStringLiteral("LblCliRaisoc"))->text(), QStringLiteral("Mousquetaires SA"));
    EXPECT_EQ(fiche->CbxEnvoiMail->text(), QStringLiteral("Destinataire des factures et devis à envoyer par mail"));
    fiche->RgCivilite->button(0)->click();
    // With the civility chosen, the missing name is the first thing left to refuse.
    fiche->BtnEnregistrer->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>INTERLOCUTEUR</B>\" est obligatoire")});
    EXPECT_TRUE(fiche->isVisible());
    TypeText(fiche->EdInterlocuteur, QStringLiteral("Constance"), AfterTyping::Leave);
    fiche->BtnEnregistrer->click();
    EXPECT_FALSE(fiche->isVisible());
    // Written with the customer, when the card is saved.
    EXPECT_EQ(contacts(QStringLiteral("CL001"), QStringLiteral("Constance")), 0);
    // The saved contact waits among the dataset's pending updates, and the customer is in edit
    // state, so saving the card is still to come.
    EXPECT_TRUE(client.TblContactCli.UpdatesPending());
    EXPECT_EQ(client.TblClient.State(), dsEdit);
}
