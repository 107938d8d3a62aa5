// The list of remittance slips, the entry of one slip and the invoice picker, driven as the user
// does, down to the PDF file the preview writes.
#include "ColonnesGrille.h"
#include "EditionsAutres.h"
#include "FAideFactBordereau.h"
#include "FBordereau.h"
#include "FBordereauDet.h"
#include "FEBordereau.h"
#include "Grille.h"
#include "LectureListe.h"
#include "MBordereau.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "Poppler.h"
#include "VclDerivControles.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

// Both ways of leaving, the "Fermer" button and Escape, are compared with this exact text, so a
// change of wording in the window has to be made here too.
const QString QuestionFermer = QStringLiteral("Voulez-vous enregistrer votre saisie avant de fermer la fenêtre ?");

// Fixture with one treasury account, CIC, and two drawers' banks, BNP and LCL. A test first
// inserts its slips and invoices, then calls ouvrir() so that the list loads them, then drives the
// entry window through scripted actions. Results are read in two places: the widgets for what the
// user sees, and the table through colonne() or valeur() for what was really written.
struct EcransBordereau : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function but not from this one.
        // Without this test the lines below would run on a half-prepared fixture and hide the
        // first failure behind others.
        if (HasFatalFailure())
            return;
        // Both settings start at false, so a test that expects no message at all is not disturbed
        // by a confirmation. The deletion test sets the first one again for each of its cases.
        ParamGeneraux->SetOpeConfSupp(false);
        ParamGeneraux->SetConfAnnulation(false);
        // The name CIC is what the slips store in RBA_CODE. The IBAN is FR76 followed by the bank,
        // branch, account and key given beside it, and the preview test looks for it in the PDF
        // text.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_IBAN, RBA_BIC, RBA_TITU, "
                           "RBA_DOMICI) VALUES ('CIC', 'Compte courant', '30066', '10021', '00010203040', '47', 'FR7630066100210001020304047', "
                           "'CMCIFRPP', 'SARL Dupont', 'CIC Lyon')"));
        // These are the names banque() looks up in the lists of the entry window. A name missing
        // here gives index -1, which leaves the line without a bank.
        sql(QStringLiteral("INSERT INTO LISTE_BANQUE (BANQUE) VALUES ('BNP')"));
        sql(QStringLiteral("INSERT INTO LISTE_BANQUE (BANQUE) VALUES ('LCL')"));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down. As a member it would otherwise
        // live until the fixture object itself is destroyed, after the base TearDown has run.
        liste.reset();
        ParametersFixture::TearDown();
    }
    // A stored slip on CIC, dated 15/03/2024, its first line filled.
    void bordereau(int Id, const QString& Emetteur, double Montant, int ImpRibIban = 0)
    {
        inserer(QStringLiteral("BORDEREAU"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("RBA_CODE"), QStringLiteral("CIC")},
                {QStringLiteral("DATE_REMISE"), QDateTime(QDate(2024, 3, 15), QTime())}, {QStringLiteral("BQE_1"), QStringLiteral("BNP")},
                {QStringLiteral("EMETTEUR_1"), Emetteur}, {QStringLiteral("MNT_1"), Montant}, {QStringLiteral("IMP_RIB_IBAN"), ImpRibIban},
                {QStringLiteral("REMISE_BQE"), QStringLiteral("F")}, {QStringLiteral("POINTE"), QStringLiteral("F")}});
    }
    // A validated invoice, with one receipt of that amount when Recu is not zero.
    void facture(
        const QString& Num, const QString& Client, const QString& Objet, double Ttc, const QDate& Jour, double Recu, const char* Valide = "T")
    {
        // The defaults make an invoice the picker can list: validated and not cancelled. Passing
        // "F" as Valide gives one that is stored with its receipt and yet must stay out of the
        // list.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_DATE"), Jour},
                {QStringLiteral("CLI_RAISOC"), Client}, {QStringLiteral("DF_REF"), Objet}, {QStringLiteral("DF_MONTANT_TTC"), Ttc},
                {QStringLiteral("DF_VALIDE"), QLatin1String(Valide)}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("ID_EXERCICE"), 1}});
        // The receipt points to the invoice through DF_NUM. Its ID comes from the counter of the
        // fixture, which starts again at 0 with each test, so the first receipt is number 1.
        if (Recu != 0)
            inserer(QStringLiteral("RECETTE"),
                {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), ++recettes}, {QStringLiteral("ORDER_ID"), 1},
                    {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_DATE"), Jour},
                    {QStringLiteral("RC_MONTANT"), Recu}});
    }
    void factures()
    {
        // Each invoice serves a case of the picker tests. 0001 has an apostrophe in its client and
        // 0003 in its object, 0002 has a percent sign in its client, and 0006 has a name too long
        // for a slip line. 0004 has no receipt and 0005 is not validated, so neither is listed.
        // 0001 and 0006 are only partly paid and are listed all the same.
        facture(QStringLiteral("FA2024-0001"), QStringLiteral("L'Atelier du bois"), QStringLiteral("Table"), 1200, QDate(2024, 1, 10), 200);
        facture(QStringLiteral("FA2024-0002"), QStringLiteral("Remise 100% Bio"), QStringLiteral("Panier"), 50, QDate(2024, 2, 10), 50);
        facture(QStringLiteral("FA2024-0003"), QStringLiteral("Durand"), QStringLiteral("Chaise d'enfant"), 80, QDate(2024, 3, 10), 80);
        facture(QStringLiteral("FA2024-0004"), QStringLiteral("Martin"), QStringLiteral("Buffet"), 300, QDate(2024, 4, 10), 0);
        facture(QStringLiteral("FA2024-0005"), QStringLiteral("Martin"), QStringLiteral("Buffet"), 300, QDate(2024, 5, 10), 300, "F");
        facture(QStringLiteral("FA2024-0006"), QString::fromUtf8("Société Coopérative des Artisans Ébénistes de Lyon"), QStringLiteral("Armoire"),
            1500, QDate(2024, 6, 10), 150);
    }
    void ouvrir()
    {
        liste = std::make_unique<TFrmBordereau>();
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would be left
        // dangling and reset() would destroy the window a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    // The entry of the current slip through "Modifier", the action run on it.
    void modifier(const ModalAction& Action)
    {
        // The action is registered before the click, because the click is what opens the dialog.
        // Each action passed here ends by closing the window, with "Fermer" or Escape, so the
        // checks after modifier() look at a finished entry.
        OnNextModal(QStringLiteral("FrmBordereauDet"), Action);
        ClickButton(liste.get(), QStringLiteral("BtnModifier"));
    }
    QVariant colonne(int Id, const char* Colonne)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the ID is
        // bound. The query reads the table and not the window's dataset, so an edit that was not
        // saved does not show.
        return valeur(QStringLiteral("SELECT %1 FROM BORDEREAU WHERE ID = :ID").arg(QLatin1String(Colonne)), {{QStringLiteral("ID"), Id}});
    }
    // The drawer's bank of a line, chosen in its list as the user does.
    static void banque(QWidget* Fenetre, int Ligne, const QString& Nom)
    {
        // This local hides the member of the same name. QComboBox emits activated only for a
        // choice made by the user, not for setCurrentIndex, so the signal is sent by hand for the
        // window to react as it would to a click.
        auto* liste = Control<TSDBLookupComboBox>(Fenetre, QStringLiteral("CbxBanque_%1").arg(Ligne));
        liste->setCurrentIndex(liste->findData(Nom));
        Q_EMIT liste->activated(liste->currentIndex());
    }
    static QString texte(QWidget* Fenetre, const QString& Nom)
    {
        // The same call reads an entry box or a label: a line edit of that name is looked for
        // first, and a label is used when there is none.
        if (auto* edit = Fenetre->findChild<QLineEdit*>(Nom))
            return edit->text();
        return Control<QLabel>(Fenetre, Nom)->text();
    }

    std::unique_ptr<TFrmBordereau> liste;
    int recettes = 0;
};

