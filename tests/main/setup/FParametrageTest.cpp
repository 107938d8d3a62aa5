// The settings window on a real database, offscreen: its page tree, the page it opens on, what the
// bound pages set as the user types, and the one save that writes every page or nothing.
#include "CalculComptabilite.h"
#include "FParametrage.h"
#include "Grille.h"
#include "Lea.h"
#include "MParamComp.h"
#include "MParametrage.h"
#include "ModuleParametrage.h"
#include "ModalDriver.h"
#include "ProtectionSecret.h"
#include "RegistreFenetres.h"
#include "RemplacementLogo.h"
#include "AppSettings.h"
#include "UClassesParam.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the real window by the object names of its controls and reads the outcome back from the
// database, so the tests see what was stored and not just what is shown. Ouvrir replaces the
// window, which is how a test makes it read settings changed behind its back.
class FenetreParametrage : public SocieteParametree {
protected:
    void SetUp() override
    {
        SocieteParametree::SetUp();
        Ouvrir(0);
    }
    void TearDown() override
    {
        // The window goes before the base fixture, whose data it works on.
        delete fenetre.data();
        // A global hook: cleared so that it does not carry over into the next test.
        RecalculTauxCotisations = nullptr;
        SocieteParametree::TearDown();
    }
    // Page is the index handed to the window; 0 opens the contact details, 5 the legal mentions.
    // An unsaved entry is lost with the window that is deleted here.
    void Ouvrir(int Page)
    {
        delete fenetre.data();
        fenetre = new TFrmParametrage(Page);
        fenetre->show();
    }
    QString PageCourante() const { return fenetre->AdvPrincipale->currentWidget()->objectName(); }
    void CliquerNoeud(const QString& Texte)
    {
        // The search goes down into the branches; exactly one match is required, so a text borne
        // by two nodes fails here instead of opening the wrong page.
        const auto trouves = fenetre->TreeView->findItems(Texte, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(trouves.size(), 1) << Texte.toStdString();
        fenetre->TreeView->setCurrentItem(trouves.first());
        // Setting the current item does not emit itemClicked, so the signal of a real click is
        // sent by hand.
        Q_EMIT fenetre->TreeView->itemClicked(trouves.first(), 0);
    }
    bool Coche(const char* Nom) { return Control<QCheckBox>(fenetre, Nom)->isChecked(); }
    // Index is the button's identifier in its group; it has to exist, since an unknown one gives a
    // null button.
    void Choisir(const char* Groupe, int Index) { Control<QButtonGroup>(fenetre, Groupe)->button(Index)->click(); }
    // Only clicks: whether the save succeeded is read from Erreurs and Stocke afterwards.
    void Enregistrer() { ClickButton(fenetre, "BtnEnregistrer"); }
    QStringList Erreurs() const { return messages.textsOf(Kind::Erreur); }
    // The table comes first in the arguments but second in the statement. With no condition on the
    // rows, it suits tables that hold a single one.
    QString Stocke(const char* Table, const char* Colonne)
    {
        return valeur(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(Colonne), QLatin1String(Table))).toString();
    }

    QPointer<TFrmParametrage> fenetre;
};

} // namespace

TEST_F(FenetreParametrage, TheTreeOpensThePageOfItsNode)
{
    // Each case gives the node's text, the page it must show and the window title that goes with
    // it.
    const std::tuple<const char*, const char*, const char*> cas[] = {
        {"Mentions légales", "AdvMentionsLegales", "Paramétrage - Mentions Légales - Rarod"},
        {"Bons de comm.", "AdvML_BdC", "Paramétrage - Mentions Légales - Bons de commande"},
        {"Compléments d'informations", "AdvComplements", "Paramétrage - Compléments d'informations"},
        {"Générales", "AdvDivers", "Paramétrage - Options générales"},
        {"Gestion de la TVA", "AdvTVA", "Paramétrage - Gestion de la TVA"},
    };
    for (const auto& [noeud, page, titre] : cas) {
        CliquerNoeud(QString::fromUtf8(noeud));
        EXPECT_EQ(PageCourante(), QLatin1String(page)) << noeud;
        EXPECT_EQ(fenetre->windowTitle(), QString::fromUtf8(titre)) << noeud;
    }
    EXPECT_TRUE(messages.calls().empty());
    // These two nodes have no page to show: the current one stays, AdvTVA from the last case
    // above, and a message is given for each.
    for (const char* absent : {"Indemnités kilométriques", "Programme fidélité"}) {
        CliquerNoeud(QString::fromUtf8(absent));
        EXPECT_EQ(PageCourante(), QStringLiteral("AdvTVA")) << absent;
    }
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(2, QStringLiteral("Non disponible dans cette version")));
}

TEST_F(FenetreParametrage, TheWindowOpensOnThePageAskedFor)
{
    Ouvrir(5);
    EXPECT_EQ(PageCourante(), QStringLiteral("AdvMentionsLegales"));
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Paramétrage - Mentions Légales - Rarod"));
    // Opening on another page must give that page's title too, not the one of the window before.
    Ouvrir(0);
    EXPECT_EQ(PageCourante(), QStringLiteral("AdvCoord"));
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Paramétrage - Coordonnées"));
}

