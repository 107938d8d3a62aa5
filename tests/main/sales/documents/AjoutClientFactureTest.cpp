// The customer typed on a document ("Ajouter un nouveau client" of the entry screen): the checks of
// "Valider" in their order, the unknown address, the completion of postcodes and towns, the
// contacts, the second opening and its "Annuler", and the save that creates the customer.
#include "SaisieFixture.h"

#include "FAjoutClientFact.h"
#include "FAjoutModFactures_Light.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "VclDerivControles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

// Every dialog here is modal, so the helpers work in pairs: the action of the next window is
// registered first, then the button that opens it is clicked. Actions therefore nest, the entry
// screen's holding the quick entry's, which holds a contact's. What the quick entry writes is read
// from the shared MdFactures, during the dialog or after it closes.
struct AjoutClient : Saisie {
    // The entry screen of a new invoice, opened from its list, running the action.
    void nouvelleFacture(ModalAction Action)
    {
        ouvrir(QStringLiteral("FA"));
        // Registered before the trigger, because the screen is modal: a step registered afterwards
        // would come too late to drive it.
        OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), std::move(Action));
        liste->ActCreer->trigger();
        // Without this check, an action whose window never opened would leave its expectations
        // unrun and the test green.
        ExpectModalStepsDone();
    }
    // The quick entry opened from the entry screen, running the action.
    static void ajouter(QWidget* Saisie, ModalAction Action)
    {
        // Active, as the user has it: the focus moves within it and the edits left look up.
        OnNextModal(QStringLiteral("FrmAjoutClientFact"), [Action = std::move(Action)](QWidget* d) {
            d->activateWindow();
            // Activation is asynchronous in Qt. Until the window is active
            // QApplication::focusWidget() may be null, and moving the focus would not send the
            // focus-out events that start the lookups.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            Action(d);
        });
        ClickButton(Saisie, QStringLiteral("BtnAjoutClient"));
    }
    // Reads the invoice header in the data module, not the widgets, so it shows what the dialog
    // has really written and still works once the dialog is closed.
    QString entete(const char* Colonne) const { return MdFactures->TblFactures.FieldByName(QString::fromLatin1(Colonne)).AsString(); }
    // Leaves the edit as the user does, to the next control.
    static void quitter(QWidget* Fenetre) { Control<QLineEdit>(Fenetre, QStringLiteral("EdBP"))->setFocus(); }
    // With no focused widget this gives an empty string, so a comparison with a control's name
    // fails cleanly instead of dereferencing null.
    static QString focus() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Category, civility and name of a company at a known address.
    static void identite(QWidget* d)
    {
        ChooseText(Control<QComboBox>(d, QStringLiteral("EdCatJur")), QStringLiteral("Personne physique"));
        // The number of the button is the value stored: button 3 is saved as CIVILITE 3 and comes
        // back as checkedId() 3.
        ClickButton(d, QStringLiteral("RgCivilite3"));
        TypeText(d, QStringLiteral("EdRaisoc"), QStringLiteral("Jean Dupont"), AfterTyping::Leave);
    }
    // The town is deliberately not typed: leaving the postcode 74000 fills in ANNECY from the
    // postcode table, which the save test later finds in CLI_ADR_SIEGE.
    void adresseAnnecy(QWidget* d)
    {
        TypeText(d, QStringLiteral("EdAdresse1"), QStringLiteral("2 rue Neuve"), AfterTyping::Leave);
        TypeText(d, QStringLiteral("EdCodePostal"), QStringLiteral("74000"));
        quitter(d);
    }
    // A contact typed in its dialog and saved.
    static void contact(QWidget* d, const QString& Nom, const QString& Mail)
    {
        // The strings are captured by value, so the action does not depend on the caller's
        // arguments. The name typed replaces the one proposed: a person's first contact opens with
        // the customer's own name, yet is saved here as Nom.
        OnNextModal(QStringLiteral("FrmAjoutContactClientFact"), [Nom, Mail](QWidget* c) {
            ClickButton(c, QStringLiteral("RgCivilite1"));
            TypeText(c, QStringLiteral("EdInterlocuteur"), Nom, AfterTyping::Leave);
            TypeText(c, QStringLiteral("EdCliMail"), Mail, AfterTyping::Leave);
            ClickButton(c, QStringLiteral("BtnEnregistrer"));
        });
        ClickButton(d, QStringLiteral("BtnCreerContact"));
    }
};

