// The line dialog of a sales document, driven by its control names as the user does: a plain line
// typed and saved, the minimum-tariff question in both forms, and the refusals of a
// personal-services line with the interventions window they open.
#include "DialoguesDocument.h"
#include "FArticles.h"
#include "FUnite.h"
#include "RegistreFenetres.h"
#include "FacturesFixture.h"

#include "Globales.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using Kind = ScriptedMessages::Kind;

// Fixture of the line dialog. A test starts a document, gives saisir() a handler that plays the
// user, then looks at the line left in the module's in-memory set. The dialog works on that same
// set, so champ() can also be read from inside the handler, while the line is still being typed.
struct LigneDialogue : Factures {
    TClientDataSet& lignes() { return md->CdsLigFactAff; }
    TField& champ(const char* nom) { return lignes().FieldByName(QString::fromLatin1(nom)); }
    // Amounts are compared as whole cents, which avoids equality between doubles: 12.5 gives 1250.
    // This overload hides the inherited cents(), which therefore has to be written Factures::cents
    // in this struct and its tests.
    qint64 cents(const char* nom) { return qRound64(champ(nom).AsFloat() * 100); }

    // The dialog of the document's VAT status on a new line; whether a line was saved.
    bool saisir(ModalAction Action)
    {
        // The handler is registered first because the next call runs the dialog as a modal window
        // and returns when it is closed. The argument true asks for a new line; false opens the
        // current one.
        OnNextModal(Action);
        return SaisirLigneDocument(true);
    }
    // A personal-services article billed in detail, by the hour, done by worker I1.
    void articleServices(const QString& Code, const ParametresSql& Colonnes)
    {
        // Worker I1 is inserted at each call, so a test that calls this twice has to delete the
        // worker in between. The article refers to the worker only when the caller passes INT_CODE
        // among its columns.
        inserer(QStringLiteral("INTERVENANT"),
            {{QStringLiteral("INT_CODE"), QStringLiteral("I1")}, {QStringLiteral("INT_NOM"), QStringLiteral("Martin")},
                {QStringLiteral("INT_PRENOM"), QStringLiteral("Léa")}});
        ParametresSql colonnes = {{QStringLiteral("SERV_PERS"), QStringLiteral("T")}, {QStringLiteral("UNIT_J_H"), 0}};
        colonnes.insert(colonnes.end(), Colonnes.begin(), Colonnes.end());
        article(Code, QStringLiteral("Services"), {{20, 20, "00"}}, colonnes);
    }
};

} // namespace