TEST_F(FenetreParametrage, TheSiretAndThePostcodeFillTheCard)
{
    // The SIREN is the first nine of the fourteen digits: 73282932000074 gives 732829320.
    TypeText(fenetre, "EdSIRET", QStringLiteral("73282932000074"), AfterTyping::Leave);
    EXPECT_EQ(Control<QLineEdit>(fenetre, "EdSIREN")->text(), QStringLiteral("732829320"));
    // Departments 67 and 68 tick Alsace, 57 ticks Moselle, 75 neither. The order matters: 67000
    // after 57000 also shows that the earlier box is cleared.
    const std::tuple<const char*, bool, bool> cas[]
        = {{"57000", false, true}, {"67000", true, false}, {"68100", true, false}, {"75001", false, false}};
    for (const auto& [cp, alsace, moselle] : cas) {
        TypeText(fenetre, "EdEntCP", QLatin1String(cp), AfterTyping::Leave);
        EXPECT_EQ(Coche("CbxAlsace"), alsace) << cp;
        EXPECT_EQ(Coche("CbxMoselle"), moselle) << cp;
    }
}

TEST_F(FenetreParametrage, ARefusedNumberTurnsTheWindowToItsPageAndWritesNothing)
{
    // Both numbers miss the Luhn check by their last digit: the sums are 51 and 41, where a
    // multiple of ten is needed.
    const struct {
        const char* edit;
        const char* valeur;
        QString message;
    } cas[] = {
        {"EdSIRET", "73282932000075", QStringLiteral("Le numéro de SIRET est incorrect, veuillez vérifier votre saisie.")},
        {"EdSIREN", "123456783", QStringLiteral("Le numéro de SIREN est incorrect, veuillez vérifier votre saisie.")},
    };
    for (const auto& c : cas) {
        Ouvrir(0);
        messages.clear();
        // A correct change made along with the wrong number; it must not be stored either, which
        // the town still being PARIS shows.
        TypeText(fenetre, "EdEntVille", QStringLiteral("LYON"), AfterTyping::Leave);
        TypeText(fenetre, c.edit, QLatin1String(c.valeur), AfterTyping::Leave);
        // Goes back to the first page, so that finding AdvImmatriculation afterwards can only be
        // the work of the refused save.
        fenetre->AfficherPage(0);
        Enregistrer();
        EXPECT_EQ(Erreurs(), QStringList{c.message}) << c.edit;
        EXPECT_EQ(PageCourante(), QStringLiteral("AdvImmatriculation")) << c.edit;
        EXPECT_EQ(Stocke("ENTREPRISE", "ENT_VILLE"), QStringLiteral("PARIS")) << c.edit;
        // The save stays available, so that the number can be corrected and tried again.
        EXPECT_TRUE(fenetre->BtnEnregistrer->isEnabled()) << c.edit;
    }
}

TEST_F(FenetreParametrage, ASaveWritesEverythingAndDisablesTheButtonsUntilTheNextChange)
{
    ASSERT_TRUE(fenetre->BtnEnregistrer->isEnabled());
    TypeText(fenetre, "EdEntVille", QStringLiteral("LYON"), AfterTyping::Leave);
    fenetre->AfficherPage(4);
    Control<QComboBox>(fenetre, "CbxPrefFA")->setCurrentIndex(2);
    // Changing the index by program does not emit activated, which stands for the user's choice,
    // so it is sent by hand.
    Q_EMIT Control<QComboBox>(fenetre, "CbxPrefFA")->activated(2);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    EXPECT_EQ(Stocke("ENTREPRISE", "ENT_VILLE"), QStringLiteral("LYON"));
    // The third format of the list, index 2, is stored as this pattern.
    EXPECT_EQ(Stocke("PREFIXE", "PREF_FACT"), QStringLiteral("FA-AAAAMM-"));
    EXPECT_TRUE(ParametrageEnregistre);
    // Nothing is left to save or cancel, so both buttons go off; the next typed text brings them
    // back.
    EXPECT_FALSE(fenetre->BtnEnregistrer->isEnabled());
    EXPECT_FALSE(fenetre->BtnAnnuler->isEnabled());
    TypeText(fenetre, "EdSiteWeb", QStringLiteral("durand.fr"), AfterTyping::Leave);
    EXPECT_TRUE(fenetre->BtnEnregistrer->isEnabled());
    EXPECT_TRUE(fenetre->BtnAnnuler->isEnabled());
}

TEST_F(FenetreParametrage, AFirstCustomerNumberTooLongIsRefused)
{
    fenetre->AfficherPage(4);
    ClickButton(fenetre, "CbxPrefCli");
    TypeText(fenetre, "EdPrefCodCli", QStringLiteral("cl"), AfterTyping::Leave);
    // The prefix is put in capitals as soon as the field is left.
    EXPECT_EQ(Control<QLineEdit>(fenetre, "EdPrefCodCli")->text(), QStringLiteral("CL"));
    Choisir("RgPrefCli", 0);
    // With the first format, four digits are one too many; the same entry with three is accepted
    // below.
    TypeText(fenetre, "EdPremierNumClient", QStringLiteral("1234"), AfterTyping::Leave);
    fenetre->AfficherPage(0);
    Enregistrer();
    EXPECT_EQ(Erreurs(),
        QStringList{
            QStringLiteral("Les formats sélectionnés sont incorrects pour le préfixe client sont incorrects, veuillez vérifier votre saisie")});
    EXPECT_EQ(PageCourante(), QStringLiteral("AdvNumerotation"));
    // The same window is used for the second try: a refused save leaves it ready for a correction.
    messages.clear();
    TypeText(fenetre, "EdPremierNumClient", QStringLiteral("123"), AfterTyping::Leave);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "PREF_CLI_VAL"), QStringLiteral("CL"));
}