// One dialog goes through all the steps. Each step supplies just the field the previous refusal
// asked for, so every click on Valider must stop at the next missing one.
TEST_F(AjoutClient, ValiderRefusesInTheOrderOfTheChecksAndKeepsTheDialogOpen)
{
    nouvelleFacture([this](QWidget* f) {
        ajouter(f, [this](QWidget* d) {
            // Only the messages with this exact punctuation use the pattern. Those for CIVILITE
            // and ADRESSE have other quotes and spaces and are written out, since the comparison
            // is on the full text.
            const QString obligatoire = QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire");
            // The rows are cumulative and cannot be reordered: saisie adds to what earlier rows
            // typed, refus is the one error then expected, and controle is the start of the name
            // of the widget that must receive the focus.
            const struct {
                std::function<void()> saisie;
                QString refus;
                const char* controle;
            } etapes[] = {
                {[] {}, obligatoire.arg(QStringLiteral("CATEGORIE JURIDIQUE")), "EdCatJur"},
                {[d] { ChooseText(Control<QComboBox>(d, QStringLiteral("EdCatJur")), QStringLiteral("Personne physique")); },
                    QStringLiteral("Le champ <B> CIVILITE </B> est obligatoire"), "RgCivilite"},
                {[d] { ClickButton(d, QStringLiteral("RgCivilite0")); }, obligatoire.arg(QStringLiteral("RAISON SOCIALE / NOM PRENOM")), "EdRaisoc"},
                {[d] { TypeText(d, QStringLiteral("EdRaisoc"), QStringLiteral("Dupont SA"), AfterTyping::Leave); },
                    QStringLiteral("Le champ <B>ADRESSE</B> est obligatoire"), "EdAdresse1"},
                {[d] { TypeText(d, QStringLiteral("EdAdresse1"), QStringLiteral("2 rue Neuve"), AfterTyping::Leave); },
                    obligatoire.arg(QStringLiteral("CODE POSTAL")), "EdCodePostal"},
                // A postcode of no town, confirmed: the town is still to type.
                {[this, d] {
                     // The answer has to be ready before the edit is left, because the
                     // confirmation of the unknown postcode is asked as the focus moves away.
                     messages.answer(true);
                     TypeText(d, QStringLiteral("EdCodePostal"), QStringLiteral("99999"));
                     quitter(d);
                 },
                    obligatoire.arg(QStringLiteral("VILLE")), "EdVille"},
                {[this, d] {
                     // The unknown town is confirmed in the same way. Both values are then kept as
                     // typed, which the header check on "99999 NULLE-PART" relies on.
                     messages.answer(true);
                     TypeText(d, QStringLiteral("EdVille"), QStringLiteral("NULLE-PART"));
                     quitter(d);
                     // With the head office complete, ticking this box makes the billing address
                     // the next thing to be refused, starting with its first line.
                     ClickButton(d, QStringLiteral("CbxAdrFact"));
                 },
                    QStringLiteral("Le champ <B>ADRESSE</B> est obligatoire"), "EdAdresse1Fact"},
                // The billing postcode is asked by its column's name, even with a complete head office.
                {[d] { TypeText(d, QStringLiteral("EdAdresse1Fact"), QStringLiteral("5 quai Est"), AfterTyping::Leave); },
                    obligatoire.arg(QStringLiteral("CLI_CP_FACT")), "EdCPFact"},
            };
            for (const auto& e : etapes) {
                SCOPED_TRACE(e.controle);
                e.saisie();
                // Cleared after the input and before Valider, so that the list holds the refusal
                // of this click alone and not that of the previous step.
                messages.clear();
                ClickButton(d, QStringLiteral("BtnValider"));
                // Comparing with a list of one also proves that the checks stop at the first
                // failure: on the first row every field is missing, yet only CATEGORIE JURIDIQUE
                // is reported.
                EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{e.refus});
                EXPECT_TRUE(d->isVisible());
                // A prefix is compared because the civility is a group of buttons: for
                // "RgCivilite" the focus lands on a member such as RgCivilite0.
                EXPECT_TRUE(focus().startsWith(QString::fromLatin1(e.controle))) << "focus: " << focus().toStdString();
            }
            // Without a billing address of its own the customer is accepted, its billing columns empty.
            ClickButton(d, QStringLiteral("CbxAdrFact"));
            messages.clear();
            ClickButton(d, QStringLiteral("BtnValider"));
            EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
        });
        EXPECT_EQ(entete("CLI_RAISOC"), QStringLiteral("Dupont SA"));
        // The header stores a code, not the text chosen: "Personne physique" becomes PP.
        EXPECT_EQ(entete("COD_CIV"), QStringLiteral("PP"));
        EXPECT_EQ(entete("CLI_CP") + QLatin1Char(' ') + entete("CLI_VILLE"), QStringLiteral("99999 NULLE-PART"));
        EXPECT_EQ(entete("CLI_ADR_FACT"), QStringLiteral("0"));
        // "5 quai Est" was typed while the box was ticked, so an empty column shows that unticking
        // it drops the billing address already entered.
        EXPECT_TRUE(entete("CLI_ADR1_FACT").isEmpty());
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}

TEST_F(AjoutClient, AnUnknownAddressAcceptsACustomerWithoutAddressPostcodeOrTown)
{
    nouvelleFacture([this](QWidget* f) {
        ajouter(f, [this](QWidget* d) {
            // A full address is entered first, so that the empty columns checked below prove that
            // ticking the box discards it, not merely that nothing was typed.
            adresseAnnecy(d);
            ClickButton(d, QStringLiteral("CbxAdrInconnue"));
            EXPECT_FALSE(Control<QLineEdit>(d, QStringLiteral("EdCodePostal"))->isEnabled());
            ChooseText(Control<QComboBox>(d, QStringLiteral("EdCatJur")), QStringLiteral("Personne physique"));
            ClickButton(d, QStringLiteral("RgCivilite2"));
            TypeText(d, QStringLiteral("EdRaisoc"), QStringLiteral("Anne Blanc"), AfterTyping::Leave);
            ClickButton(d, QStringLiteral("BtnValider"));
            EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
        });
        for (const char* colonne : {"CLI_ADR1", "CLI_CP", "CLI_VILLE"})
            EXPECT_TRUE(entete(colonne).isEmpty()) << colonne;
        EXPECT_EQ(entete("CIVILITE"), QStringLiteral("2"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}

TEST_F(AjoutClient, LeavingAPostcodeOrATownCompletesTheOtherFromThePostcodeTable)
{
    // Each row types texte into edit, then gives the postcode and town expected in the header.
    // listeVilles tells which of the town list and the town edit must be visible, never both.
    const struct {
        const char* edit;
        const char* texte;
        const char* cp;
        const char* ville;
        bool listeVilles;
    } cas[] = {
        {"EdCodePostal", "74000", "74000", "ANNECY", false},
        // Several towns: the list is offered in place of the town edit.
        {"EdCodePostal", "74160", "74160", "", true},
        // Six characters are no postcode: nothing is looked up.
        {"EdCodePostal", "740001", "740001", "", false},
        {"EdVille", "L'ISLE-ADAM", "95290", "L'ISLE-ADAM", false},
    };
    nouvelleFacture([&](QWidget* f) {
        ajouter(f, [&](QWidget* d) {
            auto& siege = static_cast<TFrmAjoutClientFact*>(d)->Siege;
            for (const auto& c : cas) {
                SCOPED_TRACE(c.texte);
                // The same dialog serves all the rows. Without this reset, the ANNECY found by the
                // first row could remain as the town of 74160, where an empty one is expected.
                ClickButton(d, QStringLiteral("BtnToutEffacer"));
                messages.clear();
                TypeText(d, QString::fromLatin1(c.edit), QString::fromUtf8(c.texte));
                quitter(d);
                // No message of any kind may appear, even for 740001. That differs from 99999, a
                // well-formed postcode without a town, which asks for a confirmation.
                EXPECT_TRUE(messages.calls().empty());
                EXPECT_EQ(entete("CLI_CP"), QString::fromLatin1(c.cp));
                EXPECT_EQ(entete("CLI_VILLE"), QString::fromUtf8(c.ville));
                EXPECT_EQ(siege.ListeVille->isVisible(), c.listeVilles);
                EXPECT_EQ(siege.EdVille->isVisible(), !c.listeVilles);
                if (c.listeVilles) {
                    // Entries read "postcode - town". While nothing is picked from the list,
                    // CLI_VILLE stays empty, as the row for 74160 expects.
                    EXPECT_GE(siege.ListeVille->findText(QStringLiteral("74160 - BOSSEY")), 0);
                    EXPECT_GT(siege.ListeVille->count(), 1);
                }
            }
            ClickButton(d, QStringLiteral("BtnAnnuler"));
        });
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}

TEST_F(AjoutClient, TheSaveOfTheInvoiceCreatesTheCustomerWithItsContactsAndItsSiret)
{
    document(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), {{1, 100, 120}});
    ouvrir(QStringLiteral("FA"));
    // Counted before the save, so the later check is on one customer more and does not depend on
    // how many the fixture created.
    const int clients = valeur(QStringLiteral("SELECT COUNT(*) FROM CLIENT")).toInt();
    ouvrirDocument(QStringLiteral("FA-2026-1"), [this](QWidget* f) {
        ajouter(f, [this](QWidget* d) {
            identite(d);
            adresseAnnecy(d);
            TypeText(d, QStringLiteral("EdSIRET"), QStringLiteral("12345678900011"));
            TypeText(d, QStringLiteral("EdNumTvaIntra"), QStringLiteral("FR12345678901"));
            // The first contact of a person starts as the person, mailed the documents.
            OnNextModal(QStringLiteral("FrmAjoutContactClientFact"), [this](QWidget* c) {
                EXPECT_EQ(Control<QLineEdit>(c, QStringLiteral("EdInterlocuteur"))->text(), QStringLiteral("Jean Dupont"));
                EXPECT_TRUE(Control<QCheckBox>(c, QStringLiteral("CbxEnvoiMail"))->isChecked());
                // The contact checks of the sales module: mailed the documents, it needs an address.
                ClickButton(c, QStringLiteral("BtnEnregistrer"));
                // A refused save must leave the contact's dialog open, since the address is then
                // typed into the same window.
                EXPECT_TRUE(c->isVisible());
                EXPECT_EQ(messages.textsOf(Kind::Erreur),
                    QStringList{QStringLiteral("Si vous cochez la case \"destinataire devis/factures par mail\", "
                                               "vous devez saisir une adresse e-mail pour ce contact")});
                // The expected refusal is removed here because the end of the test requires that
                // no error remains from the whole run.
                messages.clear();
                TypeText(c, QStringLiteral("EdCliMail"), QStringLiteral("jean@dupont.fr"), AfterTyping::Leave);
                ClickButton(c, QStringLiteral("BtnEnregistrer"));
            });
            ClickButton(d, QStringLiteral("BtnCreerContact"));
            contact(d, QStringLiteral("Anne Martin"), QStringLiteral("anne@dupont.fr"));
            EXPECT_EQ(MdFactures->CdsContactCli.RecordCount(), 2);
            ClickButton(d, QStringLiteral("BtnValider"));
        });
        // Valider only fills the header. The customer has no code until the invoice itself is
        // saved.
        EXPECT_TRUE(entete("CLI_CODE").isEmpty());
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        // The screen may already have closed on saving. It is closed here only if still open, as
        // the modal call would otherwise not return.
        if (f->isVisible())
            ClickButton(f, QStringLiteral("BtnFermer"));
    });
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLIENT")).toInt(), clients + 1);
    // The key is taken from the saved invoice, so the queries below also prove that the invoice
    // points to the customer just created.
    const ParametresSql cle = {{QStringLiteral("C"), valeur(QStringLiteral("SELECT CLI_CODE FROM FACTDEV WHERE DF_NUM = 'FA-2026-1'"))}};
    // Concatenation with a NULL gives NULL in SQL, so a single column left unset makes the whole
    // comparison fail.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RAISOC || ' ' || COD_CIV || ' ' || CIVILITE || ' ' || SIRET || ' ' || NUM_TVA_INTRA FROM CLIENT "
                                    "WHERE CLI_CODE = :C"),
                  cle),
        QStringLiteral("Jean Dupont PP 3 12345678900011 FR12345678901"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_ADR1 || ' ' || CLI_CP || ' ' || CLI_VILLE FROM CLI_ADR_SIEGE WHERE CLI_CODE = :C"), cle),
        QStringLiteral("2 rue Neuve 74000 ANNECY"));
    // LIST does not sort by itself, hence the ordered subquery. Jean keeps the proposed civility 2
    // and the mailing flag T; Anne, the second contact, has the 1 clicked by the helper and F.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CLI_INTERLOCUTEUR || ' ' || CLI_CIVILITE || ' ' || ENVOI_FACT, ', ') FROM (SELECT * FROM "
                                    "CONTACT_CLIENT WHERE CLI_CODE = :C ORDER BY CLI_INTERLOCUTEUR)"),
                  cle),
        QStringLiteral("Anne Martin 1 F, Jean Dupont 2 T"));
}

TEST_F(AjoutClient, ASecondOpeningShowsTheCustomerAndItsSiretAndAnnulerPutsEverythingBack)
{
    nouvelleFacture([this](QWidget* f) {
        ajouter(f, [this](QWidget* d) {
            identite(d);
            adresseAnnecy(d);
            TypeText(d, QStringLiteral("EdSIRET"), QStringLiteral("12345678900011"));
            contact(d, QStringLiteral("Anne Martin"), QStringLiteral("anne@dupont.fr"));
            ClickButton(d, QStringLiteral("BtnValider"));
        });
        // The SIRET is held by the data module beside the header, so it needs its own check here
        // and again after the cancellation.
        EXPECT_EQ(MdFactures->SiretNouveauClient, QStringLiteral("12345678900011"));
        // Takes a snapshot of the customer's header columns. Called before and after the cancelled
        // opening, it lets one comparison cover them all.
        const auto lus = [this] {
            QStringList valeurs;
            for (const char* colonne : {"COD_CIV", "CIVILITE", "CLI_RAISOC", "CLI_ADR1", "CLI_CP", "CLI_VILLE", "CLI_ADR_FACT", "CLI_CP_FACT"})
                valeurs << entete(colonne);
            return valeurs;
        };
        const QStringList avant = lus();
        ajouter(f, [this](QWidget* d) {
            auto* fiche = static_cast<TFrmAjoutClientFact*>(d);
            EXPECT_EQ(fiche->EdRaisoc->text(), QStringLiteral("Jean Dupont"));
            EXPECT_EQ(fiche->RgCivilite->checkedId(), 3);
            EXPECT_EQ(fiche->EdSIRET->text(), QStringLiteral("12345678900011"));
            EXPECT_FALSE(fiche->Siege.Forcee());
            // Everything changed, a contact added, one modified, then cancelled.
            ClickButton(d, QStringLiteral("RgCivilite1"));
            TypeText(d, QStringLiteral("EdRaisoc"), QStringLiteral("Autre"), AfterTyping::Leave);
            messages.answer(true);
            TypeText(d, QStringLiteral("EdCodePostal"), QStringLiteral("99999"));
            quitter(d);
            ClickButton(d, QStringLiteral("CbxAdrFact"));
            contact(d, QStringLiteral("Paul Petit"), QStringLiteral("paul@dupont.fr"));
            // Two contacts at this point make the later count of one meaningful: Annuler has
            // removed a contact that really was added.
            EXPECT_EQ(MdFactures->CdsContactCli.RecordCount(), 2);
            ClickButton(d, QStringLiteral("BtnAnnuler"));
        });
        EXPECT_EQ(lus(), avant);
        TClientDataSet& contacts = MdFactures->CdsContactCli;
        ASSERT_EQ(contacts.RecordCount(), 1);
        contacts.First();
        EXPECT_EQ(contacts.FieldByName(QStringLiteral("CLI_INTERLOCUTEUR")).AsString(), QStringLiteral("Anne Martin"));
        EXPECT_EQ(MdFactures->SiretNouveauClient, QStringLiteral("12345678900011"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
}

TEST_F(AjoutClient, AFirstContactIsThePersonOnlyWithACivilityAndEscapeLeavesTheDocumentsCustomerAsItWas)
{
    document(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), {{1, 100, 120}}, {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Atelier Dupuis")}});
    ouvrir(QStringLiteral("FA"));
    ouvrirDocument(QStringLiteral("FA-2026-1"), [this](QWidget* f) {
        ajouter(f, [this](QWidget* d) {
            // The first opening starts a blank customer.
            EXPECT_TRUE(entete("CLI_CODE").isEmpty());
            EXPECT_TRUE(Control<QLineEdit>(d, QStringLiteral("EdRaisoc"))->text().isEmpty());
            TypeText(d, QStringLiteral("EdRaisoc"), QStringLiteral("Dupont SA"), AfterTyping::Leave);
            // nom and envoi are what the contact's dialog must propose for each civility: nothing
            // and unticked for button 0, the customer's name and ticked for button 2.
            const struct {
                const char* civilite;
                const char* nom;
                bool envoi;
            } cas[] = {{"RgCivilite0", "", false}, {"RgCivilite2", "Dupont SA", true}};
            for (const auto& c : cas) {
                SCOPED_TRACE(c.civilite);
                ClickButton(d, QString::fromLatin1(c.civilite));
                // Capturing the row by reference is sound because the dialog opens and closes
                // within the click below, before the loop moves on.
                OnNextModal(QStringLiteral("FrmAjoutContactClientFact"), [&c](QWidget* contact) {
                    EXPECT_EQ(Control<QLineEdit>(contact, QStringLiteral("EdInterlocuteur"))->text(), QString::fromLatin1(c.nom));
                    EXPECT_EQ(Control<QCheckBox>(contact, QStringLiteral("CbxEnvoiMail"))->isChecked(), c.envoi);
                    // Closed without saving, so the contact list stays empty and the next civility
                    // is again tried on a first contact.
                    ClickButton(contact, QStringLiteral("BtnFermer"));
                });
                ClickButton(d, QStringLiteral("BtnCreerContact"));
                EXPECT_EQ(MdFactures->CdsContactCli.RecordCount(), 0);
                EXPECT_FALSE(Control<QPushButton>(d, QStringLiteral("BtnModifierContact"))->isEnabled());
            }
            PressKey(d, Qt::Key_Escape);
        });
        // The code was empty while the dialog was open, so finding CL00001 again shows that Escape
        // restores the header's former customer.
        EXPECT_EQ(entete("CLI_CODE"), QStringLiteral("CL00001"));
        EXPECT_EQ(entete("CLI_RAISOC"), QStringLiteral("Atelier Dupuis"));
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
}

} // namespace