TEST_F(LigneDialogue, APlainLineTypedIsSavedWithItsAmountAndItsDesignationAsPlainText)
{
    nouveauDocument(QStringLiteral("FA"));
    const bool enregistree = saisir([](QWidget* fenetre) {
        EXPECT_EQ(fenetre->objectName(), QStringLiteral("FrmAjoutLigFact"));
        // No article yet: the description takes the focus and the reference is locked.
        EXPECT_EQ(fenetre->focusWidget(), Control<QWidget>(fenetre, QStringLiteral("rve")));
        EXPECT_FALSE(Control<QWidget>(fenetre, QStringLiteral("EdArtCode"))->isEnabled());
        // A company selling services only: its lines are services.
        EXPECT_FALSE(Control<QWidget>(fenetre, QStringLiteral("EdTypeArt"))->isEnabled());
        auto* description = Control<QTextEdit>(fenetre, QStringLiteral("rve"));
        // The description is typed as two paragraphs, "ab" then "cd". The plain-text copy is
        // expected as "abcd", with nothing in place of the paragraph break.
        TypeText(description, QStringLiteral("ab"), AfterTyping::Enter);
        QTest::keyClicks(description, QStringLiteral("cd"));
        // Typing with QTest does not move the focus, so the leaving of the field is simulated by
        // sending its event directly.
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(description, &sortie);
        TypeText(fenetre, QStringLiteral("EdArtLibCourt"), QStringLiteral("Réglage"), AfterTyping::Leave);
        TypeText(fenetre, QStringLiteral("EdArtQte2"), QStringLiteral("2"), AfterTyping::Leave);
        TypeText(fenetre, QStringLiteral("EdArtPU2"), QStringLiteral("12,5"), AfterTyping::Leave);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    EXPECT_TRUE(enregistree);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(lignes().RecordCount(), 1);
    EXPECT_EQ(lignes().State(), dsBrowse);
    EXPECT_EQ(champ("ART_DESIGNATION_TXT").AsString(), QStringLiteral("abcd"));
    EXPECT_EQ(champ("ART_LIBCOURT").AsString(), QStringLiteral("Réglage"));
    // 2 x 12.5 = 25, so 2500 cents. Without VAT the amount and the amount excluding VAT are the
    // same. The price is typed with a decimal comma.
    EXPECT_EQ(cents("DF_MNT_LIG"), 2500);
    EXPECT_EQ(cents("ART_PU_HT"), 1250);
    EXPECT_EQ(cents("DF_MNT_LIG_HT"), 2500);
}

TEST_F(LigneDialogue, EscapeKeepsTheLineAndClosingWithoutSavingDropsIt)
{
    nouveauDocument(QStringLiteral("FA"));
    // Answer to the question that closing asks when the line has not been saved. With "no",
    // saisir() returns false and the set stays empty.
    messages.answer(false);
    const bool enregistree = saisir([](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("rve"), QStringLiteral("Ligne abandonnée"), AfterTyping::Leave);
        PressKey(fenetre, Qt::Key_Escape);
    });
    EXPECT_FALSE(enregistree);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous enregistrer votre saisie avant de fermer la fenêtre ?")});
    EXPECT_EQ(lignes().RecordCount(), 0);
}

// The flat price of the article's tariff (50) above the line's amount (2 x 10, the tariff's price
// excluding VAT): each answer of the question, in both forms, for a document typed excluding VAT,
// the article picked in the search.
TEST_F(LigneDialogue, TheMinimumTariffAnswerDecidesQuantityUnitAndPrice)
{
    struct Cas {
        const char* nom;
        bool tva;
        std::function<void(QWidget*)> reponse;
        double quantite, prix, montant;
        const char* unite;
    };
    const auto valider = [](QWidget* q) { ClickButton(q, QStringLiteral("BtnValider")); };
    // The line is worth 2 x 10 = 20, under the flat price of 50, so saving asks the question.
    // Escape keeps 2, 10 and unit U. The default choice turns the line into 1 x 50. Keeping the
    // quantity spreads the flat price over it, 50 / 2 = 25 each. The last case expects the default
    // result again in the VAT form.
    const Cas cas[] = {
        {"Echap", false, [](QWidget* q) { PressKey(q, Qt::Key_Escape); }, 2, 10, 20, "U"},
        {"forfaitaire", false, valider, 1, 50, 50, "FORFAIT"},
        {"sans changer la quantité", false,
            [](QWidget* q) {
                ClickButton(q, QStringLiteral("RbSansQuantite"));
                ClickButton(q, QStringLiteral("BtnValider"));
            },
            2, 25, 50, "FORFAIT"},
        {"forfaitaire avec TVA", true, valider, 1, 50, 50, "FORFAIT"},
    };
    article(QStringLiteral("F1"), QStringLiteral("Services"), {{10, 12, "03"}});
    sql(QStringLiteral("update ART_TARIF set APPLIQUER_FORFAIT = 'T', ART_PRIX_FORFAIT = 50 where ART_CODE = 'F1'"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The date decides which form opens: a null date gives the form without VAT, and 1 January
        // 2026 the one whose name ends in _TVA. The article search has the same two variants.
        assujetti(c.tva ? QDate(2026, 1, 1) : QDate());
        lignes().EmptyDataSet();
        nouveauDocument(QStringLiteral("FA"));
        QStringList questions;
        saisir([&](QWidget* fenetre) {
            EXPECT_EQ(fenetre->objectName(), QLatin1String(c.tva ? "FrmAjoutLigFact_TVA" : "FrmAjoutLigFact"));
            // Each inner window needs its handler before the click that opens it, since the click
            // does not return until that window is closed. The search is handled first, and the
            // tariff question, which comes with the save, gets its own handler further down.
            OnNextModal(QLatin1String(c.tva ? "FrmSelArticles_TVA" : "FrmSelArticles"),
                [](QWidget* choix) { ClickButton(choix, QStringLiteral("BtnValider")); });
            ClickButton(fenetre, QStringLiteral("BtnAideArtCode"));
            EXPECT_EQ(champ("ART_CODE").AsString(), QStringLiteral("F1"));
            TypeText(fenetre, QStringLiteral("EdArtQte2"), QStringLiteral("2"), AfterTyping::Leave);
            OnNextModal(QStringLiteral("FrmMessageTarif"), [&](QWidget* q) {
                // Looking up the choice group proves that it is in the window, and the list counts
                // the questions: a save that asked twice, or not at all, would fail the size check
                // below.
                questions << Control<QWidget>(q, QStringLiteral("RgChoixTarif"))->objectName();
                c.reponse(q);
            });
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        EXPECT_EQ(questions.size(), 1);
        ASSERT_EQ(lignes().RecordCount(), 1);
        EXPECT_EQ(qRound64(champ("ARt_QTE").AsFloat() * 100), qRound64(c.quantite * 100));
        EXPECT_EQ(cents("ART_PU_HT"), qRound64(c.prix * 100));
        EXPECT_EQ(cents("DF_MNT_LIG_HT"), qRound64(c.montant * 100));
        EXPECT_EQ(champ("ART_UNITE").AsString(), QLatin1String(c.unite));
        md->TblFactures.Cancel();
    }
}

TEST_F(LigneDialogue, ADetailedServiceLineWithoutWorkerNorDateShowsOnlyTheWorkerMessageAndItsInterventions)
{
    // No INT_CODE here, so the intervention created with the line has no worker. The test then
    // removes its date too, which gives the line two faults, and expects a single message, the one
    // about the worker.
    articleServices(QStringLiteral("S1"), {{QStringLiteral("SAP_API_TIERS"), QStringLiteral("F")}});
    nouveauDocument(QStringLiteral("FA"));
    int fenetres = 0;
    messages.answer(false);
    const bool enregistree = saisir([&](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdArtCode"), QStringLiteral("S1"), AfterTyping::Enter);
        // The one intervention made with the line loses its date in the window.
        OnNextModal(QStringLiteral("FrmIntervention"), [&](QWidget* f) {
            ++fenetres;
            auto* grille = Control<QTableWidget>(f, QStringLiteral("GrilleInterventions"));
            ASSERT_EQ(grille->rowCount(), 1);
            // Column 1 of the grid holds the date and column 2 the duration, as the other tests of
            // this window also use them.
            grille->item(0, 1)->setText(QString());
            ClickButton(f, QStringLiteral("BtnValider"));
        });
        ClickButton(fenetre, QStringLiteral("BtnIntervenants"));
        // This handler is for the window that the refused save opens by itself. It is registered
        // after the click on BtnIntervenants, which has used up the previous one. fenetres reaches
        // 2 only if both windows were shown.
        OnNextModal(QStringLiteral("FrmIntervention"), [&](QWidget* f) {
            ++fenetres;
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        // The refusal leaves the line open for correction. Closing then asks whether to save, the
        // queued "no" answers, and both the line and its intervention disappear.
        EXPECT_EQ(md->CdsLigFactAff.State(), dsInsert);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    EXPECT_FALSE(enregistree);
    EXPECT_EQ(fenetres, 2);
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La saisie d'un intervenant est obligatoire pour toutes les interventions")});
    EXPECT_EQ(lignes().RecordCount(), 0);
    EXPECT_EQ(md->CdsInterventions.RecordCount(), 0);
}

// A detailed line whose one intervention (worker I1, the document's date, the line's quantity)
// passes its checks: what the unit and the eligibility to the immediate advance decide.
TEST_F(LigneDialogue, AServiceLineNeedsAUnitOfItsKindAndANatureWhenEligible)
{
    struct Cas {
        const char* nom;
        const char* unite;
        const char* eligible;
        const char* nature;
        QString erreur;
    };
    // The nature code is required only when the article is eligible, value T. The unit is required
    // in each case, and its letter case does not matter: "hr" and "forfait" are accepted like
    // "HR".
    const Cas cas[] = {
        {"éligible sans nature", "HR", "T", "", QStringLiteral("Vous devez sélectionner un code nature de prestation")},
        {"éligible avec nature", "HR", "T", "10", {}},
        {"unité en minuscules", "hr", "F", "", {}},
        {"forfait en minuscules", "forfait", "F", "", {}},
        {"sans unité", "", "F", "", QStringLiteral("Vous devez renseigner l'unité de la prestation")},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case stores its own article, S1 to S5, so the codes do not collide. The worker is
        // the same each time and has to be deleted before articleServices() inserts it again.
        const QString code = QStringLiteral("S%1").arg(++n);
        if (n > 1)
            sql(QStringLiteral("delete from INTERVENANT"));
        articleServices(code,
            {{QStringLiteral("INT_CODE"), QStringLiteral("I1")}, {QStringLiteral("SAP_API_TIERS"), QString::fromLatin1(c.eligible)},
                {QStringLiteral("SAP_CODE_NATURE"), QString::fromLatin1(c.nature)}});
        lignes().EmptyDataSet();
        md->CdsInterventions.EmptyDataSet();
        nouveauDocument(QStringLiteral("FA"));
        messages.clear();
        // Used only by the cases that are refused, when the dialog is closed on an unsaved line.
        // The accepted ones close without a question.
        messages.answer(false);
        saisir([&](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdArtCode"), code, AfterTyping::Enter);
            EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("AdvLigFactSP"))->isVisible());
            // The unit is written to the field and not chosen in the form, which brings the
            // lower-case and empty values to the check made on saving.
            champ("ART_UNITE").SetAsString(QString::fromLatin1(c.unite));
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreur.isEmpty() ? QStringList() : QStringList{c.erreur});
        EXPECT_EQ(lignes().RecordCount(), c.erreur.isEmpty() ? 1 : 0);
        md->TblFactures.Cancel();
    }
}

// The customer's personal-services account is active from 05/03/2026; the line's first service is
// on 01/03 and its last one on 10/03: the earliest date is the one tested.
TEST_F(LigneDialogue, AServiceBeforeTheActivationOfTheCustomerAccountIsConfirmedOrCorrected)
{
    articleServices(
        QStringLiteral("S1"), {{QStringLiteral("INT_CODE"), QStringLiteral("I1")}, {QStringLiteral("SAP_API_TIERS"), QStringLiteral("F")}});
    inserer(QStringLiteral("CLI_SAP"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00009")}, {QStringLiteral("ID_CLIENT_URSSAF"), QStringLiteral("U1")},
            {QStringLiteral("STATUT_DP"), QStringLiteral("OK")}, {QStringLiteral("DATE_DP"), QDate(2026, 3, 5)}});
    const QString activation = QStringLiteral("La date de début de prestation est antérieure à la date d'activation du compte de votre client "
                                              "(05/03/2026). Si vous confirmez votre saisie, "
                                              "l'Urssaf rejetera votre facture dans le cadre d'une transmission via l'AICI");
    for (const bool confirme : {true, false}) {
        SCOPED_TRACE(confirme);
        lignes().EmptyDataSet();
        md->CdsInterventions.EmptyDataSet();
        nouveauDocument(QStringLiteral("FA"));
        // The customer is set on the document before the dialog opens, because the activation date
        // to compare belongs to that customer's account.
        md->TblFactures.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00009"));
        messages.clear();
        // First answer: the confirmation of the early date. "Yes" saves the line. "No" shows the
        // correction message, opens the interventions again and leaves the line unsaved.
        messages.answer(confirme);
        messages.answer(false); // the close, when the line is still open
        int fenetres = 0;
        saisir([&](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdArtCode"), QStringLiteral("S1"), AfterTyping::Enter);
            // The quantity of 2 is shared between the two interventions set below, each lasting 1.
            // Dated 01/03 and 10/03, they stand on either side of the activation on 05/03: a check
            // on the last date would ask nothing.
            TypeText(fenetre, QStringLiteral("EdArtQte"), QStringLiteral("2"), AfterTyping::Leave);
            OnNextModal(QStringLiteral("FrmIntervention"), [](QWidget* f) {
                auto* grille = Control<QTableWidget>(f, QStringLiteral("GrilleInterventions"));
                ASSERT_EQ(grille->rowCount(), 1);
                grille->item(0, 1)->setText(QStringLiteral("01/03/2026"));
                grille->item(0, 2)->setText(QStringLiteral("1"));
                ClickButton(f, QStringLiteral("BtnAjouter"));
                // The added row carries its own worker list inside the grid, named with the row's
                // number counted from 1. The worker is selected by code through the item's data,
                // not by the name displayed. The first row already has I1 from the article.
                auto* intervenant = Control<QComboBox>(grille, QStringLiteral("EdIntervenant2"));
                intervenant->setCurrentIndex(intervenant->findData(QStringLiteral("I1")));
                grille->item(1, 1)->setText(QStringLiteral("10/03/2026"));
                grille->item(1, 2)->setText(QStringLiteral("1"));
                ClickButton(f, QStringLiteral("BtnValider"));
            });
            ClickButton(fenetre, QStringLiteral("BtnIntervenants"));
            // A handler is registered only when the window is expected, so that none is left
            // waiting after a confirmed save.
            if (!confirme)
                OnNextModal(QStringLiteral("FrmIntervention"), [&](QWidget* f) {
                    ++fenetres;
                    ClickButton(f, QStringLiteral("BtnFermer"));
                });
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        // value(0) gives an empty text if no question came, so the comparison fails without
        // reading past the end. When the answer is "no", the question asked on closing is second
        // in this list.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(0), activation);
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            confirme ? QStringList()
                     : QStringList{QStringLiteral(
                         "Corriger la date de prestation pour qu'elle soit postérieure à la date d'activation du compte de votre client")});
        EXPECT_EQ(fenetres, confirme ? 0 : 1);
        EXPECT_EQ(lignes().RecordCount(), confirme ? 1 : 0);
        md->TblFactures.Cancel();
    }
}

// An existing line opened again, by document kind: whether its article can change or be searched,
// and whether the personal-services page offers "Offert".
TEST_F(LigneDialogue, AnExistingLineKeepsItsArticleOnAnInvoiceOrACreditNote)
{
    struct Cas {
        const char* type;
        bool codeModifiable;
        bool offert;
        const char* titre;
    };
    // The order can have its reference retyped but not searched, the quote allows both, and the
    // invoice and the credit note allow neither. "Offert" is withheld from the credit note alone.
    const Cas cas[] = {
        {"FA", false, true, "Ajout / Modification d'une ligne de facture"},
        {"AV", false, false, "Ajout / Modification d'une ligne d'avoir"},
        {"DV", true, true, "Ajout / Modification d'une ligne de devis"},
        {"BC", true, true, "Ajout / Modification d'une ligne du bon de commande"},
    };
    article(QStringLiteral("A1"), QStringLiteral("Services"), {{10, 10}});
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        const QString numero = QStringLiteral("D%1").arg(++n);
        document(numero, QString::fromLatin1(c.type), {{1, 10, 10}});
        ouvrirDocument(numero, QString::fromLatin1(c.type));
        OnNextModal([&](QWidget* fenetre) {
            EXPECT_EQ(fenetre->windowTitle(), QString::fromUtf8(c.titre));
            EXPECT_EQ(Control<QWidget>(fenetre, QStringLiteral("EdArtCode"))->isEnabled(), c.codeModifiable);
            // Only a quote's line searches another article.
            EXPECT_EQ(Control<QWidget>(fenetre, QStringLiteral("BtnAideArtCode"))->isEnabled(), QLatin1String(c.type) == QLatin1String("DV"));
            // isHidden() tells whether the control itself has been hidden. isVisible() would also
            // be false when its page is not the one on display, which would say nothing about the
            // document kind.
            EXPECT_EQ(!Control<QWidget>(fenetre, QStringLiteral("CbxGratuit"))->isHidden(), c.offert);
            EXPECT_EQ(fenetre->focusWidget(), Control<QWidget>(fenetre, QStringLiteral("EdArtQte2")));
            TypeText(fenetre, QStringLiteral("EdArtQte2"), QStringLiteral("3"), AfterTyping::Leave);
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        // false opens the line already in the document. Its quantity goes from 1 to 3 at a price
        // of 10, hence 3000 cents.
        EXPECT_TRUE(SaisirLigneDocument(false));
        EXPECT_EQ(cents("DF_MNT_LIG"), 3000);
    }
}

// A line billed by the month covers the period typed, done by its worker.
TEST_F(LigneDialogue, AMonthlyServiceLineNeedsItsWorkerAndAPeriodOfMoreThanOneDay)
{
    struct Cas {
        const char* nom;
        const char* article;
        const char* debut;
        const char* fin;
        QString erreur;
    };
    // Each refused case breaks one rule: worker, start, end, order of the two dates, then a period
    // of a single day. From 01/03 to 01/03 is refused as equal, while 01/03 to 31/03 passes. S0 is
    // the article without a worker and S1 the one with I1.
    const Cas cas[] = {
        {"sans intervenant", "S0", "01/03/2026", "31/03/2026", QStringLiteral("Vous devez renseigner l'intervenant de la prestation")},
        {"sans début", "S1", "", "31/03/2026", QStringLiteral("La date de début de prestations est obligatoire, veuillez vérifier votre saisie")},
        {"sans fin", "S1", "01/03/2026", "", QStringLiteral("La date de fin de prestations est obligatoire, veuillez vérifier votre saisie")},
        {"fin avant début", "S1", "31/03/2026", "01/03/2026",
            QStringLiteral("La date de début de prestation ne peut être supérieure à la date de fin de prestation")},
        {"un seul jour", "S1", "01/03/2026", "01/03/2026",
            QStringLiteral("La date de début de prestation ne peut être égale à la date de fin de prestation")},
        {"un mois", "S1", "01/03/2026", "31/03/2026", {}},
    };
    // Set before the dialogs open: a new line then starts with monthly billing, which shows the
    // period fields and hides the button of the interventions.
    Entreprise->SetSpFacturationMens(true);
    articleServices(QStringLiteral("S0"), {{QStringLiteral("SAP_API_TIERS"), QStringLiteral("F")}});
    // Built with article() directly, since articleServices() has just inserted worker I1 and would
    // insert it again.
    article(QStringLiteral("S1"), QStringLiteral("Services"), {{20, 20, "00"}},
        {{QStringLiteral("SERV_PERS"), QStringLiteral("T")}, {QStringLiteral("UNIT_J_H"), 0}, {QStringLiteral("INT_CODE"), QStringLiteral("I1")},
            {QStringLiteral("SAP_API_TIERS"), QStringLiteral("F")}});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        lignes().EmptyDataSet();
        md->CdsInterventions.EmptyDataSet();
        nouveauDocument(QStringLiteral("FA"));
        messages.clear();
        messages.answer(false);
        saisir([&](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdArtCode"), QString::fromLatin1(c.article), AfterTyping::Enter);
            EXPECT_FALSE(Control<QWidget>(fenetre, QStringLiteral("EdDateDebutPerFact"))->isHidden());
            EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("BtnIntervenants"))->isHidden());
            // An empty date is not typed at all, which leaves its field blank. *date is the first
            // character, so it is zero for an empty string.
            for (const auto& [nom, date] : {std::pair{"EdDateDebutPerFact", c.debut}, std::pair{"EdDateFinPerFact", c.fin}})
                if (*date)
                    TypeText(fenetre, QString::fromLatin1(nom), QString::fromLatin1(date), AfterTyping::Leave);
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreur.isEmpty() ? QStringList() : QStringList{c.erreur});
        EXPECT_EQ(lignes().RecordCount(), c.erreur.isEmpty() ? 1 : 0);
        md->TblFactures.Cancel();
    }
}

// The VAT form follows the document's entry mode and lets the VAT code be chosen only on an
// ordinary document.
TEST_F(LigneDialogue, TheVatFormTakesPricesInTheEntryModeAndLocksTheVatCodeOfSpecialDocuments)
{
    struct Cas {
        const char* nom;
        const char* colonne;
        const char* prix;
        bool tvaLibre;
    };
    // colonne names the one flag set to T on the document; the other two are set to F. The first
    // case names none, so all three are F. Prices including VAT are typed for the TTC and débours
    // documents, and the VAT code is open only for the first two cases.
    const Cas cas[] = {
        {"hors taxes", "", "Prix unitaire HT*", true},
        {"TTC", "FACTURER_TTC", "Prix unitaire TTC*", true},
        {"autoliquidation", "AUTO_LIQUIDATION", "Prix unitaire HT*", false},
        {"débours", "DF_DEBOURS", "Prix unitaire TTC*", false},
    };
    assujetti(QDate(2026, 1, 1));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        lignes().EmptyDataSet();
        nouveauDocument(QStringLiteral("FA"));
        for (const char* colonne : {"FACTURER_TTC", "AUTO_LIQUIDATION", "DF_DEBOURS"})
            md->TblFactures.FieldByName(QString::fromLatin1(colonne)).SetAsString(QLatin1String(qstrcmp(colonne, c.colonne) == 0 ? "T" : "F"));
        messages.answer(false);
        saisir([&](QWidget* fenetre) {
            EXPECT_EQ(fenetre->objectName(), QStringLiteral("FrmAjoutLigFact_TVA"));
            EXPECT_EQ(Control<QLabel>(fenetre, QStringLiteral("LblPU"))->text(), QString::fromUtf8(c.prix));
            EXPECT_EQ(Control<QWidget>(fenetre, QStringLiteral("EdTVA"))->isEnabled(), c.tvaLibre);
            TypeText(fenetre, QStringLiteral("EdArtPU2"), QStringLiteral("8"), AfterTyping::Leave);
            // The label tells which field receives the typed price: 8 goes to ART_PU when it
            // includes VAT and to ART_PU_HT when it does not. The string_view makes this a
            // comparison of texts; two char pointers would be compared by address.
            EXPECT_EQ(cents(c.prix == std::string_view("Prix unitaire TTC*") ? "ART_PU" : "ART_PU_HT"), 800);
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        EXPECT_EQ(lignes().RecordCount(), 0);
        md->TblFactures.Cancel();
    }
}

TEST_F(LigneDialogue, LinesFollowOneAnotherFromTheKeyboard)
{
    nouveauDocument(QStringLiteral("FA"));
    const auto taper = [](QWidget* fenetre, const QString& texte, const QString& prix) {
        TypeText(fenetre, QStringLiteral("rve"), texte, AfterTyping::Leave);
        TypeText(fenetre, QStringLiteral("EdArtPU2"), prix, AfterTyping::Leave);
    };
    const bool enregistree = saisir([&](QWidget* fenetre) {
        taper(fenetre, QStringLiteral("Première"), QStringLiteral("10"));
        // The shortcut is sent to the control that has the focus, as a real key press would be.
        // Ctrl+N saves the line and starts another, hence the insert state and the empty
        // description. Ctrl+S saves and stays on the line, hence the browse state.
        QTest::keyClick(fenetre->focusWidget(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(lignes().State(), dsInsert);
        EXPECT_TRUE(Control<QTextEdit>(fenetre, QStringLiteral("rve"))->toPlainText().isEmpty());
        taper(fenetre, QStringLiteral("Seconde"), QStringLiteral("5,5"));
        QTest::keyClick(fenetre->focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(lignes().State(), dsBrowse);
        PressKey(fenetre, Qt::Key_Escape);
    });
    EXPECT_TRUE(enregistree);
    // Escape closes without a question because Ctrl+S has left nothing unsaved. No quantity was
    // typed, and the amounts equal the prices, 1000 and 550 cents, so a new line starts with a
    // quantity of 1.
    EXPECT_TRUE(messages.calls().empty());
    ASSERT_EQ(lignes().RecordCount(), 2);
    lignes().First();
    EXPECT_EQ(champ("ART_DESIGNATION_TXT").AsString(), QStringLiteral("Première"));
    EXPECT_EQ(cents("DF_MNT_LIG"), 1000);
    lignes().Next();
    EXPECT_EQ(champ("ART_DESIGNATION_TXT").AsString(), QStringLiteral("Seconde"));
    EXPECT_EQ(champ("DF_LIG").AsInteger(), 2);
    EXPECT_EQ(cents("DF_MNT_LIG"), 550);
}

// A detailed line whose article writes the services in its description: the unit chosen rewrites
// them, and the monthly billing replaces the line's interventions by one to date.
TEST_F(LigneDialogue, TheServiceUnitAndBillingChosenRewriteTheInterventionsOfTheLine)
{
    // The option is on for both the company and the article, the latter through
    // SP_DESCRIPTION_SAP. The designation is then set by SQL, so that the description starts from
    // a known text.
    Entreprise->SetSpDescriptionSAP(true);
    articleServices(QStringLiteral("S1"),
        {{QStringLiteral("INT_CODE"), QStringLiteral("I1")}, {QStringLiteral("SAP_API_TIERS"), QStringLiteral("F")},
            {QStringLiteral("SP_DESCRIPTION_SAP"), QStringLiteral("T")}});
    sql(QStringLiteral("update ARTICLES set ART_DESIGNATION = 'Ménage' where ART_CODE = 'S1'"));
    nouveauDocument(QStringLiteral("FA"));
    // Collects the unit code of each intervention in the set. Comparing whole lists checks the
    // count and the values together: {2} means one intervention, at a flat rate.
    const auto unites = [this] {
        QList<int> u;
        for (int i = 0; i < md->CdsInterventions.RecordCount(); ++i)
            md->CdsInterventions.WithRecord(i, [&] { u << md->CdsInterventions.FieldByName(QStringLiteral("UNIT_J_H")).AsInteger(); });
        return u;
    };
    messages.answer(false);
    saisir([&](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdArtCode"), QStringLiteral("S1"), AfterTyping::Enter);
        auto* description = Control<QTextEdit>(fenetre, QStringLiteral("rve"));
        ClickButton(fenetre, QStringLiteral("RbForfait"));
        EXPECT_EQ(unites(), QList<int>{2});
        EXPECT_EQ(champ("ART_UNITE").AsString(), QStringLiteral("FORFAIT"));
        // The article's designation comes first, then a heading and one line per intervention. The
        // unit changes the wording, "Forfait : 1,00" or "Durée : 1 heure". The second check
        // expects the designation and the heading once, so the former detail has to be replaced
        // and not added to.
        EXPECT_EQ(description->toPlainText(), QStringLiteral("Ménage\n\nDETAIL DES PRESTATIONS\nDate : 10/03/2026 - Forfait : 1,00"));
        ClickButton(fenetre, QStringLiteral("RbHeure"));
        EXPECT_EQ(unites(), QList<int>{0});
        EXPECT_EQ(description->toPlainText(), QStringLiteral("Ménage\n\nDETAIL DES PRESTATIONS\nDate : 10/03/2026 - Durée : 1 heure"));

        ClickButton(fenetre, QStringLiteral("RbMensuelle"));
        EXPECT_EQ(champ("SP_TYPE_FACTURATION").AsString(), QStringLiteral("M"));
        EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("BtnIntervenants"))->isHidden());
        EXPECT_FALSE(Control<QWidget>(fenetre, QStringLiteral("EdDateDebutPerFact"))->isHidden());
        ASSERT_EQ(md->CdsInterventions.RecordCount(), 1);
        // Monthly billing leaves one intervention, still done by I1 but without a date, since the
        // period has yet to be typed. Closing the dialog without saving then removes it with the
        // line.
        EXPECT_TRUE(md->CdsInterventions.FieldByName(QStringLiteral("DATE_PRESTA")).IsNull());
        EXPECT_EQ(md->CdsInterventions.FieldByName(QStringLiteral("INT_CODE")).AsString(), QStringLiteral("I1"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    EXPECT_EQ(md->CdsInterventions.RecordCount(), 0);
}

TEST_F(LigneDialogue, AWebAddressTypedInTheDescriptionBecomesAHyperlink)
{
    nouveauDocument(QStringLiteral("FA"));
    messages.answer(false);
    saisir([](QWidget* fenetre) {
        auto* description = Control<QTextEdit>(fenetre, QStringLiteral("rve"));
        // The address is typed without its scheme, and the link is expected to carry one. The
        // words that follow must stay ordinary text: the count of one shows that no second link
        // was started.
        TypeText(description, QStringLiteral("Voir www.brenvo.fr et la suite"));
        EXPECT_TRUE(description->toHtml().contains(QStringLiteral("href=\"http://www.brenvo.fr\""))) << description->toHtml().toStdString();
        EXPECT_EQ(description->toHtml().count(QStringLiteral("href=")), 1);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
}

// "Offert" on the article page: the line costs nothing and takes no discount; only the form
// without VAT lets its price be typed still.
TEST_F(LigneDialogue, AFreeLineLocksItsDiscountAndInTheVatFormItsPrice)
{
    for (const bool tva : {false, true}) {
        SCOPED_TRACE(tva);
        assujetti(tva ? QDate(2026, 1, 1) : QDate());
        lignes().EmptyDataSet();
        nouveauDocument(QStringLiteral("FA"));
        messages.answer(false);
        saisir([&](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdArtPU2"), QStringLiteral("15"), AfterTyping::Leave);
            // The price typed goes to a different field in each form: ART_PU_HT with VAT, ART_PU
            // without.
            EXPECT_EQ(cents(tva ? "ART_PU_HT" : "ART_PU"), 1500);
            ClickButton(fenetre, QStringLiteral("CbxGratuit2"));
            EXPECT_EQ(champ("MNT_A_ZERO").AsString(), QStringLiteral("T"));
            EXPECT_EQ(cents("ART_PU"), 0);
            // The VAT form's price typed excluding VAT goes too.
            EXPECT_EQ(cents("ART_PU_HT"), 0);
            EXPECT_EQ(champ("DF_TYPE_REMISE").AsString(), QStringLiteral("A"));
            EXPECT_FALSE(Control<QWidget>(fenetre, QStringLiteral("EdTypeRemise"))->isEnabled());
            // In the form without VAT the price stays open to typing while the line is free. The
            // second click on the box undoes the marking and unlocks both controls in either form.
            EXPECT_EQ(Control<QWidget>(fenetre, QStringLiteral("EdArtPU2"))->isEnabled(), !tva);
            ClickButton(fenetre, QStringLiteral("CbxGratuit2"));
            EXPECT_EQ(champ("MNT_A_ZERO").AsString(), QStringLiteral("F"));
            EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("EdTypeRemise"))->isEnabled());
            EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("EdArtPU2"))->isEnabled());
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        md->TblFactures.Cancel();
    }
}

// The window edits the interventions of its line only: one removed, two added, the other line's
// kept as they were.
TEST_F(LigneDialogue, TheInterventionsWindowWritesTheRowsOfItsLineOnly)
{
    articleServices(
        QStringLiteral("S1"), {{QStringLiteral("INT_CODE"), QStringLiteral("I1")}, {QStringLiteral("SAP_API_TIERS"), QStringLiteral("F")}});
    nouveauDocument(QStringLiteral("FA"));
    TClientDataSet& interventions = md->CdsInterventions;
    // Line number of the intervention at that rank, counted from 0. WithRecord is meant to visit a
    // record without moving the current one, so this can be called between two steps.
    const auto ligneDe = [&](int rang) {
        int l = 0;
        interventions.WithRecord(rang, [&] { l = interventions.FieldByName(QStringLiteral("DF_LIG")).AsInteger(); });
        return l;
    };
    messages.answer(false);
    saisir([&](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdArtCode"), QStringLiteral("S1"), AfterTyping::Enter);
        // Another line's intervention, first in the set.
        interventions.Insert();
        interventions.FieldByName(QStringLiteral("DF_LIG")).SetAsInteger(7);
        interventions.FieldByName(QStringLiteral("INT_DUREE")).SetAsFloat(4);
        interventions.Post();
        OnNextModal(QStringLiteral("FrmIntervention"), [](QWidget* f) {
            auto* grille = Control<QTableWidget>(f, QStringLiteral("GrilleInterventions"));
            ASSERT_EQ(grille->rowCount(), 1);
            // The delete button works on the current row, so the row is made current first.
            grille->setCurrentCell(0, 1);
            ClickButton(f, QStringLiteral("BtnSupprimer"));
            for (const char* date : {"02/03/2026", "03/03/2026"}) {
                ClickButton(f, QStringLiteral("BtnAjouter"));
                // A row is added at the end of the grid, so its index is the new count less one.
                // It is read again at each turn because the grid has grown.
                const int r = grille->rowCount() - 1;
                grille->item(r, 1)->setText(QString::fromLatin1(date));
                grille->item(r, 2)->setText(QStringLiteral("0,5"));
            }
            ClickButton(f, QStringLiteral("BtnValider"));
        });
        ClickButton(fenetre, QStringLiteral("BtnIntervenants"));
        ASSERT_EQ(interventions.RecordCount(), 3);
        EXPECT_EQ(ligneDe(0), 7);
        QStringList dates;
        for (int r = 1; r < 3; ++r)
            interventions.WithRecord(r, [&] {
                dates << interventions.FieldByName(QStringLiteral("DATE_PRESTA")).AsDateTime().date().toString(QStringLiteral("dd/MM"));
                EXPECT_EQ(Factures::cents(interventions.FieldByName(QStringLiteral("INT_DUREE")).AsFloat()), 50);
            });
        EXPECT_EQ(dates, (QStringList{QStringLiteral("02/03"), QStringLiteral("03/03")}));
        EXPECT_EQ(ligneDe(1), champ("DF_LIG").AsInteger());
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    // The line given up takes its interventions with it, not the other line's.
    ASSERT_EQ(interventions.RecordCount(), 1);
    EXPECT_EQ(ligneDe(0), 7);
}

// Leaving the discount kind on "A" (no discount) posts the line at once; another kind does not.
TEST_F(LigneDialogue, LeavingTheDiscountKindWithoutDiscountPostsTheLine)
{
    article(QStringLiteral("F1"), QStringLiteral("Services"), {{10, 10}});
    for (const bool sansRemise : {true, false}) {
        SCOPED_TRACE(sansRemise);
        lignes().EmptyDataSet();
        nouveauDocument(QStringLiteral("FA"));
        // A starting value that neither case expects: if the dialog did not open, the comparison
        // below would fail instead of passing by chance.
        TDataSetState etat = dsInactive;
        // Closed on a line still being typed: not saved.
        if (!sansRemise)
            messages.answer(false);
        saisir([&](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdArtCode"), QStringLiteral("F1"), AfterTyping::Enter);
            TypeText(fenetre, QStringLiteral("EdArtQte2"), QStringLiteral("2"), AfterTyping::Leave);
            auto* remise = Control<QComboBox>(fenetre, QStringLiteral("EdTypeRemise"));
            if (!sansRemise)
                ChooseText(remise, remise->itemText(remise->findData(QStringLiteral("M"))));
            // The combo box takes the focus, then receives the event of losing it, which is what
            // starts the saving. For the other case the kind M has been chosen just before,
            // through its data and not its caption.
            remise->setFocus(Qt::TabFocusReason);
            QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(remise, &sortie);
            // Read before the dialog is closed, because closing drops an unsaved line and would
            // change the state.
            etat = lignes().State();
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
        // Without a discount the line is saved on leaving the field, 2 x 10 = 2000 cents, and
        // closing asks nothing. With kind M it is still being inserted, and the queued "no" drops
        // it on closing.
        EXPECT_EQ(etat, sansRemise ? dsBrowse : dsInsert);
        EXPECT_EQ(lignes().RecordCount(), sansRemise ? 1 : 0);
        if (sansRemise) {
            EXPECT_EQ(cents("DF_MNT_LIG"), 2000);
        }
        messages.clear();
        md->TblFactures.Cancel();
    }
}

// "+" beside the article opens the article card, "+" beside the unit the unit entry: what they
// create is offered to the line, which does not take it by itself.
TEST_F(LigneDialogue, TheNewArticleAndNewUnitButtonsOpenTheirWindowsAndOfferWhatTheyMade)
{
    // The dialog reaches the article and unit windows through these two hooks. They are global, so
    // the guard sets them back to null however the test ends, an early return by ASSERT included;
    // otherwise they would stay set for the following tests.
    Fenetres::AjouterArticle = AjouterArticle;
    Fenetres::AjouterUnite = AjouterUnite;
    const auto fin = qScopeGuard([] {
        Fenetres::AjouterArticle = nullptr;
        Fenetres::AjouterUnite = nullptr;
    });
    nouveauDocument(QStringLiteral("FA"));
    messages.answer(false);
    bool uniteVue = false, carteVue = false;
    saisir([&](QWidget* fenetre) {
        // There is no article yet, so the reference is locked, but the button that creates one has
        // to be available.
        EXPECT_FALSE(Control<QWidget>(fenetre, QStringLiteral("EdArtCode"))->isEnabled());
        EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("BtnAjoutArticle"))->isEnabled());

        OnNextModal(QStringLiteral("FrmAjoutModUnite"), [&uniteVue](QWidget* saisie) {
            uniteVue = true;
            TypeText(saisie, QStringLiteral("EdCode"), QStringLiteral("kg"), AfterTyping::Enter);
            TypeText(saisie, QStringLiteral("EdLibelle"), QStringLiteral("Kilogramme"), AfterTyping::Enter);
            ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        });
        ClickButton(fenetre, QStringLiteral("BtnAjoutUnite"));
        auto* unite = Control<QComboBox>(fenetre, QStringLiteral("EdUnite"));
        // findText() gives -1 when the text is not in the list. The unit is offered by its label
        // and not by its code "kg", and the focus comes back to the list so that the user can
        // choose it.
        EXPECT_GE(unite->findText(QStringLiteral("Kilogramme")), 0);
        EXPECT_EQ(fenetre->focusWidget(), unite);

        OnNextModal(QStringLiteral("FrmAjoutModArticles_2"), [&carteVue](QWidget* carte) {
            carteVue = true;
            TypeText(carte, QStringLiteral("EdArtCode"), QStringLiteral("PERC"), AfterTyping::Enter);
            TypeText(carte, QStringLiteral("EdLibCourt"), QStringLiteral("Perceuse"), AfterTyping::Enter);
            // A third level of modal window: the tariff opened from the article card. Its handler
            // carries no name and takes the next window to open, so it is registered just before
            // the click on BtnNouveau. The tariff is saved before the card.
            OnNextModal([](QWidget* tarif) {
                TypeText(Control<QLineEdit>(tarif, QStringLiteral("EdLibCourt")), QStringLiteral("Public"), AfterTyping::Enter);
                TypeText(Control<QLineEdit>(tarif, QStringLiteral("EdPrixRevient")), QStringLiteral("100"), AfterTyping::Enter);
                TypeText(Control<QLineEdit>(tarif, QStringLiteral("EdMargeBrute")), QStringLiteral("30"), AfterTyping::Enter);
                ClickButton(tarif, QStringLiteral("BtnEnregistrer"));
            });
            ClickButton(carte, QStringLiteral("BtnNouveau"));
            ClickButton(carte, QStringLiteral("BtnEnregistrer"));
        });
        ClickButton(fenetre, QStringLiteral("BtnAjoutArticle"));
        // Now that an article exists, the reference and its search are unlocked and the focus goes
        // to the reference. The line's own code is still empty: the user has to pick the article.
        EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("EdArtCode"))->isEnabled());
        EXPECT_TRUE(Control<QWidget>(fenetre, QStringLiteral("BtnAideArtCode"))->isEnabled());
        EXPECT_EQ(fenetre->focusWidget(), Control<QWidget>(fenetre, QStringLiteral("EdArtCode")));
        EXPECT_TRUE(champ("ART_CODE").AsString().isEmpty());
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    EXPECT_TRUE(uniteVue);
    EXPECT_TRUE(carteVue);
    // The line was abandoned, yet the unit and the article are in the database: their windows save
    // on their own, independently of the line that opened them.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIBELLE FROM UNITE WHERE CODE = 'kg'")).toString(), QStringLiteral("Kilogramme"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_LIBCOURT FROM ARTICLES WHERE ART_CODE = 'PERC'")).toString(), QStringLiteral("Perceuse"));
}