TEST_F(FenetreParametrage, TheVATLiabilityDateIsAFirstOfTheMonth)
{
    fenetre->AfficherPage(23);
    ClickButton(fenetre, "CbxAssujettiTVA");
    // In the middle of a month, so refused; the first of the same month passes further down.
    TypeText(fenetre, "EdDateAssujettiTVA", QStringLiteral("15/04/2024"), AfterTyping::Leave);
    Choisir("RGApplicTVA", 1);
    fenetre->AfficherPage(0);
    Enregistrer();
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("La date de début à laquelle vous devenez redevable de la TVA doit être le 1er jour du mois")});
    EXPECT_EQ(PageCourante(), QStringLiteral("AdvTVA"));
    messages.clear();
    TypeText(fenetre, "EdDateAssujettiTVA", QStringLiteral("01/04/2024"), AfterTyping::Leave);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(Stocke("ENTREPRISE", "ASSUJETTI_TVA"), QStringLiteral("T"));
    // The second choice of RGApplicTVA, index 1, is stored as "E".
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "GESTION_TVA"), QStringLiteral("E"));
}

// The save must go beyond the settings and post the sales made since the company became liable.
TEST_F(FenetreParametrage, BecomingLiableToVATPostsTheValidatedSales)
{
    // The invoice is validated, not cancelled, dated 2 May 2024 and so after the start on 1 April,
    // and marked as not yet posted. Its amounts agree with each other: 100 plus 20 of VAT make
    // 120.
    sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (1, '2024-01-01', '2024-12-31', 'F')"));
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, DF_VALIDE, DF_ANNULEE, TRANSFERT_COMPTA, "
                       "ID_EXERCICE, DF_MONTANT, DF_MONTANT_TVA, DF_MONTANT_TTC) "
                       "VALUES ('FA-1', 'FA', '2024-05-02', '2024-05-02', 'CL00001', 'T', 'F', 'F', 1, 100, 20, 120)"));
    sql(QStringLiteral("INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_QTE, ART_PU_HT, DF_TYPE_TVA, TYPE_ART, CODE_COMPTA) "
                       "VALUES ('FA-1', 'FA', 1, 1, 1, 100, '03', 'Biens', '7070000000')"));
    TMdParamComp comptabilite;
    // The recalculation goes through this global and the hook below, so both are in place before
    // the save.
    MdParamComp = &comptabilite;
    Fenetres::RecalculerComptabilite = [] { CalculComptabilite(); };
    fenetre->AfficherPage(23);
    ClickButton(fenetre, "CbxAssujettiTVA");
    TypeText(fenetre, "EdDateAssujettiTVA", QStringLiteral("01/04/2024"), AfterTyping::Leave);
    Choisir("RGApplicTVA", 1);
    fenetre->AfficherPage(0);
    Enregistrer();
    // Cleared straight after the save: the module is a local object and the pointer would outlive
    // it.
    MdParamComp = nullptr;
    Fenetres::RecalculerComptabilite = nullptr;
    EXPECT_TRUE(Erreurs().isEmpty());
    // Inserted as "F", the mark has turned to "T": the posting took place during the save.
    EXPECT_EQ(Stocke("FACTDEV", "TRANSFERT_COMPTA"), QStringLiteral("T"));
}

TEST_F(FenetreParametrage, DatesFilterTheKeysAndRefuseWhatIsNoDate)
{
    const QString incorrecte = QStringLiteral("La date saisie est incorrecte, veuillez vérifier votre saisie");
    // The date fields are spread over several pages; the same checks are run on each of them.
    for (const char* nom : {"EdDateDebutAct", "EdDateAssujettiTVA", "EdAssDtDebContrat", "EdAssDtFinContrat", "EdCAPEDateDebut", "EdCAPEDatefin",
             "EdSPDateSimple", "EdSPDateQualite"}) {
        auto* date = Control<QLineEdit>(fenetre, nom);
        ASSERT_NE(date, nullptr) << nom;
        // Climbs from the field to the direct child of the page stack that contains it, which is
        // the page to show before the field can take the focus.
        QWidget* page = date;
        while (page->parentWidget() != fenetre->AdvPrincipale)
            page = page->parentWidget();
        fenetre->AfficherPage(fenetre->AdvPrincipale->indexOf(page));
        // Some of these fields may be closed until a box is ticked; they are opened by force,
        // since only the handling of dates is tested here.
        date->setEnabled(true);
        date->setFocus(Qt::OtherFocusReason);
        date->clear();
        // The letters are dropped and the slashes put in: eight digits are enough to give
        // 15/03/2025.
        QTest::keyClicks(date, QStringLiteral("15ab03x2025"));
        EXPECT_EQ(date->text(), QStringLiteral("15/03/2025")) << nom;
        messages.clear();
        // Set by program, which passes round the key filter: the shape is that of a date, but
        // February has no 31st.
        date->setText(QStringLiteral("31/02/2024"));
        // Sent directly to the field, the event runs the check made on leaving without depending
        // on where the focus really goes.
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(date, &sortie);
        EXPECT_EQ(Erreurs(), QStringList{incorrecte}) << nom; // the column does not refuse it a second time
        // The refused text stays in the field, for the user to correct.
        EXPECT_EQ(date->text(), QStringLiteral("31/02/2024")) << nom;
    }
}

TEST_F(FenetreParametrage, TheLanguageAndEntityGridsCarryTheirHeadings)
{
    // Reads the headings from the grid's model, column by column, so the number and the order of
    // the columns are checked as well.
    const auto titres = [this](const char* grille) {
        QStringList t;
        const QAbstractItemModel* modele = Control<TGrille>(fenetre, grille)->model();
        for (int i = 0; i < modele->columnCount(); ++i)
            t << modele->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return t;
    };
    // The space at the end of the second heading is part of the expected text.
    EXPECT_EQ(titres("DbgLangue"), (QStringList{QStringLiteral("Code Langue"), QStringLiteral("Libellé ")}));
    EXPECT_EQ(titres("DbgEntites"), QStringList{QStringLiteral("Entité")});
}