TEST_F(EcransBordereau, FermerAndEscapeAskBeforeLeavingChangesAndNeverLeaveAPendingEdit)
{
    bordereau(1, QStringLiteral("Ancien"), 10);
    bordereau(2, QStringLiteral("Dernier"), 20);
    ouvrir();
    // The highest ID comes first, so the slip under the cursor is number 2. It is the one
    // modifier() opens throughout this test, and slip 1 serves to show that nothing else is
    // touched.
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgBordereau"), 0), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

    // Untouched: no question.
    modifier([](QWidget* w) { ClickButton(w, QStringLiteral("BtnFermer")); });
    EXPECT_TRUE(messages.calls().empty());

    // "Non": the typed name goes back to what is stored, also once the list moves on.
    messages.answer(false);
    modifier([](QWidget* w) {
        TypeText(w, QStringLiteral("EdEmetteur_1"), QStringLiteral("Oublié"));
        ClickButton(w, QStringLiteral("BtnFermer"));
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QuestionFermer});
    // The dataset must be out of edit mode by now. Going to the next slip and back afterwards
    // would bring out a change still pending, so both the table and the dataset's own field are
    // read after that move.
    EXPECT_EQ(liste->Module->TblBordereau.State(), dsBrowse);
    ClickButton(liste.get(), QStringLiteral("BtnSuiv"));
    ClickButton(liste.get(), QStringLiteral("BtnPrec"));
    EXPECT_EQ(colonne(2, "EMETTEUR_1").toString(), QStringLiteral("Dernier"));
    EXPECT_EQ(liste->Module->TblBordereau.FieldByName(QStringLiteral("EMETTEUR_1")).AsString(), QStringLiteral("Dernier"));

    // Escape and "Oui": stored through the save, the list shows the new total.
    messages.clear();
    messages.answer(true);
    modifier([](QWidget* w) {
        // Escape in an edit still being typed only takes back what it holds: Enter writes it first.
        banque(w, 2, QStringLiteral("LCL"));
        TypeText(w, QStringLiteral("EdMontant_2"), QStringLiteral("5,50"), AfterTyping::Enter);
        PressKey(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QuestionFermer});
    EXPECT_DOUBLE_EQ(colonne(2, "MNT_2").toDouble(), 5.5);
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgBordereau"), 5).value(0), QStringLiteral("25,50"));
    // Slip 1 was inserted without a second line, so its null amount reads as 0. Any other value
    // would mean the save had reached the wrong slip.
    EXPECT_EQ(colonne(1, "MNT_2").toDouble(), 0);
}

// The new slip has a drawer but no date, so "Oui" leads to a save that is refused. The window must
// then stay open with what was typed, and the same window can still be left by answering "Non",
// which stores nothing.
TEST_F(EcransBordereau, OuiOnARefusedSlipKeepsTheWindowOpenWithItsEdits)
{
    ouvrir();
    OnNextModal(QStringLiteral("FrmBordereauDet"), [this](QWidget* w) {
        auto* f = static_cast<TFrmBordereauDet*>(w);
        EXPECT_EQ(f->focusWidget(), f->EdDateRemise);
        TypeText(w, QStringLiteral("EdEmetteur_1"), QStringLiteral("Martin"));
        // The answer is set before the click, since the question is asked and answered while the
        // click is being handled.
        messages.answer(true);
        ClickButton(w, QStringLiteral("BtnFermer"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date de remise du bordereau est obligatoire")});
        EXPECT_EQ(f->EdEmetteur[0]->text(), QStringLiteral("Martin"));
        messages.answer(false);
        PressKey(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    ClickButton(liste.get(), QStringLiteral("BtnCreer"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU")).toInt(), 0);
    EXPECT_EQ(liste->Module->TblBordereau.State(), dsBrowse);
    // The abandoned creation leaves no row behind, neither in the table nor in the dataset. With
    // no slip to act on, the buttons that modify and delete must be disabled.
    EXPECT_TRUE(liste->Module->TblBordereau.IsEmpty());
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
}

TEST_F(EcransBordereau, DeletionAsksOnlyWhenTheSettingSaysSo)
{
    // The current row is slip 2, the first of the list. Without confirmation it goes at once and 1
    // remains; with "non" both stay, in the order 2 then 1; with "oui" 1 remains again.
    const struct {
        bool confirmer, reponse;
        bool question;
        QList<int> restants;
    } cas[] = {{false, false, false, {1}}, {true, false, true, {2, 1}}, {true, true, true, {1}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.confirmer ? (c.reponse ? "oui" : "non") : "sans question");
        sql(QStringLiteral("DELETE FROM BORDEREAU"));
        bordereau(1, QStringLiteral("Martin"), 10);
        bordereau(2, QStringLiteral("Durand"), 20);
        ParamGeneraux->SetOpeConfSupp(c.confirmer);
        messages.clear();
        // An answer is prepared only where the question is expected, so in the silent case nothing
        // waits for a question that does not come.
        if (c.question)
            messages.answer(c.reponse);
        ouvrir();
        ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
        const QString question = QStringLiteral("Confirmez-vous la suppression du bordereau de remise de chèques sélectionné dans le tableau ?");
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), c.question ? QStringList{question} : QStringList());
        QList<int> restants;
        // The grid and the table are both checked: a row could vanish from the screen and still be
        // stored, or the reverse.
        for (const QString& id : TextesColonne(liste.get(), QStringLiteral("DbgBordereau"), 0))
            restants << id.toInt();
        EXPECT_EQ(restants, c.restants);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU")).toInt(), c.restants.size());
        // The window is closed before the next case empties the table by SQL, and ouvrir() then
        // loads the new rows into a fresh one.
        liste.reset();
    }
}

TEST_F(EcransBordereau, PickerSizesItsNumberBoxByTheInvoiceNumberLength)
{
    factures();
    // The columns' widths, held as proportions where the grid is narrower than their sum.
    const struct {
        // A length of 8 or 13 is kept as the limit of the box, while 10 gets the 15 characters and
        // 160 pixels of the longest form. The number column is 15 pixels wider than the box: 90
        // gives 105, 130 gives 145, 160 gives 175. An empty list of columns skips the column
        // checks for that case.
        int longueur, maxi, largeurNumero;
        std::vector<int> colonnes;
    } cas[] = {{8, 8, 90, {105, 255, 230, 91}}, {13, 13, 130, {145, 235, 210, 91}}, {15, 15, 160, {175, 225, 200, 91}}, {10, 15, 160, {}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.longueur);
        Prefixe->SetLgNumFact(c.longueur);
        OnNextModal(QStringLiteral("FrmAideFactBordereau"), [&c](QWidget* w) {
            auto* f = static_cast<TFrmAideFactBordereau*>(w);
            EXPECT_EQ(f->focusWidget(), f->EdNumero);
            EXPECT_EQ(f->EdNumero->maxLength(), c.maxi);
            EXPECT_EQ(f->EdNumero->width(), c.largeurNumero);
            if (!c.colonnes.empty()) {
                const std::vector<ColonneAttendue> colonnes{{QStringLiteral("N° Facture"), c.colonnes[0]},
                    {QStringLiteral("Raison Sociale / Nom prénom"), c.colonnes[1]}, {QStringLiteral("Objet"), c.colonnes[2]},
                    {QStringLiteral("Date"), c.colonnes[3]}};
                VerifierColonnes(*f->DbgFactures, colonnes);
                // Widened by the user, the window gives the columns their room back; narrowed, it
                // fits them again.
                for (const int largeur : {1000, 720}) {
                    f->resize(largeur, f->height());
                    // A resize only posts its layout request. Delivering it here makes the grid
                    // take its new size before the columns are measured; otherwise the check could
                    // see the widths of the previous size.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    VerifierColonnes(*f->DbgFactures, colonnes);
                }
            }
            // Twenty digits exceed each of the limits in the table, so the box must cut the text:
            // with a length of 8, eight digits remain.
            TypeText(f->EdNumero, QString(20, QLatin1Char('9')));
            EXPECT_EQ(f->EdNumero->text().size(), c.maxi);
            ClickButton(w, QStringLiteral("BtnAnnuler"));
        });
        QString numero, client;
        // The value -1 cannot come from an invoice of this test, so finding it again after
        // "Annuler" shows that the picker left the caller's variable alone.
        double montant = -1;
        EXPECT_FALSE(SelFactureBordereau(numero, client, montant));
        EXPECT_EQ(montant, -1);
    }
}

TEST_F(EcransBordereau, PickerSearchesTypedQuotesAndWildcardsAsThemselves)
{
    factures();
    // An apostrophe must neither break the search nor be dropped, and % and _ must be looked for
    // as plain characters: as a wildcard, _ would match the four listed invoices, here it finds
    // none. Client and object are matched whatever the case, as ATELIER and CHAISE show. The
    // number is matched on any part of it, such as 0002, but with its case, so fa2024 finds
    // nothing.
    const struct {
        const char *boite, *texte, *attendus;
    } cas[] = {
        {"EdNumero", "", "FA2024-0006 FA2024-0003 FA2024-0002 FA2024-0001"},
        {"EdClient", "'", "FA2024-0001"},
        {"EdObjet", "'", "FA2024-0003"},
        {"EdNumero", "'", ""},
        {"EdClient", "%", "FA2024-0002"},
        {"EdNumero", "%", ""},
        {"EdClient", "_", ""},
        {"EdClient", "ATELIER", "FA2024-0001"},
        {"EdObjet", "CHAISE", "FA2024-0003"},
        {"EdNumero", "0002", "FA2024-0002"},
        {"EdNumero", "fa2024", ""},
    };
    OnNextModal(QStringLiteral("FrmAideFactBordereau"), [&](QWidget* w) {
        auto* f = static_cast<TFrmAideFactBordereau*>(w);
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.boite) + " " + c.texte);
            // The three boxes are emptied before each case, so that a text left by the previous
            // one does not narrow the result.
            for (QLineEdit* e : {f->EdNumero, f->EdClient, f->EdObjet})
                e->clear();
            TypeText(w, QLatin1String(c.boite), QLatin1String(c.texte));
            const QStringList numeros = TextesColonne(w, QStringLiteral("DbgFactures"), 0);
            // Joining the numbers checks their order as well as their presence, and an empty list
            // becomes an empty text.
            EXPECT_EQ(numeros.join(QLatin1Char(' ')), QLatin1String(c.attendus));
            EXPECT_EQ(f->BtnValider->isEnabled(), !numeros.isEmpty());
        }
        // With nothing listed, Enter in the grid chooses nothing.
        f->DbgFactures->setFocus();
        // The list is empty here because the last case, fa2024, matches nothing. A case added
        // after it that finds an invoice would change what this key press tests.
        PressKey(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        ClickButton(w, QStringLiteral("BtnAnnuler"));
    });
    QString numero, client;
    double montant = 0;
    EXPECT_FALSE(SelFactureBordereau(numero, client, montant));
}

TEST_F(EcransBordereau, TheInvoiceChosenFillsItsLineWithTheNameCutAndTheTotalIncludingVat)
{
    factures();
    bordereau(1, QStringLiteral("Martin"), 10);
    ouvrir();
    modifier([this](QWidget* w) {
        // The picker opens from inside the entry window, so its action is registered within the
        // action of that window, just before the button that opens it.
        OnNextModal(QStringLiteral("FrmAideFactBordereau"), [](QWidget* p) {
            // Only 0006 has this object, so it is the single row left and "Valider" takes it.
            TypeText(p, QStringLiteral("EdObjet"), QStringLiteral("armoire"));
            ClickButton(p, QStringLiteral("BtnValider"));
        });
        ClickButton(w, QStringLiteral("BtnAideFacture_3"));
        EXPECT_EQ(texte(w, QStringLiteral("EdFacture_3")), QStringLiteral("FA2024-0006"));
        // The drawer's name is cut at 40 characters, which falls inside the word "Ébénistes". The
        // total becomes 10 + 1500: the picker brings the invoice's full amount, not the 150
        // already received.
        EXPECT_EQ(texte(w, QStringLiteral("EdEmetteur_3")), QString::fromUtf8("Société Coopérative des Artisans Ébénist"));
        EXPECT_EQ(texte(w, QStringLiteral("LblTotalRemise")), QStringLiteral("1 510,00"));
        // "Annuler" in the picker changes nothing on the line.
        OnNextModal(QStringLiteral("FrmAideFactBordereau"), [](QWidget* p) { ClickButton(p, QStringLiteral("BtnAnnuler")); });
        ClickButton(w, QStringLiteral("BtnAideFacture_4"));
        EXPECT_EQ(texte(w, QStringLiteral("EdFacture_4")), QString());
        // Choosing an invoice gives no bank to its line. It has to be chosen by hand before
        // saving, since a cheque without its drawer's bank is refused.
        EXPECT_EQ(Control<TSDBLookupComboBox>(w, QStringLiteral("CbxBanque_3"))->currentText(), QString());
        banque(w, 3, QStringLiteral("LCL"));
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(messages.calls().empty());
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    EXPECT_EQ(colonne(1, "FACTURE_3").toString(), QStringLiteral("FA2024-0006"));
    EXPECT_EQ(colonne(1, "EMETTEUR_3").toString(), QString::fromUtf8("Société Coopérative des Artisans Ébénist"));
    EXPECT_DOUBLE_EQ(colonne(1, "MNT_3").toDouble(), 1500);
    EXPECT_EQ(colonne(1, "BQE_3").toString(), QStringLiteral("LCL"));
    EXPECT_EQ(colonne(1, "FACTURE_4").toString(), QString());
}

// A new slip shows no number until it is saved; a cheque without its drawer's bank is refused
// with the window on that bank, every cheque counted meanwhile.
TEST_F(EcransBordereau, ANewSlipShowsItsNumberOnlyOnceSavedAndAChequeNeedsItsBank)
{
    ouvrir();
    OnNextModal(QStringLiteral("FrmBordereauDet"), [this](QWidget* w) {
        auto* f = static_cast<TFrmBordereauDet*>(w);
        EXPECT_EQ(f->EdId->text(), QString());
        // Leaving the box, rather than only typing in it, is what completes the entry of the date.
        TypeText(w, QStringLiteral("EdDateRemise"), QStringLiteral("15/03/2024"), AfterTyping::Leave);
        auto* compte = Control<TSDBLookupComboBox>(w, QStringLiteral("EdRbaCode"));
        compte->setCurrentIndex(compte->findData(QStringLiteral("CIC")));
        Q_EMIT compte->activated(compte->currentIndex());
        banque(w, 1, QStringLiteral("BNP"));
        TypeText(w, QStringLiteral("EdMontant_1"), QStringLiteral("100"), AfterTyping::Enter);
        TypeText(w, QStringLiteral("EdMontant_2"), QStringLiteral("20"), AfterTyping::Enter);
        EXPECT_EQ(texte(w, QStringLiteral("LblNbrCheque")), QStringLiteral("2"));
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("La banque de l'émetteur du chèque de la ligne 2 est obligatoire, veuillez la sélectionner")});
        EXPECT_EQ(f->focusWidget(), Control<QWidget>(w, QStringLiteral("CbxBanque_2")));
        EXPECT_EQ(f->EdId->text(), QString());
        messages.clear();
        banque(w, 2, QStringLiteral("LCL"));
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(f->EdId->text(), QStringLiteral("1"));
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    ClickButton(liste.get(), QStringLiteral("BtnCreer"));
    // One query checks the number and the bank together. In SQL a null in either column makes the
    // whole concatenation null, so a missing bank would fail here too.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID || ' ' || BQE_2 FROM BORDEREAU")).toString(), QStringLiteral("1 LCL"));
}

TEST_F(EcransBordereau, ThePlusBesideTheAccountOffersTheNewAccountWithoutChoosingIt)
{
    bordereau(1, QStringLiteral("Martin"), 10);
    ouvrir();
    modifier([this](QWidget* w) {
        auto* f = static_cast<TFrmBordereauDet*>(w);
        EXPECT_EQ(f->EdRbaCode->count(), 1);
        OnNextModal(QStringLiteral("FrmAjoutModBanque"), [this](QWidget* b) {
            // The account is inserted by SQL and the dialog is then rejected, so the list beside
            // the button must be read again whatever way the dialog is left.
            sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB) VALUES ('LCL PRO', 'Compte pro')"));
            static_cast<QDialog*>(b)->reject();
        });
        ClickButton(w, QStringLiteral("BtnAjoutBanque"));
        QStringList comptes;
        for (int i = 0; i < f->EdRbaCode->count(); ++i)
            comptes << f->EdRbaCode->itemText(i);
        EXPECT_EQ(comptes, (QStringList{QStringLiteral("CIC"), QStringLiteral("LCL PRO")}));
        EXPECT_EQ(f->EdRbaCode->currentText(), QStringLiteral("CIC"));
        EXPECT_EQ(f->focusWidget(), f->EdRbaCode);
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    // Reading the accounts again must not count as a change to the slip: closing asks nothing, and
    // the stored account is still CIC.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    EXPECT_EQ(colonne(1, "RBA_CODE").toString(), QStringLiteral("CIC"));
}

TEST_F(EcransBordereau, ThePreviewOfSlip12ExportsItUnderItsNumberInTheLayoutChosen)
{
    DefinirEditionsBordereauPDF();
    const QString resultats = home.path() + QStringLiteral("/Résultats/");
    // The file name is appended directly to this path, so its final slash is needed.
    Chemins->SetChemResultat(resultats);
    // Both passes write the same file name, as the slip is number 12 each time. Replacement must
    // be allowed for the second pass to read its own PDF and not the one left by the first.
    ParamGeneraux->SetReplaceFichier(true);
    bordereau(12, QStringLiteral("Martin"), 10);
    const QString fichier = resultats + QString::fromUtf8("Bordereau Remise de chèques - 12.pdf");
    // The setting 0 prints the bank details in separate parts and 1 prints the IBAN. Each pass
    // checks that its own layout is there and that the other is not.
    const struct {
        int impRibIban;
        const char *present, *absent;
    } cas[] = {{0, "Code Banque", "FR7630066100210001020304047"}, {1, "FR7630066100210001020304047", "Code Banque"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.impRibIban);
        sql(QStringLiteral("UPDATE BORDEREAU SET IMP_RIB_IBAN = :I"), {{QStringLiteral("I"), c.impRibIban}});
        messages.clear();
        ouvrir();
        modifier([](QWidget* w) {
            // Printing opens two dialogs in turn, the choice of output and then the preview, so
            // both actions are registered in that order before the button is clicked. The second
            // is registered without a window name.
            OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* choix) {
                ClickButton(choix, QStringLiteral("RgChoixImpression1"));
                ClickButton(choix, QStringLiteral("BtnValider"));
            });
            OnNextModal([](QWidget* apercu) {
                EXPECT_EQ(apercu->windowTitle(), QStringLiteral("Prévisualisation - page 1/1"));
                ClickButton(apercu, QStringLiteral("BtnPdf"));
                PressKey(apercu, Qt::Key_Escape);
            });
            ClickButton(w, QStringLiteral("BtnImprimer"));
            ClickButton(w, QStringLiteral("BtnFermer"));
        });
        EXPECT_EQ(
            messages.textsOf(Kind::Info), QStringList{QStringLiteral("La génération du fichier ") + fichier + QStringLiteral(" a été effectué")});
        ASSERT_TRUE(QFile::exists(fichier));
        const QString pdf = PdfTexte(fichier);
        EXPECT_TRUE(pdf.contains(QStringLiteral("BNP - Martin")));
        EXPECT_TRUE(pdf.contains(QLatin1String(c.present)));
        EXPECT_FALSE(pdf.contains(QLatin1String(c.absent)));
        liste.reset();
    }
    // The constructions of these two codes outlive the window, so they are set back to empty for
    // the tests that run afterwards.
    for (const char* code : {"RM", "RM2"})
        DefinirConstructionPDF(QLatin1String(code), {});
}

} // namespace