TEST_F(FenetreParametrage, ThePasswordIsCheckedAndStoredAsADigest)
{
    fenetre->AfficherPage(10);
    // Ticking the box is what opens the password fields.
    ClickButton(fenetre, "CbxAppMdp");
    ASSERT_TRUE(Control<QLineEdit>(fenetre, "EdNewMdp")->isEnabled());
    // Five characters, one below the minimum; both fields agree, so the length is the sole reason
    // for the refusal.
    TypeText(fenetre, "EdNewMdp", QStringLiteral("abcde"), AfterTyping::Leave);
    TypeText(fenetre, "EdConfMdp", QStringLiteral("abcde"), AfterTyping::Leave);
    Enregistrer();
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Le mot de passe doit faire au minimum 6 caractères, veuillez vérifier votre saisie")});
    messages.clear();
    TypeText(fenetre, "EdNewMdp", QStringLiteral("secret1"), AfterTyping::Leave);
    TypeText(fenetre, "EdConfMdp", QStringLiteral("secret1"), AfterTyping::Leave);
    Enregistrer();
    ASSERT_TRUE(Erreurs().isEmpty());
    const QString empreinte = Stocke("PARAM_GENE_APPLI", "PWD");
    // The stored text must be the digest computed the same way here, not the password.
    EXPECT_EQ(empreinte, HashToString(HashStr(QStringLiteral("secret1"))));
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "APP_MDP"), QStringLiteral("T"));
    // The parameters in memory follow the save too, not only the table.
    EXPECT_TRUE(ParamGeneraux->WAppMDP());

    // Opened again, the window now has a password to compare with: a wrong old one is refused
    // although the new one is long enough and confirmed, and the stored digest does not move.
    Ouvrir(10);
    TypeText(fenetre, "EdAncienMdp", QStringLiteral("mauvais"), AfterTyping::Leave);
    TypeText(fenetre, "EdNewMdp", QStringLiteral("secret2"), AfterTyping::Leave);
    TypeText(fenetre, "EdConfMdp", QStringLiteral("secret2"), AfterTyping::Leave);
    Enregistrer();
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("L'ancien mot de passe saisi est incorrect, veuillez vérifier votre saisie")});
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "PWD"), empreinte);
}

TEST_F(FenetreParametrage, EscapeAsksForConfirmationAndNoKeepsTheEntry)
{
    // The question is asked because this option is on.
    ParamGeneraux->SetConfAnnulation(true);
    TypeText(fenetre, "EdEntVille", QStringLiteral("LYON"), AfterTyping::Leave);
    // The first Escape is declined and keeps both the window and the entry; the second is
    // confirmed, closes the window and leaves the stored town alone.
    messages.answer(false);
    QTest::keyClick(fenetre, Qt::Key_Escape);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")});
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(Control<QLineEdit>(fenetre, "EdEntVille")->text(), QStringLiteral("LYON"));
    messages.answer(true);
    QTest::keyClick(fenetre, Qt::Key_Escape);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(Stocke("ENTREPRISE", "ENT_VILLE"), QStringLiteral("PARIS"));
}

TEST_F(FenetreParametrage, ThePostcodeCompletesTheTownFromTheReferenceList)
{
    auto* ville = Control<QLineEdit>(fenetre, "EdEntVille");
    auto* liste = Control<QComboBox>(fenetre, "EdListVille");
    // One town answers to this postcode, so it goes straight into the field and no list is shown.
    TypeText(fenetre, "EdEntCP", QStringLiteral("95290"), AfterTyping::Leave);
    EXPECT_EQ(ville->text(), QStringLiteral("L'ISLE-ADAM"));
    EXPECT_FALSE(liste->isVisible());

    TypeText(fenetre, "EdEntCP", QStringLiteral("123456"), AfterTyping::Leave); // too long to be searched
    EXPECT_EQ(ville->text(), QStringLiteral("L'ISLE-ADAM"));

    // The start of a postcode matches several towns: the list takes the place of the town field
    // until a choice is made.
    TypeText(fenetre, "EdEntCP", QStringLiteral("750"), AfterTyping::Leave);
    EXPECT_TRUE(liste->isVisible());
    EXPECT_FALSE(ville->isVisible());
    ASSERT_GT(liste->count(), 1);
    liste->setCurrentIndex(1);
    // Sent by hand, since setting the index does not count as the user's choice.
    Q_EMIT liste->activated(1);
    // Each item carries its postcode and its town, in that order. The pair is read before the list
    // loses the focus, because it is hidden then.
    const QStringList ligne = liste->currentData().toStringList();
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    // Leaving the list is what closes it and copies the choice into both fields.
    QApplication::sendEvent(liste, &sortie);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(ville->text(), ligne.value(1));
    EXPECT_EQ(Control<QLineEdit>(fenetre, "EdEntCP")->text(), ligne.value(0));

    // A town typed without a match is kept once confirmed.
    messages.answer(true);
    TypeText(fenetre, "EdEntVille", QStringLiteral("Zzyzx"), AfterTyping::Leave);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Aucun code postal trouvé pour cette commune")});
    EXPECT_EQ(ville->text(), QStringLiteral("Zzyzx"));
}

TEST_F(FenetreParametrage, AnyTextTypedInAPostcodeOrTownIsLookedUpWithoutAnError)
{
    // The billing address and, further down, the CAPE fields open once their box is ticked; the
    // loop checks that each field is open before it types.
    ClickButton(fenetre, "CbxAdrFacturation");
    fenetre->AfficherPage(8);
    ClickButton(fenetre, "CbxCAPE");
    const QString aucunCP = QStringLiteral("Aucun code postal trouvé pour cette commune");
    // A text cut to what its edit takes is in no postcode; a postcode of more than 5 characters is
    // not looked up.
    const struct {
        int page;
        const char* edit;
        QString question;
    } saisies[] = {
        {0, "EdEntCP", {}},
        {0, "EdEntVille", aucunCP},
        {0, "EdEntCPFact", {}},
        {0, "EdEntVilleFact", aucunCP},
        {8, "EdCAPECP", {}},
        {8, "EdCAPEVille", aucunCP},
    };
    for (const auto& s : saisies) {
        // Names the field in the failure messages of this round.
        SCOPED_TRACE(s.edit);
        fenetre->AfficherPage(s.page);
        ASSERT_TRUE(Control<QLineEdit>(fenetre, s.edit)->isEnabled());
        messages.clear();
        messages.answer(true);
        // Far longer than a postcode or a town name: what counts is that the lookup raises no
        // error on it.
        TypeText(fenetre, s.edit, QString(200, QLatin1Char('Y')), AfterTyping::Leave);
        EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), s.question.isEmpty() ? QStringList() : QStringList{s.question});
    }
}

TEST_F(FenetreParametrage, ALoadedLogoIsShrunkWithoutTouchingTheSource)
{
    const QString source = home.path() + QStringLiteral("/grand.jpg");
    // 600 by 200 must come out as 150 by 50: both sides divided by four, the proportions kept.
    QImage grand(600, 200, QImage::Format_RGB888);
    grand.fill(Qt::darkBlue);
    ASSERT_TRUE(grand.save(source, "JPG"));
    // The bytes of the source are kept before the loading, to be compared with the file
    // afterwards.
    const QByteArray octets = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    fenetre->AfficherPage(3);
    // Registered before the click, because the dialog blocks until it is closed. The path goes
    // into the dialog's own name field, then accept closes it as the user would.
    OnNextModal(QStringLiteral("OpenPictureDialog"), [&source](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(source);
        QMetaObject::invokeMethod(w, "accept");
    });
    ClickButton(fenetre, "BtnCharger");
    // The reduced copy is already in the data folder before the save, which then stores the path
    // of the source.
    const QImage logo(DossierDonnees() + QStringLiteral("logo.jpg"));
    EXPECT_EQ(logo.size(), QSize(150, 50));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), octets);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(Stocke("PARAM_TAILLE_LOGO", "CHEMIN_LOGO_ORIGINE"), source);
}

TEST_F(FenetreParametrage, AFailedLogoBringsBackNoForgottenOldFile)
{
    const QString logo = DossierDonnees() + QStringLiteral("logo.jpg");
    // An old image left over under this name, while there is no logo at all.
    const QString oublie = DossierDonnees() + QStringLiteral("logo.tmp");
    QImage ancien(80, 40, QImage::Format_RGB888);
    ancien.fill(Qt::red);
    ASSERT_TRUE(ancien.save(oublie, "JPG"));
    // Named like a picture but holding text, so it cannot be read as an image.
    const QString pasUneImage = home.path() + QStringLiteral("/texte.jpg");
    QFile t(pasUneImage);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("pas une image");
    // Closed so that the text is on the disk before the file is read as a logo.
    t.close();
    EXPECT_FALSE(RemplacerLogo(pasUneImage, logo, 150, 300));
    // The failure must leave no logo, as before the call; the leftover image must not be taken for
    // one.
    EXPECT_FALSE(QFile::exists(logo));

    // With a logo in place, a failure brings that very logo back.
    ASSERT_TRUE(ancien.save(logo, "JPG"));
    EXPECT_FALSE(RemplacerLogo(pasUneImage, logo, 150, 300));
    // The size, 80 by 40, tells that the earlier picture is back in place.
    EXPECT_EQ(QImage(logo).size(), QSize(80, 40));
}

TEST_F(FenetreParametrage, ContractsAreCheckedWhenTheyAreTicked)
{
    fenetre->AfficherPage(8);
    // The fields of the contract are closed until its box is ticked, and the checks on saving
    // follow the same box.
    EXPECT_FALSE(Control<QLineEdit>(fenetre, "EdCAPERaisoc")->isEnabled());
    ClickButton(fenetre, "CbxCAPE");
    ASSERT_TRUE(Control<QLineEdit>(fenetre, "EdCAPERaisoc")->isEnabled());
    TypeText(fenetre, "EdCAPERaisoc", QStringLiteral("Couveuse Sud"), AfterTyping::Leave);
    TypeText(fenetre, "EdCAPELieuDit", QStringLiteral("Les Pres"), AfterTyping::Leave);
    TypeText(fenetre, "EdCAPECP", QStringLiteral("95290"), AfterTyping::Leave);
    // The postcode fills the town here as it does for the company's own address.
    EXPECT_EQ(Control<QLineEdit>(fenetre, "EdCAPEVille")->text(), QStringLiteral("L'ISLE-ADAM"));
    // Leaves the page, so that the return to AdvCAPE shows that the refusal brought it back.
    fenetre->AfficherPage(0);
    Enregistrer();
    // The missing start date is reported alone; with both dates given, the save passes.
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("La date de début du Contrat d'Appui est obligatoire")});
    EXPECT_EQ(PageCourante(), QStringLiteral("AdvCAPE"));
    messages.clear();
    TypeText(fenetre, "EdCAPEDateDebut", QStringLiteral("01/02/2024"), AfterTyping::Leave);
    TypeText(fenetre, "EdCAPEDatefin", QStringLiteral("31/01/2025"), AfterTyping::Leave);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    EXPECT_EQ(Stocke("CAPE", "CAPE_VILLE"), QStringLiteral("L'ISLE-ADAM"));

    // The insurance follows the same pattern: ticked with only a name, it is refused for want of
    // an address.
    fenetre->AfficherPage(16);
    ClickButton(fenetre, "CbxEntAssPro");
    TypeText(fenetre, "EdAssRaisoc", QStringLiteral("Mutuelle"), AfterTyping::Leave);
    Enregistrer();
    EXPECT_EQ(Erreurs(),
        QStringList{
            QStringLiteral("L'adresse de l'assureur lorsque vous déclarez posséder une RC PRO est obligatoire, veuillez vérifier votre saisie")});
    messages.clear();
    TypeText(fenetre, "EdAssAdresse", QStringLiteral("1 rue du Port"), AfterTyping::Leave);
    TypeText(fenetre, "EdAssNumContrat", QStringLiteral("RC-42"), AfterTyping::Leave);
    TypeText(fenetre, "EdAssCouvContrat", QStringLiteral("France"), AfterTyping::Leave);
    // This end date differs from the one of the support contract, so a mix-up of the two columns
    // would show below.
    TypeText(fenetre, "EdAssDtFinContrat", QStringLiteral("30/06/2026"), AfterTyping::Leave);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    // The insurance's end is kept on its own, the support contract's end is untouched.
    EXPECT_TRUE(Stocke("ENTREPRISE", "ENT_ASS_DT_FIN_CONTRAT").startsWith(QStringLiteral("2026-06-30")));
    EXPECT_TRUE(Stocke("CAPE", "CAPE_DATE_FIN").startsWith(QStringLiteral("2025-01-31")));
    // Unticking the box empties the fields and closes them.
    ClickButton(fenetre, "CbxEntAssPro");
    EXPECT_TRUE(Control<QLineEdit>(fenetre, "EdAssRaisoc")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>(fenetre, "EdAssDtFinContrat")->text().isEmpty());
    EXPECT_FALSE(Control<QLineEdit>(fenetre, "EdAssRaisoc")->isEnabled());
}

TEST_F(FenetreParametrage, TheLegalMentionsAreSavedWithTheirHeight)
{
    fenetre->AfficherPage(6);
    auto* editeur = Control<QTextEdit>(fenetre, "rvefact");
    // Entering and leaving the editor are sent as events around the typing, in place of a real
    // move of the focus.
    QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(editeur, &entree);
    QTest::keyClicks(editeur, QStringLiteral("Penalites de retard : trois fois le taux legal"));
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(editeur, &sortie);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_TRUE(Stocke("PREFIXE", "PIED_FACT").contains(QStringLiteral("Penalites de retard")));
    // The height for one line of text, kept as the measure for the longer text that follows.
    const int uneLigne = valeur(QStringLiteral("SELECT DOC_HEIGHT_FACT FROM PREFIXE")).toInt();
    EXPECT_GT(uneLigne, 0);

    QApplication::sendEvent(editeur, &entree);
    // Five returns and another line make the text taller; the height stored by the second save
    // must be greater than the first.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(editeur, Qt::Key_Return);
    QTest::keyClicks(editeur, QStringLiteral("Escompte : neant"));
    QApplication::sendEvent(editeur, &sortie);
    Enregistrer();
    EXPECT_GT(valeur(QStringLiteral("SELECT DOC_HEIGHT_FACT FROM PREFIXE")).toInt(), uneLigne);
}

TEST_F(FenetreParametrage, TheUrssafSecretIsMaskedCheckedInClearAndStoredProtected)
{
    // The rows are inserted behind the window, so it is opened again to read them.
    sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SP_CONNEXION_URSSAF) VALUES (1, 'F')"));
    sql(QStringLiteral("INSERT INTO INTERVENANT (INT_CODE, INT_NOM, INT_PRENOM) VALUES ('INT01', 'Martin', 'Léa')"));
    Ouvrir(9);
    auto* secret = Control<QLineEdit>(fenetre, "EdClientSecret");
    EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
    // The list shows the first name, then the surname.
    EXPECT_EQ(Control<QComboBox>(fenetre, "EdIntervenant")->itemText(0), QStringLiteral("Léa - Martin"));
    ClickButton(fenetre, "CbxConnexionUrssaf");
    // The star appears once the connection is ticked: the field has become compulsory.
    EXPECT_EQ(Control<QLabel>(fenetre, "LblClientSecret")->text(), QStringLiteral("client-secret *"));
    const QString id(36, u'a');
    const QString clair = QStringLiteral("0123456789abcdef0123456789abcdef0123");
    // 35 characters, one short of the 36 expected. The other field is correct, so the message
    // concerns this one alone.
    TypeText(fenetre, "EdClientID", id.left(35), AfterTyping::Leave);
    TypeText(fenetre, "EdClientSecret", clair, AfterTyping::Leave);
    Enregistrer();
    EXPECT_EQ(Erreurs(),
        QStringList{
            QStringLiteral("Le nombre de caractère du client-id saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie")});
    messages.clear();
    TypeText(fenetre, "EdClientID", id, AfterTyping::Leave);
    // Now the identifier is right and the other text has 20 characters instead of 36, which is
    // counted on what was typed and not on its protected form.
    TypeText(fenetre, "EdClientSecret", clair.left(20), AfterTyping::Leave);
    Enregistrer();
    EXPECT_EQ(Erreurs(),
        QStringList{
            QStringLiteral("Le nombre de caractère du client-secret saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie")});
    messages.clear();
    TypeText(fenetre, "EdClientSecret", clair, AfterTyping::Leave);
    Enregistrer();
    ASSERT_TRUE(Erreurs().isEmpty());
    const QString stocke = Stocke("SERV_PERS", "CLIENT_SECRET");
    // The column must not contain the typed text, yet DeprotegerSecret must give it back
    // unchanged.
    EXPECT_FALSE(stocke.contains(clair));
    EXPECT_EQ(DeprotegerSecret(stocke), clair);

    // Unticking the connection empties both fields at once; the save that follows also empties the
    // column.
    ClickButton(fenetre, "CbxConnexionUrssaf");
    EXPECT_TRUE(secret->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>(fenetre, "EdClientID")->text().isEmpty());
    Enregistrer();
    EXPECT_EQ(Stocke("SERV_PERS", "CLIENT_SECRET"), QString());
}

TEST_F(FenetreParametrage, AChosenFolderIsKeptOnlyOnSaving)
{
    // The path in memory before any choice, which a cancelled entry must leave as it is.
    const QString avant = Chemins->WChemDevis();
    const QString choisi = home.path() + QStringLiteral("/Devis");
    ASSERT_TRUE(QDir().mkpath(choisi));
    // Used twice, once before a cancel and once before a save. The handler is registered at each
    // call, ahead of the click that opens the dialog.
    const auto choisir = [&] {
        OnNextModal(QStringLiteral("DlgDossier"), [&choisi](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(choisi);
            QMetaObject::invokeMethod(w, "accept");
        });
        ClickButton(fenetre, "BtnDevis");
    };
    fenetre->AfficherPage(13);
    choisir();
    // The label shows the choice at once, with a slash added at the end; this is also the form
    // that is kept.
    EXPECT_EQ(Control<QLabel>(fenetre, "LblChemDevis")->text(), choisi + QLatin1Char('/'));
    ClickButton(fenetre, "BtnAnnuler");
    EXPECT_EQ(Chemins->WChemDevis(), avant);

    // The cancel ended the first window, so the second attempt starts from a new one.
    Ouvrir(13);
    choisir();
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(Chemins->WChemDevis(), choisi + QLatin1Char('/'));
}

TEST_F(FenetreParametrage, TheTwoWaysOfBackingUpExcludeEachOther)
{
    fenetre->AfficherPage(11);
    // The reminder cannot be ticked before automatic backup itself is on.
    EXPECT_FALSE(Control<QCheckBox>(fenetre, "CbxSvgRappel")->isEnabled());
    ClickButton(fenetre, "CbxSvgAuto");
    ClickButton(fenetre, "CbxSvgRappel");
    ASSERT_TRUE(Control<QLineEdit>(fenetre, "EdNbJours")->isEnabled());
    TypeText(fenetre, "EdNbJours", QStringLiteral("7"), AfterTyping::Leave);
    // Choosing the backup on closing unticks the reminder and closes its number of days.
    ClickButton(fenetre, "CbxSvgAutoFerme");
    EXPECT_FALSE(Coche("CbxSvgRappel"));
    EXPECT_FALSE(Control<QLineEdit>(fenetre, "EdNbJours")->isEnabled());
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty());
    // The 7 typed earlier is not kept: the days of the abandoned reminder are stored as 0.
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "SVG_AUTO_NB_JOURS"), QStringLiteral("0"));
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "SVG_AUTO_FERME"), QStringLiteral("T"));

    // Neither way is left while automatic backup is still ticked, which the save refuses.
    ClickButton(fenetre, "CbxSvgAutoFerme");
    Enregistrer();
    EXPECT_EQ(Erreurs(),
        QStringList{QStringLiteral("Si vous cochez la case \"Sauvegarde automatique des données\", vous devez cochez soit la case \"A chaque "
                                   "fermeture de l'application\" ou \"Rappel automatique de la sauvegarde\", veuillez corriger votre saisie.")});
}

TEST_F(FenetreParametrage, TheLanguageAndEntityListsFollowTheirSwitches)
{
    // Starts with languages on and entities off, written directly and read by the window opened
    // below.
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET MULTI_LINGUE = 'T', MULTI_ENTITES = 'F'"));
    sql(QStringLiteral("INSERT INTO LANGUAGE (CODE_LANG, LIBELLE_LANG) VALUES ('EN', 'Anglais')"));
    Ouvrir(14);
    const auto actif = [this](const char* nom) { return Control<QWidget>(fenetre, nom)->isEnabled(); };
    EXPECT_TRUE(actif("DbgLangue"));
    // With a single language there is nowhere to move to, so the button is closed, while deletion
    // is possible.
    EXPECT_FALSE(actif("BtnFirst"));
    EXPECT_TRUE(actif("BtnSupprimerML"));

    fenetre->AfficherPage(21);
    EXPECT_FALSE(actif("DbgEntites"));
    // Turning the entities on closes the language controls and says so in a message.
    ClickButton(fenetre, "CbxMultiEntite");
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Attention ! La gestion en multi-entité désactive la gestion multi-langue")});
    EXPECT_FALSE(actif("DbgLangue"));
    EXPECT_FALSE(actif("BtnNouveau"));
    EXPECT_TRUE(actif("BtnNewEntite"));
    EXPECT_FALSE(actif("BtnModifierEntite")); // no entity yet

    // A double click on the empty list starts a creation; leaving the wizard drops the new row.
    OnNextModal(QStringLiteral("FrmEntites"), [](QWidget* w) { QMetaObject::invokeMethod(w, "reject"); });
    // An invalid index stands for a double click where there is no row.
    Q_EMIT Control<TGrille>(fenetre, "DbgEntites")->doubleClicked(QModelIndex());
    EXPECT_TRUE(fenetre->NouvelleEntite);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty());
    // The save went through after the wizard was left, and the abandoned row did not reach the
    // table.
    EXPECT_EQ(Nombre(QStringLiteral("ENTITE")), 0);
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "MULTI_LINGUE"), QStringLiteral("F"));
    EXPECT_EQ(Stocke("PARAM_GENE_APPLI", "MULTI_ENTITES"), QStringLiteral("T"));
}

TEST_F(FenetreParametrage, PreprintedPaperChoosesThePrintedMentions)
{
    // Pre-printed paper is on and the mentions are off, so the values that change below can only
    // come from the window.
    sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = 'T', LOGO_ENTREPRISE = 'F', IMP_ENT = 'F', ASS_PRO = 'F', IMP_NUM_TVA = 'F', "
                       "TOP_MARGIN = 12, UTIL_IMP_PDF = 'T', IMPRIMANTE_PDF = 'PDF'"));
    Ouvrir(12);
    EXPECT_TRUE(Control<QCheckBox>(fenetre, "CbLogo")->isEnabled());
    // The box was ticked, so this click unticks it: the choice of mentions closes, and the save
    // puts the first three to "T" while IMP_NUM_TVA keeps its "F".
    ClickButton(fenetre, "CbPreImprime");
    EXPECT_FALSE(Control<QCheckBox>(fenetre, "CbLogo")->isEnabled());
    // Unticks the PDF printer; its name must go from the table with it.
    ClickButton(fenetre, "CbxUtilImpPDF");
    Enregistrer();
    ASSERT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    for (const char* c : {"LOGO_ENTREPRISE", "IMP_ENT", "ASS_PRO"})
        EXPECT_EQ(Stocke("PARAM_EDT", c), QStringLiteral("T")) << c;
    EXPECT_EQ(Stocke("PARAM_EDT", "IMP_NUM_TVA"), QStringLiteral("F"));
    EXPECT_EQ(Stocke("PARAM_EDT", "IMPRIMANTE_PDF"), QString());

    ClickButton(fenetre, "BtnValDefaut");
    Enregistrer();
    // The default values replace the margin of 12 set at the start by 5.
    EXPECT_EQ(valeur(QStringLiteral("SELECT TOP_MARGIN FROM PARAM_EDT")).toDouble(), 5.0);
    EXPECT_EQ(Stocke("PARAM_EDT", "PRE_IMPRIME"), QStringLiteral("F"));
}

TEST_F(FenetreParametrage, TheActivityPageIsNotLeftWithoutADeterminedActivity)
{
    Ouvrir(2);
    EXPECT_TRUE(Coche("CbxRSIBiens")); // ACTIVITE 0: goods only
    // Changing to this choice shows the CIPAV box and leaves the activity undetermined, although
    // goods were ticked at the opening.
    Choisir("RGEntCaisse", 2); // liberal profession, nothing ticked yet
    EXPECT_TRUE(Control<QWidget>(fenetre, "GBCIPAV")->isVisible());
    // Asking for another page is refused with a message, and the activity page stays in front.
    fenetre->AfficherPage(0);
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Vous n'avez pas précisé votre activité, veuillez vérifier votre saisie")});
    EXPECT_EQ(PageCourante(), QStringLiteral("AdvActivite"));
    messages.clear();
    // One box is enough to determine the activity: the same change of page now passes without a
    // message.
    ClickButton(fenetre, "CbxCIPAVAL");
    fenetre->AfficherPage(0);
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(PageCourante(), QStringLiteral("AdvCoord"));
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    // Index 2 of RGEntCaisse is stored as "C".
    EXPECT_EQ(Stocke("ENTREPRISE", "ENT_CAISSE"), QStringLiteral("C"));
    EXPECT_EQ(Stocke("ENTREPRISE", "ENT_CIPAV_PRINC"), QStringLiteral("T"));
}

TEST_F(FenetreParametrage, ARegionThatDoesNotMatchThePostcodeAsksForConfirmation)
{
    Ouvrir(2);
    const QString moselle
        = QStringLiteral("ATTENTION, le code postal de l'adresse de votre entreprise ne correspond pas au département de la Moselle");
    // Declined, the question must put the box back as it was; confirmed, the same click ticks it
    // in spite of the postcode.
    messages.answer(false);
    ClickButton(fenetre, "CbxMoselle");
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{moselle});
    EXPECT_FALSE(Coche("CbxMoselle"));
    messages.answer(true);
    ClickButton(fenetre, "CbxMoselle");
    EXPECT_TRUE(Coche("CbxMoselle"));
    // Alsace and Moselle exclude each other; overseas clears both.
    messages.answer(true);
    ClickButton(fenetre, "CbxAlsace");
    EXPECT_FALSE(Coche("CbxMoselle"));
    ClickButton(fenetre, "CbxEntDom");
    EXPECT_FALSE(Coche("CbxAlsace"));
    // Overseas also closes CbxACCRE and leaves CbxEntMGR open.
    EXPECT_FALSE(Control<QCheckBox>(fenetre, "CbxACCRE")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(fenetre, "CbxEntMGR")->isEnabled());
}

TEST_F(FenetreParametrage, ALiberalProfessionSince2018BelongsToTheSSI)
{
    // A start in 2019 is late enough for the SSI box to be ticked by the choice of the profession
    // alone.
    sql(QStringLiteral("UPDATE ENTREPRISE SET DT_DEBUT_ACT = '2019-03-15'"));
    Ouvrir(2);
    Choisir("RGEntCaisse", 2);
    EXPECT_TRUE(Coche("CbxSSI"));
    EXPECT_EQ(Control<QLineEdit>(fenetre, "EdAnneeRattachementSSI")->text(), QStringLiteral("2018"));
    ClickButton(fenetre, "CbxCIPAVAL");
    // Leaving the page and coming back brings the year up to date: it read 2018 right after the
    // choice, and now reads 2019, the year of the start date, in a closed field.
    fenetre->AfficherPage(0);
    fenetre->AfficherPage(2);
    EXPECT_EQ(Control<QLineEdit>(fenetre, "EdAnneeRattachementSSI")->text(), QStringLiteral("2019"));
    EXPECT_FALSE(Control<QLineEdit>(fenetre, "EdAnneeRattachementSSI")->isEnabled());
    fenetre->AfficherPage(0);
    Enregistrer();
    EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT ACTIVITE FROM ENTREPRISE")).toInt(), 7); // liberal only, attached to the SSI
}
